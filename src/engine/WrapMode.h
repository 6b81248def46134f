#pragma once

#include <string>

namespace engine {

// What a curve or an animation does outside its time range.
enum class WrapMode {
    Default = 0,  // Clamp for curves; the clip's own setting for animations
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

// The mode's name (Once for Once and Clamp); the number for a value without one.
[[nodiscard]] inline std::string NameOf(WrapMode mode) {
    switch (mode) {
        case WrapMode::Default: return "Default";
        case WrapMode::Once: return "Once";
        case WrapMode::Loop: return "Loop";
        case WrapMode::PingPong: return "PingPong";
        case WrapMode::ClampForever: return "ClampForever";
    }
    return std::to_string(static_cast<int>(mode));
}

}  // namespace engine

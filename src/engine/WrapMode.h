#pragma once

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

}  // namespace engine

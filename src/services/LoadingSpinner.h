#pragma once

#include <cstdint>
#include <string>

namespace game {

// The game's calls of the native spinner plug-in. Off the device nothing is
// drawn: Create answers -1, the sizes -1 and the scale 1.
class LoadingSpinner {
public:
    // -1 for an empty name, off the device or when the description cannot be read.
    [[nodiscard]] static std::int32_t Create(const std::string& fileName);
    static void Show(std::int32_t id, std::int32_t x, std::int32_t y);
    static void Hide(std::int32_t id);
    [[nodiscard]] static std::int32_t GetWidth(std::int32_t id);
    [[nodiscard]] static std::int32_t GetHeight(std::int32_t id);
    [[nodiscard]] static float GetScreenScale();

    LoadingSpinner() = delete;
};

}  // namespace game

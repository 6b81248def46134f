#include "content/DeviceClass.h"

#include <array>
#include <charconv>
#include <string>

namespace game {

namespace {

constexpr std::array<std::string_view, 5> kNames = {"None", "Low", "Medium", "High", "Ultra"};

}  // namespace

std::string DeviceClassName(DeviceClass value) {
    const auto index = static_cast<std::int32_t>(value);
    if (index >= 0 && index < static_cast<std::int32_t>(kNames.size()))
        return std::string(kNames[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

std::optional<DeviceClass> ParseDeviceClass(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (text == kNames[i]) return static_cast<DeviceClass>(i);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || value >= static_cast<std::int32_t>(kNames.size())) return std::nullopt;
    return static_cast<DeviceClass>(value);
}

}  // namespace game

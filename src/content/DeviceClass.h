#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Device classes, compared as integers. In bundle-list bounds None means "no
// bound"; Low is the base class every other class builds on. Files store the
// enumerator names.
enum class DeviceClass : std::int32_t {
    None = 0,
    Low = 1,
    Medium = 2,
    High = 3,
    Ultra = 4,
};

// The enumerator name; the decimal value for a value without one.
[[nodiscard]] std::string DeviceClassName(DeviceClass value);
// By enumerator name (exact) or decimal value of an enumerator; none otherwise.
[[nodiscard]] std::optional<DeviceClass> ParseDeviceClass(std::string_view text);

}  // namespace game

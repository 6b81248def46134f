#pragma once

#include <cstdint>

namespace game {

// The game's bit set of remote-notification kinds. The device counts the same
// kinds with other bits (Badge 1, Sound 2, Alert 4); the conversions map bit
// for bit and drop any other bit.
enum class NotificationTypes : std::int32_t { None = 0, Alert = 1, Badge = 2, Sound = 4, All = 7 };

[[nodiscard]] constexpr NotificationTypes operator|(NotificationTypes a, NotificationTypes b) {
    return static_cast<NotificationTypes>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// The device's kind bits for the game's.
[[nodiscard]] constexpr std::int32_t ToDeviceNotificationTypes(NotificationTypes types) {
    const auto bits = static_cast<std::int32_t>(types);
    return ((bits & 1) != 0 ? 4 : 0) | ((bits & 2) != 0 ? 1 : 0) | ((bits & 4) != 0 ? 2 : 0);
}

// The game's kinds for the device's bits.
[[nodiscard]] constexpr NotificationTypes FromDeviceNotificationTypes(std::int32_t bits) {
    return static_cast<NotificationTypes>(((bits & 4) != 0 ? 1 : 0) | ((bits & 1) != 0 ? 2 : 0) |
                                          ((bits & 2) != 0 ? 4 : 0));
}

}  // namespace game

#pragma once

#include <functional>

#include "storage/DateTime.h"

namespace game {

// The device's own clock in its time zone: what the player could set, never
// trusted for rewards. Reminder delays, badge suppression and install age use
// it. Tests install their own source; an empty one restores the device's.
class DeviceClock {
public:
    using Source = std::function<DateTime()>;

    [[nodiscard]] static DateTime get_LocalNow() { return source ? source() : DateTime::get_UtcNow().ToLocalTime(); }
    static void SetSource(Source value) { source = std::move(value); }

    DeviceClock() = delete;

private:
    static inline Source source;
};

}  // namespace game

#pragma once

#include "storage/DateTime.h"

namespace game {

// Device information as the dated features read it: the trusted time and
// whether there is one. Everything dated asks here, never the device clock.
class DeviceInfo {
public:
    // The trusted clock's time while it is synchronised, else DateTime::MinValue().
    [[nodiscard]] static DateTime get_TrustedNow();
    [[nodiscard]] static bool get_HasTrustedTime();

    DeviceInfo() = delete;
};

}  // namespace game

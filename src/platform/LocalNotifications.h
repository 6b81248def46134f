#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The application's local notifications and icon badge, as the device's
// notification centre keeps them.
class LocalNotifications {
public:
    struct Notification {
        std::string body;
        std::string action;
        std::string sound;  // kDefaultSound when none was named
        int badgeNumber = 0;
        std::map<std::string, std::string> userInfo;
        // scheduled ones only: seconds after the epoch, and the zone they fire in
        std::optional<std::int64_t> fireDate;
        std::string timeZone;
    };

    static constexpr const char* kDefaultSound = "<default>";

    static void Schedule(Notification notification);
    static void Present(Notification notification);
    static void CancelAll();
    [[nodiscard]] static const std::vector<Notification>& get_scheduled();
    [[nodiscard]] static const std::vector<Notification>& get_presented();

    [[nodiscard]] static int get_badgeNumber();
    static void set_badgeNumber(int number);

    // Forgets everything (tests).
    static void Reset();

    LocalNotifications() = delete;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The application's local notifications and icon badge, as the device's
// notification centre keeps them: the scheduled ones (in scheduling order),
// the ones presented at once, and the ones the device delivered to the running
// application (received) until the application clears them.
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
        bool hasAction = true;
        std::string launchImage;
        // Given by Schedule and Present (never 0 there); identifies the entry for Cancel.
        std::int64_t id = 0;
    };

    static constexpr const char* kDefaultSound = "<default>";

    // scheduling; each answers the id given to the entry
    static std::int64_t Schedule(Notification notification);
    static std::int64_t Present(Notification notification);
    // Removes the scheduled entry of that id; false when none has it.
    static bool Cancel(std::int64_t id);
    static void CancelAll();
    [[nodiscard]] static const std::vector<Notification>& get_scheduled();
    [[nodiscard]] static const std::vector<Notification>& get_presented();

    // delivered to the running application
    // The device delivers a notification (a fired one, or a test's).
    static void Receive(Notification notification);
    [[nodiscard]] static const std::vector<Notification>& get_received();
    static void ClearReceived();

    [[nodiscard]] static int get_badgeNumber();
    static void set_badgeNumber(int number);

    // Forgets everything (tests).
    static void Reset();

    LocalNotifications() = delete;
};

}  // namespace platform

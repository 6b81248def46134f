#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Notifications that carry a user-info dictionary (as a JSON object), for the
// plug-ins that post and observe them ("VromGotGeolocation", the store's
// products response). Observers are called synchronously, in registration
// order, on the posting thread (the main thread).
class InfoNotifications {
public:
    using Observer = std::function<void(const nlohmann::json& userInfo)>;
    using ObserverId = std::uint64_t;

    // The id removes the observer again; 0 is never returned.
    [[nodiscard]] static ObserverId AddObserver(const std::string& name, Observer observer);
    static bool RemoveObserver(ObserverId id);
    // An observer removed by an earlier one during the post is not called.
    static void Post(const std::string& name, const nlohmann::json& userInfo);

    InfoNotifications() = delete;
};

}  // namespace platform

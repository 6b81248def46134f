#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The process's default notification centre: observers by notification name,
// called synchronously, in registration order, on the posting thread (the
// application's notifications are posted on the main thread).
class NotificationCenter {
public:
    // names the application posts
    static constexpr const char* kDidEnterBackground = "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* kWillEnterForeground = "UIApplicationWillEnterForegroundNotification";
    // The system's report that the device's network changed (the route to the
    // internet came or went, or moved between Wi-Fi and cellular), posted on
    // the thread that changed it; reachability watchers read their flags again.
    static constexpr const char* kNetworkChanged = "NetworkChangedNotification";

    using Observer = std::function<void()>;
    // Handed the posted notification's object (empty when it was posted without one).
    using ObjectObserver = std::function<void(const std::any& object)>;
    using ObserverId = std::uint64_t;

    // The id removes the observer again; 0 is never returned.
    [[nodiscard]] static ObserverId AddObserver(const std::string& name, Observer observer);
    [[nodiscard]] static ObserverId AddObjectObserver(const std::string& name, ObjectObserver observer);
    // False when no observer has that id.
    static bool RemoveObserver(ObserverId id);
    [[nodiscard]] static int ObserverCount(const std::string& name);
    // An observer removed by an earlier one during the post is not called.
    static void Post(const std::string& name);
    // Posts with the notification's object, the sender.
    static void Post(const std::string& name, const std::any& object);

    NotificationCenter() = delete;
};

}  // namespace platform

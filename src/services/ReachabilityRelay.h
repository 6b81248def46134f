#pragma once

#include <string>
#include <vector>

#include "core/PersistentMonoSingleton.h"
#include "engine/Ref.h"
#include "services/ReachabilityStatus.h"

namespace engine {
class GameObject;
}

namespace game {

// The game-side end of the host watcher: asks the native side (on awake) to
// watch the fixed host and send its status texts to this object, keeps the
// latest status and forwards every status message to the listening game
// objects as the message kListenerMethod with the ReachabilityStatus.
class ReachabilityRelay : public PersistentMonoSingleton<ReachabilityRelay> {
public:
    // content strings
    static constexpr const char* kHost = "www.apple.com";
    static constexpr const char* kStatusMethod = "OnReachabilityStatus";
    static constexpr const char* kListenerMethod = "OnReachabilityChanged";

    // status
    [[nodiscard]] ReachabilityStatus get_Status() const { return status; }
    void set_Status(ReachabilityStatus value) { status = value; }
    [[nodiscard]] bool IsUndetermined() const { return status == ReachabilityStatus::Undetermined; }
    [[nodiscard]] bool IsReachable() const {
        return status == ReachabilityStatus::ReachableViaWWAN || status == ReachabilityStatus::ReachableViaWiFi;
    }

    // listeners, in registration order (one may be registered more than once)
    void AddListener(engine::GameObject* listener);
    // Removes the first registration.
    void RemoveListener(engine::GameObject* listener);
    [[nodiscard]] int get_ListenerCount() const { return static_cast<int>(listeners.size()); }

    // host
    [[nodiscard]] static std::string get_Host() { return kHost; }
    // True when a host-name look-up succeeds.
    [[nodiscard]] static bool CanResolveHost(const std::string& host);

    // messages
    void Awake() override;
    // The native status text; not a status name reads as Undetermined. Each
    // live listener is told in order (a listener without the method is the
    // engine's missing-receiver error); destroyed ones are then pruned.
    void OnReachabilityStatus(const std::string& text);

private:
    void Prune();

    std::vector<engine::Ref<engine::GameObject>> listeners;
    ReachabilityStatus status = ReachabilityStatus::Undetermined;
};

}  // namespace game

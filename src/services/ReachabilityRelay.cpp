/*
 * Receives the native reachability status as text, stores it as an enum and sends it on to the
 * listening game objects. Awake gives the native handler this object's name and kStatusMethod, the
 * name under which OnReachabilityStatus is registered with the type registry. Listeners are held
 * as engine::Ref, and entries whose object is gone are pruned whenever the list changes or a
 * status has been delivered.
 */
#include "services/ReachabilityRelay.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "services/NativeUtilities.h"

namespace game {

namespace {

// Exists for its side effect: initialising it registers the enum and the relay's method by name.
const bool registered = [] {
    engine::TypeRegistry::RegisterEnum<ReachabilityStatus>(
        "ReachabilityStatus", {{"Undetermined", ReachabilityStatus::Undetermined},
                               {"NotReachable", ReachabilityStatus::NotReachable},
                               {"ReachableViaWWAN", ReachabilityStatus::ReachableViaWWAN},
                               {"ReachableViaWiFi", ReachabilityStatus::ReachableViaWiFi}});
    engine::TypeRegistry::Register<ReachabilityRelay, engine::MonoBehaviour>("ReachabilityRelay")
        .Method(ReachabilityRelay::kStatusMethod, &ReachabilityRelay::OnReachabilityStatus);
    return true;
}();

}  // namespace

// The match is exact, including letter case: "NotReachable" is found, "notreachable" is not.
std::optional<ReachabilityStatus> ParseReachabilityStatus(std::string_view name) {
    static constexpr std::pair<std::string_view, ReachabilityStatus> names[] = {
        {"Undetermined", ReachabilityStatus::Undetermined},
        {"NotReachable", ReachabilityStatus::NotReachable},
        {"ReachableViaWWAN", ReachabilityStatus::ReachableViaWWAN},
        {"ReachableViaWiFi", ReachabilityStatus::ReachableViaWiFi},
    };
    for (const auto& [text, value] : names)
        if (text == name) return value;
    return std::nullopt;
}

void ReachabilityRelay::AddListener(engine::GameObject* listener) {
    // Duplicates are kept: an object added twice is told twice and needs two removals, as
    // RemoveListener erases only the first match. A null listener is dropped again by Prune.
    listeners.emplace_back(listener);
    Prune();
}

void ReachabilityRelay::RemoveListener(engine::GameObject* listener) {
    const auto it = std::find_if(listeners.begin(), listeners.end(),
                                 [listener](const engine::Ref<engine::GameObject>& each) { return each.get() == listener; });
    if (it != listeners.end()) listeners.erase(it);
    Prune();
}

bool ReachabilityRelay::CanResolveHost(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // Blocks the calling thread until the resolver answers. Only the name is looked up, for IPv4
    // or IPv6; no connection is opened.
    const int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (found != nullptr) freeaddrinfo(found);
    return result == 0;
}

void ReachabilityRelay::Awake() {
    PersistentMonoSingleton::Awake();
    // The object's name is read once here, so a later rename is not passed to the native side.
    NativeUtilities::StartReachabilityHandler(get_Host(), get_gameObject()->get_name(), kStatusMethod);
}

void ReachabilityRelay::OnReachabilityStatus(const std::string& text) {
    // Stored before anyone is told, so a listener that reads the status sees the new one. Unknown
    // text counts as Undetermined.
    status = ParseReachabilityStatus(text).value_or(ReachabilityStatus::Undetermined);
    // A snapshot: a listener may add or remove listeners while it is told.
    const std::vector<engine::Ref<engine::GameObject>> snapshot = listeners;
    // Each reference is resolved just before its call, which skips an object that has gone by
    // then. A listener removed during the round is still told this once, because it remains in the
    // snapshot.
    for (const engine::Ref<engine::GameObject>& listener : snapshot)
        if (engine::GameObject* target = listener.get()) target->SendMessage(kListenerMethod, status);
    // Left until after the loop, and applied to the live list rather than the snapshot.
    Prune();
}

void ReachabilityRelay::Prune() {
    std::erase_if(listeners, [](const engine::Ref<engine::GameObject>& each) { return each.get() == nullptr; });
}

}  // namespace game

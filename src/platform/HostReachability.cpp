/*
 * Works out whether a network target can be reached by building a flag word from the device
 * profile and, for host names, from name resolution, then reducing it to a status. A platform
 * change report makes a target's notifier post a copy of that target; the handler's observer
 * receives it and starts a worker thread, which reads the status and posts its text to the
 * engine's queue. The handler is one process-wide object whose fields are guarded by its lock. Its
 * observer takes that lock too, so the observer is registered and removed with the lock released.
 */
#include "platform/HostReachability.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <any>
#include <utility>

#include "engine/Debug.h"
#include "engine/Demangle.h"
#include "engine/NativeMessageQueue.h"
#include "engine/NetworkReachability.h"
#include "platform/DeviceProfile.h"
#include "platform/NotificationCenter.h"

namespace platform {

namespace {

using namespace ReachabilityFlags;

std::uint32_t ProfileFlags() {
    switch (DeviceProfile::Current().get_reachability()) {
        case engine::NetworkReachability::NotReachable: return 0;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return Reachable;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return Reachable | IsWWAN;
    }
    // Reached only when the profile holds a value outside the enumeration; it counts as no
    // network.
    return 0;
}

bool IsLoopback(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    return false;
}

bool HasSuffix(std::string_view name, std::string_view label) {
    // Matches whole labels only: "a.invalid" ends in "invalid" after a dot, while "notinvalid"
    // does not match. The size test comes first because the subtractions would wrap round for a
    // name shorter than the label.
    return name == label || (name.size() > label.size() + 1 && name.substr(name.size() - label.size()) == label &&
                             name[name.size() - label.size() - 1] == '.');
}

constexpr std::uint32_t kLinkLocalNetwork = 0xa9fe0000u;  // 169.254.0.0
constexpr std::uint32_t kLinkLocalMask = 0xffff0000u;

bool IsNumericAddress(const std::string& host) {
    in_addr v4{};
    in6_addr v6{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 || inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

// Resolves the host: nothing when it does not resolve, else whether every
// address is a loopback one. The headless device asks the system resolver only
// for numeric addresses, or when the device profile says
// "services": {"reachability": {"lookUpHosts": true}}; any other name is taken
// to resolve to a remote address, so that no run sends name queries off the machine.
std::optional<bool> Resolve(const std::string& host) {
    // Names under "invalid" never resolve (RFC 6761); answering at once spares a
    // resolver round trip that can take seconds without a network.
    const std::string_view name(host);
    if (HasSuffix(name, "invalid")) return std::nullopt;
    if (HasSuffix(name, "localhost")) return true;
    if (!IsNumericAddress(host)) {
        const nlohmann::json& settings = DeviceProfile::Current().get_Section("reachability");
        const auto lookUp = settings.find("lookUpHosts");
        // A missing or non-boolean setting counts as off. False here means "resolves to a remote
        // address", not a failure, so the caller goes on to the profile's flags.
        if (lookUp == settings.end() || !lookUp->is_boolean() || !lookUp->get<bool>()) return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Fixing the socket type keeps the resolver from listing each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
    // The list has at least one entry here, so true can't come from an empty list; a single remote
    // address turns the result to false.
    bool loopback = true;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next)
        loopback = loopback && IsLoopback(entry->ai_addr);
    freeaddrinfo(found);
    return loopback;
}

}  // namespace

std::optional<VromWReachability> VromWReachability::ForHostName(const std::string& host) {
    // An empty host field marks an address target in ReadFlags, so an empty name let through here
    // would be read as the any address.
    if (host.empty()) return std::nullopt;
    return VromWReachability(host, false);
}

std::optional<VromWReachability> VromWReachability::ForAddress(const sockaddr_in& address) {
    if (address.sin_family != AF_INET) return std::nullopt;
    return VromWReachability(static_cast<std::uint32_t>(ntohl(address.sin_addr.s_addr)), false);
}

VromWReachability VromWReachability::ForInternetConnection() { return VromWReachability(0u, false); }

// The true argument makes CurrentStatus use the local Wi-Fi rule instead of the general one.
VromWReachability VromWReachability::ForLocalWiFi() { return VromWReachability(kLinkLocalNetwork, true); }

// The order of the tests decides the result. Reachable with IsWWAN is carrier whatever else is
// set. Reachable with ConnectionRequired (2 + 4 = 6) is not reachable; adding ConnectionOnDemand
// (38) makes it Wi-Fi, since the connection comes up by itself; adding InterventionRequired as
// well (54) makes it not reachable again.
int VromWReachability::NetworkStatusForFlags(std::uint32_t flags) {
    if ((flags & Reachable) == 0) return kNotReachable;
    if ((flags & IsWWAN) != 0) return kReachableViaWWAN;
    if ((flags & (ConnectionOnDemand | ConnectionOnTraffic)) != 0 && (flags & InterventionRequired) == 0)
        return kReachableViaWiFi;
    if ((flags & ReachabilityFlags::ConnectionRequired) == 0) return kReachableViaWiFi;
    return kNotReachable;
}

int VromWReachability::LocalWiFiStatusForFlags(std::uint32_t flags) {
    return (flags & Reachable) != 0 && (flags & IsDirect) != 0 ? 1 : 0;
}

std::optional<std::string> VromWReachability::StatusText(int status) {
    switch (status) {
        case kNotReachable: return "NotReachable";
        case kReachableViaWiFi: return "ReachableViaWiFi";
        case kReachableViaWWAN: return "ReachableViaWWAN";
        default: return std::nullopt;
    }
}

bool VromWReachability::startNotifier() {
    // An id of 0 stands for no observer; a second registration would overwrite the first id and
    // leave that observer impossible to remove.
    if (notifier != 0) return false;
    // The platform's report of a change becomes this target's change notification,
    // with the target as its object.
    notifier = NotificationCenter::AddObserver(NotificationCenter::kNetworkChanged, [target = VromWReachability(*this)] {
        // The captured target is a copy made at the start, without a notifier. It therefore
        // doesn't depend on where this object lives, which lets a move hand over just the id, and
        // destroying the copy unregisters nothing.
        NotificationCenter::Post(kChangedNotification, std::any(target));
    });
    return true;
}

void VromWReachability::stopNotifier() {
    if (notifier == 0) return;
    // The id is set to 0 as it is taken, so a later stop, or the destructor, finds nothing left to
    // remove.
    NotificationCenter::RemoveObserver(std::exchange(notifier, 0));
}

VromWReachability& VromWReachability::operator=(const VromWReachability& other) {
    if (this == &other) return *this;
    // The running notifier reports the old target, so it must end before the fields change. The
    // assigned object does not notify until startNotifier is called on it.
    stopNotifier();
    host = other.host;
    address = other.address;
    localWiFi = other.localWiFi;
    return *this;
}

// The observer id changes owner: the source is left with 0, so its destructor does not unregister
// the notifier that now belongs here.
VromWReachability::VromWReachability(VromWReachability&& other) noexcept
    : host(std::move(other.host)),
      address(other.address),
      localWiFi(other.localWiFi),
      notifier(std::exchange(other.notifier, 0)) {}

VromWReachability& VromWReachability::operator=(VromWReachability&& other) noexcept {
    // Without this test a self-move would stop the object's own notifier.
    if (this == &other) return *this;
    stopNotifier();
    host = std::move(other.host);
    address = other.address;
    localWiFi = other.localWiFi;
    notifier = std::exchange(other.notifier, 0);
    return *this;
}

VromWReachability::~VromWReachability() { stopNotifier(); }

// Address targets are decided without a look-up. The local Wi-Fi branch compares the whole flag
// word, so the carrier setting, which adds IsWWAN, gives 0 there just as no network does.
std::optional<std::uint32_t> VromWReachability::ReadFlags() const {
    if (host.empty()) {
        // The link-local network is there only over Wi-Fi.
        if (localWiFi || (address & kLinkLocalMask) == kLinkLocalNetwork)
            return ProfileFlags() == Reachable ? Reachable | IsDirect : 0u;
        if ((address >> 24) == 127) return Reachable | IsDirect | IsLocalAddress;
        return ProfileFlags();
    }
    // Resolve has three answers: nothing gives no flags, true gives the local flags whatever the
    // network setting, and false leaves the decision to the profile.
    const std::optional<bool> loopback = Resolve(host);
    if (!loopback) return 0u;
    if (*loopback) return Reachable | IsDirect | IsLocalAddress;
    return ProfileFlags();
}

int VromWReachability::CurrentStatus() const {
    const std::optional<std::uint32_t> flags = ReadFlags();
    if (!flags) return kNotReachable;
    // The two rules differ for the same flags: plain Reachable is Wi-Fi under the general rule but
    // 0 under the local one, which also needs IsDirect.
    return localWiFi ? LocalWiFiStatusForFlags(*flags) : NetworkStatusForFlags(*flags);
}

bool VromWReachability::ConnectionRequired() const {
    const std::optional<std::uint32_t> flags = ReadFlags();
    return flags && (*flags & ReachabilityFlags::ConnectionRequired) != 0;
}

namespace {

struct Handler {
    std::mutex lock;
    bool started = false;
    std::optional<VromWReachability> target;
    // Present and never set.
    std::optional<VromWReachability> internetReach;
    std::optional<VromWReachability> wifiReach;
    std::string objectName;
    std::string methodName;
    // Declared after the fields above, so it is destroyed, and thereby joined, before them.
    std::jthread worker;
    // The watched host's change notifications.
    NotificationCenter::ObserverId changeObserver = 0;
};

Handler& TheHandler() {
    // The queue's state is made first so that it outlives the handler, whose
    // worker may still post while the process exits.
    static const bool queueReady = (static_cast<void>(engine::NativeMessageQueue::get_pendingCount()), true);
    static_cast<void>(queueReady);
    // Function-local statics are destroyed in reverse order of their construction, and destroying
    // the handler joins its worker.
    static Handler handler;
    return handler;
}

// Reads the status of `target` off the main thread and posts its text. Called with the lock held.
void ReadAndPost(Handler& handler, const VromWReachability& target) {
    // Waiting for the previous worker keeps one read running at a time, so statuses are posted in
    // the order they were asked for. The caller holds the lock meanwhile and may wait out a slow
    // look-up. The new worker gets copies of the target and names, so it needs none of the
    // handler's fields.
    if (handler.worker.joinable()) handler.worker.join();
    handler.worker = std::jthread([target, object = handler.objectName,
                                   method = handler.methodName] {
        const int status = target.CurrentStatus();
        const std::optional<std::string> text = VromWReachability::StatusText(status);
        if (!text) engine::Debug::Log("Unhandled net status is: " + std::to_string(status));
        // A status without a text is still posted, as an empty string.
        engine::NativeMessageQueue::Post(object, method, text.value_or(""));
    });
}

// A change notification: the status of its object, the target that changed, is sent.
void ReachabilityChanged(const std::any& sender) {
    // The pointer form of any_cast gives null for an empty or differently typed object instead of
    // throwing.
    const auto* target = std::any_cast<VromWReachability>(&sender);
    if (target == nullptr) {
        const std::string type = sender.has_value() ? engine::Demangle(sender.type()) : "(null)";
        engine::Debug::Log(
            "class passed to reachability handler doesn't have a currentReachabilityStatus method and its type is: " +
            type);
        return;
    }
    Handler& handler = TheHandler();
    std::lock_guard guard(handler.lock);
    // Checked under the lock, because a Reset may have run while the notification was on its way.
    if (handler.started) ReadAndPost(handler, *target);
}

}  // namespace

bool ReachabilityHandler::Start(const std::string& host, const std::string& objectName,
                                const std::string& methodName) {
    Handler& handler = TheHandler();
    {
        std::lock_guard guard(handler.lock);
        if (handler.started) return false;
        // Set together with the names before the observer exists, so that a concurrent Start
        // returns false and an early notification already finds its receiver.
        handler.started = true;
        handler.objectName = objectName;
        handler.methodName = methodName;
    }
    // Outside the lock: the observer takes it when a change is posted. A change
    // notification from any sender has its sender's status read and sent.
    const NotificationCenter::ObserverId observer = NotificationCenter::AddObjectObserver(
        VromWReachability::kChangedNotification, [](const std::any& sender) { ReachabilityChanged(sender); });
    std::lock_guard guard(handler.lock);
    handler.changeObserver = observer;
    handler.target = VromWReachability::ForHostName(host);
    // With an empty host the handler still counts as started: its observer stays registered and
    // serves notifications from other senders.
    if (!handler.target) return true;
    handler.target->startNotifier();
    // The platform's first report for the host, once it is watched.
    ReadAndPost(handler, *handler.target);
    return true;
}

bool ReachabilityHandler::get_isStarted() {
    Handler& handler = TheHandler();
    std::lock_guard guard(handler.lock);
    return handler.started;
}

void ReachabilityHandler::Refresh() {
    Handler& handler = TheHandler();
    std::lock_guard guard(handler.lock);
    if (handler.started && handler.target) ReadAndPost(handler, *handler.target);
}

std::string ReachabilityHandler::get_unityGameObjectToWarn() {
    Handler& handler = TheHandler();
    std::lock_guard guard(handler.lock);
    return handler.objectName;
}

void ReachabilityHandler::set_unityGameObjectToWarn(const std::string& value) {
    Handler& handler = TheHandler();
    std::lock_guard guard(handler.lock);
    // A read in flight keeps the name it copied; the new one applies from the next read.
    handler.objectName = value;
}

std::string ReachabilityHandler::get_unityFunctionInGameObject() {
    Handler& handler = TheHandler();
    std::lock_guard guard(handler.lock);
    return handler.methodName;
}

void ReachabilityHandler::set_unityFunctionInGameObject(const std::string& value) {
    Handler& handler = TheHandler();
    std::lock_guard guard(handler.lock);
    handler.methodName = value;
}

void ReachabilityHandler::Wait() {
    Handler& handler = TheHandler();
    std::lock_guard guard(handler.lock);
    // Joined with the lock held, so no new read can begin meanwhile; once joined the thread is no
    // longer joinable, and a repeated Wait returns at once.
    if (handler.worker.joinable()) handler.worker.join();
}

void ReachabilityHandler::Reset() {
    Handler& handler = TheHandler();
    NotificationCenter::ObserverId observer = 0;
    {
        std::lock_guard guard(handler.lock);
        // The id is taken out under the lock, but the removal follows outside it, for the observer
        // itself takes the lock.
        observer = std::exchange(handler.changeObserver, 0);
    }
    if (observer != 0) NotificationCenter::RemoveObserver(observer);
    std::lock_guard guard(handler.lock);
    // A read still running finishes and posts its status before the fields are cleared.
    if (handler.worker.joinable()) handler.worker.join();
    handler.started = false;
    // Destroying the target also stops its notifier.
    handler.target.reset();
    handler.objectName.clear();
    handler.methodName.clear();
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <netinet/in.h>

namespace platform {

// Reachability flags of a network target.
namespace ReachabilityFlags {
inline constexpr std::uint32_t TransientConnection = 1u << 0;
inline constexpr std::uint32_t Reachable = 1u << 1;
inline constexpr std::uint32_t ConnectionRequired = 1u << 2;
inline constexpr std::uint32_t ConnectionOnTraffic = 1u << 3;
inline constexpr std::uint32_t InterventionRequired = 1u << 4;
inline constexpr std::uint32_t ConnectionOnDemand = 1u << 5;
inline constexpr std::uint32_t IsLocalAddress = 1u << 16;
inline constexpr std::uint32_t IsDirect = 1u << 17;
inline constexpr std::uint32_t IsWWAN = 1u << 18;
}  // namespace ReachabilityFlags

// One watched network target. The flags come from the device profile's network
// setting (none: no flags; Wi-Fi: Reachable; carrier: Reachable + IsWWAN); a
// host target must also resolve, and a host that resolves to a loopback address
// ("localhost", 127.0.0.1, ::1) is Reachable + IsDirect + IsLocalAddress whatever
// the setting. Names under "invalid" never resolve; other names go to the system
// resolver (getaddrinfo) only when the profile's "services": {"reachability":
// {"lookUpHosts": true}} asks for it, and otherwise count as remote hosts that resolve.
class VromWReachability {
public:
    // Posted by a watched target (one whose notifier runs) on every change the
    // platform reports for it, with a copy of the target as its object.
    static constexpr const char* kChangedNotification = "kNetworkReachabilityChangedNotification";

    // status values
    static constexpr int kNotReachable = 0;
    static constexpr int kReachableViaWiFi = 1;
    static constexpr int kReachableViaWWAN = 2;

    // targets; nothing when the target cannot be watched (an empty host name)
    [[nodiscard]] static std::optional<VromWReachability> ForHostName(const std::string& host);
    // An IPv4 address (nothing for another family): a loopback address is local
    // and there without a network, a link-local one (169.254/16) only over
    // Wi-Fi, any other follows the network setting.
    [[nodiscard]] static std::optional<VromWReachability> ForAddress(const sockaddr_in& address);
    // The any address: the default route.
    [[nodiscard]] static VromWReachability ForInternetConnection();
    [[nodiscard]] static VromWReachability ForLocalWiFi();

    // status rules
    [[nodiscard]] static int NetworkStatusForFlags(std::uint32_t flags);
    // 1 for Reachable + IsDirect, else 0.
    [[nodiscard]] static int LocalWiFiStatusForFlags(std::uint32_t flags);
    // "NotReachable", "ReachableViaWiFi", "ReachableViaWWAN"; nothing for other values.
    [[nodiscard]] static std::optional<std::string> StatusText(int status);

    // current state (the host look-up blocks)
    [[nodiscard]] std::optional<std::uint32_t> ReadFlags() const;
    // 0 when the flags cannot be read; the local Wi-Fi rule for that form.
    [[nodiscard]] int CurrentStatus() const;
    [[nodiscard]] bool ConnectionRequired() const;

    // notifier
    // Hears the platform's change reports (NotificationCenter::kNetworkChanged)
    // and posts kChangedNotification for each. False when it runs already.
    bool startNotifier();
    // Stops hearing them; nothing when the notifier does not run.
    void stopNotifier();
    [[nodiscard]] bool get_isNotifying() const { return notifier != 0; }

    // A copy watches the same target but has no notifier of its own.
    VromWReachability(const VromWReachability& other)
        : host(other.host), address(other.address), localWiFi(other.localWiFi) {}
    VromWReachability& operator=(const VromWReachability& other);
    VromWReachability(VromWReachability&& other) noexcept;
    VromWReachability& operator=(VromWReachability&& other) noexcept;
    // Stops the notifier.
    ~VromWReachability();

private:
    VromWReachability(std::string host, bool localWiFi) : host(std::move(host)), localWiFi(localWiFi) {}
    VromWReachability(std::uint32_t address, bool localWiFi) : address(address), localWiFi(localWiFi) {}

    std::string host;  // empty: an address target
    std::uint32_t address = 0;  // IPv4, host byte order; 0 is the any address
    bool localWiFi = false;
    std::uint64_t notifier = 0;  // the platform observer while the notifier runs
};

// Watches one host for the process and posts its status text to an engine
// object's method through engine::NativeMessageQueue. Started once; later
// starts do nothing. The status is read off the main thread (the host look-up
// may block) and posted; the first post follows the start, and each Refresh
// posts again, the same text included. The handler observes
// VromWReachability::kChangedNotification, from any sender, from its start, and
// sends the status of each one's object (a notification whose object is no
// VromWReachability is logged and sends nothing); its host target's notifier
// posts it on every change of network. A host that cannot be watched starts no
// notifier and sends nothing of its own.
class ReachabilityHandler {
public:
    // True when this call started the handler.
    static bool Start(const std::string& host, const std::string& objectName, const std::string& methodName);
    [[nodiscard]] static bool get_isStarted();
    // Reads the host's status again and posts it (nothing when not started or the
    // host cannot be watched).
    static void Refresh();
    // The engine object and method that receive the status (empty before the start).
    [[nodiscard]] static std::string get_unityGameObjectToWarn();
    static void set_unityGameObjectToWarn(const std::string& value);
    [[nodiscard]] static std::string get_unityFunctionInGameObject();
    static void set_unityFunctionInGameObject(const std::string& value);
    // Waits for the status read in flight (tests, shutdown).
    static void Wait();
    // Stops and forgets the handler (tests).
    static void Reset();

    ReachabilityHandler() = delete;
};

}  // namespace platform

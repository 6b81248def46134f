#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Stand-in of the Kontagent analytics client: every call is recorded, in
// order, and nothing leaves the machine. Parameter maps keep their order.
class KontagentClient {
public:
    using ParamMap = std::vector<std::pair<std::string, std::string>>;
    struct Call {
        // "startSession", "enableDebug", "sendDeviceInformation", "customEvent", "revenueTracking", "stopSession"
        std::string kind;
        // The event name of a custom event; the amount of a revenue call; the sender id of a session start.
        std::string name;
        ParamMap params;
    };

    static void StartSession(const std::string& apiKey, const std::string& senderId, bool testMode,
                             bool sendApplicationAdded);
    static void EnableDebug();
    static void SendDeviceInformation(const ParamMap& params);
    static void CustomEvent(const std::string& name, const ParamMap& params);
    static void RevenueTracking(int amount, const ParamMap& params);
    static void StopSession();

    // what was called
    [[nodiscard]] static std::vector<Call> Calls();
    // The custom events of that name.
    [[nodiscard]] static std::vector<Call> CustomEvents(const std::string& name);
    static void Reset();

    KontagentClient() = delete;

private:
    static void Record(Call call);
};

// The value of a key in a recorded parameter map, or the empty text.
[[nodiscard]] std::string KontagentParam(const KontagentClient::ParamMap& params, const std::string& key);
[[nodiscard]] bool HasKontagentParam(const KontagentClient::ParamMap& params, const std::string& key);

}  // namespace platform

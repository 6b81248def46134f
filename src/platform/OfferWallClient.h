#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "platform/ClientEvent.h"

namespace platform {

// The offer-wall service's client, as the component its native side talks
// to: the native side answers by engine messages to this component's object
// (through engine::NativeMessageQueue, so on the main thread), which raise
// the client's events. The stand-in records every call (the security token is
// kept for the caller to check, never recorded or logged) and answers from
// the device profile's "services" section "offerWall":
//   {"available": true, "coinsPerRequest": 0.0, "closeOnLaunch": true}
// A request for coins posts the configured delta; a launched wall closes at
// once when closeOnLaunch is set.
class OfferWallClient : public engine::MonoBehaviour {
public:
    static constexpr const char* kProfileSection = "offerWall";
    static constexpr const char* kCoinsMethod = "OnCoinsDelta";
    static constexpr const char* kCurrencyErrorMethod = "OnCurrencyRequestFailed";
    static constexpr const char* kResultMethod = "OnOfferWallResult";
    static constexpr const char* kClosedResult = "CLOSE_FINISHED";

    // Whether the device has the service (the component is then not created).
    [[nodiscard]] static bool IsAvailable();

    // client operations; the engine's Start message stays reachable beside them
    using engine::MonoBehaviour::Start;
    void Start(const std::string& appId, const std::string& userId, const std::string& securityToken);
    void SetShowPayoffNotification(bool show);
    void LaunchOfferWall(const std::optional<std::string>& credentials, const std::optional<std::string>& currency,
                         const std::optional<std::string>& placement);
    void RequestNewCoins(const std::optional<std::string>& credentials, const std::optional<std::string>& currency,
                         const std::optional<std::string>& placement);

    // events
    ClientEvent<double> coinDelta;
    ClientEvent<const std::string&> currencyRequestFailed;
    ClientEvent<const std::string&> offerWallResult;

    // engine messages from the native side (the text is the event's argument)
    void OnCoinsDelta(const std::string& amount);
    void OnCurrencyRequestFailed(const std::string& error);
    void OnOfferWallResult(const std::string& result);

    // what the game did, for the whole process
    [[nodiscard]] static std::vector<std::string>& get_calls();
    [[nodiscard]] const std::string& get_securityToken() const { return securityToken; }

private:
    void Post(const char* method, const std::string& text) const;

    std::string securityToken;
};

}  // namespace platform

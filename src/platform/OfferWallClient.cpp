/*
 * Records the game's offer-wall calls and plays the native side's answers. An answer goes by
 * object name and method name through the engine's message queue and comes back to one of the
 * handlers registered here, which raises the matching event. Events therefore do not fire inside
 * the call that caused them.
 */
#include "platform/OfferWallClient.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "engine/TypeRegistry.h"
#include "platform/DeviceProfile.h"

namespace platform {

namespace {

// Runs during static initialisation. The names registered must be the ones Post is given, since a
// message finds its handler by name.
const bool registered = [] {
    engine::TypeRegistry::Register<OfferWallClient, engine::MonoBehaviour>("OfferWallClient")
        .Method(OfferWallClient::kCoinsMethod, &OfferWallClient::OnCoinsDelta)
        .Method(OfferWallClient::kCurrencyErrorMethod, &OfferWallClient::OnCurrencyRequestFailed)
        .Method(OfferWallClient::kResultMethod, &OfferWallClient::OnOfferWallResult);
    return true;
}();

const nlohmann::json& Section() { return DeviceProfile::Current().get_Section(OfferWallClient::kProfileSection); }

// An absent argument is recorded as "-", which keeps it apart from an empty one.
std::string Optional(const std::optional<std::string>& text) { return text ? *text : "-"; }

}  // namespace

bool OfferWallClient::IsAvailable() { return Section().value("available", true); }

// The list is shared by all components of the process, and callers get it by reference, so they
// can clear it.
std::vector<std::string>& OfferWallClient::get_calls() {
    static std::vector<std::string> calls;
    return calls;
}

void OfferWallClient::Start(const std::string& appId, const std::string& userId, const std::string& token) {
    // Only the token stays out of the recorded call; "Start app user" is the whole entry for those
    // two ids.
    securityToken = token;
    get_calls().push_back("Start " + appId + " " + userId);
}

void OfferWallClient::SetShowPayoffNotification(bool show) {
    get_calls().push_back(std::string("SetShowPayoffNotification ") + (show ? "true" : "false"));
}

void OfferWallClient::LaunchOfferWall(const std::optional<std::string>& credentials,
                                      const std::optional<std::string>& currency,
                                      const std::optional<std::string>& placement) {
    get_calls().push_back("LaunchOfferWall " + Optional(credentials) + " " + Optional(currency) + " " +
                          Optional(placement));
    if (Section().value("closeOnLaunch", true)) Post(kResultMethod, kClosedResult);
}

void OfferWallClient::RequestNewCoins(const std::optional<std::string>& credentials,
                                      const std::optional<std::string>& currency,
                                      const std::optional<std::string>& placement) {
    get_calls().push_back("RequestNewCoins " + Optional(credentials) + " " + Optional(currency) + " " +
                          Optional(placement));
    const double coins = Section().value("coinsPerRequest", 0.0);
    char text[64];
    // Seventeen significant digits carry a finite double through text unchanged: 0.1 is sent as
    // 0.10000000000000001 and reads back as the same value.
    std::snprintf(text, sizeof text, "%.17g", coins);
    Post(kCoinsMethod, text);
}

void OfferWallClient::Post(const char* method, const std::string& text) const {
    engine::NativeMessageQueue::Post(get_gameObject()->get_name(), method, text);
}

void OfferWallClient::OnCoinsDelta(const std::string& amount) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), value);
    // The whole text must be a number: "12x" stops at the x and is ignored, as is an empty text.
    // Neither raises the event.
    if (error != std::errc() || end != amount.data() + amount.size()) {
        engine::Debug::LogWarning("Offer wall: a coin delta that is not a number was ignored.");
        return;
    }
    coinDelta.Raise(value);
}

void OfferWallClient::OnCurrencyRequestFailed(const std::string& error) { currencyRequestFailed.Raise(error); }

void OfferWallClient::OnOfferWallResult(const std::string& result) { offerWallResult.Raise(result); }

}  // namespace platform

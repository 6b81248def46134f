#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ClientEvent.h"
#include "platform/RemoteNotifications.h"

namespace platform {

// The content-placement service's client: content requests by placement
// name, badge values per placement, content units opened from push messages,
// and the service's events. The stand-in records every call (credentials are
// kept for the caller to check, never written to a record or the log) and
// answers from the device profile's "services" section "contentPlacement":
//   {"available": true, "notificationValues": {"<placement>": "<text>"},
//    "content": ["<placement>", ...]}
// With a content list the service answers each content request between frames:
// a listed placement's content is shown and closed (contentDismissed), any other
// placement fails (contentRequestFailed with its name); without one it answers
// nothing. Each answer is recorded ("Answer shown <placement>" or "Answer failed
// <placement>"). The other events are raised by Raise* from the device or a test.
class ContentPlacementClient {
public:
    static constexpr const char* kProfileSection = "contentPlacement";
    // user-info keys of the service's push notifications
    static constexpr const char* kMessageIdKey = "mi";
    static constexpr const char* kContentUnitIdKey = "ci";
    static constexpr const char* kActionKey = "uri";

    [[nodiscard]] static ContentPlacementClient& get_Instance();

    // lifecycle
    // False (and nothing recorded) when the profile makes the client unavailable.
    bool Start(const std::string& token, const std::string& secret);
    void Shutdown();
    [[nodiscard]] bool get_isStarted() const { return started; }
    void RegisterForPushNotifications();

    // requests
    void ContentRequest(const std::string& placement);
    // The second form: with an extra argument (none allowed).
    void ContentRequest(const std::string& placement, const std::optional<std::string>& extra);
    void OpenPushContent(std::int32_t contentUnitId);
    // In-app purchase reports, with resolution 0 bought, 1 cancelled, 2 failed:
    // the tracking of a product's purchase (no receipt), and the answer to a
    // purchase that a content unit asked for.
    void TrackPurchase(const std::string& productId, std::int32_t quantity, std::int32_t resolution);
    void ReportPurchaseResolution(std::int32_t resolution);
    // The badge text the service keeps for a placement; empty when none.
    [[nodiscard]] std::string GetNotificationValue(const std::string& placement) const;

    // events, in the service's order
    ClientEvent<> contentDismissed;
    ClientEvent<const std::string&> contentRequestFailed;
    ClientEvent<const std::string&> purchasePresented;
    ClientEvent<const std::string&> rewardGranted;
    ClientEvent<const RemoteNotifications::Notification&> pushNotificationReceived;
    // Decisions: the service goes on only when every handler answers true.
    ClientEvent<bool&> shouldMakeRequest;
    ClientEvent<bool&> shouldShowPushContent;

    // the service's side (device and tests)
    void RaiseContentDismissed() const { contentDismissed.Raise(); }
    void RaiseContentRequestFailed(const std::string& placement) const { contentRequestFailed.Raise(placement); }
    void RaisePurchasePresented(const std::string& productId) const { purchasePresented.Raise(productId); }
    void RaiseRewardGranted(const std::string& rewardName) const { rewardGranted.Raise(rewardName); }
    [[nodiscard]] bool AskShouldMakeRequest() const { return Ask(shouldMakeRequest); }

    // what the game did
    [[nodiscard]] const std::vector<std::string>& get_calls() const { return calls; }
    [[nodiscard]] const std::string& get_token() const { return token; }
    [[nodiscard]] const std::string& get_secret() const { return secret; }
    // Forgets calls, credentials and handlers (tests).
    void Reset();

private:
    ContentPlacementClient() = default;
    [[nodiscard]] static bool Ask(const ClientEvent<bool&>& decision);
    void Answer(const std::string& placement);

    bool started = false;
    std::string token;
    std::string secret;
    std::vector<std::string> calls;
};

}  // namespace platform

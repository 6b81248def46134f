/*
 * Records what the game asks of one process-wide client and plays the service's replies from the
 * device profile. Each accepted call leaves a text line in a shared list, and a content request
 * also goes through Answer, which decides the outcome at once but delivers it later from the main
 * queue. Delivery looks at the started flag again, so Start must have succeeded and Shutdown must
 * not have run by then.
 */
#include "platform/ContentPlacementClient.h"

#include "engine/NativeMessageQueue.h"
#include "platform/DeviceProfile.h"

namespace platform {

namespace {

// Looked up afresh by each method that needs it, so no reference into the profile outlives a call.
const nlohmann::json& Section() { return DeviceProfile::Current().get_Section(ContentPlacementClient::kProfileSection); }

}  // namespace

ContentPlacementClient& ContentPlacementClient::get_Instance() {
    static ContentPlacementClient client;
    return client;
}

bool ContentPlacementClient::Start(const std::string& token_, const std::string& secret_) {
    // A missing "available" counts as true. A refusal returns before any assignment, so
    // credentials and the started flag from an earlier Start stay as they were.
    if (!Section().value("available", true)) return false;
    token = token_;
    secret = secret_;
    started = true;
    calls.emplace_back("Start");
    return true;
}

void ContentPlacementClient::Shutdown() {
    // Only the flag falls: token, secret, calls and handlers survive until Reset.
    started = false;
    calls.emplace_back("Shutdown");
}

void ContentPlacementClient::RegisterForPushNotifications() { calls.emplace_back("RegisterForPushNotifications"); }

void ContentPlacementClient::ContentRequest(const std::string& placement) {
    calls.emplace_back("ContentRequest " + placement);
    Answer(placement);
}

void ContentPlacementClient::ContentRequest(const std::string& placement, const std::optional<std::string>& extra) {
    // Placement "shop" with extra "x" is recorded as "ContentRequestVariant shop x", and without
    // an extra as "ContentRequestVariant shop".
    calls.emplace_back("ContentRequestVariant " + placement + (extra ? " " + *extra : ""));
    Answer(placement);
}

void ContentPlacementClient::Answer(const std::string& placement) {
    const nlohmann::json& section = Section();
    const auto content = section.find("content");
    // Leaves before anything is queued, so a request without a content list raises neither event.
    if (content == section.end() || !content->is_array()) return;
    bool shown = false;
    for (const nlohmann::json& name : *content)
        if (name.is_string() && name.get<std::string>() == placement) shown = true;
    // The service answers on the main thread after the request: content it holds is
    // shown and closed by the player, a placement without content fails.
    engine::NativeMessageQueue::PostCallback([shown, placement] {
        ContentPlacementClient& client = get_Instance();
        // Tested when the callback runs, not when the request was made, so a Shutdown in between
        // drops the answer without a record.
        if (!client.started) return;
        client.calls.emplace_back((shown ? "Answer shown " : "Answer failed ") + placement);
        if (shown)
            client.RaiseContentDismissed();
        else
            client.RaiseContentRequestFailed(placement);
    });
}

void ContentPlacementClient::TrackPurchase(const std::string& productId, std::int32_t quantity,
                                           std::int32_t resolution) {
    calls.emplace_back("TrackPurchase " + productId + " " + std::to_string(quantity) + " " + std::to_string(resolution));
}

void ContentPlacementClient::ReportPurchaseResolution(std::int32_t resolution) {
    calls.emplace_back("ReportPurchaseResolution " + std::to_string(resolution));
}

void ContentPlacementClient::OpenPushContent(std::int32_t contentUnitId) {
    calls.emplace_back("OpenPushContent " + std::to_string(contentUnitId));
}

std::string ContentPlacementClient::GetNotificationValue(const std::string& placement) const {
    const nlohmann::json& section = Section();
    const auto values = section.find("notificationValues");
    if (values == section.end() || !values->is_object()) return {};
    const auto value = values->find(placement);
    if (value == values->end()) return {};
    // A value that is not text is given as its JSON form, so the number 3 yields "3".
    return value->is_string() ? value->get<std::string>() : value->dump();
}

bool ContentPlacementClient::Ask(const ClientEvent<bool&>& decision) {
    // Starts as consent: with no handler to change it, the answer stays true.
    bool answer = true;
    decision.Raise(answer);
    return answer;
}

// Answers already queued are not withdrawn; they find the flag down and do nothing, unless Start
// succeeds again before they run.
void ContentPlacementClient::Reset() {
    started = false;
    token.clear();
    secret.clear();
    calls.clear();
    contentDismissed.Clear();
    contentRequestFailed.Clear();
    purchasePresented.Clear();
    rewardGranted.Clear();
    pushNotificationReceived.Clear();
    shouldMakeRequest.Clear();
    shouldShowPushContent.Clear();
}

}  // namespace platform

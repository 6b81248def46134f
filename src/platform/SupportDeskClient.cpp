/*
 * Answers support calls from the device profile and posts engine messages to the object named in
 * the install options. Install has to come before ShowFAQs for the session messages to arrive,
 * because nothing is posted while the receiver is empty. The remaining setters only record their
 * call as a line of text.
 */
#include "platform/SupportDeskClient.h"

#include "engine/NativeMessageQueue.h"
#include "platform/DeviceProfile.h"

namespace platform {

namespace {

const nlohmann::json& Section() { return DeviceProfile::Current().get_Section(SupportDeskClient::kProfileSection); }

}  // namespace

// Availability is looked up on each call and a missing key counts as available. The object
// outlives a null answer, so its recorded calls are still there later.
SupportDeskClient* SupportDeskClient::GetSharedInstance() {
    static SupportDeskClient client;
    return Section().value("available", true) ? &client : nullptr;
}

void SupportDeskClient::Install(const std::string& apiKey_, const std::string& domain, const std::string& appId,
                                const std::map<std::string, std::string>& options) {
    apiKey = apiKey_;
    const auto found = options.find(kReceiverOption);
    // Installing again without the option clears the earlier receiver, which silences later
    // messages.
    receiver = found != options.end() ? found->second : std::string();
    calls.push_back("Install " + domain + " " + appId);
    Post(kCountMessage, std::to_string(GetNotificationCount()));
}

void SupportDeskClient::ShowFAQs(const std::string& optionsJson) {
    lastFaqOptions = optionsJson;
    calls.emplace_back("ShowFAQs");
    Post(kSessionBeganMessage, "");
    Post(kSessionEndedMessage, "");
}

void SupportDeskClient::SetNameAndEmail(const std::string& name, const std::string& email) {
    calls.push_back("SetNameAndEmail " + name + " " + email);
}

void SupportDeskClient::SetUserIdentifier(const std::string& identifier) {
    calls.push_back("SetUserIdentifier " + identifier);
}

void SupportDeskClient::PauseDisplayOfInAppNotification(bool paused) {
    calls.push_back(std::string("PauseDisplayOfInAppNotification ") + (paused ? "true" : "false"));
}

int SupportDeskClient::GetNotificationCount() const { return Section().value("notificationCount", 0); }

void SupportDeskClient::Post(const char* method, const std::string& text) const {
    if (!receiver.empty()) engine::NativeMessageQueue::Post(receiver, method, text);
}

// Assigns over the same object, so pointers from GetSharedInstance stay valid.
void SupportDeskClient::Reset() { *this = SupportDeskClient(); }

}  // namespace platform

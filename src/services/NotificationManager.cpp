/*
 * Fronts the platform's local and remote notifications and builds the text requests for push
 * registration. Reads from the platform lists return info objects with a native record of their
 * own, while scheduling and presenting write the assigned id back into the caller's record.
 * Registering stores the user data first, then calls the platform, then the optional starter,
 * which reads that data from the manager. The two request methods check their input, assemble an
 * escaped URL and leave the sending to PushRegistration.
 */
#include "services/NotificationManager.h"

#include <algorithm>

#include "Libraries/VromSys.h"
#include "engine/Exceptions.h"
#include "platform/LocalNotifications.h"
#include "platform/RemoteNotifications.h"
#include "services/HttpRequest.h"

namespace game {

namespace {

// With 3 received, indexes 0 to 2 pass and 3 throws; with none received every index throws. The
// last argument opens the message, as in "Local notification index 3 is outside the 3 received."
void CheckIndex(int index, std::size_t count, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        throw engine::ArgumentOutOfRangeException(std::string(what) + " index " + std::to_string(index) +
                                                  " is outside the " + std::to_string(count) + " received.");
}

}  // namespace

NotificationManager& NotificationManager::get_Instance() {
    // Because it is never deleted, code that runs during static destruction at exit can still use
    // it.
    static NotificationManager* instance = new NotificationManager();  // lives for the process
    return *instance;
}

LocalNotificationInfo NotificationManager::CreateLocalNotification() { return LocalNotificationInfo(); }

int NotificationManager::GetLocalNotificationCount() {
    return static_cast<int>(platform::LocalNotifications::get_received().size());
}

LocalNotificationInfo NotificationManager::GetLocalNotification(int index) {
    const auto& received = platform::LocalNotifications::get_received();
    CheckIndex(index, received.size(), "Local notification");
    // Each call builds a new record, so two reads of the same index do not share changes.
    return LocalNotificationInfo(std::make_shared<LocalNotificationInfo::Native>(received[static_cast<std::size_t>(index)]));
}

std::optional<std::vector<LocalNotificationInfo>> NotificationManager::GetScheduledLocalNotifications() {
    const auto& scheduled = platform::LocalNotifications::get_scheduled();
    // An empty schedule is reported as no value, so a returned vector holds at least one record.
    if (scheduled.empty()) return std::nullopt;
    std::vector<LocalNotificationInfo> records;
    records.reserve(scheduled.size());
    for (const auto& notification : scheduled)
        records.emplace_back(std::make_shared<LocalNotificationInfo::Native>(notification));
    return records;
}

void NotificationManager::ScheduleLocalNotification(LocalNotificationInfo& notification) {
    // The id is written back because CancelLocalNotification finds the notification by it.
    // Scheduling the same record again keeps only the latest id.
    notification.get_Native()->id = platform::LocalNotifications::Schedule(*notification.get_Native());
}

void NotificationManager::PresentLocalNotificationNow(LocalNotificationInfo& notification) {
    notification.get_Native()->id = platform::LocalNotifications::Present(*notification.get_Native());
}

void NotificationManager::CancelLocalNotification(const LocalNotificationInfo& notification) {
    (void)platform::LocalNotifications::Cancel(notification.get_Native()->id);
}

void NotificationManager::CancelAllLocalNotifications() { platform::LocalNotifications::CancelAll(); }

void NotificationManager::ClearLocalNotifications() { platform::LocalNotifications::ClearReceived(); }

void NotificationManager::RegisterForRemoteNotifications(NotificationTypes types,
                                                         const std::optional<std::string>& userName_,
                                                         const std::optional<std::string>& password_,
                                                         const std::optional<std::string>& firstValue_,
                                                         const std::optional<std::string>& secondValue_,
                                                         const std::vector<std::string>* tags_) {
    userName = userName_;
    password = password_;
    firstValue = firstValue_;
    secondValue = secondValue_;
    // A null list clears the tags of an earlier registration; an empty list is stored as a present
    // but empty set.
    if (tags_ != nullptr)
        tags = *tags_;
    else
        tags.reset();
    platform::RemoteNotifications::Register(ToDeviceNotificationTypes(types));
    // The starter receives the manager itself, so the fields above must be set by now. The test is
    // for presence only: an empty user name or password still counts as given.
    if (userName && password && registrationStarter) registrationStarter(*this);
}

void NotificationManager::UnregisterForRemoteNotifications() { platform::RemoteNotifications::Unregister(); }

NotificationTypes NotificationManager::GetEnabledRemoteTypes() {
    return FromDeviceNotificationTypes(platform::RemoteNotifications::get_enabledTypes());
}

std::string NotificationManager::FormatDeviceToken(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    // High half first, two digits per byte with leading zeros kept: 0x0A gives "0A", 0x3F gives
    // "3F", and 32 bytes give 64 characters.
    for (const std::uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

std::optional<std::string> NotificationManager::GetDeviceToken() {
    const auto& token = platform::RemoteNotifications::get_deviceToken();
    // No value means the platform holds no token; a token of zero bytes would come back as an
    // empty string, so RequestWithList tests for both.
    if (!token) return std::nullopt;
    return FormatDeviceToken(*token);
}

std::optional<std::string> NotificationManager::GetRegistrationError() {
    return platform::RemoteNotifications::get_registrationError();
}

int NotificationManager::GetRemoteNotificationCount() {
    return static_cast<int>(platform::RemoteNotifications::get_received().size());
}

RemoteNotificationInfo NotificationManager::GetRemoteNotification(int index) {
    const auto& received = platform::RemoteNotifications::get_received();
    CheckIndex(index, received.size(), "Remote notification");
    // The native record is held as const, so remote notifications are read-only to callers, unlike
    // local ones.
    return RemoteNotificationInfo(
        std::make_shared<const RemoteNotificationInfo::Native>(received[static_cast<std::size_t>(index)]));
}

void NotificationManager::ClearRemoteNotifications() { platform::RemoteNotifications::ClearReceived(); }

int NotificationManager::GetBadgeNumber() { return VromSys_GetBadgeNumber(); }

void NotificationManager::SetBadgeNumber(int number) { VromSys_SetBadgeNumber(number); }


namespace {

// Lets callers append a path that starts with "/" without doubling it: "host/api//" becomes
// "host/api". Text made only of slashes becomes empty.
std::string WithoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

void NotificationManager::RequestWithPath(const std::string& baseUrl, const std::optional<std::string>& first,
                                          const std::optional<std::string>& second,
                                          const std::optional<std::string>& third, TextRequestHandler handler) {
    // If any part is missing or empty, no request starts and the handler is not called, so a
    // caller must not wait for an answer.
    if (!second || second->empty() || !third || third->empty() || baseUrl.empty() || !first || first->empty()) return;
    // Each part is escaped on its own, before joining, so the slashes added here remain the only
    // ones that separate the parts.
    const std::string url = WithoutTrailingSlashes(baseUrl) + "/" + HttpRequest::EscapeDataString(*first) + "/" +
                            HttpRequest::EscapeDataString(*second) + "/" + HttpRequest::EscapeDataString(*third);
    PushRegistration::StartTextRequest(url, std::move(handler));
}

void NotificationManager::RequestWithList(const std::string& baseUrl, const std::vector<std::string>* items,
                                          bool flag, TextRequestHandler handler) {
    const std::optional<std::string> token = GetDeviceToken();
    // The token only decides whether the request goes out; it is not put into the URL here. As
    // above, a refusal does not reach the handler.
    if (!token || token->empty()) return;
    if (items == nullptr || items->empty() || baseUrl.empty()) return;
    std::string itemText;
    for (std::size_t i = 0; i < items->size(); ++i) {
        // The comma is added outside the escaping so that it stays a separator: the items "a" and
        // "b" give "a,b", with none at either end.
        if (i > 0) itemText += ',';
        itemText += HttpRequest::EscapeDataString((*items)[i]);
    }
    std::string path = kListPath;
    // kListPath must contain both placeholders, each 3 characters long: without one, find returns
    // npos and replace throws std::out_of_range.
    path.replace(path.find("{0}"), 3, itemText);
    path.replace(path.find("{1}"), 3, flag ? "True" : "False");
    PushRegistration::StartTextRequest(WithoutTrailingSlashes(baseUrl) + path, std::move(handler));
}

}  // namespace game

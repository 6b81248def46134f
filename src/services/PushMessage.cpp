/*
 * Turns a remote notification into a PushMessage and decides whether it is offered as a popup, at
 * once in FromRemoteNotification or later through MarkForPopup.
 */
#include "services/PushMessage.h"

#include <charconv>

#include "services/LocalNotificationInfo.h"
#include "services/NativeUtilities.h"

namespace game {

namespace {

std::int32_t ReadId(const NotificationUserInfo& info, const char* key) {
    const auto found = info.find(key);
    if (found == info.end()) return 0;
    const std::string& text = found->second;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "42" gives 42, while "42x", an empty text and
    // "3000000000" give 0, the same as a missing key.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::shared_ptr<PushMessage> PushMessage::FromRemoteNotification(const IRemoteNotification* notification) {
    if (notification == nullptr) return nullptr;
    auto message = std::make_shared<PushMessage>();
    const NotificationUserInfo info = notification->get_UserInfo();
    message->alertBody = notification->get_AlertBody();
    message->messageId = ReadId(info, kMessageIdKey);
    message->contentUnitId = ReadId(info, kContentUnitIdKey);
    if (const auto actionText = info.find(kActionKey); actionText != info.end() && !actionText->second.empty())
        message->action.emplace(actionText->second);
    // With message id 7 and no content unit the popup is offered, unless notification 7 is the one
    // that launched the game.
    message->showAsPopup = message->messageId != 0 && message->contentUnitId == 0 &&
                           !NativeUtilities::IsLaunchNotification(message->messageId);
    // An action alone does not keep a message: without a content unit it needs a text.
    if (message->contentUnitId != 0 || !message->alertBody.empty()) return message;
    return nullptr;
}

// A payload that is not valid still counts as an action; only a valid one of kind None does not.
bool PushMessage::get_HasAction() const { return action && (!action->get_IsValid() || action->get_Kind() != ActionPayload::ActionKind::None); }

void PushMessage::MarkForPopup() {
    if (!shown && get_HasAction()) showAsPopup = true;
}

}  // namespace game

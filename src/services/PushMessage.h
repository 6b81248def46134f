#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "analytics/ActionPayload.h"
#include "platform/ContentPlacementClient.h"

namespace game {

class IRemoteNotification;

// A message for the player carried by a remote notification of the content-
// placement service: a text, ids, and optionally a content unit to open in the
// placement client or an action (a link or an in-game action payload).
class PushMessage {
public:
    // user-info keys: the content-placement client's own
    static constexpr const char* kMessageIdKey = platform::ContentPlacementClient::kMessageIdKey;
    static constexpr const char* kContentUnitIdKey = platform::ContentPlacementClient::kContentUnitIdKey;
    static constexpr const char* kActionKey = platform::ContentPlacementClient::kActionKey;

    // A message from the notification: none without a notification, or when
    // it has neither a content unit nor a text. Ids that are not whole numbers
    // read as 0.
    [[nodiscard]] static std::shared_ptr<PushMessage> FromRemoteNotification(const IRemoteNotification* notification);

    // A link, or an action payload of a kind other than None.
    [[nodiscard]] bool get_HasAction() const;
    // Offers an unshown message with an action as a popup.
    void MarkForPopup();

    std::string alertBody;
    std::optional<ActionPayload> action;
    std::int32_t contentUnitId = 0;
    std::int32_t messageId = 0;
    bool shown = false;
    bool seen = false;
    bool showAsPopup = false;
};

}  // namespace game

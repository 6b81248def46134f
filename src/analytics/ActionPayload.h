#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/SerializableObject.h"

namespace game {

// The in-game action a link carries (an opened URL, or the action field of a
// remote notification): the prefix, then the record text of the four keys,
// strings as escaped text, the kind by its member name:
//   marksman://action/kind=StoreItem,item=weapon_rifle
// A text without the prefix is an invalid payload (kind None); so is one
// whose record text cannot be read (logged).
class ActionPayload : public Ser::SerializableObject {
public:
    enum class ActionKind : std::int32_t { None = 0, StoreItem = 1, Offer = 2, Location = 3, Screen = 4, Store = 5, Event = 6 };

    static constexpr const char* kPrefix = "marksman://action/";
    // record keys
    static constexpr const char* kKindKey = "kind";
    static constexpr const char* kItemKey = "item";
    static constexpr const char* kLocationKey = "location";
    static constexpr const char* kEventKey = "event";
    // UI actions sent, without sender or data
    static constexpr const char* kOpenStoreAction = "OpenStore";          // a store item without an id
    static constexpr const char* kOpenOffersAction = "OpenEarnOffers";    // an offer without an id
    static constexpr const char* kOpenGameFlowAction = "ShowGameFlowScreen";  // the game flow screen, unless it is open
    static constexpr const char* kEventsAction = "ShowScheduledEvent";         // the scheduled event screen
    static constexpr const char* kClosingAction = "ActionPayloadDone";    // after kinds 1 to 5 did their work

    ActionPayload();
    explicit ActionPayload(std::string text);

    [[nodiscard]] const std::string& get_Text() const { return text; }
    void set_Text(std::string value) { text = std::move(value); }
    [[nodiscard]] bool get_IsValid() const { return isValid; }
    void set_IsValid(bool value) { isValid = value; }
    [[nodiscard]] ActionKind get_Kind() const { return kind; }
    [[nodiscard]] const std::string& get_ItemId() const { return itemId; }
    [[nodiscard]] const std::string& get_LocationName() const { return locationName; }
    [[nodiscard]] const std::string& get_EventId() const { return eventId; }

    // The member of the name; None for an empty or unknown name.
    [[nodiscard]] static ActionKind ParseKind(std::string_view name);
    [[nodiscard]] static const char* NameOf(ActionKind kind);

    // Carries out the action of the kind.
    void Perform();
    [[nodiscard]] int get_PerformCount() const { return performCount; }
    // Marks the payload's scheduled event, when it names one.
    void TriggerScheduledEvent() const;

    void Serialize() override;

private:
    // Opens the store item of itemId; false (nothing sent) when none has that id.
    [[nodiscard]] bool OpenStoreItem() const;

    std::string text;
    bool isValid = false;
    ActionKind kind = ActionKind::None;
    std::string kindText;
    std::string itemId;
    std::string locationName;
    std::string eventId;
    int performCount = 0;
};

}  // namespace game

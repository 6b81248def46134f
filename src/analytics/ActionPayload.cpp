/*
 * Turns the text of an action link into a kind with its ids, and carries that action out. The
 * constructor checks the prefix, reads the record and resolves the kind; Perform then switches on
 * that kind, so later changes to the text or validity flag do not alter what it does. UI actions
 * go out through one dispatcher, and the closing action follows only when a case reaches its
 * break.
 */
#include "analytics/ActionPayload.h"

#include <array>
#include <exception>
#include <utility>

#include "app/AppRoot.h"
#include "app/ScheduledEventManager.h"
#include "engine/Debug.h"
#include "gamedata/GameDatabase.h"
#include "screens/GameFlowScreen.h"
#include "screens/ItemLinkRouter.h"
#include "store/StoreActionHandler.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

namespace {

using Kind = ActionPayload::ActionKind;

// Serves both lookups. The array size must equal the number of entries: a spare slot would hold a
// null name, which ParseKind would then compare with.
constexpr std::array<std::pair<Kind, const char*>, 7> kKindNames{{
    {Kind::None, "None"},
    {Kind::StoreItem, "StoreItem"},
    {Kind::Offer, "Offer"},
    {Kind::Location, "Location"},
    {Kind::Screen, "Screen"},
    {Kind::Store, "Store"},
    {Kind::Event, "Event"},
}};

void Send(const char* action) { (void)VromiActionDispatch::SendAction(action, nullptr, {}); }

}  // namespace

ActionPayload::ActionPayload() { base64Strings = false; }

ActionPayload::ActionPayload(std::string text_) : text(std::move(text_)) {
    base64Strings = false;
    const std::string_view prefix = kPrefix;
    isValid = text.starts_with(prefix);
    if (!isValid) return;
    try {
        ReadText(std::string_view(text).substr(prefix.size()));
    } catch (const std::exception& error) {
        // Outside input: an unreadable record is no action.
        engine::Debug::LogError("ActionPayload: the action text cannot be read (" + std::string(error.what()) +
                                "); it is ignored.");
        // The read may have filled some fields before it threw, so all four are cleared; the empty
        // kind text then resolves to None.
        isValid = false;
        kindText.clear();
        itemId.clear();
        locationName.clear();
        eventId.clear();
    }
    // An unknown kind name also gives None here, but the payload stays valid.
    kind = ParseKind(kindText);
}

ActionPayload::ActionKind ActionPayload::ParseKind(std::string_view name) {
    for (const auto& [value, text] : kKindNames)
        if (name == text) return value;
    return Kind::None;
}

const char* ActionPayload::NameOf(ActionKind kind) {
    for (const auto& [value, text] : kKindNames)
        if (value == kind) return text;
    return "";
}

void ActionPayload::Serialize() {
    SerializeString(kKindKey, kindText, "");
    SerializeString(kItemKey, itemId, "");
    SerializeString(kLocationKey, locationName, "");
    SerializeString(kEventKey, eventId, "");
    SerializableObject::Serialize();
}

bool ActionPayload::OpenStoreItem() const {
    const GameDatabase* database = GameDatabase::FindInstance();
    StoreItemDefinition* item = database != nullptr ? database->GetStoreItem(itemId, false) : nullptr;
    if (item == nullptr) {
        engine::Debug::Log("ActionPayload: no store item '" + itemId + "'; nothing opens.");
        return false;
    }
    engine::Debug::Log("ActionPayload: opening store item '" + itemId + "'.");
    ItemLinkRouter::OpenItem(item, false, false);
    return true;
}

// In the switch, break means the work was done and the closing action follows, while return leaves
// without it. The count rises on each call, even when nothing is carried out.
void ActionPayload::Perform() {
    ++performCount;
    switch (kind) {
        case Kind::StoreItem:
            if (itemId.empty())
                Send(kOpenStoreAction);
            else if (!OpenStoreItem())
                return;
            break;
        // Same path as a store item, except that an empty id opens the offers and a missing
        // database ends the action early.
        case Kind::Offer:
            if (itemId.empty())
                Send(kOpenOffersAction);
            else if (!GameDatabase::get_Exists() || !OpenStoreItem())
                return;
            break;
        case Kind::Location:
            if (locationName.empty()) return;
            UiHelpers::GoToLocation(locationName, std::nullopt);
            break;
        case Kind::Screen:
            // An already open screen ends the action, without the closing action either.
            if (GameFlowScreen::get_Exists()) return;
            Send(kOpenGameFlowAction);
            break;
        case Kind::Store:
            if (!GameDatabase::get_Exists()) return;
            if (itemId.empty()) {
                // Without an id the featured listings open first, and then the app root, if there
                // is one, resets to the menu.
                StoreActionHandler::OpenFeaturedListings();
                if (AppRoot* root = AppRoot::get_Instance()) root->ResetToMenu();
            } else if (!OpenStoreItem()) {
                return;
            }
            break;
        case Kind::Event:
            Send(kEventsAction);
            // The event action is sent alone, without the closing one.
            return;
        default:
            return;
    }
    Send(kClosingAction);
}

void ActionPayload::TriggerScheduledEvent() const {
    if (!eventId.empty()) ScheduledEventManager::MarkSeen(eventId, true);
}

}  // namespace game

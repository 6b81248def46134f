/*
 * Keeps a sorted list of weapon listings on sale for the menu, and picks and opens the store offer
 * tied to a mission. A refresh request is taken up by the loop, which starts listing timers and
 * updates the sales; that marks the layout dirty, and the next read of the entries or new sale ids
 * rebuilds it. A separate one-shot timer repeats the sales refresh when the nearest sale is due to
 * change. Selecting an offer stores it with its callback in the manager, which watches the UI
 * actions and runs that callback when the offer's closing action passes.
 */
#include "app/MenuLayoutManager.h"

#include <algorithm>
#include <limits>

#include "app/AppRoot.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionLocation.h"
#include "gamedata/OfferTextDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/UiActionData.h"
#include "services/DeviceInfo.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

namespace {

// The initializer runs with the other statics of this file, so the type is registered by name
// without an explicit call.
const bool registered = [] {
    engine::TypeRegistry::Register<MenuLayoutManager, engine::MonoBehaviour>("MenuLayoutManager");
    return true;
}();

template <class Handlers, class... Args>
void Raise(const Handlers& handlers, Args... args) {
    // The loop runs over a copy because a handler may add or remove handlers, which would
    // otherwise change the map being walked. A handler removed during the call still gets this
    // round, and one added waits for the next.
    const Handlers copy = handlers;
    for (const auto& [token, handler] : copy) handler(args...);
}

// Whether `existing` sorts after `added`: a larger range maximum, or an equal
// one with a range where the new weapon has none.
bool SortsAfter(const WeaponDefinition& existing, const WeaponDefinition& added) {
    // Range maximum decides first. With equal maximums, say 300 and 300, the existing weapon sorts
    // after only when it has a range and the added one has none; two that both have one count as
    // equal.
    if (existing.get_RangeMax() != added.get_RangeMax()) return existing.get_RangeMax() > added.get_RangeMax();
    return existing.get_HasRange() && !added.get_HasRange();
}

WeaponDefinition* WeaponOf(const DefinitionRef& entry) {
    return entry.get_StoreItem() != nullptr ? entry.get_StoreItem()->GetWeaponDefinition() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// DefinitionRef

DefinitionRef::DefinitionRef(std::string id_, std::any value_) : id(std::move(id_)), value(std::move(value_)) {
    // The lookup uses the member, since the constructor argument has already been moved from.
    // Without a database the store item stays null and is not looked up later.
    if (GameDatabase::get_Exists()) storeItem = GameDatabase::get_Instance().GetStoreItem(id);
}

// A null listing leaves an empty id, no store item and an empty value.
DefinitionRef::DefinitionRef(StoreListingDefinition* listing) {
    if (listing == nullptr) return;
    id = listing->get_StoreItemId();
    storeItem = listing->GetStoreItem();
    value = listing;
}

// ---------------------------------------------------------------------------
// MenuLayoutManager

MenuLayoutManager::MenuLayoutManager() = default;

// The three events share one token counter, so a token belongs to one event only. An empty handler
// is not stored but still uses up a token, and removing that token later does nothing.
int MenuLayoutManager::add_ListingTimerStarted(MenuLayoutDataHandler handler) {
    if (handler) timerHandlers.emplace(nextToken, std::move(handler));
    return nextToken++;
}

int MenuLayoutManager::add_LayoutChanged(MenuLayoutChangedHandler handler) {
    if (handler) layoutHandlers.emplace(nextToken, std::move(handler));
    return nextToken++;
}

int MenuLayoutManager::add_ListingsRefreshed(MenuLayoutChangedHandler handler) {
    if (handler) refreshedHandlers.emplace(nextToken, std::move(handler));
    return nextToken++;
}

bool MenuLayoutManager::get_HasEntries() { return GetEntryCount() > 0; }

int MenuLayoutManager::GetEntryCount() {
    Rebuild();
    return static_cast<int>(entries.size());
}

int MenuLayoutManager::GetNewSaleCount() { return static_cast<int>(GetNewSaleIds().size()); }

const std::vector<std::string>& MenuLayoutManager::GetNewSaleIds() {
    Rebuild();
    return newSaleIds;
}

std::vector<DefinitionRef> MenuLayoutManager::GetEntries() {
    Rebuild();
    return entries;
}

// Marks the ids found by the last rebuild, without rebuilding first. The list is cleared by hand
// because the layout is not made dirty here, so the count drops to zero without touching the
// entries.
void MenuLayoutManager::MarkNewSalesSeen() {
    if (PlayerProfile* profile = PlayerProfile::get_Instance())
        for (const std::string& id : newSaleIds) profile->MarkSaleSeen(id);
    newSaleIds.clear();
}

void MenuLayoutManager::StartRefreshLoop() {
    // A second call while the loop runs is ignored, so there is one loop at a time.
    if (loop.IsRunning()) return;
    loop = StartCoroutine(RefreshLoop());
}

engine::IEnumerator MenuLayoutManager::RefreshLoop() {
    // The first pass skips the wait for a saved profile, so the initial refresh is not held back
    // by unsaved changes.
    bool resumed = false;
    for (;;) {
        if (resumed) {
            // An unsaved profile holds the refresh back, frame by frame, until it is saved.
            for (;;) {
                const PlayerProfile* profile = PlayerProfile::get_Instance();
                if (profile == nullptr || !profile->get_IsDirty()) break;
                co_yield nullptr;
            }
        }
        resumed = true;
        // The loop ends by itself once the singleton is gone or another instance has taken its
        // place. This is tested after the waits, when that may have happened.
        if (!get_Exists() || get_Instance() != this) co_return;
        const AppRoot* root = AppRoot::get_Instance();
        // The request is cleared only when it is served. One made outside the menu stays pending
        // and is taken up on the first pass after the menu is back.
        if (refreshRequested && root != nullptr && root->get_Mode() == AppRoot::kModeMenu) {
            refreshRequested = false;
            RefreshListings();
            RefreshSales();
        }
        co_yield engine::WaitForSeconds(kRefreshSeconds);
    }
}

void MenuLayoutManager::RefreshListings() {
    if (GameDatabase::get_Exists())
        for (StoreListingDefinition* listing : GameDatabase::get_Instance().GetAllStoreListings()) {
            // Listings that already have a play time limit are passed over, so a running timer is
            // not started again by each refresh.
            if (listing == nullptr || !listing->HasTimeLimit() || listing->HasPlayTimeLimit() || listing->IsHidden())
                continue;
            listing->StartTimer();
            // The limit was absent before StartTimer, so finding it now means that this call
            // started it. Handlers hear of each listing once, at that moment.
            if (!timerHandlers.empty() && listing->HasPlayTimeLimit()) Raise(timerHandlers, listing);
        }
    if (!refreshedHandlers.empty()) Raise(refreshedHandlers);
}

void MenuLayoutManager::RefreshSales() {
    // Set before the handlers are raised at the end, so one that reads the entries gets a rebuilt
    // layout instead of the old one.
    layoutDirty = true;
    const DateTime now = DeviceInfo::get_TrustedNow();
    constexpr float kNoDelay = std::numeric_limits<float>::max();
    float nextDelay = kNoDelay;
    if (GameDatabase::get_Exists()) {
        const GameDatabase& database = GameDatabase::get_Instance();
        std::vector<std::string> itemIds;
        for (StoreSaleDefinition* sale : database.GetAllStoreSales()) {
            if (sale == nullptr) continue;
            sale->UpdateState(now);
            const std::string& itemId = sale->get_StoreItemId();
            if (!itemId.empty() && std::find(itemIds.begin(), itemIds.end(), itemId) == itemIds.end())
                itemIds.push_back(itemId);
            // Keeps the shortest positive wait: from 90, 0 and 30 seconds it ends at 30. Zero or
            // negative values mean no coming change to wait for and are skipped.
            const auto seconds = static_cast<float>(sale->GetSecondsToNextChange(now));
            if (seconds > 0.0f && seconds < nextDelay) nextDelay = seconds;
        }
        // Items pick their active sale only after every sale has been updated, because several
        // sales can name the same item. Each item id is kept once, so an item is refreshed once.
        for (const std::string& itemId : itemIds)
            if (StoreItemDefinition* item = database.GetStoreItem(itemId)) item->RefreshActiveSale();
    }
    if (nextDelay > 0.0f && nextDelay < kNoDelay) {
        // A pending timer is stopped before the new one starts, so repeated refreshes do not pile
        // up timers.
        if (saleTimer) StopCoroutine(saleTimer);
        nextSaleDelay = nextDelay;
        saleTimer = StartCoroutine(RefreshSalesAfter(nextDelay));
    }
    if (!layoutHandlers.empty()) Raise(layoutHandlers);
}

engine::IEnumerator MenuLayoutManager::RefreshSalesAfter(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    // The handle is dropped before the refresh, which would otherwise stop the very coroutine it
    // is running in when it sets the next timer.
    saleTimer = {};
    RefreshSales();
}

void MenuLayoutManager::Rebuild() {
    if (!layoutDirty) return;
    entries.clear();
    newSaleIds.clear();
    // Cleared before the early returns: with no database or no root group the layout stays empty
    // until something marks it dirty again.
    layoutDirty = false;
    if (!GameDatabase::get_Exists()) return;
    const GameDatabase& database = GameDatabase::get_Instance();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    const auto* groups = database.GetStoreListingGroup(kRootGroupKey);
    if (groups == nullptr) return;
    // Two levels are walked: each member of the root group names, by its id, a group that holds
    // the actual listings.
    for (const auto& group : *groups) {
        if (group == nullptr) continue;
        const auto* listings = database.GetStoreListingGroup(group->GetId());
        if (listings == nullptr) continue;
        for (const auto& listing : *listings) {
            if (listing == nullptr) continue;
            StoreItemDefinition* item = listing->GetStoreItem();
            // The active sale is tested here, before the next lines read it through the pointer.
            if (item == nullptr || !item->get_IsWeapon() || !item->get_HasActiveSale()) continue;
            const StoreSaleDefinition* sale = item->GetActiveSale();
            const WeaponDefinition* weapon = item->GetWeaponDefinition();
            if (sale->IsUndated() || weapon == nullptr || weapon->IsLocked() || listing->IsHidden()) continue;
            DefinitionRef entry(listing.get());
            // Inserts before the first entry that sorts after the new weapon, which keeps the list
            // in rising range. With 300 and 500 present, 400 goes between them; an equal weapon
            // goes behind those already there, in listing order.
            const auto place = std::find_if(entries.begin(), entries.end(), [weapon](const DefinitionRef& existing) {
                const WeaponDefinition* other = WeaponOf(existing);
                return other != nullptr && SortsAfter(*other, *weapon);
            });
            entries.insert(place, std::move(entry));
            const std::string& saleId = sale->get_SaleId();
            // One id per listing: a sale shown by two listings counts twice.
            if (profile == nullptr || !profile->IsSaleSeen(saleId)) newSaleIds.push_back(saleId);
        }
    }
}

bool MenuLayoutManager::OnUiAction(const std::string& actionName) {
    const MissionOfferDefinition* offer = selectedOffer.get();
    if (actionName == kOfferClosedAction && offer != nullptr && !offer->get_Silent() && selectionCallback) {
        // The callback is taken out and cleared before it runs, so it runs once and may itself
        // store a new callback without having it wiped afterwards.
        std::function<void()> callback = std::move(selectionCallback);
        selectionCallback = nullptr;
        callback();
    }
    // False lets the action go on to its real handlers; the manager only listens.
    return false;
}

bool MenuLayoutManager::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    return OnUiAction(action);
}

void MenuLayoutManager::OnEnable() {
    // The flag keeps add and remove paired, so repeated enabling does not register the filter
    // twice.
    if (filtering) return;
    VromiActionDispatch::AddFilter(this);
    filtering = true;
}

void MenuLayoutManager::OnDisable() {
    if (!filtering) return;
    (void)VromiActionDispatch::RemoveFilter(this);
    filtering = false;
}

// ---------------------------------------------------------------------------
// MissionOfferLookup

MissionOfferDefinition* MissionOfferLookup::FindOffer(std::int32_t kind, const std::string& missionId) {
    if (!GameDatabase::get_Exists()) return nullptr;
    const GameDatabase& database = GameDatabase::get_Instance();
    const MissionDefinition* mission = database.GetMission(missionId);
    if (mission == nullptr) return nullptr;
    for (MissionOfferDefinition* record : database.GetAllMissionOffers())
        if (record != nullptr && record->get_Kind() == kind && Matches(record, mission) && IsAvailable(record))
            return record;
    return nullptr;
}

// An empty field on the record places no condition, so a record with all of them empty fits every
// mission. Conditions on location, scene or location kind fail when the mission has no location.
bool MissionOfferLookup::Matches(const MissionOfferDefinition* record, const MissionDefinition* mission) {
    if (record == nullptr || mission == nullptr) return false;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // An offer is matched until it has been shown once. Without a profile nothing is known to be
    // shown, so this test passes.
    if (profile != nullptr && profile->IsOfferShown(record->GetId())) return false;
    if (!record->get_MissionId().empty() && record->get_MissionId() != mission->GetId()) return false;
    const MissionLocation* location = mission->get_Location();
    if (!record->get_LocationId().empty() &&
        (location == nullptr || record->get_LocationId() != location->get_LocationId()))
        return false;
    if (!record->get_SceneName().empty() &&
        (location == nullptr || !location->MatchesScene(record->get_SceneName(), "")))
        return false;
    if (record->get_LocationKind() != MissionOfferDefinition::kAnyLocationKind &&
        (location == nullptr || record->get_LocationKind() != location->get_Kind()))
        return false;
    // A required flag needs a profile to read it from; without one the record does not match.
    return record->get_ProfileFlagKey().empty() ||
           (profile != nullptr && profile->IsFlagSet(record->get_ProfileFlagKey()));
}

bool MissionOfferLookup::IsAvailable(const MissionOfferDefinition* record) {
    if (record == nullptr || record->get_Silent() || !GameDatabase::get_Exists()) return false;
    // The same special item is checked for every record, so between two offers only the silent
    // flag can make a difference.
    StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(StoreItemDefinition::SpecialOfferItemId);
    return item != nullptr && !item->IsOwned() && item->GetActiveSale() != nullptr;
}

void MissionOfferLookup::Select(MissionOfferDefinition* record, std::function<void()> callback) {
    if (record == nullptr) return;
    // The selection is stored before the action is sent, so whatever handles the action already
    // finds the offer and its callback in place.
    if (MenuLayoutManager* layout = MenuLayoutManager::get_Instance()) {
        layout->set_SelectedOffer(record);
        layout->set_SelectionCallback(std::move(callback));
    }
    if (!record->get_Silent()) {
        ContentDefinition* target =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetOfferTarget(record->get_TargetId()) : nullptr;
        // The offer screen reads its texts from an offer-text record.
        auto* texts = dynamic_cast<OfferTextDefinition*>(target);
        // std::any keeps the exact pointer type, so a reader must ask for OfferTextDefinition*
        // when the target is one and for ContentDefinition* otherwise. An unknown target is sent
        // as a null ContentDefinition*.
        auto data = std::make_shared<UiActionData>(texts != nullptr ? std::any(texts) : std::any(target));
        AppRoot* root = AppRoot::get_Instance();
        (void)VromiActionDispatch::SendAction(UiActionData::ShowSaleOfferAction,
                                              root != nullptr ? root->get_gameObject() : nullptr,
                                              std::any(std::move(data)));
    }
    // Silent offers are marked as well, so Matches turns them down from then on.
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->MarkOfferShown(record->GetId());
}

}  // namespace game

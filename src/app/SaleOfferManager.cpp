/*
 * Decides which sale offers the player gets to see and keeps their sales ticking. Update paces
 * Refresh, which hands trusted time to the registered sales; ending the current offer's sale lets
 * a later search reach the next offer. The offer lists share GetAvailableOffers and differ only in
 * the filter they pass. Separately, sale tracking attaches two handlers to the store items, and
 * their events flow through OnSaleChanged and OnSaleUpdated to the subscribed handlers. The store
 * item list has to be set before tracking is switched on, because setting it attaches nothing.
 */
#include "app/SaleOfferManager.h"

#include <algorithm>
#include <any>
#include <string_view>

#include "app/AppRoot.h"
#include "app/EligibilityCheck.h"
#include "core/AsciiCase.h"
#include "debug/GameSettings.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/ItemLinkRouter.h"
#include "screens/PopupStack.h"
#include "screens/UiActionData.h"
#include "services/DeviceInfo.h"
#include "services/TextLocale.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/GameHelpers.h"

namespace game {

static_assert(std::string_view(SaleOfferManager::kShowSaleOfferAction) == UiActionData::ShowSaleOfferAction,
              "one action opens the sale-offer screen");

const bool SaleOfferManager::registered = [] {
    (void)engine::TypeRegistry::Register<SaleOfferManager, engine::MonoBehaviour>("SaleOfferManager");
    return true;
}();

SaleOfferManager::SaleOfferManager() : offersOption(kOffersOptionName, true) {}

bool SaleOfferManager::GetFlag82() { return GameSettings::GetFlag82(); }

// Life cycle and ticking.

void SaleOfferManager::Awake() {
    PersistentMonoSingleton::Awake();
    engine::Object::DontDestroyOnLoad(get_gameObject());
    shownFlag = true;
    ready = true;
}

void SaleOfferManager::OnDestroy() {
    // The item handlers capture this manager, so they are detached before it goes away. The
    // tracking flag is static; clearing it lets a later manager switch tracking on again. The null
    // arguments remove no subscriber.
    if (tracking) SetSaleTracking(false, nullptr, nullptr);
    PersistentMonoSingleton::OnDestroy();
}

void SaleOfferManager::Update() {
    if (DateTime::get_UtcNow() < nextRefresh) return;
    Refresh();
    // The interval starts at 0, so a refresh is tried on each frame until one gets trusted time
    // and sets it to one second. Counting from the end of the refresh means a slow one is not
    // followed by catch-up runs.
    nextRefresh = DateTime::get_UtcNow().AddSeconds(refreshInterval);
}

void SaleOfferManager::Refresh() {
    if (!DeviceInfo::get_HasTrustedTime() || AreSalesSwitchedOff()) return;
    const DateTime now = DeviceInfo::get_TrustedNow();
    // MinValue counts as having no time. Leaving here, as on the line above, keeps the interval
    // unchanged, so the quick retries at start-up go on.
    if (now == DateTime::MinValue()) return;
    // A sale that ends leaves the list while it is walked.
    for (StoreSaleDefinition* sale : std::vector<StoreSaleDefinition*>(registeredSales))
        if (IsRegistered(sale)) sale->Update(now);
    // This list is copied as well, so an update that changes it does not disturb the walk. Unlike
    // above, there is no second membership test, so a sale removed during the walk is still
    // updated in this pass.
    if (extraSalesSwitch)
        for (StoreSaleDefinition* sale : std::vector<StoreSaleDefinition*>(extraSales)) sale->Update(now);
    refreshInterval = kRefreshIntervalSeconds;
}

void SaleOfferManager::Register(StoreSaleDefinition* sale) {
    if (sale == nullptr) return;
    // A sale is listed once however often it registers, so one tick reaches it once and a single
    // Unregister is enough.
    if (!IsRegistered(sale)) registeredSales.push_back(sale);
    nextRefresh = DateTime::get_UtcNow();
}

void SaleOfferManager::Unregister(StoreSaleDefinition* sale) {
    registeredSales.erase(std::remove(registeredSales.begin(), registeredSales.end(), sale), registeredSales.end());
    // Setting the time to now makes the next Update due at once, instead of up to a second later.
    nextRefresh = DateTime::get_UtcNow();
}

bool SaleOfferManager::IsRegistered(const StoreSaleDefinition* sale) const {
    return sale != nullptr && std::find(registeredSales.begin(), registeredSales.end(), sale) != registeredSales.end();
}

// Offers.

SaleOfferDefinition* SaleOfferManager::FindCurrentOffer() {
    if (!GameDatabase::get_Exists()) return nullptr;
    // The option is read only when a manager already exists; without one it does not count and the
    // search goes on.
    if (get_Exists())
        if (const SaleOfferManager* manager = get_Instance(); manager != nullptr && !manager->offersOption) return nullptr;
    for (SaleOfferDefinition* offer : GameDatabase::get_Instance().GetAllSaleOffers()) {
        if (offer == nullptr) continue;
        const StoreSaleDefinition* sale = offer->get_Sale();
        // The first offer in database order that passes wins, so with two sales running at once
        // the later offer waits until the earlier one is finished.
        if (sale == nullptr || !sale->IsRunningNow() || offer->get_IsFinished()) continue;
        return offer;
    }
    return nullptr;
}

std::vector<SaleOfferDefinition*> SaleOfferManager::GetAvailableOffers(const OfferFilter& filter) const {
    std::vector<SaleOfferDefinition*> offers;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || !GameDatabase::get_Exists()) return offers;
    const GameDatabase& database = GameDatabase::get_Instance();
    const GlobalSettings* settings = database.get_GlobalSettings();
    // A restricted profile still sees offers when it holds the sale key id from the settings. An
    // empty key id opens nothing, so a restricted profile then gets an empty list.
    const bool allowed = !profile->get_SalesRestricted() ||
                         (settings != nullptr && !settings->get_SaleKeyId().empty() &&
                          profile->ContainsId(settings->get_SaleKeyId()));
    if (!allowed) return offers;
    const WeaponCollection& owned = profile->get_OwnedWeapons();
    // Whether the offer's sale is running is not asked here, unlike in FindCurrentOffer: a listed
    // offer is one the player qualifies for, not necessarily the current one.
    for (SaleOfferDefinition* offer : database.GetAllSaleOffers()) {
        if (offer == nullptr || offer->get_IsFinished()) continue;
        if (!EligibilityCheck::IsEligible(offer->get_MinSpent(), offer->get_MaxSpent(), offer->get_MinLargest(),
                                          offer->get_MaxLargest(), offer->get_MinDays(), offer->get_MaxDays()))
            continue;
        // An offer without a seen key skips this test and can be listed again and again.
        if (!offer->get_SeenKey().empty() && profile->IsSaleOfferActivated(offer->get_SeenKey())) continue;
        const std::vector<std::string> weapons = offer->GetWeaponIds();
        // Owning a single weapon of the offer rules out the whole offer, even if the others in it
        // are new to the player.
        if (std::any_of(weapons.begin(), weapons.end(), [&](const std::string& id) { return owned.Contains(id); }))
            continue;
        if (filter && !filter(*offer)) continue;
        StoreItemDefinition* item = database.GetStoreItem(offer->get_StoreItemId());
        if (item == nullptr || item->get_CostsOverridden() || item->IsExhausted()) continue;
        // The item must also appear in some store listing; it is matched by address, so the
        // listing has to resolve to this very object.
        bool listed = false;
        for (StoreListingDefinition* listing : database.GetAllStoreListings())
            if (listing != nullptr && listing->GetStoreItem() == item) {
                listed = true;
                break;
            }
        if (!listed || item->IsOwned()) continue;
        offers.push_back(offer);
    }
    return offers;
}

std::unique_ptr<std::vector<SaleOfferDefinition*>> SaleOfferManager::GetOffersForLocation(
    const LocationDefinition* location) const {
    // Null tells the caller that offers do not apply here, while an empty list, possible further
    // down, means they apply but none passed the tests.
    if (location == nullptr || location->get_Group() == 1) return nullptr;
    // The index counts from 0: index 2 needs 3. A best range of 2 then asks for offers numbered 3,
    // while a best range of 3 already reaches the location and gives null.
    const std::int32_t needed = location->GetIndexInGroup() + 1;
    std::int32_t best = 0;
    if (const PlayerProfile* profile = PlayerProfile::get_Instance()) {
        const auto installed = [profile](int slot, const std::string& weaponId) {
            return profile->GetInstalledModule(slot, weaponId);
        };
        for (const std::string& id : profile->get_OwnedWeapons().GetEnumerable())
            if (const std::shared_ptr<WeaponDefinition> weapon = GameHelpers::CreateWeapon(id, installed))
                best = std::max(best, weapon->get_RangeMax());
    }
    if (best >= needed) return nullptr;
    return std::make_unique<std::vector<SaleOfferDefinition*>>(GetAvailableOffers(MatchesOfferNumber(needed)));
}

SaleOfferManager::OfferFilter SaleOfferManager::MatchesOfferNumber(std::int32_t n) {
    return [n](const SaleOfferDefinition& offer) { return offer.get_LocationIndex() >= 1 && offer.get_LocationIndex() == n; };
}

SaleOfferManager::OfferFilter SaleOfferManager::MatchesLocationProgress(std::string missionId, std::int32_t first,
                                                                        std::int32_t second, bool strict,
                                                                        std::int32_t weapons) {
    return [missionId = std::move(missionId), first, second, strict, weapons](const SaleOfferDefinition& offer) {
        if (!EqualsIgnoringCase(offer.get_MissionId(), missionId)) return false;
        // Summed wide: a 32-bit sum of two large counters would wrap to a negative total.
        const std::int64_t total = static_cast<std::int64_t>(first) + second;
        // With first 3, second 4, a first minimum of 5 and a total minimum of 6, the strict test
        // still passes, because the total of 7 is enough on its own.
        const bool reached = strict ? (first >= offer.get_MissionFirstMin() || total >= offer.get_MissionTotalMin())
                                    : (second >= offer.get_MissionSecondMin() || total >= offer.get_MissionTotalMin());
        // A cap of 2 admits players with 0 or 1 weapons and refuses the second weapon's owner; a
        // cap of 0 or less is no limit.
        return reached && (offer.get_MissionWeaponCap() < 1 || weapons < offer.get_MissionWeaponCap());
    };
}

std::unique_ptr<std::vector<SaleOfferDefinition*>> SaleOfferManager::GetOffersForMission(std::string_view missionId,
                                                                                       bool strict) const {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    const MissionProgress::ProfileDatedEntry* record = profile != nullptr ? profile->GetDatedEntry(missionId) : nullptr;
    // A missing profile also leaves the record null, so the profile may be used freely after this
    // line.
    if (record == nullptr) return nullptr;
    const MissionSession* session = AppRoot::FindMissionSession();
    // Without a session there is no location to count for, and the 0 passes any weapon cap.
    const int weapons =
        session != nullptr ? profile->get_OwnedWeapons().GetLocationCount(session->get_LocationSceneName()) : 0;
    return std::make_unique<std::vector<SaleOfferDefinition*>>(
        GetAvailableOffers(MatchesLocationProgress(std::string(missionId), record->get_FirstCount(),
                                                   record->get_SecondCount(), strict, weapons)));
}

void SaleOfferManager::StartCurrentOffer() {
    SaleOfferDefinition* offer = FindCurrentOffer();
    if (offer == nullptr) return;
    // Ends the offer's sale (closing it, which is all a second close of the
    // sale would do); the sale's end then finishes the offer, so the next
    // search finds the following one.
    offer->EndSale(true);
    nextRefresh = DateTime::get_UtcNow();
}

bool SaleOfferManager::OpenCurrentOffer(engine::GameObject* sender) {
    SaleOfferDefinition* offer = FindCurrentOffer();
    if (offer == nullptr) {
        VromiActionDispatch::SendAction(kShowSaleOfferAction, sender, {});
        return true;
    }
    StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(offer->get_StoreItemId());
    // An exhausted item cannot be bought, so the offer is ended without asking and the screen
    // opens directly.
    if (item != nullptr && item->IsExhausted()) {
        StartCurrentOffer();
        VromiActionDispatch::SendAction(kShowSaleOfferAction, sender, {});
        return true;
    }
    // The popup answers later, when the sender may be gone; it is kept in a Ref and fetched again
    // at that moment instead of being captured as a raw pointer.
    engine::Ref<engine::GameObject> heldSender(sender);
    PopupStack::get_Instance().Push(TextLocale::GetText(kOfferPopupTable, kOfferPopupKey), PopupKind::ConfirmFirst,
                                    [this, heldSender, item](engine::GameObject*, const std::any&, PopupResult result) {
                                        // A confirmation (0) starts the offer; any other answer opens the item.
                                        OnOfferPopupClosed(heldSender.get(), item, result != PopupResult::Confirmed);
                                    });
    return true;
}

void SaleOfferManager::OnOfferPopupClosed(engine::GameObject* sender, StoreItemDefinition* item, bool openItem) {
    if (openItem) {
        ItemLinkRouter::OpenItem(item, true, true);
        return;
    }
    StartCurrentOffer();
    VromiActionDispatch::SendAction(kShowSaleOfferAction, sender, {});
}

bool SaleOfferManager::ShowCurrentOffer(engine::GameObject* sender) {
    if (SaleOfferManager* manager = get_Instance()) return manager->OpenCurrentOffer(sender);
    VromiActionDispatch::SendAction(kShowSaleOfferAction, sender, {});
    return true;
}

// Running sales.

void SaleOfferManager::OnSaleChanged(StoreItemDefinition* sender, StoreSaleDefinition* sale) {
    if (sale == nullptr || sale->get_Remaining() < 1) return;
    const auto listed = std::find(runningSales.begin(), runningSales.end(), sale);
    const bool running = sale->IsRunningNow();
    // A running sale that is already listed stays listed: the list is the
    // store's list of the sales running now, and an item reports a change of
    // a sale that keeps running (and names no sale, so every candidate is
    // looked at), which would otherwise drop it until the next change.
    if (running && listed == runningSales.end()) {
        runningSales.push_back(sale);
        lastChangeTime = DateTime::get_UtcNow().ToLocalTime();
    } else if (!running && listed != runningSales.end()) {
        runningSales.erase(listed);
        lastChangeTime = DateTime::get_UtcNow().ToLocalTime();
    }
    // Sorting runs even when the list did not change, since the remaining counts it orders by may
    // have. Sales with equal counts keep their relative order.
    std::stable_sort(runningSales.begin(), runningSales.end(), [](const StoreSaleDefinition* a, const StoreSaleDefinition* b) {
        return StoreSaleDefinition::CompareByRemainingCount(a, b) < 0;
    });
    // A handler may subscribe or unsubscribe while it is called, which would upset a walk over the
    // member itself. The copy also keeps each handler alive until its call returns.
    for (const std::shared_ptr<SaleHandler>& handler : std::vector<std::shared_ptr<SaleHandler>>(changedHandlers))
        (*handler)(sender, sale);
}

void SaleOfferManager::OnSaleUpdated(StoreItemDefinition* sender, StoreSaleDefinition* sale) {
    if (sale == nullptr || sale->get_Remaining() < 1 || !sale->IsRunningNow()) return;
    for (const std::shared_ptr<SaleHandler>& handler : std::vector<std::shared_ptr<SaleHandler>>(updatedHandlers))
        (*handler)(sender, sale);
}

void SaleOfferManager::TakeChangedItem(StoreItemDefinition* item) {
    // The item's event names no sale: every sale it may run is looked at.
    if (item == nullptr) return;
    // Handlers can hear one item event several times: an item with three candidates that have
    // sales remaining leads to three calls of each handler, whether or not the running list
    // changed.
    for (const std::shared_ptr<StoreSaleDefinition>& sale : item->get_SaleCandidates()) OnSaleChanged(item, sale.get());
}

void SaleOfferManager::FollowTrackedItems(bool add) {
    // The two handlers are made once and kept, so that detaching passes the same objects that
    // attaching did.
    if (!itemChanged) {
        itemChanged = std::make_shared<ItemHandler>([this](StoreItemDefinition* item, const std::any&) { TakeChangedItem(item); });
        itemUpdated = std::make_shared<ItemHandler>([this](StoreItemDefinition* item, const std::any&) {
            if (item == nullptr) return;
            for (StoreSaleDefinition* sale : item->get_RunningSales()) OnSaleUpdated(item, sale);
        });
    }
    if (!storeItemsWithSales) return;
    for (StoreItemDefinition* item : *storeItemsWithSales)
        if (item != nullptr) item->SetChangeHandlers(add, itemChanged, itemUpdated);
}

void SaleOfferManager::SetSaleTracking(bool enabled, const std::shared_ptr<SaleHandler>& changed,
                                       const std::shared_ptr<SaleHandler>& updated) {
    if (enabled == tracking) return;
    tracking = enabled;
    const auto remove = [](std::vector<std::shared_ptr<SaleHandler>>& handlers, const std::shared_ptr<SaleHandler>& handler) {
        if (handler == nullptr) return;
        // Shared pointers compare by address, so the caller has to pass the very pointer it
        // subscribed with; a new one around the same function is not found. One entry goes per
        // call.
        const auto found = std::find(handlers.begin(), handlers.end(), handler);
        if (found != handlers.end()) handlers.erase(found);
    };
    if (enabled) {
        if (changed) changedHandlers.push_back(changed);
        if (updated) updatedHandlers.push_back(updated);
        FollowTrackedItems(true);
        return;
    }
    remove(changedHandlers, changed);
    remove(updatedHandlers, updated);
    FollowTrackedItems(false);
    // With the items detached no event would take an ended sale off the list, so the list is
    // emptied and filled again from events once tracking resumes.
    runningSales.clear();
}

}  // namespace game

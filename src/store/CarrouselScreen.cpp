/*
 * Runs the weapon store screen: it takes a request naming one weapon, builds a sorted list of guns
 * of that weapon's class, and shows the chosen gun with its stats, prices and preview model. The
 * request and the sale offer are static, so openers can set them before the screen exists; Start
 * picks them up, while a live screen refreshes at once. Refresh sets the weapon and slot, the
 * preview loads the model, and UpdateView chooses the panel. HandleAction receives button actions
 * by name and changes the request, hands module work to CarrouselUpgrades or starts a purchase,
 * whose callback updates the profile.
 */
#include "store/CarrouselScreen.h"

#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "app/SaleOfferManager.h"
#include "core/ResourceUtils.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionSession.h"
#include "presentation/SoundEventQueue.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "screens/BouncyScrollList.h"
#include "screens/ListPager.h"
#include "screens/MissionEndFlow.h"
#include "screens/PopupStack.h"
#include "screens/WeaponInfoPanel.h"
#include "screens/WeaponPreview.h"
#include "screens/flow/OfferConditions.h"
#include "core/AsciiCase.h"
#include "services/UiStateQuery.h"
#include "store/CarrouselItemData.h"
#include "store/CarrouselListItem.h"
#include "store/CountLabels.h"
#include "store/GunStats.h"
#include "store/UiActionOptions.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"
#include "weapons/PlayerShooter.h"
#include "weapons/GameHelpers.h"
#include "weapons/WeaponCollection.h"
#include "weapons/WeaponData.h"
#include "weapons/WeaponAdvice.h"

namespace game {

namespace {

constexpr const char* kLogPrefix = "CarrouselScreen: ";

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

MissionSession* Session() { return AppRoot::FindMissionSession(); }

// Gives null when the database is not up or the id is empty, as well as for an id GetWeapon does
// not know, so callers have to test the result.
WeaponRecord* FindRecord(const std::string& weaponId) {
    return GameDatabase::get_Exists() && !weaponId.empty() ? GameDatabase::get_Instance().GetWeapon(weaponId) : nullptr;
}

std::shared_ptr<WeaponDefinition> CreateDefinition(const std::string& weaponId) {
    // An unknown id ends as a null definition rather than an error; ClassifyWeapon turns that into
    // "not suited".
    const WeaponRecord* record = FindRecord(weaponId);
    return record != nullptr ? record->CreateDefinition() : nullptr;
}

// The rank stat of the gun with the last option of every slot fitted: what it
// reaches fully upgraded.
int UpgradedRank(const WeaponRecord* record, const WeaponDefinition& fallback) {
    // Without a record the caller's definition serves as the base for the top parts. If no
    // upgraded definition comes back either, the rating is the fallback's own, so a number is
    // returned in each case.
    const std::shared_ptr<WeaponDefinition> composed = record != nullptr ? record->CreateDefinition() : nullptr;
    const std::shared_ptr<WeaponDefinition> top =
        GameHelpers::ApplyTopParts(composed != nullptr ? composed.get() : &fallback);
    return top != nullptr ? top->get_Rating() : fallback.get_Rating();
}

// The result points into the vector passed in, so that vector must outlive it. With two costs in
// one currency the first one wins.
const ItemAmount* FindCost(const std::vector<ItemAmount>& costs, const std::string& currencyId) {
    for (const ItemAmount& cost : costs)
        if (cost.get_Id() == currencyId) return &cost;
    return nullptr;
}

void SetActive(engine::GameObject* object, bool value) { ResourceUtils::SetActiveSafe(object, value); }

template <class C>
void SetActive(const engine::Ref<C>& component, bool value) {
    // The reference is resolved once and then used as a plain pointer; a component that is gone is
    // skipped.
    if (C* live = component.get()) ResourceUtils::SetActiveSafe(live->get_gameObject(), value);
}

template <class C>
bool IsActive(const engine::Ref<C>& component) {
    // Reads the object's own switch, so a button can count as active while a parent panel is
    // hidden. ShowWeaponPurchase relies on that for the frame around both buttons.
    C* live = component.get();
    return live != nullptr && live->get_gameObject()->get_activeSelf();
}

// No location gives -1, one below the first index, so the range comparisons treat it as a place
// before the first location.
int LocationIndexOf(const LocationDefinition* location) {
    return location != nullptr ? location->GetIndexInGroup() : -1;
}

// The upgrade half's scene references live on the upgrades object the screen
// owns; the screen's prefab fields name them there.
template <auto Member>
auto& UpgradesField(CarrouselScreen& screen) {
    // The member pointer is a template argument, so each field gets its own plain function whose
    // address the registry can take.
    return screen.get_Upgrades().*Member;
}

}  // namespace

// The bool exists to give the lambda an initialiser to run in, which registers the type during
// static initialisation. The strings are the prefab's field names and need not equal the members:
// "upgradeCelebration" fills celebrationObject and "buildTimerObject" fills timerObject. Changing
// a string therefore breaks the link to the prefab, while renaming a member does not.
const bool CarrouselScreen::registered = [] {
    using S = CarrouselScreen;
    engine::TypeRegistry::Register<S, engine::MonoBehaviour>("CarrouselScreen")
        .Field("stats", &S::stats)
        .Field("markerBar", &S::markerBar)
        .Field("infoPanel", &S::infoPanel)
        .Field("secondInfoPanel", &S::secondInfoPanel)
        .Field("upgradeTimerHint", &UpgradesField<&CarrouselUpgrades::upgradeTimerHint>)
        .Field("buyPanel", &UpgradesField<&CarrouselUpgrades::buyPanel>)
        .Field("ownedPanel", &S::ownedPanel)
        .Field("secondCurrencyButton", &UpgradesField<&CarrouselUpgrades::secondCurrencyButton>)
        .Field("secondCurrencyText", &UpgradesField<&CarrouselUpgrades::secondCurrencyText>)
        .Field("firstCurrencyButton", &UpgradesField<&CarrouselUpgrades::firstCurrencyButton>)
        .Field("firstCurrencyText", &UpgradesField<&CarrouselUpgrades::firstCurrencyText>)
        .Field("firstCaption", &UpgradesField<&CarrouselUpgrades::firstCaption>)
        .Field("secondCaption", &UpgradesField<&CarrouselUpgrades::secondCaption>)
        .Field("saleButton", &S::saleButton)
        .Field("saleCurrencyText", &S::saleCurrencyText)
        .Field("priceLabel", &S::priceLabel)
        .Field("saleMarker", &S::saleMarker)
        .Field("saleBanner", &S::saleBanner)
        .Field("discountBadge", &S::discountBadge)
        .Field("pager", &S::pager)
        .Field("bothButtonsFrame", &UpgradesField<&CarrouselUpgrades::bothButtonsFrame>)
        .Field("buildPanel", &UpgradesField<&CarrouselUpgrades::buildPanel>)
        .Field("unlockHint", &S::unlockHint)
        .Field("upgradedMarker", &S::upgradedMarker)
        .Field("hideWhenUpgraded", &S::hideWhenUpgraded)
        .Field("purchaseCelebration", &S::purchaseCelebration)
        .Field("upgradeCelebration", &UpgradesField<&CarrouselUpgrades::celebrationObject>)
        .Field("preview", &S::preview)
        .Field("displayAnchor", &S::displayAnchor)
        .Field("goButton", &S::goButton)
        .Field("claimButton", &UpgradesField<&CarrouselUpgrades::claimButton>)
        .Field("slotsObject", &UpgradesField<&CarrouselUpgrades::slotsObject>)
        .Field("slotTitleText", &UpgradesField<&CarrouselUpgrades::slotTitleText>)
        .Field("slotNameText", &UpgradesField<&CarrouselUpgrades::slotNameText>)
        .Field("buildTimerObject", &UpgradesField<&CarrouselUpgrades::timerObject>)
        .Field("buildTimerText", &UpgradesField<&CarrouselUpgrades::timerText>)
        .Field("speedUpCostText", &UpgradesField<&CarrouselUpgrades::speedUpCostText>)
        .Field("upgradeEffect", &UpgradesField<&CarrouselUpgrades::effectObject>)
        .Field("grantEffectPrefab", &UpgradesField<&CarrouselUpgrades::grantEffectPrefab>)
        .Field("upgradeEffectDuration", &UpgradesField<&CarrouselUpgrades::effectDuration>);
    return true;
}();

// ---------------------------------------------------------------------------
// the request

void CarrouselScreen::ShowRequest(const CarrouselRequest& request) {
    // Stored before looking for a screen: if none exists yet, Start finds the request here and
    // shows it.
    currentRequest = request;
    if (get_Exists())
        if (CarrouselScreen* screen = get_Instance()) screen->Refresh();
}

bool CarrouselScreen::ShowRequestData(const std::any& data) {
    // Empty data is a normal case and is turned away without a log entry, leaving the present
    // request in place.
    if (!data.has_value()) return false;
    // any_cast matches the exact stored type, so the request is accepted in two forms, by value
    // and through a shared pointer.
    if (const auto* request = std::any_cast<CarrouselRequest>(&data)) {
        ShowRequest(*request);
        return true;
    }
    // A null shared pointer fails this test too and ends in the error log below.
    if (const auto* shared = std::any_cast<std::shared_ptr<CarrouselRequest>>(&data); shared != nullptr && *shared) {
        ShowRequest(**shared);
        return true;
    }
    engine::Debug::LogError(std::string(kLogPrefix) + "the data handed over is not a carrousel request (" +
                            data.type().name() + "); nothing new is shown");
    return false;
}

// The pointer leads into the static optional: ShowRequest overwrites what it points to and
// ResetStatics destroys it. Code that needs the values across such calls has to copy them, as
// Refresh does.
CarrouselRequest* CarrouselScreen::get_CurrentRequest() {
    return currentRequest.has_value() ? &*currentRequest : nullptr;
}

// The request counts only while a screen exists, because OnDestroy leaves the static request set
// and an old one could otherwise answer here. After that the session's current mission is used, or
// null without a session.
const MissionDefinition* CarrouselScreen::GetRequestOrCurrentMission() {
    if (get_Exists())
        if (const CarrouselRequest* request = get_CurrentRequest(); request != nullptr && request->mission)
            return request->mission.get();
    MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

// A price of 1 or more is a special price. With 0 the item is on sale at its ordinary sale price,
// which is also the case where closing can bring up the offer popup.
void CarrouselScreen::SetSaleOffer(StoreItemDefinition* item, std::int32_t price) {
    saleOfferItem = item;
    saleOfferPrice = price;
}

// Derived from the request, not from the static offer. With a sale item, a price override of 0
// gives kContextSaleWithoutPrice and 250 gives kContextSaleWithPrice. The value goes into the
// purchase info and the analytics event.
std::int32_t CarrouselScreen::GetPurchaseContext() {
    const CarrouselRequest* request = get_CurrentRequest();
    if (request == nullptr || request->saleItem.get() == nullptr) return kContextNoSale;
    return request->priceOverride < 1 ? kContextSaleWithoutPrice : kContextSaleWithPrice;
}

void CarrouselScreen::ResetStatics() {
    currentRequest.reset();
    saleOfferItem = nullptr;
    saleOfferPrice = 0;
}

void CarrouselScreen::ReceiveStateData(const std::any& data) {
    // Opening without data keeps whatever request was set earlier.
    if (!data.has_value()) return;
    // Openers name a weapon by id or by its store item.
    std::string weaponId;
    if (const auto* id = std::any_cast<std::string>(&data)) {
        weaponId = *id;
    } else if (const auto* options = std::any_cast<UiActionOptions>(&data)) {
        weaponId = options->WeaponId;
    } else if (const auto* item = std::any_cast<StoreItemDefinition*>(&data)) {
        // A null item and an item without a weapon are handled alike: both are logged and the
        // present request stays.
        const WeaponDefinition* weapon = *item != nullptr ? (*item)->GetWeaponDefinition() : nullptr;
        if (weapon == nullptr) {
            engine::Debug::LogError(std::string(kLogPrefix) + "the store item handed over names no weapon; nothing new is shown");
            return;
        }
        weaponId = weapon->get_Id();
    } else {
        (void)ShowRequestData(data);
        return;
    }
    // A weapon named by id or store item brings no mission of its own, so the session's current
    // one is filled in, or none without a session. Such a request carries no sale.
    MissionSession* session = Session();
    ShowRequest(CarrouselRequest(weaponId, 0, false, session != nullptr ? session->get_CurrentDefinition() : nullptr,
                                 nullptr, 0));
}

// ---------------------------------------------------------------------------
// lifecycle

void CarrouselScreen::Awake() { MonoSingleton<CarrouselScreen>::Awake(); }

void CarrouselScreen::Start() {
    // One entry per module slot, empty at first; ApplyModulesTracked later receives this array to
    // keep track of the modules on the model.
    slotModules.assign(kModuleSlotArraySize, nullptr);
    if (VromiButton* second = upgrades->secondCurrencyButton.get())
        upgrades->secondButtonPosition = second->get_transform()->get_localPosition();
    // A special price switches the list to the mission from the player's GetHighestMissionId
    // instead of the session's mission; RankingMission and GetLocationIndex read this flag. It has
    // to be set before Refresh builds the list.
    highestMission = saleOfferPrice >= 1;
    if (saleOfferItem.get() != nullptr)
        if (AppRoot* root = AppRoot::get_Instance(); AppRoot::get_Exists() && root != nullptr)
            if (SoundEventQueue* queue = root->GetHelperComponent())
                queue->Enqueue(saleOfferPrice >= 1 ? kSaleSpecialPriceEvent : kSaleEvent, false, std::string(), 0.0f);
    if (AppRoot::get_Exists()) AppRoot::get_Instance()->SetFlag201(false);
    profile = PlayerProfile::get_Instance();
    // Everything optional is switched off before Refresh, which then turns on what the weapon's
    // state calls for. In the other order the panel just chosen would be hidden again.
    SetActive(purchaseCelebration.get(), false);
    SetActive(upgrades->celebrationObject.get(), false);
    SetActive(upgrades->buyPanel.get(), false);
    SetActive(upgrades->buildPanel.get(), false);
    SetActive(upgrades->upgradeTimerHint.get(), false);
    SetActive(ownedPanel.get(), false);
    CarrouselUpgrades::set_Shown(upgrades.get());
    // RefreshPreview returns at once until this is set, so it must come before the Refresh below.
    started = true;
    if (get_CurrentRequest() == nullptr) {
        engine::Debug::LogError(std::string(kLogPrefix) + "opened without a request; nothing is shown", this);
        return;
    }
    Refresh();
}

void CarrouselScreen::Update() {
    upgrades->Update();
    // GetListItems raises saleFocus before its items are even handed back, so the badge waits for
    // an Update to look for the matching panel among the pager's children.
    UpdateSaleBadge();
}

void CarrouselScreen::OnDestroy() {
    MonoSingleton<CarrouselScreen>::OnDestroy();
    upgrades->StopUpgradeSound();
    // Cleared only if it still points to this screen's upgrades, so that a newer screen that has
    // already registered its own keeps them.
    if (CarrouselUpgrades::get_Shown() == upgrades.get()) CarrouselUpgrades::set_Shown(nullptr);
}

// Without a request this is an empty id, which SetWeapon turns into a null ownedDefinition.
std::string CarrouselScreen::GetRequestWeaponId() const {
    const CarrouselRequest* request = get_CurrentRequest();
    return request != nullptr ? request->weaponId : std::string();
}

void CarrouselScreen::ReloadWeapon() { SetWeapon(GetRequestWeaponId()); }

WeaponData* CarrouselScreen::GetWeaponData() const { return WeaponData::FindRootData(); }

VromiMeter* CarrouselScreen::GetRankMeter() const {
    GunStats* shown = stats.get();
    return shown != nullptr ? shown->get_Display().Stat60Meter.get() : nullptr;
}

VromiMeter* CarrouselScreen::GetRankPreviewMeter() const {
    GunStats* shown = stats.get();
    return shown != nullptr ? shown->get_Display().Stat60PreviewMeter.get() : nullptr;
}

PlayerProfile* CarrouselScreen::Profile() const {
    // The cached pointer is filled in Start; before that, or if there was no profile then, the
    // current instance is asked each time.
    return profile != nullptr ? profile : PlayerProfile::get_Instance();
}

// ---------------------------------------------------------------------------
// the weapon list

MissionDefinition* CarrouselScreen::RankingMission() const {
    // In special-price mode the guns are measured against the player's highest mission. A missing
    // profile or database gives null, which callers read as no mission to rank by.
    if (highestMission) {
        const PlayerProfile* player = Profile();
        return player != nullptr && GameDatabase::get_Exists()
                   ? GameDatabase::get_Instance().GetMission(player->GetHighestMissionId())
                   : nullptr;
    }
    MissionSession* session = Session();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

int CarrouselScreen::GetLocationIndex() const {
    MissionSession* session = Session();
    const LocationDefinition* current = session != nullptr ? session->GetCurrentLocationDefinition() : nullptr;
    if (!highestMission) return LocationIndexOf(current);
    // A mission found here also proves that the database exists, since RankingMission checks that
    // in this mode, so get_Instance needs no further test. If the mission or its location is not
    // found, the session's location is used.
    if (const MissionDefinition* mission = RankingMission())
        if (const LocationDefinition* location = GameDatabase::get_Instance().FindLocation(mission->get_LocationSceneName()))
            return LocationIndexOf(location);
    return LocationIndexOf(current);
}

// Decides whether a gun belongs in the list. The order of the tests matters: an owned gun is
// accepted before the tests for hidden listings, unlocking, strength and range, so those apply
// only to guns still to be bought.
bool CarrouselScreen::IncludeInList(const StoreListingDefinition& listingConst, const CarrouselRequest& request,
                                    int location) const {
    auto& listing = const_cast<StoreListingDefinition&>(listingConst);
    StoreItemDefinition* item = listing.GetStoreItem();
    const WeaponDefinition* weapon = item != nullptr ? item->GetWeaponDefinition() : nullptr;
    // This comes ahead of the ownership test, so a gun with this flag stays out even when the
    // player owns it.
    if (weapon == nullptr || weapon->get_Flag155()) return false;
    const PlayerProfile* player = Profile();
    if (player != nullptr && player->get_OwnedWeapons().Contains(weapon->get_Id())) return true;
    if (listing.IsHidden()) return false;
    // A gun that is not owned and names no unlock mission is left out, as there is nothing to show
    // that it may be offered yet.
    const std::string& unlockId = weapon->get_UnlockMissionId();
    if (unlockId.empty()) return false;
    // Either is enough: the player already has the unlock mission or location, or the mission is
    // available now.
    if (player == nullptr || (!player->HasMissionOrLocation(unlockId) && !player->IsMissionIdAvailable(unlockId)))
        return false;
    const MissionDefinition* mission = request.mission.get();
    // Compares the rating with top parts fitted, so a gun that is too weak today but can be
    // upgraded far enough stays in.
    const float rank = static_cast<float>(UpgradedRank(FindRecord(weapon->get_Id()), *weapon));
    // A request without a mission asks for no strength.
    if (mission != nullptr && rank < mission->GetObjectiveAmount()) return false;
    // Allows guns up to two steps ahead. At location index 3 a RangeMin of 5 passes (4 > 4 is
    // false), while 6 is left out (5 > 4).
    if (weapon->get_RangeMin() - 1 > location + 1) return false;
    // For this mission kind only guns from beyond the present location remain. Together with the
    // line above, index 3 leaves RangeMin 4 and 5.
    if (mission != nullptr && mission->get_Kind() == 12 && weapon->get_RangeMin() <= location) return false;
    return true;
}

void CarrouselScreen::BuildWeaponList(const CarrouselRequest& request) {
    // Set before the early returns, so a list left empty by one of them still counts as built and
    // Refresh does not try again.
    listBuilt = true;
    weaponList.clear();
    if (!GameDatabase::get_Exists()) return;
    const GameDatabase& database = GameDatabase::get_Instance();
    // The requested gun decides the class and so the whole list. An unknown id leaves the list
    // empty.
    const WeaponDefinition* requested = database.GetWeaponDefinition(request.weaponId);
    if (requested == nullptr) return;
    // The guns of a class are the listing group named by the class text.
    const auto* group = database.GetStoreListingGroup(WeaponDefinition::GetEnumText(requested->get_Class()));
    const int location = GetLocationIndex();
    if (group != nullptr)
        for (const auto& listing : *group)
            if (listing != nullptr && IncludeInList(*listing, request, location)) {
                // Neither the item nor its weapon can be null here, because IncludeInList has just
                // turned away listings that lack one.
                StoreItemDefinition* item = listing->GetStoreItem();
                // The entry keeps a raw pointer to a listing the database's group owns, so it may
                // be used only as long as that group lives.
                weaponList.push_back({item->GetWeaponDefinition()->get_Id(), listing.get()});
            }
    SortWeaponList();
}

// Returns whether the gun suits the ranking mission and fills in the three outputs that
// SortWeaponList uses to place it.
bool CarrouselScreen::ClassifyWeapon(const std::string& weaponId, int& rank, bool& equipped, bool& unlockable) const {
    // The outputs get their values first, so a caller can read them even when the method returns
    // early.
    rank = 0;
    equipped = false;
    unlockable = false;
    const std::shared_ptr<WeaponDefinition> definition = CreateDefinition(weaponId);
    if (definition == nullptr) return false;
    rank = definition->get_Rating();
    const PlayerProfile* player = Profile();
    const int slot = PlayerShooter::SlotForCategory(definition->get_Class());
    // The equipped gun returns before the mission is looked at. It counts as suited whatever its
    // strength and keeps unlockable false.
    if (player != nullptr && player->GetEquippedWeaponId(slot) == weaponId) {
        equipped = true;
        return true;
    }
    const MissionDefinition* mission = RankingMission();
    // With no mission to measure against every remaining gun counts as suited, which leaves the
    // rank as the only sort order.
    if (mission == nullptr) return true;
    const std::string& unlockId = definition->get_UnlockMissionId();
    const bool owned = player != nullptr && player->get_OwnedWeapons().Contains(weaponId);
    // Means the unlock mission is open to the player but not yet done: the gun is not owned, the
    // unlock id is not in the profile, and that mission is available. UpdateView uses the same
    // rule for its hint.
    unlockable = player != nullptr && !owned && !player->ContainsId(unlockId) && player->IsMissionIdAvailable(unlockId);
    // A gun of another class than the mission asks for is judged by location alone. With RangeMax
    // 4 it suits up to location index 3 and fails from index 4 on.
    if (definition->get_Class() != mission->FindObjectiveCategory()) {
        const LocationDefinition* location =
            GameDatabase::get_Instance().FindLocation(mission->get_LocationSceneName());
        return !(LocationIndexOf(location) > definition->get_RangeMax() - 1);
    }
    const std::unique_ptr<WeaponAdvice> table = WeaponAdviceBuilder::BuildAdvice(mission, player, definition, true);
    if (table == nullptr) return false;
    // One row in state 1 or 2 is enough to make the gun unsuited. Rows of the equipped kind are
    // skipped.
    for (std::int32_t i = 0; i < table->get_RowCount(); ++i) {
        const ObjectiveAdvice* row = table->GetRow(i);
        if (row == nullptr || row->GetKind() == ObjectiveAdvice::kKindEquipped) continue;
        const std::int32_t state = row->GetState();
        if (state == 1 || state == 2) return false;
    }
    return true;
}

// Orders the list as unsuited guns, the equipped gun, suited guns, then guns waiting for their
// unlock mission. Each group runs from low to high rank, so better guns lie further along.
void CarrouselScreen::SortWeaponList() {
    // Carries the rank along with the entry so that ClassifyWeapon runs once per gun rather than
    // at each comparison.
    struct Ranked {
        CarrouselWeaponEntry entry;
        int rank;
    };
    std::array<std::vector<Ranked>, 3> groups;
    std::optional<CarrouselWeaponEntry> equippedEntry;
    for (const CarrouselWeaponEntry& entry : weaponList) {
        int rank = 0;
        bool equipped = false;
        bool unlockable = false;
        const bool suited = ClassifyWeapon(entry.weaponId, rank, equipped, unlockable);
        // Kept apart from the groups, since its place between the unsuited and the suited guns
        // does not depend on rank.
        if (equipped) {
            equippedEntry = entry;
            continue;
        }
        // Not being suited outweighs being unlockable: group 0 takes every unsuited gun, 2 the
        // suited ones still to be unlocked, 1 the rest.
        std::vector<Ranked>& group = groups[!suited ? 0 : (unlockable ? 2 : 1)];
        // Insertion goes after entries of equal rank, so ties keep the order of the listing. Ranks
        // arriving as 5, 3, 5 end as 3, first 5, second 5.
        auto at = group.begin();
        while (at != group.end() && at->rank <= rank) ++at;
        group.insert(at, {entry, rank});
    }
    weaponList.clear();
    for (const Ranked& ranked : groups[0]) weaponList.push_back(ranked.entry);
    if (equippedEntry) weaponList.push_back(*equippedEntry);
    for (const Ranked& ranked : groups[1]) weaponList.push_back(ranked.entry);
    for (const Ranked& ranked : groups[2]) weaponList.push_back(ranked.entry);
}

// Brings the whole screen in line with the current request. Without a request, or with a weapon
// that has no record, it logs and leaves the present view alone.
void CarrouselScreen::Refresh() {
    const CarrouselRequest* current = get_CurrentRequest();
    if (current == nullptr) {
        engine::Debug::LogError(std::string(kLogPrefix) + "refresh without a request; nothing new is shown", this);
        return;
    }
    // Worked on as a copy, because the pointer leads into the static request, which a ShowRequest
    // during the steps below would overwrite.
    const CarrouselRequest request = *current;
    if (FindRecord(request.weaponId) == nullptr) {
        engine::Debug::LogError(std::string(kLogPrefix) + "the requested weapon '" + request.weaponId +
                                    "' has no weapon record; nothing new is shown",
                                this);
        return;
    }
    // The list is not rebuilt for each request; choosing another gun in it only changes the weapon
    // shown.
    if (!listBuilt) BuildWeaponList(request);
    // This comes first because the slot and preview steps read shownWeaponId, which is set here.
    SetWeapon(request.weaponId);
    upgrades->RefreshSlotList();
    // Its option goes to the preview, which redraws the view.
    SelectModuleSlot(request.slotId);
    if (LocalizedLabelPair* label = priceLabel.get()) {
        SetActive(label->get_gameObject(), request.saleItem.get() != nullptr);
        if (request.saleItem.get() != nullptr) FillPriceLabel(request);
    }
    SetActive(saleMarker.get(), request.saleItem.get() != nullptr);
    // During a sale the gun is bought through the sale button, so the two ordinary currency
    // buttons stay off.
    if (request.saleItem.get() != nullptr) HideCurrencyButtons();
}

// Shows the old and the new price side by side in the gun's first currency. With a base cost of
// 500, a current cost of 400 and an override of 250 the label gets 500 and 250; with an override
// of 0 it gets 500 and 400.
void CarrouselScreen::FillPriceLabel(const CarrouselRequest& request) {
    LocalizedLabelPair* label = priceLabel.get();
    StoreItemDefinition* item = request.saleItem.get();
    const WeaponDefinition* weapon = item != nullptr ? item->GetWeaponDefinition() : nullptr;
    if (label == nullptr || weapon == nullptr) return;
    const std::vector<ItemAmount> costs = weapon->GetCosts();
    if (costs.empty()) return;
    const ItemAmount& cost = costs.front();
    // The old price comes from the store item's own cost list. If that has no entry in this
    // currency, 0 is passed as the old price.
    const ItemAmount* base = FindCost(item->get_Costs(), cost.get_Id());
    const std::int32_t price = request.priceOverride >= 1 ? request.priceOverride : cost.get_Count();
    label->SetTexts(base != nullptr ? base->get_Count() : 0, price, cost.get_Id());
}

// Turns weaponList into item data and, on the way, picks the position the pager starts at. It also
// sets the sale parts of the screen, so calling it changes more than its result.
std::vector<CarrouselItemData> CarrouselScreen::GetListItems() {
    std::vector<CarrouselItemData> items;
    const CarrouselRequest* request = get_CurrentRequest();
    StoreItemDefinition* saleItem = request != nullptr ? request->saleItem.get() : nullptr;
    const WeaponDefinition* saleWeapon = saleItem != nullptr ? saleItem->GetWeaponDefinition() : nullptr;
    const MissionDefinition* mission = request != nullptr ? request->mission.get() : nullptr;
    const PlayerProfile* player = Profile();
    const int location = GetLocationIndex();
    // Stays -1 until some entry qualifies for the focus.
    int focus = -1;
    for (std::size_t i = 0; i < weaponList.size(); ++i) {
        const CarrouselWeaponEntry& entry = weaponList[i];
        const int index = static_cast<int>(i);
        const WeaponRecord* record = FindRecord(entry.weaponId);
        const WeaponDefinition* definition = record != nullptr ? record->get_Definition() : nullptr;
        const bool isSale = saleWeapon != nullptr && saleWeapon->get_Id() == entry.weaponId;
        // The index travels as an int because the select action in HandleAction reads an int
        // position in weaponList. A gun without a definition still gets an item, with a
        // placeholder name, so that positions in both lists stay equal.
        items.emplace_back(entry.listing, entry.weaponId, index, std::any(index),
                           definition != nullptr ? definition->GetDisplayName() : std::string(kMissingNameText),
                           entry.weaponId, false, isSale ? saleItem : nullptr);
        // With a sale running, only the gun on sale can take the focus; the mission-based choice
        // further down is skipped for every entry.
        if (saleItem != nullptr) {
            SetActive(saleMarker.get(), true);
            if (engine::GameObject* banner = saleBanner.get(); banner != nullptr && definition != nullptr &&
                                                               definition->get_Class() != 1) {
                engine::Transform* at = banner->get_transform();
                // Only the height changes. As it is set to a fixed value and not shifted, doing
                // this once per entry gives the same place.
                const engine::Vector3 position = at->get_localPosition();
                at->set_localPosition(engine::Vector3(position.x, kSaleBannerY, position.z));
            }
            HideCurrencyButtons();
            RefreshPreview();
            if (isSale) {
                FillPriceLabel(*request);
                if (pager.get() != nullptr) {
                    // Tells the next Update to put the title and discount badge on this gun's
                    // panel; UpdateSaleBadge clears the flag again.
                    saleFocus = true;
                    focusedSaleItem = saleItem;
                }
                focus = index;
            }
            continue;
        }
        if (LocalizedLabelPair* label = priceLabel.get()) SetActive(label->get_gameObject(), false);
        if (definition == nullptr) continue;
        if (mission != nullptr && definition->get_Class() == mission->FindObjectiveCategory()) {
            // Uses the fully upgraded rating, as IncludeInList does, so the focus can fall on a
            // gun that still needs upgrades to reach the amount.
            const int stat = UpgradedRank(record, *definition);
            // The cast drops a fraction, so an amount of 60.5 asks for 60 here.
            const int need = static_cast<int>(mission->GetObjectiveAmount());
            const bool owned = player != nullptr && player->get_OwnedWeapons().Contains(entry.weaponId);
            // The requested gun takes the focus even from an earlier entry, provided it is owned
            // and can reach the amount. Otherwise the line below keeps the first one that
            // qualifies. With a need of 60 and owned guns reaching 55, 70 and 80, the last one
            // requested, the focus goes to the second and then moves to the third.
            if (owned && request != nullptr && entry.weaponId == request->weaponId && stat >= need) focus = index;
            if (focus == -1 && stat >= need && (owned || definition->get_RangeMin() > location)) focus = index;
        } else if (request != nullptr && entry.weaponId == request->weaponId) {
            // Without a mission, or when the mission wants another class, strength plays no part
            // and the requested gun is simply focused.
            focus = index;
        }
    }
    initialFocus = focus;
    // The pager needs a real position and starts at 0 when nothing qualified, while initialFocus
    // keeps the -1.
    if (ListPager* list = pager.get()) list->set_StartIndex(std::max(focus, 0));
    return items;
}

void CarrouselScreen::GetItems(const std::optional<std::string>&, int, int, std::vector<std::any>& items) {
    // The key and range arguments are ignored: the caller receives the whole list each time,
    // replacing what the vector held.
    items.clear();
    for (CarrouselItemData& item : GetListItems()) items.emplace_back(std::move(item));
}

// ---------------------------------------------------------------------------
// focus and panels

void CarrouselScreen::SetWeapon(const std::string& weaponId) {
    // Clearing this for a different gun makes RefreshPreview load a new model. For the same gun,
    // ignoring case, a model already fitted with modules can be reused.
    if (!EqualsIgnoringCase(weaponId, shownWeaponId)) previewBusy = false;
    shownWeaponId = weaponId;
    // Despite the name this is filled for guns the player does not own as well: it is the shown
    // gun with the profile's fitted parts. UpdateView takes the unlock mission and the purchase
    // costs from it.
    ownedDefinition = FindRecord(weaponId) != nullptr
                          ? GameHelpers::CreateWeapon(weaponId, GameHelpers::FittedPartsOf(Profile()))
                          : nullptr;
    if (GunStatsMarkerBar* bar = markerBar.get()) bar->ShowWeapon(weaponId);
}

// Chooses the one panel that fits the player's relation to the gun. Owned but not equipped gives
// the owned panel, equipped the upgrade panel, and not owned the buy panel, unless the unlock
// mission is still to be played, when only the hint appears.
void CarrouselScreen::UpdateView() {
    const CarrouselRequest* request = get_CurrentRequest();
    if (request == nullptr) return;
    // Cleared on each pass so that an option offered for an earlier gun or slot is not left over.
    purchasableOption = nullptr;
    const std::string& weaponId = request->weaponId;
    const PlayerProfile* player = Profile();
    const bool equipped = player != nullptr && player->IsWeaponEquipped(weaponId);
    // An equipped gun compares with the option offered (none without one); any
    // other shows its own values.
    if (GunStats* shownStats = stats.get())
        shownStats->SetItem(std::any(GunStatsData(weaponId, equipped ? upgrades->get_PreviewDefinition() : nullptr,
                                                  equipped ? get_SelectedSlotId() : 0)));
    if (WeaponInfoPanel* panel = infoPanel.get()) panel->Show(weaponId, request->mission.get());
    // The second panel keeps the weapon it already shows and takes only the mission from the
    // request.
    if (WeaponInfoPanel* second = secondInfoPanel.get()) second->Show(second->get_WeaponId(), request->mission.get());
    // These are switched off first because the branches below only switch their own panel on.
    SetActive(upgrades->upgradeTimerHint.get(), false);
    SetActive(upgrades->buyPanel.get(), false);
    SetActive(ownedPanel.get(), false);
    const bool owned = player != nullptr && player->get_OwnedWeapons().Contains(weaponId);
    const std::string unlockId = ownedDefinition != nullptr ? ownedDefinition->get_UnlockMissionId() : std::string();
    const bool unlockable = player != nullptr && player->IsMissionIdAvailable(unlockId) &&
                            !(owned || player->ContainsId(unlockId));
    SetActive(unlockHint.get(), unlockable);
    if (owned && !equipped) {
        SetActive(ownedPanel.get(), true);
    } else if (owned) {
        ShowUpgradePanel();
    } else if (!unlockable) {
        SetActive(upgrades->buyPanel.get(), true);
        // The build panel is not among those hidden above, so it has to be switched off here when
        // moving from an upgradeable gun to one for sale.
        SetActive(upgrades->buildPanel.get(), false);
        ShowWeaponPurchase(ownedDefinition);
    }
    // Must follow the branches, since ShowWeaponPurchase may just have switched the currency
    // buttons on.
    if (request->saleItem.get() != nullptr) HideCurrencyButtons();
}

void CarrouselScreen::ShowUpgradePanel() {
    // The sale button only ever sells the gun.
    SetActive(saleButton, false);
    // modulesApplied says whether the preview model already carries the chosen options.
    upgrades->UpdateView(modulesApplied);
}

void CarrouselScreen::HideCurrencyButtons() {
    SetActive(upgrades->firstCurrencyButton, false);
    SetActive(upgrades->secondCurrencyButton, false);
}

// Sets up one currency button; a null cost means the gun has no price in that place and hides it.
void CarrouselScreen::ShowPurchaseButton(VromiButton* button, VromiText* display, const ItemAmount* cost,
                                         const std::shared_ptr<WeaponDefinition>& definition) {
    // A button without its price display is left as it is.
    if (button == nullptr || display == nullptr) return;
    // The lambda holds its own shared pointer, so the definition lives as long as the button can
    // be pressed. HandleAction casts to exactly this shared pointer type, so another type here
    // would make the press do nothing.
    button->set_ActionDataGetter([definition] { return std::any(definition); });
    if (cost == nullptr) {
        SetActive(button->get_gameObject(), false);
        return;
    }
    SetActive(button->get_gameObject(), true);
    // The currency id is carried in the action name itself. HandleAction cuts off the prefix and
    // looks up the cost under what remains.
    button->clickActions = {std::string(kWeaponPurchasePrefix) + cost->get_Id()};
    display->set_Text(UiHelpers::FormatAmount(cost->get_Count(), cost->get_Id()));
}

// Fills the buy panel for a gun that is not owned. At most two costs get a button: the first entry
// goes to the first button, the second to the second, and later ones are not shown.
void CarrouselScreen::ShowWeaponPurchase(const std::shared_ptr<WeaponDefinition>& definition) {
    const std::string caption = UiHelpers::Localize(kBuyCaptionKey);
    if (VromiText* text = upgrades->firstCaption.get()) text->set_Text(caption);
    if (VromiText* text = upgrades->secondCaption.get()) text->set_Text(caption);
    std::vector<ItemAmount> costs;
    if (definition != nullptr) costs = definition->GetCosts();
    // Both pointers lead into the local costs vector, which must not change until the buttons are
    // filled.
    const ItemAmount* first = !costs.empty() ? &costs[0] : nullptr;
    const ItemAmount* second = costs.size() >= 2 ? &costs[1] : nullptr;
    SetActive(upgrades->claimButton, false);
    const CarrouselRequest* request = get_CurrentRequest();
    StoreItemDefinition* saleItem = request != nullptr ? request->saleItem.get() : nullptr;
    if (VromiButton* sale = saleButton.get(); sale != nullptr && saleItem != nullptr) {
        sale->set_ActionDataGetter([definition] { return std::any(definition); });
        if (first != nullptr) {
            SetActive(sale->get_gameObject(), true);
            sale->clickActions = {std::string(kWeaponPurchasePrefix) + first->get_Id()};
            const ItemAmount* base = FindCost(saleItem->get_Costs(), first->get_Id());
            if (VromiText* display = saleCurrencyText.get())
                display->set_Text(UiHelpers::FormatAmount(base != nullptr ? base->get_Count() : 0, first->get_Id()));
        } else {
            SetActive(sale->get_gameObject(), false);
        }
    }
    ShowPurchaseButton(upgrades->secondCurrencyButton.get(), upgrades->secondCurrencyText.get(), second, definition);
    ShowPurchaseButton(upgrades->firstCurrencyButton.get(), upgrades->firstCurrencyText.get(), first, definition);
    // Comes last because it reads the states the two calls above have just set: the frame shows
    // only when both buttons do.
    SetActive(upgrades->bothButtonsFrame.get(),
              IsActive(upgrades->firstCurrencyButton) && IsActive(upgrades->secondCurrencyButton));
}

// Disabled buttons are hidden as well, and enabling shows them again. The sale button is not
// touched.
void CarrouselScreen::SetPurchaseButtonsDisabled(bool disabled) {
    for (VromiButton* button : {upgrades->secondCurrencyButton.get(), upgrades->firstCurrencyButton.get()}) {
        if (button == nullptr) continue;
        button->set_Disabled(disabled);
        SetActive(button->get_gameObject(), !disabled);
    }
}

// ---------------------------------------------------------------------------
// preview

void CarrouselScreen::RefreshPreview() {
    // Calls that arrive before Start has prepared the screen are dropped; Start runs a full
    // Refresh of its own.
    if (!started) return;
    const PlayerProfile* player = Profile();
    const bool equipped = player != nullptr && player->IsWeaponEquipped(shownWeaponId);
    // A finished upgrade can wait to be claimed only on the equipped gun; while it does, the
    // marker replaces the objects in hideWhenUpgraded.
    const bool upgraded = equipped && HasPendingUpgradeGrant();
    SetActive(upgradedMarker.get(), upgraded);
    for (const auto& object : hideWhenUpgraded) SetActive(object.get(), !upgraded);
    WeaponPreview* shown = preview.get();
    // With no working preview there will be no callback, so both flags are cleared and the panels
    // are brought up to date directly.
    if (shown == nullptr || !shown->get_isActiveAndEnabled()) {
        previewBusy = false;
        modulesApplied = false;
        UpdateView();
        return;
    }
    // The fitted option of every slot, the selected slot showing the option offered.
    std::vector<std::int32_t> options =
        player != nullptr ? player->GetWeaponEntry(shownWeaponId) : std::vector<std::int32_t>{};
    // A gun without a saved entry starts with -1 in each slot, so the vector has a place for the
    // selected slot.
    if (options.empty()) options.assign(WeaponDefinition::kModuleSlotCount, -1);
    const std::int32_t slot = get_SelectedSlotId();
    // Slot ids count from 1 and the vector from 0, so slot 3 writes options[2]. Slot 0, meaning
    // none selected, and ids past the end change nothing.
    if (slot >= 1 && static_cast<std::size_t>(slot) <= options.size())
        options[static_cast<std::size_t>(slot - 1)] = upgrades->get_SelectedOptionIndex();
    // Tells this method whether OnPreviewShown has already run UpdateView. It is shared rather
    // than a local bool because the callback may run after this method has returned.
    auto refreshed = std::make_shared<bool>(false);
    // The right model is already up with modules on it, so only the options are applied again,
    // without a new load.
    if (previewBusy && modulesApplied) {
        OnPreviewShown(nullptr, options, refreshed);
    } else {
        // Both flags are set before ShowWeapon, because its callback may run inside that call and
        // reads modulesApplied.
        previewBusy = true;
        modulesApplied = false;
        // Buying is blocked until the model arrives; OnPreviewShown releases the same three
        // buttons.
        for (VromiButton* button :
             {upgrades->secondCurrencyButton.get(), upgrades->firstCurrencyButton.get(), saleButton.get()})
            if (button != nullptr) button->set_Disabled(true);
        // The callback holds a reference that can be tested, so a model that arrives after the
        // screen is gone is ignored.
        engine::Ref<CarrouselScreen> self(this);
        shown->ShowWeapon(FindRecord(shownWeaponId), [self, options, refreshed](engine::GameObject* model) {
            if (CarrouselScreen* live = self.get()) live->OnPreviewShown(model, options, refreshed);
        });
    }
    // Skipped when the callback has already updated the view during this call, which would
    // otherwise be done twice.
    if (!*refreshed) UpdateView();
}

void CarrouselScreen::OnPreviewShown(engine::GameObject* shown, const std::vector<std::int32_t>& options,
                                     const std::shared_ptr<bool>& refreshed) {
    // A null model means either that nothing was loaded or that only options were reapplied; the
    // buttons then keep their state.
    if (shown != nullptr)
        for (VromiButton* button :
             {upgrades->secondCurrencyButton.get(), upgrades->firstCurrencyButton.get(), saleButton.get()})
            if (button != nullptr) button->set_Disabled(false);
    const CarrouselRequest* request = get_CurrentRequest();
    if (request != nullptr && request->saleItem.get() != nullptr) HideCurrencyButtons();
    const bool before = modulesApplied;
    WeaponPreview* view = preview.get();
    // Modules go on only once the preview reports its model as shown. In any other state the flag
    // falls back to false, so the next refresh loads the model again.
    if (view != nullptr && view->get_State() == WeaponPreview::StateShown) {
        if (slotModules.size() < kModuleSlotArraySize) slotModules.assign(kModuleSlotArraySize, nullptr);
        view->ApplyModulesTracked(FindRecord(shownWeaponId), options, false, &slotModules);
        modulesApplied = true;
    } else {
        modulesApplied = false;
    }
    // Updates the view only when the flag flips, as on the first load from false to true.
    // Reapplying options leaves it unchanged, and RefreshPreview then does the update itself.
    if (modulesApplied != before) {
        *refreshed = true;
        UpdateView();
    }
    // The preview draws the gun; the root camera makes way.
    if (AppRoot::get_Exists())
        if (engine::Camera* camera = AppRoot::get_Instance()->get_Camera()) camera->set_enabled(false);
}

void CarrouselScreen::OnPreviewStateChanged(bool flag) {
    // Only a preview that reports failure leads to another attempt; other state changes need
    // nothing from here.
    if (!flag && preview.get() != nullptr && preview->get_State() == WeaponPreview::StateFailed) RefreshPreview();
}

// ---------------------------------------------------------------------------
// purchase

void CarrouselScreen::StartWeaponPurchase(const std::shared_ptr<WeaponDefinition>& definition, const ItemAmount& cost) {
    if (definition == nullptr) return;
    // The result handler looks up the running timer by this definition's id, so it must match the
    // gun being bought.
    ownedDefinition = definition;
    pendingPurchase = std::make_shared<PurchaseInfo>(std::any(), std::any(), definition->get_Id(), cost,
                                                     kWeaponPurchaseKind, GetPurchaseContext());
    // The purchase manager is asked to confirm only for this one currency, and not while another
    // panel is already on show.
    const bool confirm = cost.get_Id() == kConfirmCurrencyId && !UiStateQuery::IsAnyPanelShown();
    engine::Ref<CarrouselScreen> self(this);
    PurchaseManager::get_Instance().Start(
        pendingPurchase,
        [self](const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
            // If the screen has gone by the time the result arrives, the callback reports false
            // and nothing is changed here.
            CarrouselScreen* live = self.get();
            return live != nullptr && live->OnWeaponPurchaseResult(info, cancelled);
        },
        confirm, false);
}

// Finishes a purchase: it settles the sale and any running timer, reports the event, then adds and
// equips the gun. False means null info or a cancelled purchase; every other path returns true.
bool CarrouselScreen::OnWeaponPurchaseResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
    if (info == nullptr || cancelled) return false;
    CarrouselRequest* request = get_CurrentRequest();
    const bool withSale = request != nullptr && request->saleItem.get() != nullptr;
    // Only a sale at its ordinary price starts the current offer; a special price does not.
    // Setting saleUsed also keeps the Close action from showing the offer popup afterwards.
    if (withSale && request->priceOverride == 0) {
        saleUsed = true;
        if (SaleOfferManager* offers = SaleOfferManager::get_Instance()) offers->StartCurrentOffer();
    }
    AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    VromiSound::PlaySound(kPurchaseSound, root);
    const std::string& weaponId = info->get_StoreItemId();
    // A timer still running for this gun is finished, since the purchase makes the wait pointless.
    if (root != nullptr && ownedDefinition != nullptr)
        if (WeaponData* data = root->get_WeaponData())
            if (auto* timer = data->Find(ownedDefinition->get_Id()); timer != nullptr && !timer->get_IsFinished())
                (void)timer->Finish();
    // Reported before the sale is cleared below, because GetPurchaseContext reads the sale item
    // and price from the request and would otherwise return kContextNoSale.
    AnalyticsReporter::LogItemEvent(kPurchaseItemName, 1, GetPurchaseContext(), weaponId, {});
    PlayerProfile* player = Profile();
    if (player == nullptr) {
        engine::Debug::LogError(std::string(kLogPrefix) + "no player profile to add '" + weaponId + "' to", this);
        return true;
    }
    // A gun already in the profile is not added twice. The purchase still counts as handled.
    if (player->get_OwnedWeapons().Contains(weaponId)) return true;
    if (withSale) {
        SetActive(saleMarker.get(), false);
        // Has to run before the next line, as it finds the row through the request's sale item.
        ClearSaleFromList();
        request->saleItem = nullptr;
        request->priceOverride = 0;
        // The static offer goes together with the request's sale; left in place, it would be
        // attached again when this gun is next selected in the list.
        saleOfferItem = nullptr;
        saleOfferPrice = 0;
        focusedSaleItem = nullptr;
    }
    // The gun is added before it is equipped, and the profile is marked for saving once both
    // changes are made.
    player->get_OwnedWeapons().AddWeapon(weaponId);
    (void)player->EquipWeapon(shownWeaponId);
    PlayerProfile::MarkCurrentDirty();
    // The list takes the pager's start again on its next rebuild.
    if (ListPager* list = pager.get())
        if (BouncyScrollList* scroll = list->get_List()) scroll->ResetFocus();
    // The ownership and equipped state have just changed, so this moves the screen from the buy
    // panel to the one that now applies.
    UpdateView();
    SetActive(purchaseCelebration.get(), true);
    UiHelpers::PlayParticles(purchaseCelebration.get(), true);
    return true;
}

void CarrouselScreen::ClearSaleFromList() {
    const CarrouselRequest* request = get_CurrentRequest();
    const StoreItemDefinition* item = request != nullptr ? request->saleItem.get() : nullptr;
    const WeaponDefinition* weapon = item != nullptr ? const_cast<StoreItemDefinition*>(item)->GetWeaponDefinition() : nullptr;
    ListPager* list = pager.get();
    if (weapon == nullptr || list == nullptr) return;
    // Passing true includes inactive rows, so the sale is also removed from a row that is not
    // visible at the moment.
    for (CarrouselListItem* row : list->get_gameObject()->GetComponentsInChildren<CarrouselListItem>(true)) {
        const auto& data = row->get_Data().get_Data();
        // A row may have no data yet, hence the first test. The search ends at the first row for
        // this gun.
        if (data && data->storeItemId == weapon->get_Id()) {
            row->get_Data().ClearSale();
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// actions

namespace {

// What the fixed action names lead to. Purchases are not listed here, as their names end in a
// changing part and are matched by prefix.
enum class CarrouselCase { Close, Equip, SelectWeapon, Go, DeclineSpeedUp, AcceptSpeedUp, SelectSlot, StartBuild,
                           Rotate, ClaimGrant };

const std::unordered_map<std::string, CarrouselCase>& ActionCases() {
    // Built on the first call and kept, so it does not depend on the order in which static
    // constants of other files are set up.
    static const std::unordered_map<std::string, CarrouselCase> cases = [] {
        std::unordered_map<std::string, CarrouselCase> map;
        map.reserve(11);
        map.emplace(CarrouselScreen::kCloseAction, CarrouselCase::Close);
        map.emplace(CarrouselScreen::kEquipAction, CarrouselCase::Equip);
        map.emplace(CarrouselScreen::kSelectWeaponAction, CarrouselCase::SelectWeapon);
        map.emplace(CarrouselScreen::kGoAction, CarrouselCase::Go);
        map.emplace(CarrouselScreen::kDeclineSpeedUpAction, CarrouselCase::DeclineSpeedUp);
        // Cancelling and declining a speed-up are two names for one case, so eleven names lead to
        // ten cases.
        map.emplace(CarrouselScreen::kCancelSpeedUpAction, CarrouselCase::DeclineSpeedUp);
        map.emplace(CarrouselScreen::kAcceptSpeedUpAction, CarrouselCase::AcceptSpeedUp);
        map.emplace(CarrouselScreen::kSelectSlotAction, CarrouselCase::SelectSlot);
        map.emplace(CarrouselScreen::kStartBuildAction, CarrouselCase::StartBuild);
        map.emplace(CarrouselScreen::kRotateAction, CarrouselCase::Rotate);
        map.emplace(CarrouselScreen::kClaimGrantAction, CarrouselCase::ClaimGrant);
        return map;
    }();
    return cases;
}

}  // namespace

// Looks first for a fixed name and then for the two purchase prefixes. True means the action is
// dealt with here, even if its data was unusable and nothing happened; false leaves it as not
// handled.
bool CarrouselScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    const auto& cases = ActionCases();
    if (const auto found = cases.find(action); found != cases.end()) {
        switch (found->second) {
            case CarrouselCase::Close: {
                // The popup appears only for a sale at its ordinary price that has not been used.
                // A special price, or a sale already bought, closes directly.
                SaleOfferDefinition* offer =
                    saleOfferItem.get() != nullptr && saleOfferPrice == 0 && !saleUsed
                        ? CurrentMissionEntries::GetLastSorted()
                        : nullptr;
                if (offer != nullptr) {
                    engine::Ref<CarrouselScreen> self(this);
                    PopupStack::get_Instance().Push(
                        offer->GetTitle(), PopupKind::ConfirmSecond,
                        [self](engine::GameObject*, const std::any&, PopupResult result) {
                            // Any result other than Cancelled starts the offer and sends the close
                            // action again; cancelling keeps the screen open.
                            if (CarrouselScreen* live = self.get()) live->OnSaleOfferPopupClosed(result == PopupResult::Cancelled);
                        });
                    return true;
                }
                MissionEndFlow::SkipIntroOnce = true;
                // The offer must not outlast the screen, or the next opening would start with the
                // old sale.
                saleOfferItem = nullptr;
                saleOfferPrice = 0;
                return false;
            }
            case CarrouselCase::Equip:
                if (PlayerProfile* player = Profile()) {
                    (void)player->EquipWeapon(shownWeaponId);
                    PlayerProfile::MarkCurrentDirty();
                }
                upgrades->ShowSelectedSlot();
                return true;
            case CarrouselCase::SelectWeapon: {
                const int* index = std::any_cast<int>(&data);
                // A missing, wrongly typed or out-of-range index is swallowed without any change.
                if (index == nullptr || *index < 0 || *index >= static_cast<int>(weaponList.size())) return true;
                // Copied, so the id does not depend on the list entry while the new request is
                // being shown.
                const std::string weaponId = weaponList[static_cast<std::size_t>(*index)].weaponId;
                if (weaponId == shownWeaponId) return true;
                const CarrouselRequest* current = get_CurrentRequest();
                StoreItemDefinition* offerItem = saleOfferItem.get();
                const WeaponDefinition* offerWeapon = offerItem != nullptr ? offerItem->GetWeaponDefinition() : nullptr;
                // The sale follows only onto the gun on offer. Moving to another gun drops it from
                // the request, but the static offer remains, so coming back to the first gun
                // attaches it again.
                const bool carriesSale = offerWeapon != nullptr && offerWeapon->get_Id() == weaponId;
                ShowRequest(CarrouselRequest(weaponId, 0, false, current != nullptr ? current->mission.get() : nullptr,
                                             carriesSale ? offerItem : nullptr, carriesSale ? saleOfferPrice : 0));
                UpdateView();
                return true;
            }
            case CarrouselCase::Go:
                // Disabled at once so that a second press cannot send the game flow action twice.
                if (VromiButton* go = goButton.get()) go->set_Disabled(true);
                (void)VromiActionDispatch::SendAction(kGameFlowAction, get_gameObject(), {});
                return true;
            case CarrouselCase::DeclineSpeedUp:
                (void)VromiActionDispatch::SendAction(kPanelCloseAction, get_gameObject(), {});
                // The purchase being prepared is dropped before the upgrades object deals with the
                // refusal.
                pendingPurchase.reset();
                upgrades->DeclineSpeedUp();
                return true;
            case CarrouselCase::AcceptSpeedUp:
                (void)VromiActionDispatch::SendAction(kPanelCloseAction, get_gameObject(), {});
                upgrades->AcceptSpeedUp();
                return true;
            case CarrouselCase::SelectSlot:
                (void)upgrades->ChooseSlot(data);
                // Unlike the other cases this one leaves the switch without returning, so the
                // action goes on to the prefix tests below.
                break;
            case CarrouselCase::StartBuild:
                upgrades->StartPartBuild();
                return true;
            case CarrouselCase::Rotate:
                if (WeaponPreview* view = preview.get()) view->BeginRotation(false, kRotationSettingsKey);
                return true;
            case CarrouselCase::ClaimGrant:
                (void)upgrades->ClaimGrant();
                return true;
        }
    }
    if (StartsWith(action, kOptionPurchasePrefix)) {
        // What follows the prefix is passed on as it is; the upgrades object decides what to buy
        // from it.
        upgrades->BuyOption(action.substr(std::char_traits<char>::length(kOptionPurchasePrefix)));
        return true;
    }
    if (!StartsWith(action, kWeaponPurchasePrefix)) return false;
    const std::string currencyId = action.substr(std::char_traits<char>::length(kWeaponPurchasePrefix));
    std::shared_ptr<WeaponDefinition> definition;
    if (const auto* shared = std::any_cast<std::shared_ptr<WeaponDefinition>>(&data)) definition = *shared;
    // Data of another type leaves the definition null, and the press is then swallowed.
    if (definition == nullptr) return true;
    const std::vector<ItemAmount> costs = definition->GetCosts();
    if (costs.empty()) return true;
    // The price is looked up in the definition again, so the button supplies only the currency. A
    // currency the gun is not sold in ends here.
    const ItemAmount* found = FindCost(costs, currencyId);
    if (found == nullptr) return true;
    // The special price goes on this purchase's own copy of the cost, never
    // into the store item's price list.
    ItemAmount cost = *found;
    // With a listed cost of 400 and an override of 250, the purchase starts with 250. An override
    // of 0 keeps the 400.
    if (const CarrouselRequest* request = get_CurrentRequest(); request != nullptr && request->priceOverride >= 1) {
        cost.set_OverrideCount(0);
        cost.set_Count(request->priceOverride);
    }
    StartWeaponPurchase(definition, cost);
    return true;
}

void CarrouselScreen::ShowEntryForValue(std::int32_t slotId) {
    PopupStack& popups = PopupStack::get_Instance();
    // Only the top popup is cancelled; others beneath it stay on the stack.
    if (popups.get_IsShowing()) popups.CancelTop();
    SelectModuleSlot(slotId);
}

void CarrouselScreen::OnSaleOfferPopupClosed(bool cancelled) {
    // The player turned the popup away, so the screen and the offer both stay as they were.
    if (cancelled) return;
    if (SaleOfferManager* offers = SaleOfferManager::get_Instance()) offers->StartCurrentOffer();
    MissionEndFlow::SkipIntroOnce = true;
    // The offer must be cleared before the close action is sent. With it still set, the Close case
    // could find the same offer and open the popup again.
    saleOfferItem = nullptr;
    saleOfferPrice = 0;
    (void)VromiActionDispatch::SendAction(kCloseAction, get_gameObject(), {});
}

// ---------------------------------------------------------------------------
// per frame

void CarrouselScreen::UpdateSaleBadge() {
    if (!saleFocus) return;
    // Lowered before the lookups, so each request for items gets one attempt; a panel that is not
    // found is not searched for in every frame.
    saleFocus = false;
    StoreItemDefinition* item = focusedSaleItem.get();
    const WeaponDefinition* weapon = item != nullptr ? item->GetWeaponDefinition() : nullptr;
    ListPager* list = pager.get();
    if (weapon == nullptr || list == nullptr) return;
    WeaponInfoPanel* panel = nullptr;
    // Passing false limits the search to active panels, and the first one showing the sale gun is
    // taken.
    for (WeaponInfoPanel* candidate : list->get_gameObject()->GetComponentsInChildren<WeaponInfoPanel>(false))
        if (candidate->get_WeaponId() == weapon->get_Id()) {
            panel = candidate;
            break;
        }
    if (panel == nullptr) return;
    if (saleOfferPrice >= 1) panel->SetTitle(UiHelpers::Localize(kSpecialPriceLabelKey));
    engine::GameObject* badge = discountBadge.get();
    if (badge == nullptr) return;
    // The store item's own discount is used unless a special price replaces it below.
    int value = item->GetSaleDiscountPercent();
    if (saleOfferPrice >= 1) {
        const std::vector<ItemAmount> current = item->GetCurrentCosts();
        // The regular cost must be in the same currency as the current price, otherwise the two
        // could not be compared. With no match, or a base of 0, the discount is 0.
        const ItemAmount* base = !current.empty() ? FindCost(item->get_Costs(), current.front().get_Id()) : nullptr;
        double pct = base != nullptr && base->get_Count() > 0
                         ? (1.0 - static_cast<double>(saleOfferPrice) / base->get_Count()) * 100.0
                         : 0.0;
        // A special price above the regular one would give a negative discount: 600 against 500
        // gives -20, which is shown as 0.
        if (pct < 0.0) pct = 0.0;
        // A base of 500 and a price of 350 give 30. In the default rounding mode halves go to the
        // even number, so 175 against 200 gives 12.5 and shows 12.
        value = static_cast<int>(std::nearbyint(pct));
    }
    discountBadgeValue = value;
    // The value is packed as exactly std::int32_t, since a receiver unpacking it with any_cast
    // must name the same type.
    VromiListItemData::SetItemOnReceivers(badge, std::any(static_cast<std::int32_t>(value)));
}

}  // namespace game

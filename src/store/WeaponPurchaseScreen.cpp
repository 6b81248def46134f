/*
 * Runs the gun store screen: it builds the list of guns, shows the picked one in the preview, and
 * carries purchases, delivery skips, equipping and the inspect mode. SetOptions stores how the
 * screen was opened, Refresh turns that into shownWeapons, and the carousel entries carry indexes
 * into that vector, which the pick action turns back into selectedId. Buying goes through one
 * pendingPurchase: BuyWeapon or a timer skip fills it, StartPurchase hands it to the purchase
 * manager, and the callbacks grant the gun or start its delivery. Callbacks hold a Ref to the
 * screen, because it can be gone when they run.
 */
#include "store/WeaponPurchaseScreen.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "app/AppRoot.h"
#include "app/SaleOfferManager.h"
#include "core/AnyPointer.h"
#include "core/CompositeFormat.h"
#include "core/EngineUtils.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "presentation/SoundEventQueue.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "screens/BouncyScrollList.h"
#include "screens/ListPanel.h"
#include "screens/ListPager.h"
#include "screens/ObjectiveReadinessDrawer.h"
#include "screens/PopupStack.h"
#include "screens/WeaponPreview.h"
#include "services/UiStateQuery.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiTransitionTweener.h"
#include "weapons/WeaponData.h"

namespace game {

// The lambda runs during static initialization, so the type and its fields are registered as a
// side effect of giving this constant a value.
const bool WeaponPurchaseScreen::registered = [] {
    engine::TypeRegistry::Register<WeaponPurchaseScreen, engine::MonoBehaviour>("WeaponPurchaseScreen")
        .Field("weaponPreview", &WeaponPurchaseScreen::weaponPreview)
        .Field("weaponList", &WeaponPurchaseScreen::weaponList)
        .Field("gunStats", &WeaponPurchaseScreen::gunStats)
        .Field("slotPanelParent", &WeaponPurchaseScreen::slotPanelParent)
        .Field("excludedTweeners", &WeaponPurchaseScreen::excludedTweeners)
        .Field("inspectHiddenObjects", &WeaponPurchaseScreen::inspectHiddenObjects)
        .Field("listPanelAnchor", &WeaponPurchaseScreen::listPanelAnchor)
        .Field("buttonsOff", &WeaponPurchaseScreen::buttonsOff)
        .Field("buttons", &WeaponPurchaseScreen::buttons);
    return true;
}();

namespace {

// What an action does, kept apart from its name because several names share one case: the three
// lettered equip actions all equip and leave, and both cancel actions drop the purchase. Buy
// actions are not among them, as their names end in a currency id; HandleAction recognises those
// by prefix.
enum class ActionCase {
    NavigateBack,
    PickItem,
    SkipTimer,
    EquipAndLeave,
    Equip,
    Cancel,
    Confirm,
    Inspect,
    InspectModules,
    LeaveInspect
};

const std::unordered_map<std::string, ActionCase>& ActionCases() {
    static const std::unordered_map<std::string, ActionCase> cases = {
        {WeaponPurchaseScreen::NavigateBackAction, ActionCase::NavigateBack},
        {WeaponPurchaseScreen::PickCarrouselItemAction, ActionCase::PickItem},
        {WeaponPurchaseScreen::SkipWeaponTimerAction, ActionCase::SkipTimer},
        {WeaponPurchaseScreen::EquipWeaponAAction, ActionCase::EquipAndLeave},
        {WeaponPurchaseScreen::EquipWeaponBAction, ActionCase::EquipAndLeave},
        {WeaponPurchaseScreen::EquipWeaponCAction, ActionCase::EquipAndLeave},
        {WeaponPurchaseScreen::EquipWeaponAction, ActionCase::Equip},
        {WeaponPurchaseScreen::CancelPurchaseAction, ActionCase::Cancel},
        {WeaponPurchaseScreen::CancelPurchaseAltAction, ActionCase::Cancel},
        {WeaponPurchaseScreen::ConfirmPurchaseAction, ActionCase::Confirm},
        {WeaponPurchaseScreen::InspectWeaponAction, ActionCase::Inspect},
        {WeaponPurchaseScreen::InspectModulesAction, ActionCase::InspectModules},
        {WeaponPurchaseScreen::LeaveInspectAction, ActionCase::LeaveInspect}};
    return cases;
}

GameDatabase* Database() { return GameDatabase::FindInstance(); }

bool Owns(const std::string& weaponId) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && !weaponId.empty() && profile->get_OwnedWeapons().Contains(weaponId);
}

WeaponDefinition* DefinitionOf(const std::string& weaponId) {
    const GameDatabase* database = Database();
    const WeaponRecord* record = database != nullptr ? database->GetWeapon(weaponId) : nullptr;
    return record != nullptr ? record->get_Definition() : nullptr;
}

// The gun of an action's data: a shared definition is kept; a plain pointer is
// a database record, which outlives the screen.
std::shared_ptr<WeaponDefinition> GunFromData(const std::any& data) {
    if (data.type() == typeid(std::shared_ptr<WeaponDefinition>))
        return std::any_cast<const std::shared_ptr<WeaponDefinition>&>(data);
    // The aliasing constructor with an empty owner gives a shared_ptr that tests as non-null but
    // owns nothing, so the database record is not deleted when the last copy goes.
    if (WeaponDefinition* gun = AnyPointer<WeaponDefinition>(data))
        return std::shared_ptr<WeaponDefinition>(std::shared_ptr<WeaponDefinition>(), gun);
    return nullptr;
}

bool IsTimedDelivery(const std::string& weaponId) { return WeaponTimerPanel::IsDeliveryPossible(weaponId); }

// False for an unknown currency or without a database, so in doubt the confirmation popup is
// shown.
bool SkipsConfirmation(const std::string& currencyId) {
    const GameDatabase* database = Database();
    const ItemDefinition* currency = database != nullptr ? database->GetItem(currencyId) : nullptr;
    return currency != nullptr && currency->get_SkipsConfirmation();
}

// The purchase's item is used when it holds a string, otherwise the store item id. BuyWeapon and
// OfferTimerSkip put the gun's id in both.
std::string PurchasedWeaponId(const PurchaseInfo& info) {
    if (info.get_Item().type() == typeid(std::string)) return std::any_cast<const std::string&>(info.get_Item());
    return info.get_StoreItemId();
}

void PlayPurchaseSound() {
    if (AppRoot* root = AppRoot::get_Instance()) VromiSound::PlaySound(WeaponPurchaseScreen::PurchaseSound, root->get_gameObject());
}

void SetCacheValue(const std::string& key, VromiPersistentDataCache::Value value) {
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance()) cache->SetValue(key, std::move(value));
}

// The minutes a gun's delivery runs.
float DeliveryMinutes(const WeaponDefinition* gun) {
    // Zero means that no delivery can run: StartDelivery requires more than 0 minutes. Guns with a
    // category use the timer's second duration, the others its first.
    const GameDatabase* database = Database();
    if (gun == nullptr || database == nullptr) return 0.0f;
    const WeaponTimerDefinition* timer = database->GetWeaponTimer(gun->get_Id());
    if (timer == nullptr) return 0.0f;
    return static_cast<float>(gun->get_HasCategory() ? timer->GetSecondDuration() : timer->GetFirstDuration());
}

// Starts the gun's delivery on the root's weapon data, delivering the game
// data's own definition (which outlives any screen). One delivery per gun:
// the one already held is kept. Null when there is neither.
WeaponData::Timer* StartDelivery(const std::string& weaponId, float minutes) {
    WeaponData* data = WeaponData::FindRootData();
    const GameDatabase* database = Database();
    const WeaponDefinition* definition = database != nullptr ? database->GetWeaponDefinition(weaponId) : nullptr;
    // A timer that is already held is returned as it is, without restarting its minutes; that case
    // is logged as well.
    WeaponData::Timer* timer = WeaponData::FindRootTimer(weaponId);
    if (timer == nullptr && data != nullptr && definition != nullptr && minutes > 0.0f)
        timer = data->StartTimer(weaponId, definition, minutes);
    else
        engine::Debug::LogError("WeaponPurchaseScreen: the delivery of '" + weaponId + "' did not start (" +
                                std::to_string(minutes) + " minutes, no weapon data, or one already runs)");
    if (timer != nullptr) PlayerProfile::MarkCurrentDirty();
    return timer;
}

// What a paid gun purchase or timer skip grants, whether or not the screen
// still lives: the running delivery finishes (the weapon data's watcher claims
// it) and the gun is owned. True when the gun was not owned before.
bool GrantWeapon(const std::string& weaponId, const std::string& deliveryId) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // The delivery is finished before the profile is checked, so it ends even when no gun can be
    // granted. The two ids are separate because the delivery is that of the selected gun, while
    // the granted gun comes from the purchase.
    if (WeaponData::Timer* timer = WeaponData::FindRootTimer(deliveryId); timer != nullptr && !timer->get_IsFinished())
        (void)timer->Finish();
    if (profile == nullptr) {
        engine::Debug::LogError("WeaponPurchaseScreen: '" + weaponId + "' was paid for without a profile; it is not granted");
        return false;
    }
    // False here tells OnWeaponPurchased that nothing new was granted, which keeps an owned gun
    // out of boughtItems.
    if (weaponId.empty() || profile->get_OwnedWeapons().Contains(weaponId)) return false;
    (void)profile->get_OwnedWeapons().AddWeapon(weaponId);
    profile->set_IsDirty(true);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// messages

void WeaponPurchaseScreen::Awake() {
    MonoSingleton::Awake();
    UiHelpers::SetGameplayViewEnabled(false);
    // Kept so that OnDestroy can hand the same camera back to DeactivateAppRootCamera.
    cameraState = UiHelpers::ActivateAppRootCamera();
    // a menu screen is up: the root's held prompts may show again
    if (AppRoot::get_Exists()) AppRoot::get_Instance()->SetMissionFlowActive(false);
    if (MenuLayoutManager* layout = MenuLayoutManager::get_Instance()) {
        engine::Ref<WeaponPurchaseScreen> self(this);
        layoutToken = layout->add_LayoutChanged([self] {
            // The Ref is resolved again for the second call because the first can make the screen
            // leave: Refresh sends the leave action when the layout has run empty.
            if (WeaponPurchaseScreen* screen = self.get()) screen->OnMenuLayoutChanged();
            if (WeaponPurchaseScreen* screen = self.get()) screen->OnLayoutChanged(false);
        });
    }
}

void WeaponPurchaseScreen::Start() {
    if (engine::GameObject* parent = slotPanelParent.get())
        if (ObjectiveReadinessHint* hint = ObjectiveReadinessHint::Create(parent->get_transform())) hint->SetState(1);
}

void WeaponPurchaseScreen::OnDestroy() {
    MonoSingleton::OnDestroy();
    UiHelpers::DeactivateAppRootCamera(cameraState.get());
    // A token of -1 means that there is no subscription, for instance because no layout manager
    // existed in Awake.
    if (MenuLayoutManager* layout = MenuLayoutManager::get_Instance(); layout != nullptr && layoutToken >= 0)
        layout->remove_LayoutChanged(layoutToken);
    layoutToken = -1;
}

void WeaponPurchaseScreen::OnApplicationPause(bool paused) {
    // Only coming back from a pause matters, and only when a model had finished loading; a load
    // still under way is not started a second time.
    if (paused) return;
    const WeaponPreview* preview = weaponPreview.get();
    if (preview != nullptr && preview->get_LoadState() == WeaponPreview::LoadStateLoaded) SelectWeapon();
}

// ---------------------------------------------------------------------------
// opening and the list

void WeaponPurchaseScreen::SetOptions(const std::any& data) {
    // The options may come by value, by shared pointer or as a bare weapon id, which is turned
    // into options for that gun. Data of another type keeps the earlier options. Refresh has to
    // come before the list's Rebuild, since the entries handed to the list are made from
    // shownWeapons.
    if (const auto* given = std::any_cast<UiActionOptions>(&data)) {
        options = *given;
    } else if (const auto* shared = std::any_cast<std::shared_ptr<UiActionOptions>>(&data); shared && *shared) {
        options = **shared;
    } else if (const auto* weaponId = std::any_cast<std::string>(&data)) {
        options = UiActionOptions::CreateForWeapon(*weaponId, false, false, false);
    }
    Refresh();
    if (BouncyScrollList* list = weaponList.get()) list->Rebuild(std::any());
}

// Rebuilds shownWeapons from one of three sources: the single gun named by the options when there
// is no target group, the menu layout, or the listings of the target store group. Does nothing
// until options have been set.
void WeaponPurchaseScreen::Refresh() {
    if (!options) return;
    const UiActionOptions& current = *options;
    const std::string groupId = current.TargetKey.value_or(std::string());
    // The maximum float stands for "no time-limited listing found"; the last check of this method
    // excludes it, so no refresh is scheduled in that case.
    float earliest = std::numeric_limits<float>::max();
    if (groupId.empty() && !current.WeaponId.empty()) {
        shownWeapons.assign(1, DefinitionRef(current.WeaponId, std::any()));
    } else if (current.get_UseMenuLayout()) {
        MenuLayoutManager* layout = MenuLayoutManager::get_Instance();
        // With no layout entries and nothing bought here there is nothing to show, so the screen
        // asks to leave. The return skips everything below, and shownWeapons keeps its former
        // content.
        if ((layout == nullptr || !layout->get_HasEntries()) && boughtItems.empty()) {
            (void)VromiActionDispatch::SendAction(LeaveScreenAction, get_gameObject(), {});
            return;
        }
        std::vector<DefinitionRef> entries = layout != nullptr ? layout->GetEntries() : std::vector<DefinitionRef>{};
        // Guns bought here stay where they were after the layout drops them.
        if (hasShownWeapons)
            for (const StoreItemDefinition* item : boughtItems) {
                if (item == nullptr) continue;
                // The position comes from the previous list. With A, B, C shown and B bought, a
                // layout of A, C gets B back at index 1. If C is bought too and the layout holds
                // only A, B goes in at 1, and C, whose old index 2 is now past the end, is
                // appended: A, B, C again.
                const auto old = std::find_if(shownWeapons.begin(), shownWeapons.end(),
                                              [item](const DefinitionRef& entry) { return entry.get_Id() == item->get_Id(); });
                if (old == shownWeapons.end()) continue;
                const auto index = static_cast<std::size_t>(old - shownWeapons.begin());
                if (index < entries.size())
                    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(index), *old);
                else
                    entries.push_back(*old);
            }
        // Replaced only after the loop, which still reads the old positions from shownWeapons.
        shownWeapons = std::move(entries);
        // The sales the list now shows count as seen.
        if (layout != nullptr) layout->MarkNewSalesSeen();
    } else {
        shownWeapons.clear();
        const GameDatabase* database = Database();
        const auto* group = database != nullptr ? database->GetStoreListingGroup(groupId) : nullptr;
        if (group == nullptr)
            engine::Debug::LogError("WeaponPurchaseScreen: the store group '" + groupId +
                                    "' does not exist; no guns are listed",
                                    this);
        const PlayerProfile* profile = PlayerProfile::get_Instance();
        for (const auto& listing : group != nullptr ? *group : GameDatabase::Group<StoreListingDefinition>{}) {
            if (listing == nullptr) continue;
            StoreItemDefinition* item = listing->GetStoreItem();
            const WeaponDefinition* gun = item != nullptr ? item->GetWeaponDefinition() : nullptr;
            if (gun == nullptr) continue;
            // When a gun is named along with the group, only that gun is listed, and the checks
            // below for flags, ownership and hidden listings do not apply to it.
            if (!current.WeaponId.empty()) {
                if (gun->get_Id() == current.WeaponId) shownWeapons.emplace_back(gun->get_Id(), std::any(listing.get()));
                continue;
            }
            if (gun->get_ShowFlagB()) continue;
            const bool owned = profile != nullptr && profile->get_OwnedWeapons().Contains(gun->get_Id());
            // These limits concern guns the player lacks: an owned gun stays listed even when its
            // listing is hidden or limited in time.
            if (!owned) {
                if (current.get_OwnedOnly() || listing->IsHidden()) continue;
                if (listing->HasPlayTimeLimit()) {
                    const float remaining = listing->GetRemainingSeconds();
                    // Keeps the shortest time left, so the list is rebuilt when the first limit
                    // runs out. With 90 and 30 seconds left on two listings, the refresh comes
                    // after 30. The listing itself is still shown now.
                    if (remaining > 0.0f && remaining < earliest) earliest = remaining;
                }
            }
            shownWeapons.emplace_back(gun->get_Id(), std::any(listing.get()));
        }
    }
    hasShownWeapons = true;
    // Without guns no pick will follow, so the stats element is given an empty id here.
    if (shownWeapons.empty()) UpdateGunStats(std::string());
    // Schedules only for a real limit, above 0 and below the starting value.
    if (earliest > 0.0f && earliest < std::numeric_limits<float>::max()) ScheduleRefresh(earliest);
}

void WeaponPurchaseScreen::ScheduleRefresh(float seconds) {
    // The pending refresh is replaced, so at most one is waiting and it follows the latest list.
    if (refreshRoutine.IsRunning()) StopCoroutine(refreshRoutine);
    scheduledRefreshSeconds = seconds;
    // On an inactive object the seconds are recorded but no coroutine is started.
    if (!get_gameObject()->get_activeInHierarchy()) return;
    refreshRoutine = StartCoroutine(RefreshAfter(seconds));
}

engine::IEnumerator WeaponPurchaseScreen::RefreshAfter(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    Refresh();
    if (BouncyScrollList* list = weaponList.get()) list->Rebuild(std::any());
}

// Builds one carousel entry per shown gun and, in the same pass, chooses the gun to focus. The
// selected gun comes first. Otherwise the menu layout focuses the highest unlocked range, and
// other lists focus the gun named by the options or, failing that, the one with the furthest
// unlocked start. It also moves the list's pager, so calling it is more than a read.
std::vector<CarrouselItemData> WeaponPurchaseScreen::GetCarouselItems(std::vector<CarrouselItemData>* out) {
    std::vector<CarrouselItemData> items;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    const GameDatabase* database = Database();
    const bool useLayout = options && options->get_UseMenuLayout();
    const bool itemFlag = options && options->get_ItemFlag();
    bool found = false;
    bool optionMatched = false;
    int bestRange = -1;
    int bestLocation = -1;
    focusIndex = -1;
    for (std::size_t i = 0; i < shownWeapons.size(); ++i) {
        const DefinitionRef& entry = shownWeapons[i];
        const int index = static_cast<int>(i);
        const WeaponDefinition* gun = DefinitionOf(entry.get_Id());
        StoreListingDefinition* listing = AnyPointer<StoreListingDefinition>(entry.get_Value());
        // The carousel entry's store item id is the gun's id.
        items.emplace_back(listing, entry.get_Id(), index, std::any(index),
                           gun != nullptr ? gun->GetDisplayName() : std::string(MissingWeaponName), entry.get_Id(),
                           itemFlag, nullptr);
        // A gun without a definition has already been added under the missing name, so entry
        // indexes keep matching shownWeapons; it just cannot take the focus. Once the selected gun
        // is found, the remaining passes only add entries.
        if (gun == nullptr || found) continue;
        if (!selectedId.empty() && selectedId == entry.get_Id()) {
            found = true;
            focusIndex = index;
        } else if (useLayout) {
            // Ranges count from 1 and the profile's flags from 0, so a gun with a highest range of
            // 3 is checked at index 2. Starting from -1 lets index 0 win, and the strict
            // comparison keeps the earlier gun on a tie.
            const int range = gun->get_RangeMax() - 1;
            if (range > bestRange && profile != nullptr && profile->GetIdFlagFor(gun->get_LocationGroup(), range)) {
                bestRange = range;
                focusIndex = index;
            }
        } else if (optionMatched) {
            // The gun named by the options holds the focus from here on; only the selected gun,
            // tested above, can still take it.
            continue;
        } else if (options && options->WeaponId == entry.get_Id()) {
            optionMatched = true;
            focusIndex = index;
        } else {
            // The options record carries no reference gun (only its target key,
            // weapon id and six flags), so no gun is focused by comparing its
            // statistics and costs with one.
            // The furthest unlocked start location wins.
            const int start = gun->get_RangeMin() - 1;
            const std::string* location =
                database != nullptr ? database->GetLocationIdInGroup(gun->get_LocationGroup(), start) : nullptr;
            // Guns starting at 1, 4 and 2, all unlocked, give starts of 0, 3 and 1, so the second
            // gun gets the focus. If only the location of the 4 is locked, the third gun wins with
            // start 1. Without a database or profile no gun qualifies.
            if (bestLocation < start && location != nullptr && !location->empty() && profile != nullptr &&
                profile->GetIdFlag(*location)) {
                bestLocation = start;
                focusIndex = index;
            }
        }
    }
    // The pager opens at the first entry when no gun qualified, while focusIndex stays at -1.
    if (BouncyScrollList* list = weaponList.get())
        if (ListPager* pager = list->get_gameObject()->GetComponent<ListPager>())
            pager->ShowIndex(focusIndex < 0 ? 0 : focusIndex);
    if (out != nullptr) *out = items;
    return items;
}

void WeaponPurchaseScreen::GetItems(const std::optional<std::string>&, int first, int count, std::vector<std::any>& items) {
    const std::vector<CarrouselItemData> all = GetCarouselItems();
    // A negative first is read as 0, and a count of 0 or less means no limit. The limit is
    // measured on the size of items, so entries already in the vector count too. Into an empty
    // vector, first 2 and count 3 give the guns at 2, 3 and 4.
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < all.size(); ++i) {
        if (count > 0 && static_cast<int>(items.size()) >= count) break;
        items.emplace_back(all[i]);
    }
}

void WeaponPurchaseScreen::OnMenuLayoutChanged() {
    // Lists made from a store group or a single gun do not depend on the layout, so its changes
    // leave them alone.
    if (!options || !options->get_UseMenuLayout()) return;
    Refresh();
    if (BouncyScrollList* list = weaponList.get()) list->Rebuild(std::any());
}

void WeaponPurchaseScreen::OnLayoutChanged(bool flag) {
    const WeaponPreview* preview = weaponPreview.get();
    // Acts only when a model is fully loaded; before that, OnModelReady will bring the buttons and
    // modules up to date anyway.
    if (flag || preview == nullptr || preview->get_LoadState() != WeaponPreview::LoadStateLoaded) return;
    AfterLayout();
}

// Shows the selected gun again after a layout change. Unlike SelectWeapon it goes by buttonsOff
// rather than by the inspect mode: with that set, the listed buttons are switched off and the
// stats stay untouched.
void WeaponPurchaseScreen::AfterLayout() {
    ShowWeaponInPreview(selectedId);
    if (!buttonsOff) {
        UpdateGunStats(selectedId);
    } else {
        for (const engine::Ref<VromiButton>& button : buttons)
            if (VromiButton* live = button.get()) live->set_Active(false);
    }
    MarkShownGunSeen();
}

ListPanel* WeaponPurchaseScreen::ShowListPanel() {
    engine::GameObject* anchor = listPanelAnchor.get();
    // Null without an anchor, so callers have to check the result.
    ListPanel* panel = anchor != nullptr ? ListPanel::Create(anchor->get_transform()) : nullptr;
    if (panel != nullptr) panel->Show(ListPanel::kListMode);
    return panel;
}

void WeaponPurchaseScreen::ResetListFocus() {
    if (BouncyScrollList* list = weaponList.get()) list->ResetFocus();
}

// ---------------------------------------------------------------------------
// actions

bool WeaponPurchaseScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    // Answers whether the action was dealt with here. False is returned for names this screen does
    // not know, and for navigating back outside the offer flow.
    const auto found = ActionCases().find(action);
    if (found == ActionCases().end()) {
        if (!action.starts_with(BuyActionPrefix)) return false;
        // The rest of the name is the currency id. For a name ending in "gold", the gun's costs
        // are searched for the entry with the id "gold", and that cost is paid. Data without a
        // gun, or a gun with no such cost, buys nothing, yet the action still counts as handled.
        const std::string currencyId = action.substr(std::char_traits<char>::length(BuyActionPrefix));
        if (const std::shared_ptr<WeaponDefinition> gun = GunFromData(data)) {
            const std::vector<ItemAmount> costs = gun->GetCosts();
            const auto cost = std::find_if(costs.begin(), costs.end(),
                                           [&currencyId](const ItemAmount& amount) { return amount.get_Id() == currencyId; });
            if (cost != costs.end()) BuyWeapon(gun, *cost);
        }
        return true;
    }
    switch (found->second) {
        case ActionCase::NavigateBack:
            (void)engine::Resources::UnloadUnusedAssets();
            // In the offer flow, going back leads to the current offer instead, and the offer
            // manager's answer decides whether the action is handled.
            if (options && options->get_OfferFlow()) return SaleOfferManager::ShowCurrentOffer(get_gameObject());
            return false;
        case ActionCase::PickItem:
            if (const auto* index = std::any_cast<int>(&data)) {
                // An index outside the list, as after the list has shrunk, clears the selection,
                // and SelectWeapon then hides the preview.
                const bool inRange = *index >= 0 && static_cast<std::size_t>(*index) < shownWeapons.size();
                selectedId = inRange ? shownWeapons[static_cast<std::size_t>(*index)].get_Id() : std::string();
                SelectWeapon();
            }
            return true;
        case ActionCase::SkipTimer:
            if (const std::shared_ptr<WeaponDefinition> gun = GunFromData(data)) OfferTimerSkip(gun);
            return true;
        case ActionCase::EquipAndLeave:
            EquipSelected();
            // With an EntryMode of 0 the gun is equipped and the screen stays.
            if (EntryMode != 0) (void)VromiActionDispatch::SendAction(WeaponEquippedLeaveAction, get_gameObject(), {});
            return true;
        case ActionCase::Equip:
            EquipSelected();
            return true;
        case ActionCase::Cancel:
            (void)VromiActionDispatch::SendAction(DefaultOverlayOnAction, get_gameObject(), {});
            pendingPurchase.reset();
            return true;
        case ActionCase::Confirm:
            (void)VromiActionDispatch::SendAction(DefaultOverlayOnAction, get_gameObject(), {});
            // The pending purchase may be a timer skip prepared by OfferTimerSkip or
            // OnTimedWeaponPurchased. Passing false for timed sends the payment to
            // OnWeaponPurchased, which finishes the delivery and grants the gun now, where the
            // timed route would start a delivery.
            StartPurchase(false, false);
            return true;
        case ActionCase::Inspect:
            EnterInspect();
            return true;
        case ActionCase::InspectModules:
            // The module view is a part of the inspect mode, so outside it the action is accepted
            // without effect.
            if (isInspecting)
                if (WeaponPreview* preview = weaponPreview.get()) preview->EnterModuleView(false);
            return true;
        case ActionCase::LeaveInspect:
            LeaveInspect();
            return true;
    }
    return false;
}

void WeaponPurchaseScreen::MarkShownGunSeen() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Only an owned gun is marked, and the markers are redrawn only when MarkWeaponSeen answers
    // true.
    if (profile != nullptr && Owns(selectedId) && profile->MarkWeaponSeen(selectedId))
        if (StoreGunStats* stats = gunStats.get()) stats->ShowNewMarkers();
}

void WeaponPurchaseScreen::SelectWeapon() {
    ShowWeaponInPreview(selectedId);
    // While inspecting, the stats are left alone and the widgets hidden by EnterInspect are
    // switched off once more. LeaveInspect updates the stats for the gun selected by then.
    if (!isInspecting) {
        UpdateGunStats(selectedId);
    } else {
        for (const engine::Ref<VromiComponent>& widget : inspectHiddenWidgets)
            if (VromiComponent* live = widget.get()) live->set_Active(false);
    }
    MarkShownGunSeen();
}

// Starts loading the gun's model; the work continues in OnModelReady. That method takes the
// modules from selectedId, so pass selectedId here, as SelectWeapon and AfterLayout do. An empty
// id hides the preview.
void WeaponPurchaseScreen::ShowWeaponInPreview(const std::string& weaponId) {
    WeaponPreview* preview = weaponPreview.get();
    if (preview == nullptr) return;
    if (weaponId.empty()) {
        preview->get_gameObject()->SetActive(false);
        return;
    }
    preview->get_gameObject()->SetActive(true);
    // The stats buttons stay disabled until OnModelReady receives a model, so they cannot be used
    // while the gun is loading.
    if (StoreGunStats* stats = gunStats.get()) stats->SetButtonsDisabled(true);
    const GameDatabase* database = Database();
    const WeaponRecord* record = database != nullptr ? database->GetWeapon(weaponId) : nullptr;
    if (record == nullptr) {
        // Without a record no load is started, so the null model is reported directly: the ready
        // marker goes off and the buttons stay disabled.
        OnModelReady(nullptr);
        return;
    }
    engine::Ref<WeaponPurchaseScreen> self(this);
    preview->ShowWeapon(record, [self](engine::GameObject* model) {
        if (WeaponPurchaseScreen* screen = self.get()) screen->OnModelReady(model);
    });
}

void WeaponPurchaseScreen::OnModelReady(engine::GameObject* model) {
    if (model != nullptr) {
        const PlayerProfile* profile = PlayerProfile::get_Instance();
        std::vector<std::int32_t> modules =
            profile != nullptr ? profile->GetWeaponEntry(selectedId) : std::vector<std::int32_t>{};
        // A gun without a saved entry gets EmptyModuleSlots values of -1, so ApplyModules is not
        // handed an empty list.
        if (modules.empty()) modules.assign(EmptyModuleSlots, -1);
        const GameDatabase* database = Database();
        if (WeaponPreview* preview = weaponPreview.get())
            preview->ApplyModules(database != nullptr ? database->GetWeapon(selectedId) : nullptr, modules);
        // The loaded model lifts the block set by ShowWeaponInPreview, except while inspecting or
        // when the screen was set up without buttons.
        if (StoreGunStats* stats = gunStats.get()) stats->SetButtonsDisabled(isInspecting || buttonsOff);
        RefreshModules();
    }
    engine::Ref<engine::GameObject> self(get_gameObject());
    if (engine::GameObject* marker = EngineUtils::FindChildRecursive(self, ReadyMarkerName, true, 0))
        marker->SetActive(model != nullptr);
}

void WeaponPurchaseScreen::UpdateGunStats(const std::string& weaponId) {
    StoreGunStats* stats = gunStats.get();
    if (stats == nullptr) return;
    stats->SetItem(std::any(weaponId));
    // The purchase hint is touched only when the screen was opened for one named gun without a
    // store group. It looks at the gun of the options, not at the one whose stats are shown.
    if (!options || (options->TargetKey && !options->TargetKey->empty()) || options->WeaponId.empty()) return;
    if (engine::GameObject* hint = stats->purchaseHint.get())
        hint->SetActive(options->get_HintIfUnowned() && !Owns(options->WeaponId));
}

void WeaponPurchaseScreen::EquipSelected() {
    // The profile is marked for saving only when EquipWeapon answers true; the stats are refreshed
    // in either case.
    if (PlayerProfile* profile = PlayerProfile::get_Instance(); profile != nullptr && profile->EquipWeapon(selectedId))
        profile->set_IsDirty(true);
    UpdateGunStats(selectedId);
}

// ---------------------------------------------------------------------------
// buying

ItemAmount WeaponPurchaseScreen::GetTimerSkipPrice(const std::string& weaponId, float minutes) {
    const WeaponTimerDefinition* timer = WeaponTimerPanel::FindOwnTimer(weaponId);
    // A gun without a timer of its own gives an amount of 0 in the premium currency.
    return ItemAmount(WeaponTimerPanel::GetPremiumCurrencyId(), timer != nullptr ? timer->GetItemCountForMinutes(minutes) : 0);
}

void WeaponPurchaseScreen::BuyWeapon(const std::shared_ptr<WeaponDefinition>& gun, const ItemAmount& cost) {
    if (gun == nullptr) return;
    // Set before StartPurchase, which copies this gun into its callbacks to know whose delivery to
    // start or finish.
    selectedWeapon = gun;
    pendingPurchase =
        std::make_shared<PurchaseInfo>(std::any(), std::any(gun->get_Id()), gun->get_Id(), cost, BuyKind, PurchaseContext);
    // A gun with a delivery time asks first and then takes the timed route through
    // OnBuyConfirmClosed. When the currency skips confirmation, the purchase below is untimed: the
    // gun is granted as soon as it is paid for and no delivery is started.
    if (IsTimedDelivery(gun->get_Id()) && !SkipsConfirmation(cost.get_Id())) {
        const FormatArg args[] = {FormatArg(gun->GetDisplayName())};
        const std::string text = CompositeFormat::Format(UiHelpers::Localize(TimedWeaponConfirmText), args);
        engine::Ref<WeaponPurchaseScreen> self(this);
        PopupStack::get_Instance().Push(text, PopupKind::ConfirmFirst,
                                        [self](engine::GameObject*, const std::any&, PopupResult result) {
                                            if (WeaponPurchaseScreen* screen = self.get())
                                                screen->OnBuyConfirmClosed(result == PopupResult::Cancelled);
                                        });
        return;
    }
    // The purchase manager is asked to confirm only when no panel is shown.
    StartPurchase(!UiStateQuery::IsAnyPanelShown(), false);
}

void WeaponPurchaseScreen::OnBuyConfirmClosed(bool cancelled) {
    if (cancelled) {
        // Dropped so that a later confirm action finds nothing to buy.
        pendingPurchase.reset();
        return;
    }
    // The popup was the confirmation, so the manager is not asked for a second one; timed is true
    // because only deliveries come this way.
    StartPurchase(false, true);
}

void WeaponPurchaseScreen::StartPurchase(bool confirm, bool timed) {
    if (pendingPurchase == nullptr) return;
    // The payment is made by the time the callback runs: what it grants must
    // land even when the screen closed in between.
    engine::Ref<WeaponPurchaseScreen> self(this);
    // The id and the gun are copied into the callbacks, as selectedWeapon cannot be read once the
    // screen is gone and may name another gun by then.
    const std::string deliveryId = selectedWeapon != nullptr ? selectedWeapon->get_Id() : std::string();
    const std::shared_ptr<WeaponDefinition> gun = selectedWeapon;
    PurchaseInfoCallback callback;
    if (timed) {
        callback = [self, gun](const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
            if (WeaponPurchaseScreen* screen = self.get()) return screen->OnTimedWeaponPurchased(info, cancelled);
            // With the screen closed, only the delivery is started; the sound and the offer to
            // skip the wait are left out.
            if (!cancelled && gun != nullptr) (void)StartDelivery(gun->get_Id(), DeliveryMinutes(gun.get()));
            return true;
        };
    } else {
        callback = [self, deliveryId](const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
            if (WeaponPurchaseScreen* screen = self.get()) return screen->OnWeaponPurchased(info, cancelled);
            // The same grant that OnWeaponPurchased makes, without its sounds and display updates.
            if (!cancelled && info != nullptr) (void)GrantWeapon(PurchasedWeaponId(*info), deliveryId);
            return true;
        };
    }
    (void)PurchaseManager::get_Instance().Start(pendingPurchase, std::move(callback), confirm, false);
}

bool WeaponPurchaseScreen::OnTimedWeaponPurchased(const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
    if (cancelled || info == nullptr) {
        pendingPurchase.reset();
        return true;
    }
    PlayPurchaseSound();
    const std::string weaponId = PurchasedWeaponId(*info);
    const float minutes = DeliveryMinutes(selectedWeapon.get());
    // The paid purchase is replaced by the next one on offer: skipping the delivery that starts
    // now, priced for its full minutes. Confirming it leads to StartPurchase, cancelling drops it.
    pendingPurchase = std::make_shared<PurchaseInfo>(info->get_UserData(), info->get_Item(), info->get_StoreItemId(),
                                                     GetTimerSkipPrice(weaponId, minutes), TimerSkipKind, PurchaseContext);
    // The delivery is started here, and its timer is in the cache before the offer action is sent,
    // so that whatever answers the action can read it.
    SetCacheValue(WeaponTimerEntryKey, VromiPersistentDataCache::Box(StartDelivery(weaponId, minutes)));
    (void)VromiActionDispatch::SendAction(ShowTimerSkipOfferAction, get_gameObject(), {});
    ResetListFocus();
    // the stats element shows the gun on its way at once, not at the next pick
    UpdateGunStats(selectedId);
    return true;
}

void WeaponPurchaseScreen::OfferTimerSkip(const std::shared_ptr<WeaponDefinition>& gun) {
    if (gun == nullptr) return;
    if (selectedWeapon != gun) selectedWeapon = gun;
    // A delivery that has run out waits only for its claim: nothing is left to skip.
    WeaponData::Timer* timer = WeaponData::FindRootTimer(gun->get_Id());
    if (timer == nullptr || timer->get_IsFinished()) return;
    // Brings the remaining minutes up to date first, so the price covers the time left now. Of a
    // 60-minute delivery with 20 minutes to go, 20 are priced.
    timer->RecomputeRemaining();
    pendingPurchase = std::make_shared<PurchaseInfo>(std::any(), std::any(gun->get_Id()), gun->get_Id(),
                                                     GetTimerSkipPrice(gun->get_Id(), timer->get_RemainingMinutes()),
                                                     TimerSkipKind, PurchaseContext);
    SetCacheValue(WeaponTimerEntryKey, VromiPersistentDataCache::Box(timer));
    (void)VromiActionDispatch::SendAction(ShowTimerSkipOfferAction, get_gameObject(), {});
}

bool WeaponPurchaseScreen::OnWeaponPurchased(const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
    if (cancelled || info == nullptr) return true;
    PlayPurchaseSound();
    if (AppRoot* root = AppRoot::get_Instance())
        if (SoundEventQueue* queue = root->GetHelperComponent())
            queue->Enqueue(WeaponBoughtSound, false, std::string(), WeaponBoughtSoundDelay);
    const std::string weaponId = PurchasedWeaponId(*info);
    const GameDatabase* database = Database();
    // True only for a gun that was not owned before, so each grant is remembered once. Refresh
    // uses boughtItems to keep such guns in their place after the menu layout has dropped them.
    if (GrantWeapon(weaponId, selectedWeapon != nullptr ? selectedWeapon->get_Id() : std::string())) {
        if (StoreItemDefinition* item = database != nullptr ? database->GetStoreItem(weaponId) : nullptr)
            boughtItems.push_back(item);
        ResetListFocus();
    }
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // Has to be asked for before the UpdateGunStats call below, which gives the stats element its
    // item again.
    if (profile != nullptr && profile->IsFlagSet(PurchaseMarkFlag))
        if (StoreGunStats* stats = gunStats.get()) stats->HighlightNextRefresh();
    // the stats element shows the bought gun as owned at once (and plays its armed mark)
    UpdateGunStats(selectedId);
    // The offer flow is told only when the gun bought is the one the screen was opened for. The
    // store item goes into the cache before the action is sent, so it can be read in response.
    if (options && options->get_OfferFlow() && !options->WeaponId.empty() && options->WeaponId == weaponId && database != nullptr)
        if (StoreItemDefinition* item = database->GetStoreItem(weaponId)) {
            SetCacheValue(PendingStoreItemKey, VromiPersistentDataCache::Box(item));
            (void)VromiActionDispatch::SendAction(ItemPurchasedAction, get_gameObject(), {});
        }
    return true;
}

// ---------------------------------------------------------------------------
// inspect mode

engine::GameObject* WeaponPurchaseScreen::FindInspectToggle() {
    // The hierarchy is searched once; a failed search is remembered as well, so later calls answer
    // null without searching again.
    if (!inspectToggleSearched) {
        inspectToggleSearched = true;
        inspectToggle = EngineUtils::FindChildRecursive(engine::Ref<engine::GameObject>(get_gameObject()), InspectToggleName, true, 0);
    }
    return inspectToggle.get();
}

void WeaponPurchaseScreen::EnterInspect() {
    WeaponPreview* preview = weaponPreview.get();
    // Both checks come before any change, so a refused switch leaves the screen as it was.
    if (preview == nullptr || !preview->CanSwitchView(false)) return;
    engine::GameObject* toggle = FindInspectToggle();
    if (toggle == nullptr) return;
    isInspecting = true;
    toggle->SetActive(false);
    preview->SetModuleFlag(true);
    // The tweeners have to be collected before SnapTweeners, which works on that list. Snapping
    // ends them at a settled state before the timings below are changed.
    CollectTweeners();
    SnapTweeners();
    for (const engine::Ref<VromiTransitionTweener>& entry : inspectTweeners) {
        VromiTransitionTweener* tweener = entry.get();
        if (tweener == nullptr || tweener->triggerMode != 1) continue;
        // The transition of reaction 1 is given no delay and one common duration, so the panels
        // move together whatever timing each was set up with.
        if (TransitionRecord* show = tweener->GetTransition(tweener->GetReaction(1).kind)) {
            show->delay = 0.0f;
            show->duration = InspectTransitionSeconds;
        }
        (void)tweener->Play(1, false);
        // The objects a tweener moves are its live targets or, when it has none, its own object.
        // The widgets on them are switched off for the inspect mode.
        std::vector<engine::GameObject*> driven;
        for (const engine::Ref<engine::GameObject>& target : tweener->targets)
            if (target.get() != nullptr) driven.push_back(target.get());
        if (driven.empty()) driven.push_back(tweener->get_gameObject());
        for (engine::GameObject* object : driven)
            for (VromiComponent* widget : object->GetComponents<VromiComponent>()) {
                // The tweeners themselves keep running.
                if (dynamic_cast<VromiTweenTrigger*>(widget) != nullptr) continue;
                // Remembered so that SelectWeapon can switch the same widgets off again and
                // LeaveInspect can bring them back.
                inspectHiddenWidgets.emplace_back(widget);
                widget->set_Active(false);
            }
    }
    for (const engine::Ref<engine::GameObject>& object : inspectHiddenObjects)
        if (engine::GameObject* live = object.get()) live->SetActive(false);
}

void WeaponPurchaseScreen::LeaveInspect() {
    WeaponPreview* preview = weaponPreview.get();
    // Leaving needs the same permission from the preview as entering; when it is refused, the mode
    // stays on and nothing is restored.
    if (!isInspecting || preview == nullptr || !preview->CanSwitchView(false)) return;
    isInspecting = false;
    // Read directly, without a search: the mode can only be on if EnterInspect found the toggle.
    if (engine::GameObject* toggle = inspectToggle.get()) toggle->SetActive(true);
    preview->SetModuleFlag(false);
    preview->LeaveModuleView(true);
    // Picks made while inspecting did not reach the stats element, so it catches up with the
    // selected gun here.
    UpdateGunStats(selectedId);
    for (const engine::Ref<VromiTransitionTweener>& entry : inspectTweeners) {
        VromiTransitionTweener* tweener = entry.get();
        if (tweener == nullptr || tweener->triggerMode != 1) continue;
        // The counterpart of EnterInspect: reaction 0 is played with the same timing, on the
        // tweeners collected when the mode was entered.
        if (TransitionRecord* hide = tweener->GetTransition(tweener->GetReaction(0).kind)) {
            hide->delay = 0.0f;
            hide->duration = InspectTransitionSeconds;
        }
        (void)tweener->Play(0, false);
    }
    for (const engine::Ref<VromiComponent>& widget : inspectHiddenWidgets)
        if (VromiComponent* live = widget.get()) live->set_Active(true);
    // Emptied after restoring, so the next inspect starts a new list and widgets are not recorded
    // twice.
    inspectHiddenWidgets.clear();
    for (const engine::Ref<engine::GameObject>& object : inspectHiddenObjects)
        if (engine::GameObject* live = object.get()) live->SetActive(true);
}

void WeaponPurchaseScreen::CollectTweeners() {
    // Collected anew on each entry, so panels added or removed since the last inspect are taken
    // into account.
    inspectTweeners.clear();
    for (VromiTransitionTweener* tweener : get_gameObject()->GetComponentsInChildren<VromiTransitionTweener>()) {
        const bool excluded = std::any_of(excludedTweeners.begin(), excludedTweeners.end(),
                                          [tweener](const engine::Ref<VromiTransitionTweener>& other) { return other.get() == tweener; });
        if (!excluded) inspectTweeners.emplace_back(tweener);
    }
}

// The module panel is among the panels the inspect mode animates: refreshing
// it once a model is in is snapping those panels to their shown state.
void WeaponPurchaseScreen::RefreshModules() { SnapTweeners(); }

void WeaponPurchaseScreen::SnapTweeners() {
    // The list is empty until the inspect mode has first been entered, so RefreshModules has no
    // effect before that.
    if (inspectTweeners.empty()) return;
    const VromiTransitionTweener* first = inspectTweeners.front().get();
    // The first tweener stands for the whole group: while it is still on its way to another state,
    // none is snapped and the running animation plays out.
    if (first == nullptr || first->get_CurrentState() != first->get_TargetState()) return;
    // Jumps to the end only where Play answers true.
    for (const engine::Ref<VromiTransitionTweener>& entry : inspectTweeners)
        if (VromiTransitionTweener* tweener = entry.get(); tweener != nullptr && tweener->Play(1, false)) tweener->JumpToEnd();
}

}  // namespace game

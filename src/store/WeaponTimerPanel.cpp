/*
 * Fills one weapon's entry in a gun list and picks its face from the profile's owned weapons and
 * the running timers. ApplyItem stores the weapon id and calls Refresh, which rebuilds the
 * definition and hands over to ShowOwned, ShowTimer or ShowForSale. Each of these calls SetMode
 * first to switch the widget groups, then adjusts details on top, so that order matters. While a
 * delivery runs, the queued update actions are run each frame through RunUpdates, and the last one
 * calls Refresh once the weapon is owned.
 */
#include "store/WeaponTimerPanel.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "core/ResourceUtils.h"
#include "debug/GameSettings.h"
#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ItemDefinition.h"
#include "screens/menus/LoadoutScreen.h"
#include "store/WeaponPurchaseScreen.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/CurrencyDisplay.h"
#include "storage/TimeSpan.h"
#include "store/UiHelpers.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiTransitionTweener.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponData.h"

namespace game {

// The lambda runs once during static initialization, and the bool exists just to trigger it. The
// widgets live in the panel rather than in the element, so they are registered through getter
// functions; purchaseHint belongs to the element itself and uses a plain member pointer. The unary
// plus turns each captureless lambda into a function pointer.
const bool StoreGunStats::registered = [] {
    using S = StoreGunStats;
    using GameObjectRef = engine::Ref<engine::GameObject>;
    engine::TypeRegistry::Register<S, VromiElementBase>("StoreGunStats")
        .Field("purchaseHint", &S::purchaseHint)
        .Field("contentRoot", +[](S& s) -> GameObjectRef& { return s.get_Panel().contentRoot; })
        .Field("saleGroup", +[](S& s) -> GameObjectRef& { return s.get_Panel().saleGroup; })
        .Field("lockOverlay", +[](S& s) -> GameObjectRef& { return s.get_Panel().lockOverlay; })
        .Field("mainPriceButton", +[](S& s) -> engine::Ref<VromiButton>& { return s.get_Panel().mainPriceButton; })
        .Field("mainPriceDisplay", +[](S& s) -> engine::Ref<CurrencyBasic>& { return s.get_Panel().mainPriceDisplay; })
        .Field("altPriceButton", +[](S& s) -> engine::Ref<VromiButton>& { return s.get_Panel().altPriceButton; })
        .Field("altPriceDisplay", +[](S& s) -> engine::Ref<CurrencyBasic>& { return s.get_Panel().altPriceDisplay; })
        .Field("ownedGroup", +[](S& s) -> GameObjectRef& { return s.get_Panel().ownedGroup; })
        .Field("equipButton", +[](S& s) -> engine::Ref<VromiButton>& { return s.get_Panel().equipButton; })
        .Field("equipLabel", +[](S& s) -> engine::Ref<VromiText>& { return s.get_Panel().equipLabel; })
        .Field("deliveryGroup", +[](S& s) -> GameObjectRef& { return s.get_Panel().deliveryGroup; })
        .Field("finishNowButton", +[](S& s) -> engine::Ref<VromiButton>& { return s.get_Panel().finishNowButton; })
        .Field("finishNowPrice", +[](S& s) -> engine::Ref<CurrencyBasic>& { return s.get_Panel().finishNowPrice; })
        .Field("timeLeftText", +[](S& s) -> engine::Ref<VromiText>& { return s.get_Panel().timeLeftText; })
        .Field("newMarkerA", +[](S& s) -> GameObjectRef& { return s.get_Panel().newMarkerA; })
        .Field("newMarkerB", +[](S& s) -> GameObjectRef& { return s.get_Panel().newMarkerB; })
        .Field("highlightObject", +[](S& s) -> GameObjectRef& { return s.get_Panel().highlightObject; })
        .Field("lockText", +[](S& s) -> engine::Ref<VromiText>& { return s.get_Panel().lockText; })
        .Field("mainDeliveryMarker", +[](S& s) -> GameObjectRef& { return s.get_Panel().mainDeliveryMarker; })
        .Field("mainDeliveryText", +[](S& s) -> engine::Ref<VromiText>& { return s.get_Panel().mainDeliveryText; })
        .Field("altDeliveryMarker", +[](S& s) -> GameObjectRef& { return s.get_Panel().altDeliveryMarker; })
        .Field("altDeliveryText", +[](S& s) -> engine::Ref<VromiText>& { return s.get_Panel().altDeliveryText; })
        .Field("secondaryEquipLabel", +[](S& s) -> engine::Ref<VromiText>& { return s.get_Panel().secondaryEquipLabel; })
        .Field("slotButtonA", +[](S& s) -> engine::Ref<VromiButton>& { return s.get_Panel().slotButtonA; })
        .Field("slotButtonB", +[](S& s) -> engine::Ref<VromiButton>& { return s.get_Panel().slotButtonB; })
        .Field("slotButtonC", +[](S& s) -> engine::Ref<VromiButton>& { return s.get_Panel().slotButtonC; })
        .Field("slotLabelA", +[](S& s) -> engine::Ref<VromiText>& { return s.get_Panel().slotLabelA; })
        .Field("slotLabelB", +[](S& s) -> engine::Ref<VromiText>& { return s.get_Panel().slotLabelB; })
        .Field("twoPricesObject", +[](S& s) -> GameObjectRef& { return s.get_Panel().twoPricesObject; })
        .Field("transitionTweener",
               +[](S& s) -> engine::Ref<VromiTransitionTweener>& { return s.get_Panel().transitionTweener; })
        .Field("weaponDisplay", +[](S& s) -> engine::Ref<VromiElementBase>& { return s.get_Panel().weaponDisplay; });
    return true;
}();

namespace {

// The weapon's timer record; the shared default for a weapon without one.
WeaponTimerDefinition* TimerOf(const std::string& weaponId) {
    if (!GameDatabase::get_Exists()) return WeaponTimerDefinition::get_Default();
    return GameDatabase::get_Instance().GetWeaponTimer(weaponId);
}

// True while the purchase screen exists and its options name this weapon. ShowOwned and
// ShowForSale then hide their own group.
bool OpenedForThisWeapon(const std::string& weaponId) {
    const WeaponPurchaseScreen* screen = WeaponPurchaseScreen::get_Instance();
    return screen != nullptr && screen->get_Options() && screen->get_Options()->IsOpenedForWeapon(weaponId);
}

}  // namespace

// A rejected item returns before weaponId, definition and the update actions are touched, so these
// still describe the previously bound weapon.
void WeaponTimerPanel::ApplyItem(const std::any& data) {
    // The type has to be exactly std::string: an any holding a const char* counts as no id. The
    // type test comes first, so the cast cannot throw.
    const bool hasId = data.type() == typeid(std::string) && !std::any_cast<const std::string&>(data).empty();
    if (contentRoot != nullptr) {
        contentRoot->SetActive(hasId);
        if (!hasId) return;
    }
    if (!hasId) return;
    VromiListItemData::ApplyItem(data);
    // Has to be set before Refresh, which looks up the record, the ownership and the timer by this
    // id.
    weaponId = std::any_cast<const std::string&>(data);
    StoreItemDefinition* storeItem =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreItem(weaponId) : nullptr;
    // The sale base has no price slots to hand the costs' widgets to (see
    // StoreItemSaleData): the price buttons show the costs themselves.
    if (storeItem != nullptr) SetStoreItem(storeItem);
    Refresh();
}

// Rebuilds the whole face from current data and can be called at any time after an id is bound,
// even from inside an update action, because RunUpdates iterates over a copy of the list.
void WeaponTimerPanel::Refresh() {
    // The queued actions belong to the previous face. Only ShowTimer adds new ones, so the other
    // two faces leave the list empty.
    updateActions.clear();
    const WeaponRecord* record =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetWeapon(weaponId) : nullptr;
    // Must precede the Show methods, which read the class, lock and costs from it. Each refresh
    // replaces the object, so a raw pointer from get_Definition should not be kept across
    // refreshes.
    definition = record != nullptr ? record->CreateDefinition() : nullptr;
    if (VromiElementBase* display = weaponDisplay.get()) display->SetItem(std::any(weaponId));
    // Ownership is tested before the timer, so a weapon that is owned and still has a timer shows
    // the owned face.
    if (IsOwned(weaponId)) {
        ShowOwned();
        // newMarkerB is left as it was for an owned weapon, so a marker lit by ShowNewMarkers
        // survives this refresh; the other branch turns both off.
        ResourceUtils::SetActiveSafe(newMarkerA.get(), true);
    } else {
        if (WeaponData::FindRootTimer(weaponId) != nullptr)
            ShowTimer();
        else
            ShowForSale();
        ResourceUtils::SetActiveSafe(newMarkerA.get(), false);
        ResourceUtils::SetActiveSafe(newMarkerB.get(), false);
    }
    // The request is used up here: one HighlightNextRefresh call lights the object for a single
    // refresh, and the next refresh turns it off again.
    ResourceUtils::SetActiveSafe(highlightObject.get(), highlightNext);
    highlightNext = false;
}

void WeaponTimerPanel::SetMode(Mode value) {
    mode = value;
    ResourceUtils::SetActiveSafe(saleGroup.get(), mode == ForSale);
    // Cleared just when leaving the sale face; inside it, ShowForSale decides about the overlay
    // after this call.
    if (mode != ForSale) ResourceUtils::SetActiveSafe(lockOverlay.get(), false);
    ResourceUtils::SetActiveSafe(ownedGroup.get(), mode == Owned);
    if (mode == Owned) {
        const PlayerProfile* profile = PlayerProfile::get_Instance();
        // Without a definition the slot is looked up for class 1. A negative slot means the weapon
        // counts as not equipped, so the equip button stays enabled.
        const int slot = PlayerProfile::SlotForWeaponClass(definition != nullptr ? definition->get_Class() : 1);
        const bool equipped = profile != nullptr && slot >= 0 && profile->GetEquippedWeaponId(slot) == weaponId;
        if (equipButton != nullptr) {
            equipButton->get_gameObject()->SetActive(true);
            equipButton->set_Disabled(equipped);
        }
        if (equipLabel != nullptr) equipLabel->set_Text(UiHelpers::Localize(equipped ? EquippedText : EquipText));
        if (secondaryEquipLabel != nullptr)
            secondaryEquipLabel->set_Text(
                UiHelpers::Localize(LoadoutScreen::get_ModeFlag() ? LoadoutEquipText : StoreEquipText));
        ShowSlotButtons();
    }
    ResourceUtils::SetActiveSafe(deliveryGroup.get(), mode == Delivering);
}

void WeaponTimerPanel::ShowSlotButtons() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    auto holds = [&](int slot) { return profile != nullptr && profile->GetEquippedWeaponId(slot) == weaponId; };
    // The first slot wins if both hold the weapon. For a gun in slot 0, label A reads EquippedText
    // and label B EquippedOtherText; for one in slot 1 the two are swapped; otherwise both read
    // EquipText.
    const bool inFirst = holds(0);
    const bool inSecond = holds(1);
    VromiButton* buttons[] = {slotButtonA.get(), slotButtonB.get(), slotButtonC.get()};
    for (int slot = 0; slot < 3; ++slot) {
        VromiButton* button = buttons[slot];
        if (button == nullptr) continue;
        button->get_gameObject()->SetActive(false);
        // This tests the button's own active flag, which is separate from the object state set
        // just above.
        if (button->get_Active()) button->set_Disabled(holds(slot));
    }
    auto label = [](VromiText* text, const char* key) {
        if (text != nullptr) text->set_Text(UiHelpers::Localize(key));
    };
    if (inFirst) {
        label(slotLabelA.get(), EquippedText);
        label(slotLabelB.get(), EquippedOtherText);
        // Moving the gun to an empty second slot would leave the first one empty.
        if (buttons[1] != nullptr && buttons[1]->get_Active())
            buttons[1]->set_Disabled(profile == nullptr || profile->GetEquippedWeaponId(1).empty());
    } else if (inSecond) {
        label(slotLabelB.get(), EquippedText);
        label(slotLabelA.get(), EquippedOtherText);
    } else {
        label(slotLabelA.get(), EquipText);
        label(slotLabelB.get(), EquipText);
    }
}

void WeaponTimerPanel::ShowOwned() {
    SetMode(Owned);
    // Has to follow SetMode, which has just switched the owned group on.
    if (OpenedForThisWeapon(weaponId)) ResourceUtils::SetActiveSafe(ownedGroup.get(), false);
}

// The prices, delivery times and lock text are filled in even when the sale group ends up hidden;
// hiding it does not skip the rest.
void WeaponTimerPanel::ShowForSale() {
    SetMode(ForSale);
    bool locked = definition != nullptr && definition->IsLocked();
    // An open purchase screen for this weapon overrides the lock: both the overlay and the sale
    // group are hidden. A locked weapon otherwise hides the sale group and shows the overlay.
    if (OpenedForThisWeapon(weaponId)) {
        locked = false;
        ResourceUtils::SetActiveSafe(saleGroup.get(), false);
    } else if (locked) {
        ResourceUtils::SetActiveSafe(saleGroup.get(), false);
    }
    if (lockText != nullptr && definition != nullptr) {
        // The text names the value just below the minimum: a RangeMin of 5 is shown as 4.
        const FormatArg args[] = {FormatArg(definition->get_RangeMin() - 1)};
        lockText->set_Text(CompositeFormat::Format(UiHelpers::Localize(WeaponLockedText), args));
    }
    ResourceUtils::SetActiveSafe(lockOverlay.get(), locked);
    // ShowPrice receives pointers into this vector, so it has to stay alive and unchanged until
    // both calls are done.
    const std::vector<ItemAmount> costs = definition != nullptr ? definition->GetCosts() : std::vector<ItemAmount>{};
    const bool deliveryPossible = IsDeliveryPossible(weaponId);
    // The first cost goes to the main button and the second to the alternative one; further costs
    // are not shown. With a single cost the alternative button is hidden, and with none both are.
    ShowPrice(altPriceButton.get(), altPriceDisplay.get(), altDeliveryMarker.get(), altDeliveryText.get(),
              costs.size() >= 2 ? &costs[1] : nullptr, deliveryPossible);
    ShowPrice(mainPriceButton.get(), mainPriceDisplay.get(), mainDeliveryMarker.get(), mainDeliveryText.get(),
              costs.empty() ? nullptr : &costs[0], deliveryPossible);
    // Reads the shown state that the two ShowPrice calls have just set, so it has to come after
    // them.
    if (twoPricesObject != nullptr)
        twoPricesObject->SetActive(mainPriceButton != nullptr && altPriceButton != nullptr &&
                                   mainPriceButton->get_gameObject()->get_activeSelf() &&
                                   altPriceButton->get_gameObject()->get_activeSelf());
}

// Fills one price button with its amount and delivery marker, or hides both for a null cost. If
// the button or the display is missing it returns at once and leaves the marker untouched.
void WeaponTimerPanel::ShowPrice(VromiButton* button, CurrencyBasic* display, engine::GameObject* marker,
                                 VromiText* markerText, const ItemAmount* cost, bool deliveryPossible) {
    if (button == nullptr || display == nullptr) return;
    // Every price button carries the shown gun, also one hidden for want of a cost.
    button->set_ActionDataGetter([gun = definition] { return std::any(gun); });
    if (cost == nullptr) {
        button->get_gameObject()->SetActive(false);
        ResourceUtils::SetActiveSafe(marker, false);
        return;
    }
    button->get_gameObject()->SetActive(true);
    // Assigning replaces the actions of an earlier refresh instead of adding to them. A cost in
    // "gems" gives "WeaponBuy.gems".
    button->clickActions = {std::string(BuyActionPrefix) + cost->get_Id()};
    display->get_Data().CurrencyId = cost->get_Id();
    display->get_Data().ApplyItem(DisplayAmount{cost->get_Count()});
    if (VromiTransitionTweener* tweener = transitionTweener.get()) tweener->AddTintTargets(display->get_gameObject(), true);
    const ItemDefinition* currency = cost->get_Definition();
    // A currency without a definition is treated as one that does show the delivery time.
    const bool showsTime = deliveryPossible && (currency == nullptr || !currency->get_HidesDeliveryTime());
    ResourceUtils::SetActiveSafe(marker, showsTime);
    // showsTime implies that IsDeliveryPossible found a timer record of the weapon's own, so the
    // record read here is not the shared default. Its first duration is taken in minutes.
    if (showsTime && markerText != nullptr)
        markerText->set_Text(UiHelpers::FormatTimeSpan(TimeSpan::FromMinutes(TimerOf(weaponId)->GetFirstDuration()),
                                                       UiHelpers::DeliveryTimePrefix));
}

// Sets up the delivery face and queues the work that keeps it current. The actions capture this
// and use the widgets without checking them again, so the panel must stay at its address and the
// widgets must stay set while the actions are queued.
void WeaponTimerPanel::ShowTimer() {
    SetMode(Delivering);
    // The lambda holds its own shared pointer, so the definition it passes on stays alive even
    // after Refresh has replaced the panel's.
    if (finishNowButton != nullptr) finishNowButton->set_ActionDataGetter([gun = definition] { return std::any(gun); });
    if (finishNowPrice != nullptr) {
        finishNowPrice->get_Data().CurrencyId = GetPremiumCurrencyId();
        if (VromiTransitionTweener* tweener = transitionTweener.get())
            tweener->AddTintTargets(finishNowPrice->get_gameObject(), true);
        // Queued before the time text on purpose of order: GetFinishNowPrice recomputes the
        // timer's remaining minutes, and the text action then reads the updated value in the same
        // run.
        updateActions.emplace_back([this] { finishNowPrice->get_Data().ApplyItem(DisplayAmount{GetFinishNowPrice()}); });
    }
    if (timeLeftText != nullptr)
        updateActions.emplace_back([this] {
            // Looked up anew on each run, because the timer may be gone by then; the text then
            // shows a time of zero.
            const WeaponData::Timer* timer = WeaponData::FindRootTimer(weaponId);
            const float minutes = timer != nullptr ? timer->get_RemainingMinutes() : 0.0f;
            timeLeftText->set_Text(UiHelpers::FormatTimeSpan(
                TimeSpan::FromMinutes(minutes), UiHelpers::Localize(DeliveryTimeText) + DeliverySeparator));
        });
    // Queued last, so no action for the old face runs after the refresh. Once the weapon is owned,
    // Refresh empties the list and shows the owned face, which ends the updates.
    updateActions.emplace_back([this] {
        if (IsOwned(weaponId)) Refresh();
    });
    // Fills the price and time at once instead of leaving them stale until the next frame. This
    // does not loop, since Refresh reaches ShowTimer only while the weapon is not owned.
    RunUpdates();
}

std::int32_t WeaponTimerPanel::GetFinishNowPrice() const {
    WeaponData::Timer* timer = WeaponData::FindRootTimer(weaponId);
    if (timer == nullptr) return 0;
    // The remaining time has to be brought up to date before it is turned into a price. The method
    // is const for the panel, yet it changes the timer.
    timer->RecomputeRemaining();
    return TimerOf(weaponId)->GetItemCountForMinutes(timer->get_RemainingMinutes());
}

void WeaponTimerPanel::RunUpdates() {
    // An action may refresh the panel, which replaces the list.
    const std::vector<std::function<void()>> actions = updateActions;
    // The copy also keeps the running function object alive when Refresh clears the original list.
    for (const auto& action : actions) action();
}

// Affects the two price buttons but not the finish, equip or slot buttons. Refresh does not reset
// these flags, so a caller that disables the buttons has to enable them again.
void WeaponTimerPanel::SetButtonsDisabled(bool disabled) {
    for (VromiButton* button : {mainPriceButton.get(), altPriceButton.get()}) {
        if (button == nullptr) continue;
        button->set_Disabled(disabled);
        // The button's own active flag (it then takes no touch); its object keeps
        // its shown state, so a button hidden for want of a cost stays hidden.
        button->set_Active(!disabled);
        if (VromiTransitionTweener* tweener = transitionTweener.get()) tweener->AddTintTargets(button->get_gameObject(), true);
    }
}

void WeaponTimerPanel::ShowNewMarkers() {
    ResourceUtils::SetActiveSafe(newMarkerA.get(), true);
    ResourceUtils::SetActiveSafe(newMarkerB.get(), true);
    // The animation is optional: without a component or a first state the markers are simply
    // shown. Only marker A is animated here.
    if (engine::GameObject* first = newMarkerA.get())
        if (engine::Animation* animation = first->GetComponent<engine::Animation>())
            if (const engine::AnimationState* clip = animation->GetStateAt(0)) (void)animation->Play(clip->get_name());
}

std::string WeaponTimerPanel::GetPremiumCurrencyId() {
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    // An empty id in the settings counts as none and falls back to the static default, as does a
    // missing database or settings object.
    return settings != nullptr && !settings->get_PremiumCurrencyId().empty() ? settings->get_PremiumCurrencyId()
                                                                              : PremiumCurrencyId;
}

bool WeaponTimerPanel::IsDeliveryPossible(const std::string& weaponId) {
    if (FindOwnTimer(weaponId) == nullptr) return false;
    // Missing settings count as delivery being enabled; only an existing instance with the flag
    // set turns it off.
    return !GameSettings::get_Exists() || GameSettings::get_Instance() == nullptr ||
           !GameSettings::get_Instance()->get_WeaponDeliveryDisabled();
}

// Recognizes the default by its address, not by its contents. Without a database TimerOf returns
// that default too, so the result is null.
WeaponTimerDefinition* WeaponTimerPanel::FindOwnTimer(const std::string& weaponId) {
    WeaponTimerDefinition* timer = TimerOf(weaponId);
    // The shared default stands for a weapon without a record of its own.
    return timer != WeaponTimerDefinition::get_Default() ? timer : nullptr;
}

bool WeaponTimerPanel::IsOwned(const std::string& weaponId) {
    // Without a loaded profile no weapon counts as owned, so the panel shows the timer or sale
    // face.
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->get_OwnedWeapons().Contains(weaponId);
}

float WeaponTimerPanel::ScaleProgress(float value) {
    // Maps 0 to 0.1, 0.5 to 0.55 and 1 to 1; an input of -2 is clamped first and also gives 0.1.
    return 0.9f * std::clamp(value, 0.0f, 1.0f) + 0.1f;
}

// Lasts until the next refresh for an owned weapon, which switches marker A on again.
void StoreGunStats::HideMarkers() {
    ResourceUtils::SetActiveSafe(data.newMarkerA.get(), false);
    ResourceUtils::SetActiveSafe(data.newMarkerB.get(), false);
}

}  // namespace game

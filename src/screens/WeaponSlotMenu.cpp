/*
 * Lets the player open a menu of slot buttons and switch weapons from it. Opening reveals the
 * buttons and enlarges the touch box; a slot press, a close action or the loss of touch collapses
 * both again. Slot buttons redraw every frame from the player profile and the shooter, and a press
 * ends as a switch request to the aim controller. The menu's start must record the collapsed box
 * before the first collapse, because that collapse writes the recorded values back.
 */
#include "screens/WeaponSlotMenu.h"

#include "app/AppRoot.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionHudController.h"
#include "screens/ZoomPanel.h"
#include "vromi/VromiButton.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMagazine.h"

namespace game {

// The lambda runs during static initialization, so the type is registered without an explicit
// call; the bool merely carries it. hasWeapon is not registered, since Start works it out from the
// profile.
const bool WeaponSlotButton::registered = [] {
    engine::TypeRegistry::Register<WeaponSlotButton, engine::MonoBehaviour>("WeaponSlotButton")
        .Field("button", &WeaponSlotButton::button)
        .Field("slot", &WeaponSlotButton::slot)
        .Field("currentMark", &WeaponSlotButton::currentMark)
        .Field("emptyMark", &WeaponSlotButton::emptyMark)
        .Field("otherMark", &WeaponSlotButton::otherMark)
        .Field("styleOnMark", &WeaponSlotButton::styleOnMark)
        .Field("styleOffMark", &WeaponSlotButton::styleOffMark)
        .Field("emptyStyleOnMark", &WeaponSlotButton::emptyStyleOnMark)
        .Field("emptyStyleOffMark", &WeaponSlotButton::emptyStyleOffMark);
    return true;
}();

// The collapsed box is left out of the registered fields because Start reads it from the collider
// itself.
const bool WeaponSlotMenu::registered = [] {
    engine::TypeRegistry::Register<WeaponSlotMenu, engine::MonoBehaviour>("WeaponSlotMenu")
        .Field("slotButtons", &WeaponSlotMenu::slotButtons)
        .Field("touchArea", &WeaponSlotMenu::touchArea)
        .Field("expandedCenter", &WeaponSlotMenu::expandedCenter)
        .Field("expandedSize", &WeaponSlotMenu::expandedSize)
        .Field("toggleButton", &WeaponSlotMenu::toggleButton);
    return true;
}();

namespace {

constexpr int kCountedModeKind = 12;

// Without a profile the result is -1, so the slot then counts as empty.
int EquippedIndex(int slot) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? profile->GetEquippedIndex(slot) : -1;
}

// Writes only on a change. Refresh runs every frame, and unchanged marks get no further activation
// calls.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->get_activeSelf() != active) object->SetActive(active);
}

bool Touched(const VromiButton* button) { return button != nullptr && button->get_Touching(); }

}  // namespace

// hasWeapon is read once, here. Refresh disables the button by this stored value but draws the
// marks from a fresh profile lookup.
void WeaponSlotButton::Start() {
    hasWeapon = EquippedIndex(slot) >= 0;
    Refresh();
}

bool WeaponSlotButton::IsSwitchBlocked() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    const WeaponMagazine* magazine = weapon != nullptr ? weapon->get_Magazine() : nullptr;
    // Missing parts count as blocked. A non-null magazine also proves that shooter and weapon
    // exist, which is why they are dereferenced below without another check.
    if (aim == nullptr || magazine == nullptr) return true;
    const int aimState = aim->get_AimMachine().get_CurrentStateId();
    const WeaponController* controller = weapon->get_Controller();
    // Both halves must hold: a capacity of 0 blocks only while the controller is in state 5, and
    // state 5 blocks only with a capacity of 0.
    const bool spentGun =
        magazine->get_Capacity() == 0 && controller != nullptr && controller->get_CurrentState() == 5;
    const bool locked = MissionHudController::get_Exists() && MissionHudController::get_Instance()->get_SpareLocked();
    return aim->IsZooming() || aimState == 2 || aimState == 4 || shooter->get_IsHeld() || spentGun || locked;
}

// Exactly one of the four style marks is lit, picked by empty and touched. Example: slot 2 with
// equipped index 4, while slot 1 is selected and the button is touched, lights otherMark and
// styleOnMark and turns the rest off.
void WeaponSlotButton::Refresh() {
    ZoomPanel::SetButtonDisabled(button.get(), hasWeapon ? IsSwitchBlocked() : true);
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const bool empty = EquippedIndex(slot) == -1;
    const bool current = shooter != nullptr && shooter->get_SelectedSlot() == slot;
    SetActive(currentMark.get(), current);
    SetActive(emptyMark.get(), empty);
    SetActive(otherMark.get(), !current && !empty);
    const bool flag = Touched(button.get());
    SetActive(styleOnMark.get(), !empty && flag);
    SetActive(styleOffMark.get(), !empty && !flag);
    SetActive(emptyStyleOnMark.get(), empty && flag);
    SetActive(emptyStyleOffMark.get(), empty && !flag);
}

bool WeaponSlotButton::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action != SelectAction) return false;
    // The menu closes on a slot press even if the checks below refuse the switch.
    if (WeaponSlotMenu::get_Exists()) WeaponSlotMenu::get_Instance()->SetExpanded(false);
    PlayerShooter* shooter = AppRoot::FindShooter();
    AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    const VromiButton* own = button.get();
    // A refused press still returns true, as the action was this button's own. A non-null aim
    // implies a shooter, so the null test on aim has to come before the shooter is used.
    if (aim == nullptr || (own != nullptr && own->get_VisualState() == VromiButton::Disabled) ||
        shooter->get_SelectedSlot() == slot || EquippedIndex(slot) < 0)
        return true;
    if (ShooterRig* rig = shooter->get_Rig()) rig->StopFocus(true);
    aim->RequestWeaponSwitch(slot);
    return true;
}

void WeaponSlotMenu::Start() {
    if (engine::BoxCollider* area = touchArea.get()) {
        // Must precede SetExpanded(false) below, which copies these two values into the collider;
        // unread, they would replace its box with their defaults.
        collapsedCenter = area->get_center();
        collapsedSize = area->get_size();
        const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
        const MissionSession* session = root != nullptr ? root->get_MissionSession() : nullptr;
        if (session != nullptr && session->get_MissionKind() == kCountedModeKind) SetActive(area->get_gameObject(), false);
    }
    SetExpanded(false);
}

void WeaponSlotMenu::SetExpanded(bool expanded) {
    // isExpanded starts as true, so the first collapse from Start passes this check and really
    // hides the buttons. Later repeats of the same state do nothing.
    if (expanded == isExpanded) return;
    isExpanded = expanded;
    for (const engine::Ref<WeaponSlotButton>& slotButton : slotButtons) {
        const WeaponSlotButton* entry = slotButton.get();
        if (VromiButton* own = entry != nullptr ? entry->button.get() : nullptr) SetActive(own->get_gameObject(), expanded);
    }
    if (engine::BoxCollider* area = touchArea.get()) {
        area->set_size(expanded ? expandedSize : collapsedSize);
        area->set_center(expanded ? expandedCenter : collapsedCenter);
    }
}

bool WeaponSlotMenu::AnySlotTouched() const {
    for (const engine::Ref<WeaponSlotButton>& slotButton : slotButtons) {
        const WeaponSlotButton* entry = slotButton.get();
        if (entry != nullptr && Touched(entry->button.get())) return true;
    }
    return false;
}

bool WeaponSlotMenu::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action == OpenAction) {
        SetExpanded(true);
        return true;
    }
    if (action == CloseAction) {
        SetExpanded(false);
        return true;
    }
    if (action == ReleaseAction) {
        // A release while a finger rests on a slot button keeps the menu open, leaving that button
        // visible for its own action.
        if (!AnySlotTouched()) SetExpanded(false);
        return true;
    }
    return false;
}

// Closes the menu in the first frame with neither the toggle button nor a slot button touched,
// even if no release or close action arrives.
void WeaponSlotMenu::Update() {
    if (isExpanded && !Touched(toggleButton.get()) && !AnySlotTouched()) SetExpanded(false);
}

}  // namespace game

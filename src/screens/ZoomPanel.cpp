/*
 * Keeps a zoom slider, a scope button and a zoom text in step with the current weapon's scope.
 * Data runs both ways: SyncSlider copies the scope's setting to an untouched slider, and
 * UpdateControls turns the slider's position back into a scope view and a setting every frame. The
 * two conversions share the dead zone and must stay inverses above it, or the setting would drift.
 * Shooter, weapon and scope are looked up anew on each use, so a weapon switch needs no notice
 * here.
 */
#include "screens/ZoomPanel.h"

#include <cfloat>
#include <cmath>

#include "app/AppRoot.h"
#include "core/CompositeFormat.h"
#include "engine/Mathf.h"
#include "engine/NumberFormat.h"
#include "engine/TypeRegistry.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiSlider.h"
#include "vromi/VromiText.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponScope.h"

namespace game {

const bool ZoomPanel::registered = [] {
    engine::TypeRegistry::Register<ZoomPanel, engine::MonoBehaviour>("ZoomPanel")
        .Field("zoomSlider", &ZoomPanel::zoomSlider)
        .Field("scopeButton", &ZoomPanel::scopeButton)
        .Field("deadZone", &ZoomPanel::deadZone)
        .Field("zoomText", &ZoomPanel::zoomText);
    return true;
}();

namespace {

AimController* Aim() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    return shooter != nullptr ? shooter->get_AimController() : nullptr;
}

ShooterRig* Rig() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    return shooter != nullptr ? shooter->get_Rig() : nullptr;
}

WeaponScope* CurrentScope() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    return weapon != nullptr ? weapon->get_Scope() : nullptr;
}

void SetObjectActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->get_activeSelf() != active) object->SetActive(active);
}

}  // namespace

// The scope button starts disabled and stays so until UpdateControls finds no reason to block it.
void ZoomPanel::Awake() {
    MonoSingleton<ZoomPanel>::Awake();
    SetButtonDisabled(scopeButton.get(), true);
}

void ZoomPanel::Start() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    if (shooter != nullptr && shooter->get_CurrentWeapon() != nullptr) SyncSlider();
}

void ZoomPanel::Update() {
    PlayerShooter* shooter = AppRoot::FindShooter();
    if (shooter != nullptr && shooter->get_CurrentWeapon() != nullptr) UpdateControls();
}

void ZoomPanel::Refresh() {
    if (!get_Exists()) return;
    PlayerShooter* shooter = AppRoot::FindShooter();
    if (shooter == nullptr || shooter->get_CurrentWeapon() == nullptr) return;
    ZoomPanel* panel = get_Instance();
    // The slider has to be synced first: UpdateControls applies its position to the scope, and a
    // stale position would overwrite the setting of the current weapon.
    panel->SyncSlider();
    panel->UpdateControls();
}

void ZoomPanel::SyncSlider() {
    VromiSlider* slider = zoomSlider.get();
    WeaponScope* scope = CurrentScope();
    // A finger on the slider rules it: the scope follows the slider then, not the other way.
    if (slider != nullptr && scope != nullptr && slider->get_TouchId() == -1)
        slider->set_Value(ToSliderValue(scope->get_Setting()));
}

// Maps settings above 0 into the part of the slider past the dead zone. With deadZone 0.1, a
// setting of 0.5 gives 0.1 + 0.9 * 0.5 = 0.55. A setting of 0 gives 0 instead of 0.1, which rests
// the slider at its start.
float ZoomPanel::ToSliderValue(float setting) const {
    return setting <= 0.0f ? 0.0f : engine::Mathf::Lerp(deadZone, 1.0f, setting);
}

// Inverse of ToSliderValue: with deadZone 0.1, 0.55 gives 0.45 / 0.9 = 0.5. Positions up to and
// including the dead zone's edge give 0.
float ZoomPanel::FromSliderValue(float value) const {
    return deadZone >= value ? 0.0f : (value - deadZone) * 1.0f / (1.0f - deadZone);
}

void ZoomPanel::SetButtonDisabled(VromiButton* button, bool disabled) {
    // Acts only when the disabled flag changes, so the active state is not rewritten by the
    // per-frame calls.
    if (button == nullptr || button->get_Disabled() == disabled) return;
    button->set_Disabled(disabled);
    button->set_Active(!disabled);
}

void ZoomPanel::UpdateControls() {
    if (!AppRoot::get_Exists() || AppRoot::get_Instance()->get_Mode() != AppRoot::kModeMission) return;
    WeaponScope* scope = CurrentScope();
    const bool variable = scope != nullptr && scope->get_IsVariable();
    if (VromiSlider* slider = zoomSlider.get()) {
        SetObjectActive(slider->get_gameObject(), variable);
        // Checked after the activation above, so a slider just hidden for a fixed scope, or one
        // under an inactive parent, neither opens nor closes the view.
        if (slider->get_gameObject()->get_activeInHierarchy()) {
            if (slider->get_Value() > deadZone) {
                EnterScopeView();
                if (variable) ApplySetting(FromSliderValue(slider->get_Value()));
            } else if (!isLocked) {
                LeaveScopeView();
            }
        }
    }
    if (VromiButton* button = scopeButton.get()) {
        SetObjectActive(button->get_gameObject(), !variable);
        AimController* aim = Aim();
        PlayerShooter* shooter = AppRoot::FindShooter();
        RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
        WeaponController* controller = weapon != nullptr ? weapon->get_Controller() : nullptr;
        // The null tests come first because the chain stops at the first true term: a non-null aim
        // implies the shooter used at its end. The controller must be in state 1 for the button to
        // be usable.
        const bool blocked = aim == nullptr || aim->IsZooming() || aim->IsInScopeTransition() ||
                             aim->IsSwitchingWeapon() || controller == nullptr || controller->get_CurrentState() != 1 ||
                             scope == nullptr || !aim->get_ControlsOffered() || shooter->get_IsHeld();
        SetButtonDisabled(button, blocked || isLocked);
    }
}

void ZoomPanel::EnterScopeView() {
    if (AimController* aim = Aim()) aim->set_ScopeHeld(true);
}

void ZoomPanel::LeaveScopeView() {
    AimController* aim = Aim();
    // This runs every frame the slider rests in the dead zone, so the flag and text change only if
    // the scope was held or open.
    if (aim != nullptr && (aim->get_ScopeHeld() || aim->IsScoped())) {
        aim->set_ScopeHeld(false);
        if (VromiText* text = zoomText.get()) text->set_Text(UiHelpers::Localize(TextKeyZoomOff));
    }
    // Whether or not the scope was open, a running focus ends with its sound.
    if (ShooterRig* rig = Rig())
        rig->StopFocus(true);
}

// For a fixed scope t is ignored and only the text is brought up to date.
void ZoomPanel::ApplySetting(float t) {
    WeaponScope* scope = CurrentScope();
    if (scope == nullptr) return;
    if (scope->get_IsVariable()) {
        scope->SetSetting(t);
        AimController* aim = Aim();
        ShooterRig* rig = Rig();
        // The camera follows only while the view is scoped; otherwise the setting is just stored
        // in the scope. SetSetting comes first so that get_Value is read after the change.
        if (aim != nullptr && aim->IsScoped() && rig != nullptr && rig->get_CameraZoom() != nullptr)
            rig->get_CameraZoom()->SetZoomFactor(scope->get_Value());
    }
    const float zoom = engine::Mathf::Lerp(scope->get_RangeMin(), scope->get_RangeMax(), scope->get_Setting());
    // Rounded to two decimals so that the text is rebuilt only when the visible number changes. A
    // range of 2 to 6 at setting 0.5 gives 4.00; moving from 3.201 to 3.204 stays at 3.20 and
    // returns early.
    const float shown = std::nearbyint(zoom * 100.0f) / 100.0f;
    if (std::fabs(shown - lastShownZoom) <= FLT_MIN) return;
    lastShownZoom = shown;
    if (VromiText* text = zoomText.get()) {
        const FormatArg value[] = {engine::FormatNumber(zoom, FloatNumberFormat)};
        text->set_Text(CompositeFormat::Format(UiHelpers::Localize(TextKeyZoomFormat), value));
    }
}

bool ZoomPanel::HandleAction(const std::string& action) {
    if (action != ToggleScopeViewAction) return false;
    // A running focus is ended before the toggle is requested. The action counts as handled even
    // without a rig or aim controller.
    if (ShooterRig* rig = Rig())
        rig->StopFocus(true);
    if (AimController* aim = Aim()) aim->RequestScopeToggle();
    return true;
}

bool ZoomPanel::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    return HandleAction(action);
}

}  // namespace game

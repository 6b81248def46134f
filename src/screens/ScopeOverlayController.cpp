/*
 * Drives a health readout that pulses the latest damage, and the layer over the scope view that
 * shows what the aimed animal is worth. The health panel is handed its values through UpdateHealth
 * and only counts its damage display down by itself. The overlay instead pulls its data from the
 * app root, the shooter and the rig in each update: it sets the rig's steadiness from the gun,
 * lets slow motion scale that value, then looks for the animal under the crosshair. The first two
 * steps must keep that order, because slow motion multiplies whatever steadiness it finds.
 */
#include "screens/ScopeOverlayController.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "core/AnimationStateHelper.h"
#include "engine/AudioSource.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/ConsumableKinds.h"
#include "gamedata/MissionRewardSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "store/UiHelpers.h"
#include "gamedata/GameDatabase.h"
#include "weapons/AimController.h"
#include "weapons/WeaponController.h"
#include "core/CompositeFormat.h"
#include "engine/Debug.h"
#include "core/MathUtil.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"

namespace game {

const bool PlayerHealthPanel::registered = [] {
    engine::TypeRegistry::Register<PlayerHealthPanel, engine::MonoBehaviour>("PlayerHealthPanel")
        .Field("healthMeter", &PlayerHealthPanel::healthMeter)
        .Field("healthText", &PlayerHealthPanel::healthText)
        .Field("damageText", &PlayerHealthPanel::damageText)
        .Field("attackerText", &PlayerHealthPanel::attackerText);
    return true;
}();

const bool ScopeOverlayController::registered = [] {
    engine::TypeRegistry::Register<ScopeOverlayController, engine::MonoBehaviour>("ScopeOverlayController")
        .Field("rewardText", &ScopeOverlayController::rewardText)
        .Field("rewardMark", &ScopeOverlayController::rewardMark)
        .Field("extraMark", &ScopeOverlayController::extraMark);
    return true;
}();

void PlayerHealthPanel::UpdateHealth(const std::string& attackerName, float health, float maxHealth, float damage) {
    // A maximum of zero or less gives an empty meter instead of a division by zero; 30 of 120
    // gives 0.25.
    if (VromiMeter* meter = healthMeter.get()) meter->set_Value(maxHealth > 0.0f ? health / maxHealth : 0.0f);
    if (VromiText* text = healthText.get()) {
        const FormatArg args[] = {static_cast<std::int32_t>(health), static_cast<std::int32_t>(maxHealth)};
        text->set_Text(CompositeFormat::Format(HealthTextFormat, args));
    }
    // A new hit restarts the full 2.5 seconds. A call without damage leaves the countdown alone
    // but blanks both texts below, which ends the display early.
    if (damage > 0.0f) damageShowTime = DamageShowSeconds;
    if (VromiText* text = damageText.get())
        text->set_Text(damage > 0.0f ? std::to_string(static_cast<std::int32_t>(damage)) : std::string());
    if (VromiText* text = attackerText.get()) text->set_Text(damage > 0.0f ? attackerName : std::string());
}

void PlayerHealthPanel::Update() {
    // An expired countdown stops here, so the clearing at the end runs once per display and not in
    // each update.
    if (damageShowTime <= 0.0f) return;
    damageShowTime -= engine::Time::get_deltaTime();
    VromiText* damage = damageText.get();
    if (damageShowTime > 0.0f) {
        if (damage == nullptr) return;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto millisecond = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
        // The integer division makes the pulse jump every 75 ms instead of gliding: 160 ms gives
        // step 2, sin(2) is about 0.91, and that lies about 0.95 of the way from 0.9 to 1.1, a
        // scale of about 1.09.
        const float k = engine::Mathf::Lerp(0.9f, 1.1f, (std::sin(static_cast<float>(millisecond / 75)) + 1.0f) * 0.5f);
        damage->get_transform()->set_localScale({k, k, k});
        return;
    }
    if (damage != nullptr) damage->set_Text("");
    if (VromiText* attacker = attackerText.get()) attacker->set_Text("");
}

// ShowAimedReward does nothing while the aimed actor equals the last one, and with nothing aimed
// at yet both are null, so the empty state has to be set here.
void ScopeOverlayController::Start() {
    if (VromiText* text = rewardText.get()) text->set_Text("");
    SetActiveIfChanged(rewardMark.get(), false);
}

void ScopeOverlayController::Update() {
    const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    if (root == nullptr || root->get_Mode() != AppRoot::kModeMission) return;
    const PlayerShooter* shooter = root->get_Shooter();
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    // Steadiness, slow motion and reward are all skipped without a scope. The flag limits the
    // error to one log entry per overlay object.
    if (weapon == nullptr || weapon->get_Scope() == nullptr) {
        if (!missingScopeLogged)
            engine::Debug::LogError("ScopeOverlayController: the current weapon has no scope module", this);
        missingScopeLogged = true;
        return;
    }
    // Writes an absolute value, so the slow-motion factor applied next starts from the gun's own
    // steadiness. Without this reset a factor of 0.5 would take 0.8 to 0.4, then 0.2, then 0.1 in
    // successive updates.
    SetRigSteadiness(1.0f);
    ApplySlowMotion(true);
    ShowAimedReward();
}

void ScopeOverlayController::ShowAimedReward() {
    AnimalActor* actor = FindActorUnderCrosshair();
    if (actor == lastActor.get()) return;
    lastActor = actor;
    const AnimalDefinition* definition = actor != nullptr ? actor->get_Definition() : nullptr;
    // Aiming at nothing, at an actor without a definition or at one with no kill value all end in
    // the same hidden state.
    const bool shown = definition != nullptr && definition->get_KillValue() > 0;
    if (VromiText* text = rewardText.get()) {
        std::string reward;
        if (shown) {
            const GameDatabase* database = GameDatabase::FindInstance();
            const MissionRewardSettings* settings = database != nullptr ? database->get_MissionRewardSettings() : nullptr;
            const ItemDefinition* item =
                settings != nullptr ? database->GetItem(settings->get_RewardItemId()) : nullptr;
            reward = UiHelpers::FormatPrice(definition->get_KillValue(), item);
        }
        text->set_Text(reward);
        SetActiveIfChanged(text, shown);
    }
    SetActiveIfChanged(rewardMark.get(), shown);
}

void ScopeOverlayController::SetActiveIfChanged(engine::Component* component, bool active) {
    if (component == nullptr) return;
    engine::GameObject* object = component->get_gameObject();
    if (object->get_activeSelf() != active) object->SetActive(active);
}

bool ScopeOverlayController::IsButtonPressed(const VromiButton* button) {
    return button != nullptr && button->get_VisualState() == VromiButton::Pressed;
}

bool ScopeOverlayController::IsButtonDisabled(const VromiButton* button) {
    return button != nullptr && button->get_VisualState() == VromiButton::Disabled;
}

void ScopeOverlayController::ApplySlowMotion(bool applyTimeEffects) {
    const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    if (root == nullptr || PlayerShooter::IsEffectBlocked()) return;
    const PlayerShooter* shooter = root->get_Shooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    if (aim == nullptr || !aim->HasAbilities(SlowMotionKind)) return;
    // The cast yields null for a missing record as well as for one of another type, and either
    // ends the call before anything is changed.
    const auto* record = dynamic_cast<const FiveFactorConsumable*>(
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetConsumable(SlowMotionKind) : nullptr);
    if (record == nullptr) return;
    if (ShooterRig* rig = ShooterRig::get_Instance())
        rig->set_Steadiness(engine::Mathf::Clamp01(rig->get_Steadiness() * record->get_Factor2()));
    if (!applyTimeEffects) return;
    const float scale = record->get_Factor3();
    // Requested only while the scale or the active priority differs, so slow motion already in
    // force sends nothing, while another active priority makes the request repeat on each call.
    if (TimeScaleController* time = TimeScaleController::get_Instance();
        time != nullptr && (time->get_Scale() != scale || time->get_ActivePriority() != SlowMotionPriority))
        time->SetScale(SlowMotionPriority, scale);
    // The inverse cancels the slowdown for the weapons in all slots, not just the held one: a
    // scale of 0.25 gives a speed of 4. The check keeps a zero scale out of the division.
    if (scale > 0.0f) {
        for (int slot = 0; slot < PlayerShooter::kSlotCount; ++slot) {
            const RangedWeapon* weapon = shooter->GetWeapon(slot);
            const WeaponController* controller = weapon != nullptr ? weapon->get_Controller() : nullptr;
            if (AnimationStateHelper* animation = controller != nullptr ? controller->get_AnimationComponent() : nullptr)
                animation->SetSpeedScale(1.0f / scale);
        }
    }
    for (engine::AudioSource* source : engine::Object::FindObjectsOfType<engine::AudioSource>())
        if (!source->get_gameObject()->CompareTag(AudioTagKeepPitch)) source->set_pitch(record->get_Factor4());
}

void ScopeOverlayController::SetRigSteadiness(float t) {
    ShooterRig* rig = ShooterRig::get_Instance();
    const PlayerShooter* shooter = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Shooter() : nullptr;
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    const WeaponDefinition* definition = weapon != nullptr ? weapon->get_Definition() : nullptr;
    if (rig == nullptr || definition == nullptr) return;
    // A base of 0.4 and a gun of 0.8 give 0.5 at t = 0.25: 0.75 * 0.4 + 0.25 * 0.8.
    rig->set_Steadiness(
        engine::Mathf::Clamp01((1.0f - t) * ShooterRig::get_BaseSteadiness() + t * definition->get_Steadiness()));
}

void ScopeOverlayController::SetExtraMarkVisible(bool visible) {
    if (engine::GameObject* mark = extraMark.get(); mark != nullptr && mark->get_activeSelf() != visible)
        mark->SetActive(visible);
}

AnimalActor* ScopeOverlayController::get_LastActor() const { return dynamic_cast<AnimalActor*>(lastActor.get()); }

AnimalActor* ScopeOverlayController::FindActorUnderCrosshair() {
    const ShooterRig* rig = ShooterRig::get_Exists() ? ShooterRig::get_Instance() : nullptr;
    const engine::Camera* camera = rig != nullptr ? rig->get_WorldCamera() : nullptr;
    if (camera == nullptr) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(
        static_cast<float>(camera->get_pixelWidth()) * 0.5f, static_cast<float>(camera->get_pixelHeight()) * 0.5f, 0.0f));
    const engine::Vector3 start = ray.get_origin();
    const engine::Vector3 end = start + ray.get_direction() * 1000.0f;
    AnimalActor* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::Ref<AnimalActor>& entry : AnimalActor::get_Instances()) {
        AnimalActor* actor = entry.get();
        if (actor == nullptr) continue;
        const engine::Vector3 position = actor->get_transform()->get_position();
        const engine::Vector3 closest = MathUtil::ClosestPointOnSegment(position, start, end);
        // For an actor behind the camera the closest point falls on the segment's start, so a
        // point almost at the start means the actor is not in front.
        if ((closest - start).get_sqrMagnitude() < 1e-10f) continue;
        const float distance = (position - closest).get_sqrMagnitude();
        const float size = actor->get_ScaledBodySize();
        // Both sides are squared, which spares the roots. With a body size of 1.5, an actor 2
        // units off the line fails (4 against 2.25) and one 1 unit off passes. Depth plays no
        // part: a distant animal closer to the line beats a near one.
        if (distance < bestDistance && distance < size * size) {
            best = actor;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace game

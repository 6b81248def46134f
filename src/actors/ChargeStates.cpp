/*
 * Runs an actor's charge as two states: the wind-up counts down and changes to slot 6, where a
 * phase number drives the rest. Phases run in order: 0 start delay, 1 aim ready, 2 view and zoom
 * drawn in, 3 scope open, 4 reaction time, 5 strike, 6 attack camera. They share one timer;
 * outside phase 0 a timer at 0 or less stops Update, so phases that wait for a condition park it
 * at a huge value. The static activeAttackers keeps other charges in phase 0 while one is engaged,
 * and Exit gives the place back.
 */
#include "actors/ChargeStates.h"

#include <algorithm>
#include <limits>

#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/AnimatorParams.h"
#include "actors/CameraAnimation.h"
#include "app/AppRoot.h"
#include "content/ContentLoader.h"
#include "core/TransformUtils.h"
#include "engine/Camera.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/MissionHudController.h"
#include "screens/ZoomPanel.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponScope.h"

namespace game {

namespace {

// Timer value for phases that end on a condition. Taking a frame time off the largest float rounds
// back to the same value, so it does not run out, yet it passes Update's guard against timers at
// 0.
constexpr float kWaiting = std::numeric_limits<float>::max();

// The slot is a position in the shared hash table; the states here depend on positions 0, 5, 6 and
// 10.
int AnimSlot(std::size_t slot) { return ActorAnimHashes::Slots()[slot]; }

// The actor's animator parameters; none without an animator.
AnimatorParams* ParamsOf(const AnimalActor& actor) {
    AnimatorParams* params = actor.get_AnimParams();
    return params != nullptr && params->get_Animator() != nullptr ? params : nullptr;
}

// A fixed scope counts as no scope here, so the zoom steps are skipped for it.
WeaponScope* VariableScope(const PlayerShooter* shooter) {
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    WeaponScope* scope = weapon != nullptr ? weapon->get_Scope() : nullptr;
    return scope != nullptr && scope->get_IsVariable() ? scope : nullptr;
}

AimController* Aim() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    return shooter != nullptr ? shooter->get_AimController() : nullptr;
}

engine::Vector3 RigEyePoint(const ShooterRig& rig) {
    const engine::Camera* camera = rig.get_Camera();
    return camera != nullptr ? camera->get_transform()->get_position() : rig.get_transform()->get_position();
}

}  // namespace

const bool AttackSequence::registered = [] {
    engine::TypeRegistry::Register<AttackSequence, engine::MonoBehaviour>("AttackSequence")
        .Field("cameraAnimationPrefab", &AttackSequence::cameraAnimationPrefab)
        .Field("overlayPrefab", &AttackSequence::overlayPrefab);
    return true;
}();

// ---------------------------------------------------------- AttackWindUpState

engine::GameObject* AttackWindUpState::AttachEffectAt(engine::Transform* root, const char* prefabPath) {
    if (root == nullptr) return nullptr;
    engine::Transform* mount = TransformUtils::FindDescendant(root, kMountName);
    if (mount == nullptr) return nullptr;
    engine::GameObject* prefab = ContentLoader::LoadGameObject(prefabPath, ContentLoader::kBuiltInResources);
    if (prefab == nullptr) return nullptr;
    engine::GameObject* clone = engine::Object::Instantiate(prefab, mount->get_position(), mount->get_rotation());
    if (clone == nullptr) return nullptr;
    TransformUtils::SetParent(mount, clone, false);
    // Set after the parenting, because a local position is measured from the parent, here the
    // mount.
    clone->get_transform()->set_localPosition(engine::Vector3(0.0f, 0.11f, 0.37f));
    return clone;
}

void AttackWindUpState::Enter(int, const StateArgs&) {
    AnimalActor& owner = get_Owner();
    // Without a record the flag stops both Enter and Update, so the timer never runs and slot 6 is
    // not reached from here.
    holding = owner.get_BehaviourRecord() == nullptr;
    if (holding) return;
    AppRoot::PlayActionOrCalmMusic();
    timer = owner.get_BehaviourOrDefaults().windUpTime;
    if (ShooterRig::get_Exists()) {
        engine::Vector3 d = ShooterRig::get_Instance()->get_transform()->get_position() - owner.get_Position();
        d.y = 0.0f;
        // The height is dropped first, so the turn is level. When the rig stands almost on the
        // actor there is no usable direction, and a zero vector is passed instead of a normalized
        // tiny one.
        d = d.get_magnitude() > 1e-5f ? d.get_normalized() : engine::Vector3::zero;
        owner.StartTurnTo(d.x, d.y, d.z, 0.3f);
    }
    if (AnimatorParams* params = ParamsOf(owner)) {
        params->SetBoolOn(AnimSlot(0));
        params->SetBoolOn(AnimSlot(5));
    }
    owner.ShowSpottedIndicator();
}

void AttackWindUpState::Update() {
    if (holding) return;
    AnimalActor& owner = get_Owner();
    const AnimatorParams* params = ParamsOf(owner);
    // The same slot serves as the bool set in Enter and as the tag tested here, so the effect
    // waits for the animation itself. If AttachEffectAt returns null, the next frame tries again.
    if (effect.get() == nullptr && params != nullptr && params->IsInState(AnimSlot(5)))
        effect = AttachEffectAt(owner.get_transform(), kWindUpEffectPath);
    timer -= engine::Time::get_deltaTime();
    if (timer <= 0.0f) owner.ChangeState(6, {});
}

void AttackWindUpState::Exit(int) {
    if (effect.get() != nullptr) engine::Object::Destroy(effect.get());
    effect = nullptr;
}

// ---------------------------------------------------------------- AttackState

void AttackState::Enter(int, const StateArgs&) {
    AnimalActor& owner = get_Owner();
    // Exit leaves the phase where it was, so it must be reset here: Exit reads it to tell whether
    // this charge has taken a place in activeAttackers.
    phase = 0;
    timer = owner.get_BehaviourOrDefaults().attackDelay;
    if (AnimatorParams* params = ParamsOf(owner)) params->SetBoolOn(AnimSlot(6));
    effect = AttackWindUpState::AttachEffectAt(owner.get_transform(), AttackWindUpState::kAttackEffectPath);
}

void AttackState::Update() {
    const MissionSession* session = AppRoot::FindMissionSession();
    // Returning before the countdown freezes the phase and its timer for as long as the session is
    // paused.
    if (session != nullptr && session->get_IsPaused()) return;
    if (ShooterRig::get_Exists() && ShooterRig::get_Instance()->HasAddedComponent()) return;
    // This must come before the guard below, which would stop a charge whose delay is over. While
    // another charge is engaged, the test repeats each frame until the count is back at 0.
    if (phase == 0 && timer <= 0.0f) {
        if (activeAttackers == 0) StartAttack();
        return;
    }
    if (timer <= 0.0f) return;
    timer -= engine::Time::get_deltaTime();
    switch (phase) {
        case 0:
            break;
        case 1:
            UpdateWaitForAim();
            break;
        case kFocusPhase:
            // The flag lets this charge count as one threat however many focus frames run, and
            // tells Exit to take it off again.
            if (!countedInSession) {
                if (MissionSession* own = AppRoot::FindMissionSession()) own->activeThreats += 1;
                countedInSession = true;
            }
            // UpdateFocus runs before the phase changes, so the frame that ends the timer still
            // puts the scope on its exact target.
            UpdateFocus();
            if (timer <= 0.0f) BeginWaitForScope();
            break;
        case 3:
            UpdateWaitForScope();
            break;
        case kReactionPhase:
            // If the mission has ended when the timer runs out there is no strike, and the guard
            // above keeps later frames from getting here.
            if (timer <= 0.0f && !(ShooterRig::get_Exists() && ShooterRig::get_Instance()->HasAddedComponent()) &&
                !(session != nullptr && session->get_IsEnded()))
                Strike();
            break;
        case kStrikePhase:
            if (timer <= 0.0f) BeginAttackCamera();
            break;
        case 6:
            UpdateAttackCamera();
            // The timer is now at 0 or less, so the guard above lets this call happen once.
            if (timer <= 0.0f)
                if (MissionSession* own = AppRoot::FindMissionSession())
                    own->EndMission(false, false, true, kFailureReason, 1.0f);
            break;
        default:
            break;
    }
}

// Takes the place in activeAttackers and switches manual aiming off; Exit undoes both for a phase
// of 1 or more.
void AttackState::StartAttack() {
    timer = kWaiting;
    phase = 1;
    activeAttackers += 1;
    if (AimController* aim = Aim()) aim->manualAimEnabled = false;
}

void AttackState::UpdateWaitForAim() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    const WeaponController* controller = weapon != nullptr ? weapon->get_Controller() : nullptr;
    if (aim != nullptr && aim->IsReadyOrScoped() && controller != nullptr && controller->get_CurrentState() == 1)
        BeginFocus();
}

void AttackState::BeginFocus() {
    phase = kFocusPhase;
    if (auto* prefab = engine::Resources::Load<engine::GameObject>(kSequencePath)) {
        engine::GameObject* clone = engine::Object::Instantiate(prefab);
        sequence = clone != nullptr ? clone->GetComponent<AttackSequence>() : nullptr;
        // A clone without the component would be left with no reference to destroy it by in Exit,
        // so it goes at once.
        if (sequence.get() == nullptr && clone != nullptr) engine::Object::Destroy(clone);
    }
    ShooterRig* rig = ShooterRig::get_Exists() ? ShooterRig::get_Instance() : nullptr;
    const engine::Vector3 p = get_Owner().get_Position() + engine::Vector3(0.0f, 1.0f, 0.0f);
    const engine::Vector3 v = rig != nullptr ? p - RigEyePoint(*rig) : engine::Vector3::zero;
    const engine::Vector3 forward = rig != nullptr ? rig->get_transform()->get_forward() : engine::Vector3::forward;
    // Taking off the part of v that lies along the view leaves w, the sideways miss: with forward
    // (0, 0, 1) and v (3, 0, 20), w is (3, 0, 0). At 2 units or less the view is not turned.
    const engine::Vector3 w = v - forward * engine::Vector3::Dot(v, forward);
    engine::Vector3 aimPoint = p;
    float turn = 0.0f;
    if (w.get_magnitude() > 2.0f) {
        const engine::Vector3 u = engine::Random::get_onUnitSphere();
        // Takes the part of the view direction at right angles to a random axis and scales it to
        // between 0.5 and 1 unit, so the view lands near the actor's point, not exactly on it.
        const engine::Vector3 o =
            (forward - u * engine::Vector3::Dot(forward, u)).get_normalized() * engine::Random::Range(0.5f, 1.0f);
        aimPoint = p + o;
        // The time grows with the miss and stops at half a second: 3 units take 0.15 s, 10 or more
        // take 0.5 s.
        turn = engine::Mathf::Clamp01(w.get_magnitude() / 10.0f) * 0.5f;
    }
    float zoom = 0.0f;
    float targetSetting = 0.0f;
    WeaponScope* scope = VariableScope(AppRoot::FindShooter());
    if (scope != nullptr) {
        const float low = scope->get_RangeMin();
        const float high = scope->get_RangeMax();
        // A tenth of the distance, held within the scope's range, becomes a setting from 0 to 1:
        // for a range of 4 to 12 and a distance of 80, a is 8 and the setting 0.5. std::clamp
        // needs ordered bounds, hence min and max for a range given in reverse.
        const float a = std::clamp(v.get_magnitude() / 10.0f, std::min(low, high), std::max(low, high));
        targetSetting = high != low ? (a - low) / (high - low) : 0.0f;
        const float e = engine::Mathf::Clamp01(std::abs(targetSetting - scope->get_Setting()));
        // A change of a quarter of the range or less is not worth a zoom. From setting 0.1 to 0.5,
        // e is 0.4 and the zoom takes 0.2 s.
        zoom = e > 0.25f ? e * 0.5f : 0.0f;
    }
    // Turn and zoom both get the longer time, so they finish together; with neither needed the
    // focus phase is skipped.
    timer = std::max(turn, zoom);
    if (timer <= 0.0f) {
        BeginWaitForScope();
        return;
    }
    if (turn > 0.0f && rig != nullptr) rig->AimAt(aimPoint, timer);
    if (zoom > 0.0f) {
        focusBlend = std::make_unique<FloatBlend>(EasingKind::EaseOut, scope->get_Setting());
        focusBlend->SetTarget(EasingKind::Linear, targetSetting, timer, 0.0f);
    }
}

void AttackState::UpdateFocus() {
    if (focusBlend == nullptr || focusBlend->get_IsDone()) return;
    focusBlend->Update(engine::Time::get_deltaTime());
    // The last frame takes the target itself, since the blend may stop just short of it.
    const float value = timer > 0.0f ? focusBlend->get_Value() : focusBlend->get_Target();
    if (WeaponScope* scope = VariableScope(AppRoot::FindShooter())) {
        scope->SetSetting(value);
        ZoomPanel::Refresh();
    }
}

void AttackState::BeginWaitForScope() {
    timer = kWaiting;
    phase = 3;
    AimController* aim = Aim();
    // Asks for the scope view: the aim controller opens it once the gun is ready.
    if (aim != nullptr && !aim->IsScoped() && !aim->IsInScopeTransition()) aim->set_ScopeHeld(true);
}

void AttackState::UpdateWaitForScope() {
    const AimController* aim = Aim();
    if (aim == nullptr || !aim->IsScoped()) return;
    phase = kReactionPhase;
    // A reaction time of 0 or less strikes on the next frame (a timer at 0 would hold the window open).
    const float reaction = get_Owner().get_BehaviourOrDefaults().reactionTime;
    timer = reaction > 0.0f ? reaction : std::numeric_limits<float>::min();
}

void AttackState::Strike() {
    timer = kStrikeDelay;
    phase = kStrikePhase;
    AnimalActor& owner = get_Owner();
    if (AnimatorParams* params = ParamsOf(owner)) params->SetTrigger(AnimSlot(10), true);
    if (PlayerShooter* shooter = AppRoot::FindShooter()) {
        shooter->isStruck = true;
        shooter->set_HoldByActor(true);
        shooter->SetWeaponsAway(true, -1.0f);
    }
    MissionHudController::MissionOverlayToggle(false);
    if (MissionSession* session = AppRoot::FindMissionSession()) {
        // The mission ends by the actor's attack: the end screen counts it and offers no second chance.
        if (MissionProgress* progress = session->get_Progress()) {
            progress->struckByActor = true;
            progress->endedByActor = true;
        }
        session->EndMission(false, false, true, kFailureReason, 50.0f);
    }
}

void AttackState::BeginAttackCamera() {
    timer = kCameraLead;
    phase = 6;
    const AttackSequence* own = sequence.get();
    // Without a sequence the phase still runs, for the lead time alone. With a clip of 2.4 s it
    // lasts 0.6 + 2.4 = 3 s.
    if (own == nullptr) return;
    const ShooterRig* rig = ShooterRig::get_Exists() ? ShooterRig::get_Instance() : nullptr;
    const engine::Vector3 at = rig != nullptr ? rig->get_transform()->get_position() : engine::Vector3::zero;
    const engine::Quaternion turn = rig != nullptr ? rig->get_transform()->get_rotation() : engine::Quaternion::identity;
    const CameraAnimation::Played played = CameraAnimation::Play(own->cameraAnimationPrefab.get(), at, turn);
    timer += played.length;
    cameraAnchor = played.anchor;
    if (own->overlayPrefab.get() != nullptr) overlay = engine::Object::Instantiate(own->overlayPrefab.get());
}

void AttackState::UpdateAttackCamera() { CameraAnimation::Follow(cameraAnchor.get()); }

void AttackState::Exit(int) {
    // A charge left in phase 0 never took a place, so it must not lower the count or touch manual
    // aiming.
    if (phase >= 1) {
        activeAttackers -= 1;
        if (AimController* aim = Aim()) aim->manualAimEnabled = true;
    }
    if (effect.get() != nullptr) engine::Object::Destroy(effect.get());
    if (AttackSequence* own = sequence.get()) engine::Object::Destroy(own->get_gameObject());
    if (overlay.get() != nullptr) engine::Object::Destroy(overlay.get());
    effect = nullptr;
    sequence = nullptr;
    overlay = nullptr;
    if (countedInSession) {
        if (MissionSession* session = AppRoot::FindMissionSession()) session->activeThreats -= 1;
        countedInSession = false;
    }
}

}  // namespace game

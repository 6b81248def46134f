/*
 * Places the player's eye each frame: a rest pose plus aim, sway, recoil, lean and shake, or the
 * pose of a camera move. LateUpdate drives FrameUpdate, whose steps first change the stored
 * angles, weights and poses; ApplyPose then turns that state into the transform. AddAimInput only
 * collects values that the next frame uses up. The focus acts on sway, sensitivity and track speed
 * through shared factors. A kill camera disables the rig while it runs and has to be removed
 * before the rig drives the view again.
 */
#include "weapons/ShooterRig.h"

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "actors/ActorPathPlanner.h"
#include "actors/AnimalActor.h"
#include "actors/ActorHitRecord.h"
#include "actors/NavNode.h"
#include "actors/ShotContext.h"
#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "core/EngineUtils.h"
#include "core/MathUtil.h"
#include "content/ContentLoader.h"
#include "engine/Debug.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/LocationCameraSettings.h"
#include "missions/MissionSceneProp.h"
#include "missions/MissionSession.h"
#include "weapons/ShooterRigOptions.h"
#include "gamedata/RefillMeterSettings.h"
#include "debug/DebugOptionBool.h"
#include "presentation/BulletCamera.h"
#include "presentation/GyroAim.h"
#include "presentation/ViewEffectsManager.h"
#include "presentation/KillView.h"
#include "screens/KillCameraHud.h"
#include "screens/ShotDistanceMarker.h"
#include "services/GameClock.h"
#include "vromi/VromiSound.h"
#include "profile/PlayerProfile.h"
#include "engine/Shader.h"
#include "weapons/AimController.h"
#include "weapons/RigPlacement.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ScopeAbility.h"
#include "weapons/PlayerShooter.h"

namespace game {

namespace {
constexpr float kDefaultNarrowFieldOfView = 50.0f;
// Lean distances: without a settings record, and while the lean ignores the rest direction.
constexpr float kDefaultLeanForward = 0.5f;
constexpr float kDefaultLeanUp = 0.4f;
constexpr float kPlainLean = 0.15f;
constexpr float kDefaultWideFieldOfView = 40.0f;
constexpr float kMinFieldOfView = 0.1f;
constexpr float kMaxFieldOfView = 50.0f;
// One full turn in the sphere's angular size (a rounded 2 pi).
constexpr float kTurn = 6.2832f;
// The longest step UpdateRecoil takes at once; a slow frame is cut into several, so that damping
// and pull do not overshoot in one long step.
constexpr float kRecoilStep = 1.0f / 30.0f;

bool IsPaused() {
    return TimeScaleController::get_Exists() && TimeScaleController::get_Instance()->get_IsPaused();
}

// Brings an angle into -180..180 by whole turns, so 350 becomes -10; both ends stay as they are.
// Limits and differences built from 0..360 Euler angles would otherwise be off by a full turn.
float Wrap180(float a) {
    if (a > 180.0f) {
        while (a > 180.0f) a -= 360.0f;
    } else {
        while (a < -180.0f) a += 360.0f;
    }
    return a;
}

engine::Vector3 LookEuler(const engine::Vector3& direction) {
    return engine::Quaternion::LookRotation(direction, engine::Vector3::up).get_eulerAngles();
}
// A direction that points almost straight up or down has no usable horizontal part and gives zero,
// so the lean built on it vanishes.
engine::Vector3 FlatDirection(engine::Vector3 v) {
    v.y = 0.0f;
    return v.get_magnitude() < 0.00001f ? engine::Vector3::zero : v.get_normalized();
}

}  // namespace

DebugOptionBool& ShooterRig::get_LeanFromRestDirection() { return ShooterRigOptions::Get().leanFromRest; }

DebugOption& ShooterRig::get_SensitivityOverride() { return ShooterRigOptions::Get().sensitivityOverride; }

DebugOptionBool& ShooterRig::get_PixelDensityScaling() { return ShooterRigOptions::Get().pixelDensityScaling; }

DebugOptionBool& ShooterRig::get_NoSway() { return ShooterRigOptions::Get().noSway; }

DebugOptionBool& ShooterRig::get_NoRecoil() { return ShooterRigOptions::Get().noRecoil; }

const bool ShooterRig::registered = [] {
    // The scene prop of its missions comes from the rig's prop source, set in the scene.
    engine::TypeRegistry::Register<ShooterRig, engine::MonoBehaviour>("ShooterRig")
        .Field("propSource", &ShooterRig::propSource)
        .Field("realTimeBlend", &ShooterRig::realTimeBlend)
        .Field("shakeAnimation", &ShooterRig::shakeAnimation)
        .Field("loopStopIndex", &ShooterRig::loopStopIndex)
        .Field("baseSwayAmount", &ShooterRig::baseSwayAmount);
    // The tuning options are on the debug page from start-up, rig or not.
    (void)ShooterRigOptions::Get();
    return true;
}();

void ShooterRig::Awake() {
    // The check comes before the singleton's Awake, so a rig without a camera on its own object
    // removes itself without being set up as the instance.
    if (get_gameObject()->GetComponent<engine::Camera>() == nullptr) {
        engine::Object::Destroy(this);
        return;
    }
    get_gameObject()->set_tag(kRigTag);
    MonoSingleton<ShooterRig>::Awake();
    if (GameDatabase::get_Exists()) (void)ShooterRigOptions::InitFocusOptions(GameDatabase::get_Instance().get_GlobalSettings());
    focusFadeDuration = ScopeAbility::get_FadeOutDuration();
}

engine::Camera* ShooterRig::get_Camera() const {
    engine::GameObject* object = get_gameObject();
    return object != nullptr ? object->GetComponent<engine::Camera>() : nullptr;
}

float ShooterRig::BaseFieldOfView(float aspect, float narrowFieldOfView, float wideFieldOfView) {
    return MathUtil::RemapClamped(aspect, kNarrowAspect, kWideAspect, narrowFieldOfView, wideFieldOfView);
}

void ShooterRig::Start() {
    if (engine::GameObject* world = engine::GameObject::FindWithTag(kWorldCameraTag))
        worldCamera = world->GetComponent<engine::Camera>();
    engine::Transform* transform = get_transform();
    // As a child with an identity local pose, the world camera follows the rig's transform exactly
    // and needs no pose code of its own.
    if (worldCamera.get() != nullptr) {
        engine::Transform* worldTransform = worldCamera->get_transform();
        worldTransform->SetParent(transform, false);
        worldTransform->set_localPosition(engine::Vector3::zero);
        worldTransform->set_localRotation(engine::Quaternion::identity);
    }
    float narrow = kDefaultNarrowFieldOfView;
    float wide = kDefaultWideFieldOfView;
    const RefillMeterSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_RefillMeterSettings() : nullptr;
    if (settings != nullptr) {
        narrow = settings->get_ViewAngleAt4x3();
        wide = settings->get_ViewAngleAt16x9();
        trackSpeedBase = settings->get_CameraTuning1();
        touchSensitivity = settings->get_CameraTuning2() / 100.0f;
    }
    engine::Camera* camera = get_Camera();
    const float base = BaseFieldOfView(camera != nullptr ? camera->get_aspect() : kWideAspect, narrow, wide);
    cameraZoom = std::make_unique<GyroAim>(camera, base, kMinFieldOfView, kMaxFieldOfView);
    if (worldCamera.get() != nullptr)
        worldCameraZoom = std::make_unique<GyroAim>(worldCamera.get(), base, kMinFieldOfView, kMaxFieldOfView);
    // PlaceForMission or SetRestPose may have run before Start; only without them does the
    // object's own place in the scene become the rest pose.
    if (!hasRestPose) {
        restPosition = transform->get_position();
        restRotation = transform->get_rotation();
        hasRestPose = true;
    }
    ApplyCameraShot();
    ApplyPose();
    swayAmount = std::clamp(baseSwayAmount, 0.0f, 1.0f);
    if (settings != nullptr) {
        baseSwayAmount = settings->get_AimTuning1();
        set_SwayTuning(settings->get_AimTuning2(), settings->get_AimTuning3(), settings->get_AimTuning4(),
                       settings->get_AimTuning5());
        set_RecoilTuning(settings->get_AimTuningInt1(), settings->get_AimTuningInt2(), settings->get_AimTuning6(),
                         settings->get_AimTuning7());
    }
}

void ShooterRig::set_SwayTuning(float rateX, float rateY, float amplitudeX, float amplitudeY) {
    swayRateX = rateX;
    swayRateY = rateY;
    swayAmplitudeX = amplitudeX;
    swayAmplitudeY = amplitudeY;
}

void ShooterRig::set_RecoilTuning(int angleMin, int angleMax, float damping, float stiffness) {
    recoilAngleMin = angleMin;
    recoilAngleMax = angleMax;
    recoilDamping = damping;
    recoilStiffness = stiffness;
}

engine::Vector3 ShooterRig::GetScreenAimPoint() {
    return {static_cast<float>(engine::Screen::get_width()) * 0.5f,
            static_cast<float>(engine::Screen::get_height()) * 0.5f, 0.0f};
}

void ShooterRig::SetActiveIfExists(bool active) {
    if (ShooterRig* rig = get_Instance()) rig->get_gameObject()->SetActive(active);
}

// Only stores the pose: the eye moves with the next ApplyPose, and a current camera shot writes
// over these values at its next evaluation.
void ShooterRig::SetRestPose(const engine::Vector3& position, const engine::Quaternion& rotation) {
    restPosition = position;
    restRotation = rotation;
    hasRestPose = true;
}

const MissionScenePropSource* ShooterRig::get_PropSource() const {
    return static_cast<const MissionScenePropSource*>(propSource.get());
}

void ShooterRig::set_PropSource(MissionScenePropSource* source) { propSource = source; }

// Null ends the placement but leaves the rest pose, yaw limits and aim in force. With the default
// angles of 50 and 43 and a yawLowerFactor of 1, the yaw range becomes -50 to 43. The aim goes
// back to zero because the old angles were relative to the former place.
void ShooterRig::PlaceForMission(const RigPlacement* placement) {
    if (placement == nullptr) {
        shootingPosition.reset();
        shootingStand = nullptr;
        return;
    }
    const engine::Transform* at = placement->get_transform();
    SetRestPose(at->get_position(), at->get_rotation());
    ShootingPosition position;
    position.viewLimits = std::make_shared<ViewLimits>(ViewLimits{placement->leftAngle, placement->rightAngle});
    shootingPosition = std::move(position);
    shootingStand = placement->get_gameObject()->GetComponent<ShootingStand>();
    SetYawLimits(-placement->leftAngle, placement->rightAngle);
    aimAngles = engine::Vector3::zero;
    ApplyPose();
}

void ShooterRig::set_SwayAmount(float value) { swayAmount = std::clamp(value, 0.0f, 1.0f); }

// The share of the base sway now in force, so 1 is full sway and 0 none: a base of 0.8 with an
// amount of 0.2 gives 0.25. A base of zero answers 1 and avoids the division.
float ShooterRig::get_Steadiness() const {
    return baseSwayAmount > 0.0f ? std::clamp(swayAmount / baseSwayAmount, 0.0f, 1.0f) : 1.0f;
}

void ShooterRig::set_Steadiness(float value) { set_SwayAmount(baseSwayAmount * std::clamp(value, 0.0f, 1.0f)); }

void ShooterRig::LateUpdate() { FrameUpdate(); }

// The order matters: the track and the camera shot settle the rest pose and limits before touch
// input is clamped to them, and sway, recoil and the camera move are brought up to date before
// ApplyPose reads them. AimAt also calls this directly, so it can run more than once in a frame.
void ShooterRig::FrameUpdate() {
    if (IsPaused() || hold) return;
    // The debug gyroscope view turns the eye itself; nothing else runs.
    if (GyroAim::get_GyroscopeView().get_BoolValue()) {
        GyroAim::ApplyGyroscope(get_transform());
        return;
    }
    if (get_SensitivityOverride().get_Value() > 0.0f) touchSensitivity = get_SensitivityOverride().get_Value() / 100.0f;
    UpdateZoomTrack();
    zoomInput = 0.0f;
    ApplyCameraShot();
    ApplyTouchAim();
    // Cleared even when ApplyTouchAim returned early, so that drags made while the aim is locked
    // do not come out later as a jump.
    pendingPitchInput = 0.0f;
    pendingYawInput = 0.0f;
    const float delta = engine::Time::get_deltaTime();
    aimWeight.Update(delta);
    extraWeight.Update(delta);
    moveWeight.Update(delta);
    // A timed turn is added as the progress made since the last frame, not as an absolute angle,
    // so other changes to the aim are kept. Going from 0.2 to 0.5 of a 40 degree turn adds 12
    // degrees.
    if (!rotateProgress.get_IsDone()) {
        const float before = rotateProgress.get_Value();
        rotateProgress.Update(GameClock::get_DeltaTime());
        aimAngles += rotateDelta * (rotateProgress.get_Value() - before);
        ClampAim();
    }
    if (worldCameraZoom != nullptr && ViewEffectsManager::get_Exists()) worldCameraZoom->SetDivisorA(1.0f);
    UpdateSway();
    UpdateFocus();
    UpdateRecoil();
    UpdateCameraMove();
    // Tested again because the callback that UpdateCameraMove runs at a move's end may set hold;
    // the pose then has to stay as it is.
    if (hold) return;
    ApplyPose();
    SyncMountObject();
    shakeCooldown = std::max(shakeCooldown - delta, 0.0f);
    lastUpdateTime = engine::Time::get_realtimeSinceStartup();
}

engine::Vector3 ShooterRig::WrapEuler180(const engine::Vector3& v) { return {Wrap180(v.x), Wrap180(v.y), Wrap180(v.z)}; }

// Gives the sphere's direction relative to the rest rotation, as aimAngles are, and its apparent
// half size. The size is the radius as a share of the full circle at that distance: radius 1 at
// distance 10 gives 1 / 62.832 * 360, about 5.73 degrees. A centre at the world origin means no
// sphere; the outputs are then not written.
bool ShooterRig::SphereAngles(const Sphere& sphere, float& pitch, float& yaw, float& halfSize) const {
    if (sphere.centre == engine::Vector3::zero) return false;
    const engine::Vector3 d = sphere.centre - get_transform()->get_position();
    const engine::Vector3 angles = WrapEuler180(LookEuler(d) - restRotation.get_eulerAngles());
    pitch = angles.x;
    yaw = angles.y;
    const float distance = d.get_magnitude();
    halfSize = distance > 0.0f ? sphere.radius / (distance * kTurn) * 360.0f : 0.0f;
    return true;
}

// The widening sphere moves only the limits on the side where it lies: with a lower pitch limit of
// -20, a sphere at -25 with half size 3 moves that limit to -28. The stored limits do not change,
// so the widening ends when the sphere is cleared.
void ShooterRig::ClampAim() {
    float pl = pitchMin, ph = pitchMax, yl = yawMin, yh = yawMax;
    float p = 0.0f, y = 0.0f, h = 0.0f;
    if (SphereAngles(widenSphere, p, y, h)) {
        if (p < 0.0f && p - h < pl)
            pl = p - h;
        else if (p > 0.0f && p + h > ph)
            ph = p + h;
        if (y < 0.0f && y - h < yl)
            yl = y - h;
        else if (y > 0.0f && y + h > yh)
            yh = y + h;
    }
    // Comes second and replaces all four limits, so the confining sphere wins over the widening
    // one.
    if (SphereAngles(confineSphere, p, y, h)) {
        pl = p - h;
        ph = p + h;
        yl = y - h;
        yh = y + h;
    }
    // std::clamp needs its lower bound at or below the upper one; if the limits cross, the aim
    // rests on the lower one.
    aimAngles.x = std::clamp(aimAngles.x, pl, std::max(pl, ph));
    aimAngles.y = std::clamp(aimAngles.y, yl, std::max(yl, yh));
}

// The factor scales only the lower side: a low of -50 with a factor of 0.5 gives -25. The aim
// itself is not pulled inside until the next ClampAim.
void ShooterRig::SetYawLimits(float low, float high) {
    yawMin = yawLowerFactor * low;
    yawMax = std::max(yawMin, high);
}

void ShooterRig::SetPitchLimits(float low, float high) {
    pitchMin = pitchLowerFactor * low;
    pitchMax = std::max(pitchMin, high);
}

// Measures from the rest position with height removed, so lean, recoil and the current aim do not
// change the answer. The spheres of ClampAim are not considered.
bool ShooterRig::IsWithinYawLimits(const engine::Vector3& point) const {
    const auto flat = [](engine::Vector3 v) {
        v.y = 0.0f;
        return v.get_magnitude() < 0.00001f ? engine::Vector3::zero : v.get_normalized();
    };
    const engine::Vector3 v = flat(point - restPosition);
    const engine::Vector3 f = flat(restRotation * engine::Vector3::forward);
    const float yaw = MathUtil::WrapAngle(engine::Quaternion::FromToRotation(f, v).get_eulerAngles().y);
    return yawMin <= yaw && yaw <= yawMax;
}

void ShooterRig::AddAimInput(float dx, float dy) {
    if (IsPaused()) return;
    // A charge holding the view takes the player's own aim away.
    if (PlayerShooter::get_IsUnderAttack()) return;
    // Input adds up until FrameUpdate uses it, so several drags in one frame count together. A
    // positive dx lowers the yaw and turns the view left.
    pendingPitchInput += dy;
    pendingYawInput -= dx;
}

bool ShooterRig::ApplyTouchAim() {
    if (aimLocked) return false;
    if (const PlayerShooter* shooter = AppRoot::FindShooter(); shooter != nullptr && shooter->get_IsHeld())
        return false;
    const float frameDelta = engine::Time::get_deltaTime();
    // At a realTimeBlend of 0 the acceleration below changes at the pace of the frame delta, at 1
    // at that of the real clock, which slow motion does not stretch.
    float t = frameDelta;
    if (realTimeBlend > 0.0f)
        t = MathUtil::RemapClamped(realTimeBlend, 0.0f, 1.0f, frameDelta,
                                   engine::Time::get_realtimeSinceStartup() - lastUpdateTime);
    // Relates drag lengths to a 200 dpi screen: at 400 dpi the factor is 0.5, as the same finger
    // travel covers twice the pixels. A reported dpi of 0 counts as 1.
    const float density = 200.0f / static_cast<float>(std::max(1, EngineUtils::get_Dpi()));
    const float m = std::sqrt(pendingPitchInput * pendingPitchInput + pendingYawInput * pendingYawInput);
    // A running average that keeps nine tenths of the old speed, so one jerky frame hardly changes
    // the acceleration. From rest, a steady input of 100 shows as 10, then 19.
    fingerSpeed = fingerSpeed * 0.9f + m * density * 0.1f;
    const float wanted = MathUtil::RemapClamped(fingerSpeed, accelerationSlowSpeed, accelerationFastSpeed,
                                                accelerationMinimum, 1.0f);
    if (touchAcceleration < wanted)
        touchAcceleration = std::min(touchAcceleration + t * accelerationRate, wanted);
    else if (touchAcceleration > wanted)
        touchAcceleration = std::max(touchAcceleration - t * accelerationRate, wanted);
    // Aiming slows in step with the zoom: a field of view of 10 against a base of 40 gives 0.25.
    // The world camera's zoom is preferred, as the focus acts on that one.
    float zoomRatio = 1.0f;
    if (const GyroAim* zoom = worldCameraZoom != nullptr ? worldCameraZoom.get() : cameraZoom.get();
        zoom != nullptr && zoom->get_BaseValue() > 0.0f)
        zoomRatio = std::clamp(zoom->get_FieldOfView() / zoom->get_BaseValue(), 0.01f, 1.0f);
    float k = zoomRatio * touchAcceleration * touchSensitivity * sensitivityScale;
    if (get_PixelDensityScaling()) k *= density;
    // RotateBy sets this lock for the length of its turn. The fade-in advances only once the lock
    // has run out, so control returns gradually after the turn.
    if (touchLock > 0.0f) {
        touchLock -= GameClock::get_DeltaTime();
        k = 0.0f;
    } else if (!touchFadeIn.get_IsDone()) {
        touchFadeIn.Update(GameClock::get_DeltaTime());
        k *= touchFadeIn.get_Value();
    }
    // Touch aim fades quickly under a camera move: a weight of 0.5 leaves only 0.0625 of the
    // input.
    if (const float w = moveWeight.get_Value(); w > 0.0f) k *= std::pow(1.0f - w, 4.0f);
    aimAngles += engine::Vector3(pendingPitchInput * k, pendingYawInput * k, 0.0f);
    ClampAim();
    return true;
}

// The turn is the difference between the present view and the target, wrapped once more because of
// the seam at 180: from 170 to -170 gives -340, which becomes 20. With a duration of zero a frame
// update follows, so the transform shows the new aim on return unless the rig is paused or held.
void ShooterRig::AimAt(const engine::Vector3& point, float duration) {
    engine::Transform* transform = get_transform();
    const engine::Vector3 current = WrapEuler180(LookEuler(transform->get_forward()));
    const engine::Vector3 target = WrapEuler180(LookEuler((point - transform->get_position()).get_normalized()));
    RotateBy(WrapEuler180(target - current), duration);
    if (duration == 0.0f) FrameUpdate();
}

// Roll is dropped. A turn with a duration is only set up here and carried out step by step in
// FrameUpdate; otherwise it is added and clamped at once.
void ShooterRig::RotateBy(const engine::Vector3& delta, float duration) {
    rotateDelta = {delta.x, delta.y, 0.0f};
    if (duration > 0.0f) {
        rotateProgress.SetValue(0.0f);
        rotateProgress.SetTarget(EasingKind::EaseInOut, 1.0f, duration, 0.0f);
    } else {
        aimAngles += rotateDelta;
        ClampAim();
    }
    touchLock = duration;
    touchFadeIn.SetValue(0.0f);
    touchFadeIn.SetTarget(EasingKind::Linear, 1.0f, 0.5f, 0.0f);
}

// Cosine drives pitch and sine drives yaw, each with its own phase in degrees and rate in degrees
// per second. The focus scale, current amount and tuned amplitude multiply: 0.5, 0.4 and 2 give a
// swing of 0.4 degrees.
void ShooterRig::UpdateSway() {
    if (get_NoSway()) return;
    const float d = GameClock::get_DeltaTime();
    swayPhaseX += d * swayRateX;
    if (swayPhaseX >= 360.0f) swayPhaseX -= 360.0f;
    swayPhaseY += d * swayRateY;
    if (swayPhaseY >= 360.0f) swayPhaseY -= 360.0f;
    const float ax = swayScale * swayAmount * swayAmplitudeX;
    const float ay = swayScale * swayAmount * swayAmplitudeY;
    swayAngles = {ax == 0.0f ? 0.0f : ax * std::cos(swayPhaseX * MathUtil::kDegToRad),
                  ay == 0.0f ? 0.0f : ay * std::sin(swayPhaseY * MathUtil::kDegToRad), 0.0f};
}

void ShooterRig::AddRecoilKick(float strength) {
    if (get_IsKillCameraActive() || get_NoRecoil() || strength == 0.0f) return;
    const float theta = static_cast<float>(engine::Random::Range(recoilAngleMin, recoilAngleMax)) * MathUtil::kDegToRad;
    // The negated absolute cosine makes the kick go upwards for a positive strength whatever the
    // angle, while the sine can throw it to either side: 30 degrees with strength 10 gives a pitch
    // speed of -8.66 and a yaw speed of 5.
    recoilVelocity += engine::Vector3(-std::abs(std::cos(theta)) * strength, std::sin(theta) * strength, 0.0f);
}

void ShooterRig::UpdateRecoil() {
    float r = engine::Time::get_deltaTime();
    if (get_NoRecoil() || r <= 0.0f) return;
    while (r > 0.0f) {
        const float h = std::min(kRecoilStep, r);
        recoilVelocity -= recoilVelocity * (h * recoilDamping);
        if (recoilVelocity.get_sqrMagnitude() < 0.25f) recoilVelocity = engine::Vector3::zero;
        r -= h;
        // The pull back to rest acts as a speed, not an acceleration, so the view creeps home and
        // builds up no swing of its own. Pull and kick speeds shorter than 0.5 (0.25 squared) are
        // cut to zero, which ends the motion instead of letting it tail off.
        engine::Vector3 pull = recoilAngles * -recoilStiffness;
        if (pull.get_sqrMagnitude() < 0.25f) pull = engine::Vector3::zero;
        recoilAngles += (recoilVelocity + pull) * h;
    }
}

void ShooterRig::PlayShake() {
    engine::Animation* animation = shakeAnimation.get();
    if (shakeCooldown != 0.0f || get_IsKillCameraActive() || animation == nullptr || animation->get_isPlaying()) return;
    // ApplyPose adds this object's local pose to the eye while the clip plays, so an offset left
    // from an earlier shake is cleared first.
    engine::Transform* shake = animation->get_transform();
    shake->set_localPosition(engine::Vector3::zero);
    shake->set_localRotation(engine::Quaternion::identity);
    if (const engine::AnimationState* clip = animation->GetStateAt(0)) (void)animation->Play(clip->get_name());
    const GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    // The rate is in shakes per second: 4 leaves at least 0.25 seconds between two starts. Without
    // settings or with a rate of zero there is no cooldown.
    if (settings != nullptr && settings->get_ShakeRate() > 0.0f) shakeCooldown = 1.0f / settings->get_ShakeRate();
}

// A running or fully weighted camera move owns the eye and skips everything below, so aim, recoil
// and shake do not disturb it. With no move running and a weight between 0 and 1, the normal pose
// is blended with the last move pose; this brings the eye back after a move.
void ShooterRig::ApplyPose() {
    engine::Transform* transform = get_transform();
    const float w = moveWeight.get_Value();
    if (!moveProgress.get_IsDone() || w >= 1.0f) {
        transform->set_position(movePosition);
        transform->set_rotation(moveRotation);
        return;
    }
    // Only a camera shot turns the eye from its rest rotation; without one the
    // aim angles are taken from the world axes (the rest position still holds).
    engine::Vector3 euler = cameraShot != nullptr ? restRotation.get_eulerAngles() : engine::Vector3::zero;
    euler = euler + (aimAngles + swayAngles) * aimWeight.get_Value();
    euler = euler + recoilAngles;
    euler = euler + extraAngles * extraWeight.get_Value();
    engine::Vector3 position = restPosition;
    if (get_LeanActive()) position += ComputeLeanOffset();
    const engine::Vector3 offset = extraOffset * extraWeight.get_Value();
    if (offset != engine::Vector3::zero) {
        position += offset;
        // Kept above the ground (layer 16) under the moved eye.
        engine::RaycastHit ground;
        // The ray starts 10 units above the eye and reaches 10 below it, so ground over a sunken
        // eye is found too. Ground at height 3 lifts the eye to at least 3.25; no hit leaves the
        // height alone.
        if (engine::Physics::Raycast(position + engine::Vector3(0.0f, 10.0f, 0.0f), engine::Vector3::down, ground, 20.0f,
                                     1 << 16))
            position.y = std::max(position.y, ground.get_point().y + 0.25f);
    }
    if (const engine::Animation* shake = shakeAnimation.get(); shake != nullptr && shake->get_isPlaying()) {
        const engine::Transform* shaken = shake->get_transform();
        euler += shaken->get_localEulerAngles();
        position += transform->TransformVector(shaken->get_localPosition());
    }
    engine::Quaternion rotation = engine::Quaternion::Euler(euler);
    if (w > 0.0f) {
        position = engine::Vector3::Lerp(position, movePosition, w);
        rotation = engine::Quaternion::Slerp(rotation, moveRotation, w);
    }
    transform->set_position(position);
    transform->set_rotation(rotation);
}

void ShooterRig::ResetRig() {
    if (skipNextReset) {
        skipNextReset = false;
        return;
    }
    hold = false;
    recoilVelocity = engine::Vector3::zero;
    aimAngles = engine::Vector3::zero;
    swayAngles = engine::Vector3::zero;
    recoilAngles = engine::Vector3::zero;
    pitchLowerFactor = 1.0f;
    yawLowerFactor = 1.0f;
    widenSphere.centre = engine::Vector3::zero;
    // Has to come before ApplyCameraShot: it sets the track to 0 and drops the limits provider, so
    // the shot's start pose and own limits apply.
    ResetTrackAndZoom();
    swayAmount = 0.0f;
    ApplyCameraShot();
    ApplyPose();
    RemoveKillCamera();
    StopFocus(false);
    DestroyMountAnchor();
    DestroyMountObject();
    mountSceneComponent = nullptr;
    killCameraShown = false;
}

void ShooterRig::ResetTrackAndZoom() {
    ResetZoomsAndWeights();
    moveProgress.SetValue(0.0f);
    moveEndPending = false;
    limitsProvider = nullptr;
    trackPosition = 0.0f;
    trackVelocity = 0.0f;
    forcedZoomInput = 0.0f;
    trackSpeedFactor = 1.0f;
    focusTrackFactor = 1.0f;
}

void ShooterRig::ResetZoomsAndWeights() {
    if (cameraZoom != nullptr) cameraZoom->SetFieldOfView(cameraZoom->get_BaseValue());
    if (worldCameraZoom != nullptr) worldCameraZoom->SetFieldOfView(worldCameraZoom->get_BaseValue());
    aimWeight.SetValue(1.0f);
    extraWeight.SetValue(0.0f);
    moveWeight.SetValue(0.0f);
}

void ShooterRig::ResetForMissionEnd() {
    // The track, its inputs and the limits stay as they are until the next ResetRig.
    swayAngles = engine::Vector3::zero;
    recoilAngles = engine::Vector3::zero;
    ResetZoomsAndWeights();
    StopFocus(true);
    swayAmount = 0.0f;
}

void ShooterRig::SetCameraShot(RigCameraShot* shot, bool special) {
    cameraShot = shot;
    if (shot == nullptr) return;
    shot->Setup(special);
    if (applyShotAtOnce) {
        ApplyCameraShot();
        ApplyPose();
    }
    // Wrapped because 350 degrees means 10 upwards; taken as it is, ClampAim would push it to the
    // downward end of the range.
    if (shot->get_ViewPointCount() > 0 && special && !keepPitch)
        aimAngles.x = Wrap180(shot->GetViewPointRotation(0).get_eulerAngles().x);
}

// Evaluates the shot at the current track position into the rest pose and derives the aim limits
// from it. FrameUpdate repeats this, so values from SetYawLimits or SetPitchLimits last only while
// neither the shot nor a provider hands out limits.
void ShooterRig::ApplyCameraShot() {
    if (cameraShot == nullptr) return;
    std::shared_ptr<const RigShotLimits> handed;
    cameraShot->Evaluate(trackPosition, restPosition, restRotation, handed, trackSpeedMultiplier);
    hasRestPose = true;
    // A copy: the handed-out object may be shared and must not gather the rest pitch frame after frame.
    std::optional<RigShotLimits> limits;
    if (handed != nullptr) limits = *handed;
    // A provider replaces the shot's limits even when it hands out none; the limits in force then
    // stay as they were.
    if (limitsProvider != nullptr) {
        limits.reset();
        if (std::shared_ptr<const RigShotLimits> provided = limitsProvider->GetShotLimits()) {
            limits = *provided;
            const float p = Wrap180(restRotation.get_eulerAngles().x);
            // The provider's pitch limits count from the horizon, the rig's from the rest pitch,
            // so they are shifted: with the rest 10 degrees down, 20 up and 30 down become 30 and
            // 20. maximumExtent caps both and must not be negative.
            limits->pitchUp = std::clamp(limits->pitchUp + p, 0.0f, limits->maximumExtent);
            limits->pitchDown = std::clamp(limits->pitchDown - p, 0.0f, limits->maximumExtent);
        }
    }
    // Done after the shift above, which therefore uses the shot's own pitch; an anchor then has
    // the last word on the rest pose.
    ApplyAnchor(restPosition, restRotation);
    if (limits.has_value()) {
        yawMin = -limits->yawLeft * yawLowerFactor;
        yawMax = std::max(yawMin, limits->yawRight);
        pitchMin = -limits->pitchUp * pitchLowerFactor;
        const LocationCameraSettings* location = LocationCameraSettings::get_Instance();
        const float down = location != nullptr && location->get_OverrideActive() ? location->get_PitchLimitOverride()
                                                                                  : limits->pitchDown;
        pitchMax = std::max(pitchMin, down);
    }
    ClampAim();
}

void ShooterRig::SetTrackPosition(float position) {
    trackPosition = position;
    ApplyCameraShot();
    ApplyPose();
}

void ShooterRig::UpdateZoomTrack() {
    const float t = engine::Time::get_deltaTime();
    if (forcedZoomInput != 0.0f) zoomInput = forcedZoomInput;
    const float i = zoomInput;
    float& v = trackVelocity;
    // Velocity runs from -1 to 1. It builds up at 3 per second, reaching full speed in a third of
    // a second, brakes at 6 without input, and slows at 12 while the input opposes the motion.
    if (i == 0.0f) {
        v = v >= 0.0f ? std::max(v - 6.0f * t, 0.0f) : std::min(v + 6.0f * t, 0.0f);
    } else {
        const float rate = (v < 0.0f && 0.0f < i) || (i < 0.0f && 0.0f < v) ? 12.0f : 3.0f;
        v = i > 0.0f ? std::min(v + rate * t, 1.0f) : std::max(v - rate * t, -1.0f);
    }
    float speed = 1.0f;
    if (cameraShot != nullptr) {
        const float length = cameraShot->get_TrackLength();
        // Dividing by the length gives long and short tracks the same travel speed: a base of 2 on
        // a length of 10 covers 0.2 of the track per second. A track without length does not move.
        speed = length > 0.0f ? trackSpeedBase / length : 0.0f;
    }
    trackPosition =
        std::clamp(trackPosition + speed * v * trackSpeedMultiplier * focusTrackFactor * trackSpeedFactor * t, 0.0f, 1.0f);
    // The exact comparison works because the clamp returns its upper bound itself. The mission
    // ends here only when forced input drove the track forward and the mission's end value is zero
    // or less; the player's own zoom does not end it.
    if (trackPosition == 1.0f) {
        if (forcedZoomInput > 0.0f) {
            if (MissionSession* session = AppRoot::FindMissionSession()) {
                const MissionDefinition* mission = session->get_CurrentDefinition();
                if (mission != nullptr && mission->get_TrackEndValue() <= 0)
                    session->EndMission(false, false, false, MissionProgress::kReasonNone, kTrackEndResultDelay);
            }
        }
        // A negative index means no loop. In FrameUpdate the shot is evaluated right after this,
        // so the view is already at the stop.
        if (loopStopIndex >= 0 && cameraShot != nullptr) trackPosition = cameraShot->GetStopPosition(loopStopIndex);
    }
}

bool ShooterRig::get_LeanActive() const {
    const NavNode* node = viewPoint.get();
    return node != nullptr && node->allowCameraOffset;
}

engine::Vector3 ShooterRig::ComputeLeanOffset() const {
    const float r = restRotation.get_eulerAngles().x;
    // With the option on, the lean follows the rest direction, with distances from the active
    // location override, else the settings, else the defaults. With it off, it follows the current
    // aim over the short plain distance.
    const bool fromRest = static_cast<bool>(get_LeanFromRestDirection());
    const LocationCameraSettings* location = LocationCameraSettings::get_Instance();
    float forward = kPlainLean;
    float up = kPlainLean;
    if (fromRest) {
        const GlobalSettings* settings =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
        if (location != nullptr && location->get_OverrideActive()) {
            forward = location->get_ForwardLean();
            up = location->get_UpLean();
        } else {
            forward = settings != nullptr ? settings->get_LeanForward() : kDefaultLeanForward;
            up = settings != nullptr ? settings->get_LeanUp() : kDefaultLeanUp;
        }
    }
    const engine::Vector3 a = FlatDirection(restRotation * engine::Vector3::forward) * forward;
    const engine::Vector3 b =
        FlatDirection(engine::Quaternion::Euler(restRotation.get_eulerAngles() + aimAngles) * engine::Vector3::forward) *
        forward;
    const engine::Vector3 u = engine::Vector3::up * up;
    const engine::Vector3 d = fromRest ? a : b;
    // Both run from 0 to 1. p is 0 for a level view and 1 at the lower end of the pitch range: a
    // rest pitch of 10, a limit of 40 and an aim of 15 give 25 / 50 = 0.5. y reaches 1 at 70
    // degrees to either side.
    const float p = MathUtil::RemapClamped(aimAngles.x, -r, pitchMax, 0.0f, 1.0f);
    const float y = MathUtil::RemapClamped(aimAngles.y, 0.0f, aimAngles.y < 0.0f ? -70.0f : 70.0f, 0.0f, 1.0f);
    float side = 0.0f;
    if (location != nullptr) {
        const float distance = aimAngles.y < 0.0f ? location->get_LeftLean() : location->get_RightLean();
        if (distance > 0.0f) side = distance * MathUtil::EaseInOutQuad(y);
    }
    engine::Vector3 offset =
        d * (MathUtil::EaseIn(MathUtil::SoftMax(y, p, 0.15f), 0.7f) + 0.4f * MathUtil::EaseInOutQuad(p * y));
    // The left or right distance lengthens the lean along d; it does not move the eye sideways.
    if (side > 0.0f) offset += d.get_normalized() * side;
    offset += u * MathUtil::EaseIn(p, y);
    return offset;
}

// The old mount goes first, so an empty or unloadable path leaves the rig without a mount and
// returns false.
bool ShooterRig::SpawnMountObject(const std::string& prefabPath) {
    DestroyMountObject();
    if (prefabPath.empty()) return false;
    const auto* prefab = dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(prefabPath, &engine::TypeRegistry::Get<engine::GameObject>(), 0));
    if (prefab == nullptr) return false;
    mountObject = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    // A mount that carries a view point hands out that view point's aim limits.
    if (const NavNode* mountViewPoint = mountObject.get() != nullptr ? mountObject->GetComponent<NavNode>() : nullptr)
        limitsProvider = dynamic_cast<IShotLimitsProvider*>(mountViewPoint->limitsProvider.get());
    return mountObject.get() != nullptr;
}

void ShooterRig::ApplyAnchor(engine::Vector3& position, engine::Quaternion& rotation) const {
    const engine::GameObject* anchor = mountAnchor.get();
    if (anchor == nullptr) return;
    position = anchor->get_transform()->get_position();
    rotation = anchor->get_transform()->get_rotation();
}

// Called after ApplyPose to get this frame's eye position. Only the rest yaw is copied, so the
// mount stays upright and does not turn with the player's aim.
void ShooterRig::SyncMountObject() {
    engine::GameObject* object = mountObject.get();
    if (object == nullptr) return;
    object->get_transform()->set_position(get_transform()->get_position());
    object->get_transform()->set_rotation(engine::Quaternion::Euler(0.0f, restRotation.get_eulerAngles().y, 0.0f));
}

void ShooterRig::DestroyMountAnchor() {
    if (engine::GameObject* anchor = mountAnchor.get()) engine::Object::Destroy(anchor);
    mountAnchor = nullptr;
}

void ShooterRig::DestroyMountObject() {
    if (engine::GameObject* object = mountObject.get()) engine::Object::Destroy(object);
    mountObject = nullptr;
}

void ShooterRig::StartMove(const CameraMoveRequest& request, const engine::Vector3& end) {
    ++moveCount;
    moveProgress.SetValue(0.0f);
    moveProgress.SetTarget(EasingKind::EaseInOut, 1.0f, request.duration, request.easingParameter);
    // ApplyPose ignores the weight while the move runs, but touch aim fades with it, within a
    // second at most: a 5 second move uses 1 second, a 0.4 second move uses 0.4.
    BlendMoveWeight(1.0f, std::min(request.duration, 1.0f));
    moveEndPending = false;
    if (request.duration > 0.0f) return;
    // The jump is the move's pose from now on (not the pose an earlier move
    // left), and the move ends as any other does.
    movePosition = end;
    moveRotation = moveLookAt.has_value() ? engine::Quaternion::LookRotation(moveLookAt->get_Position() - end)
                                          : request.rotation;
    engine::Transform* transform = get_transform();
    transform->set_position(movePosition);
    transform->set_rotation(moveRotation);
    // Leaves the end of a jump to the next UpdateCameraMove, so the finish callback does not run
    // inside the call that starts the move.
    moveEndPending = true;
}

// With one point, that point becomes the target of a straight move; with none, the request's own
// targetPosition is used. Two or more make a curve.
void ShooterRig::MoveCamera(const CameraMoveRequest& request) {
    if (request.path.size() <= 1) {
        CameraMoveRequest straight = request;
        if (request.path.size() == 1) straight.targetPosition = request.path.front();
        MoveCameraTo(straight);
        return;
    }
    engine::Transform* transform = get_transform();
    moveStartRotation = transform->get_rotation();
    moveEndRotation = request.rotation;
    moveLookAt = request.lookAt;
    // The curve begins at the eye's present position, so the move does not start with a jump to
    // the first path point.
    std::vector<engine::Vector3> points{transform->get_position()};
    points.insert(points.end(), request.path.begin(), request.path.end());
    movePath.emplace();
    movePath->SetPoints(points);
    moveReturns = request.returns;
    StartMove(request, request.path.back());
}

void ShooterRig::MoveCameraTo(const CameraMoveRequest& request) {
    engine::Transform* transform = get_transform();
    moveStartPosition = transform->get_position();
    moveEndPosition = request.targetPosition;
    moveStartRotation = transform->get_rotation();
    moveEndRotation = request.rotation;
    moveLookAt = request.lookAt;
    movePath.reset();
    moveReturns = request.returns;
    StartMove(request, request.targetPosition);
}

void ShooterRig::MoveAlongPath(float duration, const std::vector<engine::Vector3>& path,
                               std::optional<TrackedPosition> lookAt, CameraMoveFinished finished, bool snapToFirst,
                               const engine::Vector3& startPosition, const engine::Quaternion& rotation) {
    // Returns before the callback is stored, so an empty path drops finished without running it.
    if (path.empty()) return;
    moveFinished = std::move(finished);
    engine::Transform* transform = get_transform();
    // The eye is placed first because MoveCamera takes the transform's position as the start of
    // the move. A startPosition of zero counts as not given.
    if (snapToFirst)
        transform->set_position(path.front());
    else if (startPosition != engine::Vector3::zero)
        transform->set_position(startPosition);
    CameraMoveRequest request;
    request.path = path;
    request.rotation = rotation;
    request.duration = duration;
    request.lookAt = std::move(lookAt);
    // With the eye already at the only point, the look-at becomes a fixed end rotation. The move
    // then eases into it from the present rotation, where tracking would snap to the target in the
    // first step.
    if (path.size() == 1 && path.front() == transform->get_position() && request.lookAt.has_value()) {
        request.rotation = engine::Quaternion::LookRotation(request.lookAt->get_Position() - path.front());
        request.lookAt.reset();
    }
    MoveCamera(request);
}

void ShooterRig::UpdateCameraMove() {
    // Finishes a jump made by StartMove. The flag is cleared before the call, so a callback that
    // starts another jump can set it again.
    if (moveProgress.get_IsDone()) {
        if (std::exchange(moveEndPending, false)) EndCameraMove();
        return;
    }
    moveProgress.Update(engine::Time::get_deltaTime());
    const float v = moveProgress.get_Value();
    movePosition = movePath.has_value() ? movePath->Evaluate(v * movePath->length)
                                        : engine::Vector3::Lerp(moveStartPosition, moveEndPosition, v);
    moveRotation = moveLookAt.has_value()
                       ? engine::Quaternion::LookRotation(moveLookAt->get_Position() - movePosition)
                       : engine::Quaternion::Slerp(moveStartRotation, moveEndRotation, v);
    if (!moveProgress.get_IsDone()) return;
    EndCameraMove();
}

void ShooterRig::EndCameraMove() {
    // A copy runs: the callback may start the next move, which replaces the stored
    // one and keeps its own weight (the ended move's return is not applied to it).
    const std::uint32_t ended = moveCount;
    // Read before the callback, since a move started there overwrites moveReturns.
    const bool returns = moveReturns;
    if (const CameraMoveFinished finished = moveFinished) finished();
    if (returns && moveCount == ended) moveWeight.SetTarget(EasingKind::Linear, 0.0f, 0.5f, 0.0f);
}

// With the weight at 1, ApplyPose keeps showing this stored pose whatever the aim does, until
// something lowers the weight, as ResetRig does.
void ShooterRig::FreezeMovePose() {
    movePosition = get_transform()->get_position();
    moveRotation = get_transform()->get_rotation();
    moveWeight.SetValue(1.0f);
}

DebugOption& ShooterRig::get_FocusSensitivity() { return ShooterRigOptions::Get().focusSensitivity; }

DebugOption& ShooterRig::get_FocusZoom() { return ShooterRigOptions::Get().focusZoom; }

DebugOption& ShooterRig::get_FocusSway() { return ShooterRigOptions::Get().focusSway; }

DebugOption& ShooterRig::get_FocusTimeScaleStart() { return ShooterRigOptions::Get().focusTimeScaleStart; }

DebugOption& ShooterRig::get_FocusTimeScaleEnd() { return ShooterRigOptions::Get().focusTimeScaleEnd; }

RangedWeapon* ShooterRig::CurrentWeapon() const {
    const PlayerShooter* shooter = PlayerShooter::FindActive();
    return shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
}

const ScopeAbility* ShooterRig::CurrentScopeAbility() const {
    const RangedWeapon* weapon = CurrentWeapon();
    return weapon != nullptr ? weapon->get_ScopeAbility() : nullptr;
}

void ShooterRig::SetFocusTimeScale(float scale) const {
    if (TimeScaleController::get_Exists()) TimeScaleController::get_Instance()->SetScale(1, scale);
}

void ShooterRig::SetWorldZoomFactor(float factor) const {
    if (worldCameraZoom != nullptr) worldCameraZoom->SetDivisorB(factor);
}

// The profile's flag decides if there is a profile; the member stands in without one. When false,
// UpdateFocus keeps the focus going after the hold until StopFocus is called.
bool ShooterRig::get_FocusEndsByItself() const {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? profile->get_PromptFlagA() : focusEndsByItself;
}

void ShooterRig::set_FocusEndsByItself(bool value) {
    if (PlayerProfile* profile = PlayerProfile::get_Instance())
        profile->set_PromptFlagA(value);
    else
        focusEndsByItself = value;
}

bool ShooterRig::StartFocus() {
    if (focusActive) return false;
    focusActive = true;
    focusHoldElapsed = 0.0f;
    focusRampElapsed = 0.0f;
    // The target actors have no look of their own for the focus: the time
    // scale, the world zoom and the shader value carry it.
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_ReportFlagA(true);
    return true;
}

// The focus runs on one time line of ramp r, hold h and fade f: with 0.5, 3 and 1 seconds the fade
// starts at 3.5 and the focus stops at 4.5. Without a scope ability on the current weapon, its
// clocks stand still.
void ShooterRig::UpdateFocus() {
    const ScopeAbility* ability = CurrentScopeAbility();
    if (!focusActive || ability == nullptr) return;
    const float d = GameClock::get_DeltaTime();
    const float frame = engine::Time::get_deltaTime();
    const float r = focusRampDuration;
    const float h = ability->get_Duration();
    const float f = focusFadeDuration;
    const bool endsByItself = get_FocusEndsByItself();
    if (focusRampElapsed < r) {
        focusRampElapsed += d;
        engine::Shader::SetGlobalFloat(kFocusShaderProperty, std::clamp(focusRampElapsed / r, 0.0f, 1.0f));
    } else {
        const bool holding = focusHoldElapsed <= h;
        focusHoldElapsed += d;
        // The hold's end is heard once, when the focus goes on to fade by itself.
        if (holding && focusHoldElapsed > h && endsByItself) VromiSound::PlaySound(kFocusEndSound, get_gameObject());
    }
    const float e = focusRampElapsed + focusHoldElapsed;
    // Tested before the fade, so the last step goes straight to StopFocus, which sets the factors
    // to exactly 1.
    if (e >= r + h + f && endsByItself) {
        StopFocus(false);
        return;
    }
    const float S = get_FocusSensitivity().get_Value();
    const float Z = get_FocusZoom().get_Value();
    const float W = get_FocusSway().get_Value();
    const float T0 = get_FocusTimeScaleStart().get_Value();
    const float T1 = get_FocusTimeScaleEnd().get_Value();
    if (e > r + h) {
        // A focus that has to be ended from outside keeps the values of its last hold frame.
        if (!endsByItself) return;
        const float u = MathUtil::RemapClamped(e, r + h, r + h + f, 0.0f, 1.0f);
        SetWorldZoomFactor(MathUtil::RemapClamped(MathUtil::EaseInOutQuad(u), 0.0f, 1.0f, Z, 1.0f));
        sensitivityScale = MathUtil::RemapClamped(u, 0.0f, 1.0f, S, 1.0f);
        swayScale = MathUtil::RemapClamped(u, 0.0f, 1.0f, W, 1.0f);
        SetFocusTimeScale(MathUtil::RemapClamped(MathUtil::EaseInOutQuad(u), 0.0f, 1.0f, T1, 1.0f));
        engine::Shader::SetGlobalFloat(kFocusShaderProperty, 1.0f - u);
        focusTrackFactor = std::min(focusTrackFactor + frame / std::max(f, 0.001f), 1.0f);
        return;
    }
    const float v = MathUtil::RemapClamped(e, 0.0f, r + h, 0.0f, 1.0f);
    // The squared remainder makes the change quick at first and gentle at the end: halfway, rest
    // is 0.25, so with T0 at 1 and T1 at 0.2 the time scale is already 0.4.
    const float rest = (1.0f - v) * (1.0f - v);
    SetWorldZoomFactor(MathUtil::RemapClamped(MathUtil::EaseOutQuad(v), 0.0f, 1.0f, 1.0f, Z));
    sensitivityScale = S;
    swayScale = MathUtil::RemapClamped(rest, 1.0f, 0.0f, 1.0f, W);
    SetFocusTimeScale(MathUtil::RemapClamped(rest, 1.0f, 0.0f, T0, T1));
    // Falls by 1 per second, so the zoom track comes to a stop within the first second of a long
    // enough focus.
    focusTrackFactor = std::max(focusTrackFactor - frame, 0.0f);
}

void ShooterRig::SkipFocusHold() {
    const ScopeAbility* ability = CurrentScopeAbility();
    // Moves the hold clock exactly to the duration, never back. UpdateFocus still counts that
    // value as holding, so a focus that ends by itself still gets its end sound.
    if (focusActive && ability != nullptr) focusHoldElapsed = std::max(focusHoldElapsed, ability->get_Duration());
}

// Does nothing without a running focus, so resets and the kill camera can call it at any time. The
// flag set last makes the next focus end by itself again.
void ShooterRig::StopFocus(bool withSound) {
    if (!focusActive) return;
    if (withSound) VromiSound::PlaySound(kFocusEndSound, get_gameObject());
    focusActive = false;
    SetFocusTimeScale(1.0f);
    if (ViewEffectsManager* effects = ViewEffectsManager::get_Instance()) effects->ClearEffect(true);
    sensitivityScale = 1.0f;
    swayScale = 1.0f;
    SetWorldZoomFactor(1.0f);
    focusTrackFactor = 1.0f;
    set_FocusEndsByItself(true);
}

bool ShooterRig::StartKillCamera(engine::GameObject* target, ShotContext* report, const ActorHitRecord* entry) {
    // The refusals come before the first change, so a false answer leaves the rig, focus and path
    // planner as they were.
    if (target == nullptr || entry == nullptr || entry->zoneHits.empty() || get_IsKillCameraActive()) return false;
    RangedWeapon* weapon = CurrentWeapon();
    // The bullet flies from the muzzle: a gun without one shows no kill camera.
    if (weapon == nullptr || !weapon->get_Mounts().HasObject(1)) return false;
    engine::Transform* body = weapon->get_Mounts().HasObject(8) ? weapon->get_Mounts().GetObject(8)
                                                                : weapon->get_Mounts().GetObject(1);
    // Has to come before the bullet camera begins: StopFocus sets the time scale to 1, which would
    // cancel a slow motion started by then.
    StopFocus(false);
    if (ActorPathPlanner* planner = ActorPathPlanner::get_Instance()) planner->set_enabled(false);
    (void)weapon->StopHeldSound();
    const engine::Vector3 hit = entry->zoneHits.front().get_Point();
    const engine::Quaternion turn = engine::Quaternion::FromToRotation(body->get_forward(), hit - body->get_position());
    engine::Transform* transform = get_transform();
    transform->set_rotation(turn * transform->get_rotation());
    // A disabled rig gets no LateUpdate, so ApplyPose does not write over the view while the
    // bullet camera runs. RemoveKillCamera, which both ways out go through, enables it again.
    set_enabled(false);
    auto* camera = get_gameObject()->AddComponent<BulletCamera>();
    killCamera = camera;
    std::vector<std::shared_ptr<ActorHitRecord>> hits;
    if (report != nullptr) hits = report->hits;
    const WeaponDefinition* definition = weapon->get_Definition();
    camera->Begin(target, hits, hit, definition != nullptr ? definition->get_BulletCameraId() : std::string());
    if (hudOverlayToggle) hudOverlayToggle(false);
    killCameraShown = true;
    return true;
}

void ShooterRig::OnKillCameraDone() {
    const auto liveTargets = [] {
        int count = 0;
        for (const auto& actor : AnimalActor::get_Instances())
            if (actor.get() != nullptr && !actor->get_IsDead()) ++count;
        return count;
    };
    const int left = remainingTargets ? remainingTargets() : liveTargets();
    // With no target left the mission end takes over; a mission that has not
    // ended gets its view back instead of a disabled rig and a hidden HUD.
    if (left >= 1 || !(missionEnded && missionEnded())) EndKillCamera();
}

void ShooterRig::EndKillCamera() {
    auto* camera = dynamic_cast<BulletCamera*>(killCamera.get());
    if (camera == nullptr) return;
    camera->End();
    if (cameraZoom != nullptr) cameraZoom->SetFieldOfView(cameraZoom->get_BaseValue());
    if (worldCameraZoom != nullptr) worldCameraZoom->SetFieldOfView(worldCameraZoom->get_BaseValue());
    if (ActorPathPlanner* planner = ActorPathPlanner::get_Instance()) planner->set_enabled(true);
    RemoveKillCamera();
    // Rebuilds the transform from the stored angles, which drops the turn StartKillCamera gave it.
    ApplyPose();
    KillCameraHud::DestroyIfExists();
    if (hudOverlayToggle) hudOverlayToggle(true);
    if (const PlayerShooter* shooter = PlayerShooter::FindActive())
        if (AimController* aim = shooter->get_AimController()) aim->RestoreAfterCameraShot();
    set_enabled(true);
}

// A shorter way out than EndKillCamera: the bullet camera goes without its End call, and the
// zooms, path planner and HUD overlay are not touched here.
void ShooterRig::AbortKillCamera() {
    if (!get_IsKillCameraActive()) return;
    RemoveKillCamera();
    ApplyPose();
    KillCameraHud::DestroyIfExists();
    set_enabled(true);
}

// ResetRig calls this whether or not a bullet camera exists. The time scale is put back only if
// there was one, but the rig is enabled in both cases.
void ShooterRig::RemoveKillCamera() {
    if (engine::MonoBehaviour* camera = killCamera.get()) {
        engine::Object::Destroy(camera);
        killCamera = nullptr;
        // The bullet camera's slow motion ends with it.
        SetFocusTimeScale(1.0f);
    }
    // The kill view goes too, also one left on the rig without its bullet camera,
    // and the shot's distance marker with it.
    if (auto* view = get_gameObject()->GetComponent<KillView>()) engine::Object::Destroy(view);
    ShotDistanceMarker::DestroyMarker();
    set_enabled(true);
}

// False both while the camera is still running and when there is none, so this answer alone does
// not tell the two apart.
bool ShooterRig::get_IsKillCameraFinished() const {
    const auto* camera = dynamic_cast<const BulletCamera*>(killCamera.get());
    return camera != nullptr && camera->get_IsFinished();
}

}  // namespace game

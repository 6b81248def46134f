#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "actors/NavNode.h"
#include "core/FloatBlend.h"
#include "core/MonoSingleton.h"
#include "core/TrackedPosition.h"
#include "core/Vector3Curve.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include <functional>
#include <optional>
#include <vector>

#include "presentation/GyroAim.h"
#include "weapons/RigCameraShot.h"
#include "weapons/RigMountSceneComponent.h"
#include "weapons/ShootingStand.h"

namespace game {

class CameraShot;
class MissionDefinition;
class MountRecord;
class RangedWeapon;
class RigMountSceneComponent;
class ScopeAbility;
class ActorHitRecord;
class ShotContext;
class RigPlacement;
class MissionScenePropSource;

// The player's eye in a mission: the object of the shooting camera. Every
// frame it composes the camera pose from its rest pose, the aim angles (with
// their weight) and the breathing sway, the recoil spring, an extra offset and
// an optional shake animation, and writes it to its transform. Aim angles are
// Euler degrees (pitch, yaw, roll); pitch is negative looking up.
class ShooterRig : public MonoSingleton<ShooterRig> {
public:
    using CameraMoveFinished = std::function<void()>;
    struct CameraMoveRequest {
        engine::Vector3 targetPosition;
        std::vector<engine::Vector3> path;
        engine::Quaternion rotation = engine::Quaternion::identity;
        float duration = 0.0f;
        std::optional<TrackedPosition> lookAt;
        bool returns = true;
        float easingParameter = 0.0f;
    };
    static constexpr const char* kRigTag = "ShooterRig";
    static constexpr const char* kWorldCameraTag = "WorldCamera";
    // The base field of view between these aspects follows the settings' two values.
    static constexpr float kNarrowAspect = 4.0f / 3.0f;
    static constexpr float kWideAspect = 16.0f / 9.0f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // The screen point the shot rays start from: the screen centre (z 0).
    [[nodiscard]] static engine::Vector3 GetScreenAimPoint();
    // The base field of view for a camera aspect, between the 4:3 and 16:9 values.
    [[nodiscard]] static float BaseFieldOfView(float aspect, float narrowFieldOfView, float wideFieldOfView);
    static void SetActiveIfExists(bool active);

    // pose
    void ApplyPose();
    void ResetRig();
    void ResetForMissionEnd();
    void SkipNextReset() { skipNextReset = true; }

    [[nodiscard]] engine::Camera* get_Camera() const;
    [[nodiscard]] engine::Camera* get_WorldCamera() const { return worldCamera.get(); }
    [[nodiscard]] GyroAim* get_CameraZoom() const { return cameraZoom.get(); }
    [[nodiscard]] GyroAim* get_WorldCameraZoom() const { return worldCameraZoom.get(); }
    [[nodiscard]] const engine::Vector3& get_RestPosition() const { return restPosition; }
    [[nodiscard]] const engine::Quaternion& get_RestRotation() const { return restRotation; }
    // The rest rotation, the base the yaw limits and the view limits are measured from.
    [[nodiscard]] const engine::Quaternion& get_BaseRotation() const { return restRotation; }
    // The shooter's standing point (the rest position).
    [[nodiscard]] const engine::Vector3& get_BasePosition() const { return restPosition; }
    // The point an attacking actor draws the view to, and the weight of the pull.
    void SetAttackerFocus(const engine::Vector3& point, float weight) {
        attackerFocusPoint = point;
        attackerFocusWeight = weight;
    }
    [[nodiscard]] const engine::Vector3& get_AttackerFocusPoint() const { return attackerFocusPoint; }
    [[nodiscard]] float get_AttackerFocusWeight() const { return attackerFocusWeight; }
    // A view effect's timer and scale, reset when an attack on the player ends.
    float effectTimer = 0.0f;
    float effectScale = 1.0f;
    // The stand of the current shooting position and its record; none on open ground.
    [[nodiscard]] ShootingStand* get_ShootingStand() const { return shootingStand.get(); }
    void set_ShootingStand(ShootingStand* value) { shootingStand = value; }
    [[nodiscard]] const ShootingPosition* get_ShootingPosition() const {
        return shootingPosition.has_value() ? &*shootingPosition : nullptr;
    }
    void set_ShootingPosition(std::optional<ShootingPosition> value) { shootingPosition = std::move(value); }
    // Stands at the placement for a mission: its pose as the rest pose, its view
    // as the shooting position and the yaw limits, its object's stand as the
    // stand; the aim starts straight ahead. Without a placement the rig has no
    // shooting position or stand.
    void PlaceForMission(const RigPlacement* placement);
    // The prop the mission set-up places in front of the rig; none by default.
    [[nodiscard]] const MissionScenePropSource* get_PropSource() const;
    void set_PropSource(MissionScenePropSource* source);
    void SetRestPose(const engine::Vector3& position, const engine::Quaternion& rotation);
    [[nodiscard]] const engine::Vector3& get_AimAngles() const { return aimAngles; }
    void set_AimAngles(const engine::Vector3& value) { aimAngles = value; }
    [[nodiscard]] const engine::Vector3& get_ExtraAngles() const { return extraAngles; }
    void set_ExtraAngles(const engine::Vector3& value) { extraAngles = value; }
    [[nodiscard]] const engine::Vector3& get_ExtraOffset() const { return extraOffset; }
    void set_ExtraOffset(const engine::Vector3& value) { extraOffset = value; }
    [[nodiscard]] const engine::Vector3& get_RecoilAngles() const { return recoilAngles; }
    [[nodiscard]] const engine::Vector3& get_RecoilVelocity() const { return recoilVelocity; }
    [[nodiscard]] const engine::Vector3& get_SwayAngles() const { return swayAngles; }
    void BlendAimWeight(float target, float duration) { aimWeight.SetTarget(EasingKind::Linear, target, duration, 0.0f); }
    void BlendExtraWeight(float target, float duration) {
        extraWeight.SetTarget(EasingKind::Linear, target, duration, 0.0f);
    }
    void BlendMoveWeight(float target, float duration) {
        moveWeight.SetTarget(EasingKind::Linear, target, duration, 0.0f);
    }
    [[nodiscard]] float get_MoveWeight() const { return moveWeight.get_Value(); }
    // The override pose that other code writes and StartBlend blends the rig toward
    // (at weight 1 the rig sits on it).
    void SetOverridePose(const engine::Vector3& position, const engine::Quaternion& rotation) {
        movePosition = position;
        moveRotation = rotation;
    }
    [[nodiscard]] const engine::Vector3& get_OverridePosition() const { return movePosition; }
    [[nodiscard]] const engine::Quaternion& get_OverrideRotation() const { return moveRotation; }
    // Toward weight `target` over `duration` seconds; at once for a duration of 0 or less.
    void StartBlend(float target, float duration) {
        if (duration <= 0.0f)
            moveWeight.SetValue(target);
        else
            BlendMoveWeight(target, duration);
    }
    [[nodiscard]] float get_SwayAmount() const { return swayAmount; }
    void set_SwayAmount(float value);
    [[nodiscard]] bool get_Hold() const { return hold; }
    void set_Hold(bool value) { hold = value; }
    // The camera shot's view point the rig stands at, or null.
    [[nodiscard]] NavNode* get_ViewPoint() const { return viewPoint.get(); }
    void set_ViewPoint(NavNode* value) { viewPoint = value; }
    [[nodiscard]] float get_BaseSwayAmount() const { return baseSwayAmount; }
    void set_BaseSwayAmount(float value) { baseSwayAmount = value; }
    // Steadiness: the sway relative to the base sway, 0..1 (1 without a base sway).
    [[nodiscard]] float get_Steadiness() const;
    // The sway becomes the base sway times the value clamped to 0..1.
    void set_Steadiness(float value);
    // The steadiness of the base sway.
    [[nodiscard]] static float get_BaseSteadiness() { return 1.0f; }

    // aim limits
    // Clamps the aim to the pitch and yaw limits, widened to include the widen
    // sphere and replaced by the confine sphere's extent when those are set.
    void ClampAim();
    void SetYawLimits(float low, float high);
    void SetPitchLimits(float low, float high);
    [[nodiscard]] float get_YawMin() const { return yawMin; }
    [[nodiscard]] float get_YawMax() const { return yawMax; }
    [[nodiscard]] float get_PitchMin() const { return pitchMin; }
    [[nodiscard]] float get_PitchMax() const { return pitchMax; }
    [[nodiscard]] float get_PitchLowerFactor() const { return pitchLowerFactor; }
    void set_PitchLowerFactor(float value) { pitchLowerFactor = value; }
    [[nodiscard]] float get_YawLowerFactor() const { return yawLowerFactor; }
    ShooterRig* set_YawLowerFactor(float value) {
        yawLowerFactor = value;
        return this;
    }
    // Whether the world point lies within the yaw limits seen from the rest pose.
    [[nodiscard]] bool IsWithinYawLimits(const engine::Vector3& point) const;
    // A zero centre means none.
    void SetWidenSphere(float x, float y, float z, float radius) { widenSphere = {{x, y, z}, radius}; }
    void SetConfineSphere(float x, float y, float z, float radius) { confineSphere = {{x, y, z}, radius}; }
    [[nodiscard]] static engine::Vector3 WrapEuler180(const engine::Vector3& v);

    // The special aim state: a flag with a value kept beside it (0 when the
    // state starts, raised while it lasts), and the component the rig may have
    // added for it. While the aim lock is set the rig ignores aim input.
    [[nodiscard]] bool get_Flag() const { return flag; }
    void set_Flag(bool value) { flag = value; }
    [[nodiscard]] float get_FlagValue() const { return flagValue; }
    void set_FlagValue(float value) { flagValue = value; }
    // The rig's added camera: the bullet camera while it runs, or a component set in its place.
    [[nodiscard]] bool HasAddedComponent() const {
        return killCamera.get() != nullptr || addedComponent.get() != nullptr;
    }
    void set_AddedComponent(engine::Component* value) { addedComponent = value; }
    [[nodiscard]] bool get_AimLocked() const { return aimLocked; }
    void set_AimLocked(bool value) { aimLocked = value; }
    // A world point the rig is drawn toward with the strength; the zero point
    // with strength 0 lets it go.
    void SetLookTarget(const engine::Vector3& point, float strength) {
        lookTarget = point;
        lookStrength = strength;
    }
    [[nodiscard]] const engine::Vector3& get_LookTarget() const { return lookTarget; }
    [[nodiscard]] float get_LookStrength() const { return lookStrength; }
    // The rig's two aim-speed multipliers.
    [[nodiscard]] float get_LookSpeedA() const { return lookSpeedA; }
    void set_LookSpeedA(float value) { lookSpeedA = value; }
    [[nodiscard]] float get_LookSpeedB() const { return lookSpeedB; }
    void set_LookSpeedB(float value) { lookSpeedB = value; }
    // Raised by the tutorial's turn in place once it has started the rig's move.
    void SetMoveFlag(bool value) { moveFlag = value; }
    [[nodiscard]] bool get_MoveFlag() const { return moveFlag; }

    // touch aim
    // Screen pixels of (previous - current) touch position, gathered for the
    // frame; none while paused or while the player's manual aim is off.
    void AddAimInput(float dx, float dy);
    // The aim input gathered since the last touch-aim step: x the yaw, y the pitch.
    [[nodiscard]] engine::Vector2 get_PendingAimInput() const { return {pendingYawInput, pendingPitchInput}; }
    bool ApplyTouchAim();
    [[nodiscard]] float get_TouchSensitivity() const { return touchSensitivity; }
    void set_TouchSensitivity(float value) { touchSensitivity = value; }
    [[nodiscard]] float get_TouchAcceleration() const { return touchAcceleration; }
    [[nodiscard]] float get_FingerSpeed() const { return fingerSpeed; }
    [[nodiscard]] float get_SensitivityScale() const { return sensitivityScale; }
    [[nodiscard]] float get_TouchLock() const { return touchLock; }
    [[nodiscard]] float get_TouchFadeIn() const { return touchFadeIn.get_Value(); }
    [[nodiscard]] float get_RealTimeBlend() const { return realTimeBlend; }
    void set_RealTimeBlend(float value) { realTimeBlend = value; }

    // automatic turns
    // Turns the view toward the world point over `duration` seconds (at once for 0).
    void AimAt(const engine::Vector3& point, float duration);
    void RotateBy(const engine::Vector3& delta, float duration);
    [[nodiscard]] bool get_IsRotating() const { return !rotateProgress.get_IsDone(); }

    // sway and recoil
    void UpdateSway();
    // A shot's kick: the spring's velocity gains an upward pitch and a random sideways turn.
    void AddRecoilKick(float strength);
    void UpdateRecoil();
    // The no-sway and no-recoil options clear these whenever they change.
    void ClearSway() {
        swayAmount = 0.0f;
        swayAngles = engine::Vector3::zero;
    }
    void ClearRecoil() {
        recoilVelocity = engine::Vector3::zero;
        recoilAngles = engine::Vector3::zero;
    }
    void set_SwayTuning(float rateX, float rateY, float amplitudeX, float amplitudeY);
    void set_RecoilTuning(int angleMin, int angleMax, float damping, float stiffness);
    // The camera-shake animation on a child object; its default (first) clip plays.
    [[nodiscard]] engine::Animation* get_ShakeAnimation() const { return shakeAnimation.get(); }
    void set_ShakeAnimation(engine::Animation* animation) { shakeAnimation = animation; }
    // Plays the shake unless one plays or its cooldown (one over the global
    // settings' shake rate) runs.
    void PlayShake();
    [[nodiscard]] float get_ShakeCooldown() const { return shakeCooldown; }

    // camera shots and the zoom track
    // The shot stays owned by the scene; the caller keeps it alive while it is current.
    void SetCameraShot(RigCameraShot* shot, bool special);
    [[nodiscard]] RigCameraShot* get_CameraShot() const { return cameraShot; }
    void ApplyCameraShot();
    void SetTrackPosition(float position);
    [[nodiscard]] float get_TrackPosition() const { return trackPosition; }
    [[nodiscard]] float get_TrackVelocity() const { return trackVelocity; }
    void SetZoomInput(float value) {
        if (forcedZoomInput == 0.0f) zoomInput = value;
    }
    void set_ForcedZoomInput(float value) { forcedZoomInput = value; }
    [[nodiscard]] float get_ForcedZoomInput() const { return forcedZoomInput; }
    [[nodiscard]] bool CanZoomIn() const { return cameraShot != nullptr && trackPosition < 1.0f; }
    [[nodiscard]] bool CanZoomOut() const { return cameraShot != nullptr && trackPosition > 0.0f; }
    void set_TrackSpeedBase(float value) { trackSpeedBase = value; }
    void set_TrackSpeedFactor(float value) { trackSpeedFactor = value; }
    void set_LoopStopIndex(int value) { loopStopIndex = value; }
    void set_ApplyShotAtOnce(bool value) { applyShotAtOnce = value; }
    // The mission keeps its own pitch instead of the first view point's.
    void set_KeepPitch(bool value) { keepPitch = value; }
    static constexpr float kTrackEndResultDelay = 0.01f;
    void set_LimitsProvider(IShotLimitsProvider* provider) { limitsProvider = provider; }
    // A view point that allows it leans the eye over an edge while aiming down
    // and sideways: the distances come from the location's camera settings while
    // they override, else from the global settings.
    [[nodiscard]] bool get_LeanActive() const;
    [[nodiscard]] engine::Vector3 ComputeLeanOffset() const;

    // mission set-up: a view point of the scene's camera shot, or a mount
    static constexpr const char* kDatabaseMountPrefix = "mount:";
    static constexpr const char* kSceneMountPrefix = "path:";
    // The level's group of the scene points a travelled mount is built from.
    static constexpr const char* kMountPointGroup = "CameraPaths";
    static constexpr const char* kMountAnchorName = "MountAnchor";
    // Places the camera for the mission: on the mount its mount name resolves
    // to, else at the shot's descendant of that name as the only view point;
    // then makes the shot current. Nothing without a shot.
    void SetUpMission(CameraShot* shot, const MissionDefinition* definition);
    // The mount record of a mount name: "mount:<key>" names a game database
    // record; "path:<key>" builds one from the level's point group `key` and
    // the mount component on its parent (handed out in `sceneComponent`).
    // Null, with a level error, for what the data lacks; null for any other name.
    [[nodiscard]] static std::shared_ptr<MountRecord> ResolveMount(const std::string& name,
                                                                   RigMountSceneComponent*& sceneComponent);
    // A clone of the prefab of the record's mount object; none without one.
    void SpawnMountObject(const MountRecord* record);
    // An anchor driven by the record's animation controller, else the
    // record's scene points as the shot's stops, travelled at the record's speed.
    void SetUpMount(const MountRecord* record, CameraShot* shot);
    [[nodiscard]] MountRecord* get_MountRecord() const { return mountRecord.get(); }
    void set_MountRecord(std::shared_ptr<MountRecord> value) { mountRecord = std::move(value); }
    [[nodiscard]] RigMountSceneComponent* get_MountSceneComponent() const { return mountSceneComponent.get(); }
    void set_MountSceneComponent(RigMountSceneComponent* value) { mountSceneComponent = value; }
    [[nodiscard]] int get_LoopStopIndex() const { return loopStopIndex; }
    [[nodiscard]] float get_TrackSpeedBase() const { return trackSpeedBase; }
    [[nodiscard]] float get_TrackSpeedFactor() const { return trackSpeedFactor; }
    // Whether a view point has a prefab of its own (the location's camera
    // settings load it); without a loader none has. One mission never uses it.

    // mounts
    // The animated anchor whose pose replaces the camera shot's rest pose.
    void set_MountAnchor(engine::GameObject* anchor) { mountAnchor = anchor; }
    [[nodiscard]] engine::GameObject* get_MountAnchor() const { return mountAnchor.get(); }
    [[nodiscard]] engine::GameObject* get_MountObject() const { return mountObject.get(); }
    // A clone of the prefab at the content path follows the rig; false when it does not load.
    bool SpawnMountObject(const std::string& prefabPath);
    void ApplyAnchor(engine::Vector3& position, engine::Quaternion& rotation) const;
    void SyncMountObject();
    void DestroyMountAnchor();
    void DestroyMountObject();

    // scripted camera moves
    void MoveCamera(const CameraMoveRequest& request);
    void MoveCameraTo(const CameraMoveRequest& request);
    void MoveAlongPath(float duration, const std::vector<engine::Vector3>& path, std::optional<TrackedPosition> lookAt,
                       CameraMoveFinished finished, bool snapToFirst, const engine::Vector3& startPosition,
                       const engine::Quaternion& rotation);
    void UpdateCameraMove();
    void FreezeMovePose();
    [[nodiscard]] bool get_IsCameraMoveDone() const { return moveProgress.get_IsDone(); }

    // tuning options (held by ShooterRigOptions)
    [[nodiscard]] static DebugOptionBool& get_LeanFromRestDirection();
    [[nodiscard]] static DebugOption& get_SensitivityOverride();
    [[nodiscard]] static DebugOptionBool& get_PixelDensityScaling();
    [[nodiscard]] static DebugOptionBool& get_NoSway();
    [[nodiscard]] static DebugOptionBool& get_NoRecoil();

    // focus (slow motion of the scope ability of the current weapon)
    [[nodiscard]] bool get_IsFocusActive() const { return focusActive; }
    [[nodiscard]] float get_FocusHoldElapsed() const { return focusHoldElapsed; }
    [[nodiscard]] float get_FocusRampElapsed() const { return focusRampElapsed; }
    [[nodiscard]] float get_FocusTrackFactor() const { return focusTrackFactor; }
    [[nodiscard]] float get_SwayScale() const { return swayScale; }
    // False while one runs.
    bool StartFocus();
    void UpdateFocus();
    // Cuts the hold short: the fade-out begins at the next update.
    void SkipFocusHold();
    void StopFocus(bool withSound = false);
    // Seconds of the fade-out after the hold.
    [[nodiscard]] float get_FocusFadeDuration() const { return focusFadeDuration; }
    void set_FocusFadeDuration(float value) { focusFadeDuration = value; }
    // Set: focus ends by itself after its hold; clear: it lasts until stopped.
    // Every stop sets it. The player profile keeps it; without one the rig does.
    [[nodiscard]] bool get_FocusEndsByItself() const;
    void set_FocusEndsByItself(bool value);
    // Played through the UI sounds when a focus ends.
    static constexpr const char* kFocusEndSound = "ScopeFocusEnd";
    // The global shader value of the focus look: 0 none, 1 full.
    static constexpr const char* kFocusShaderProperty = "_FocusAmount";
    [[nodiscard]] static DebugOption& get_FocusSensitivity();
    [[nodiscard]] static DebugOption& get_FocusZoom();
    [[nodiscard]] static DebugOption& get_FocusSway();
    [[nodiscard]] static DebugOption& get_FocusTimeScaleStart();
    [[nodiscard]] static DebugOption& get_FocusTimeScaleEnd();

    // kill camera
    // Turns the gun onto the killing hit and hands the view to a bullet camera
    // that applies the shot's hits on arrival; false (the caller applies them)
    // without a target, a hit point or a gun muzzle, or while one runs.
    bool StartKillCamera(engine::GameObject* target, ShotContext* report, const ActorHitRecord* entry);
    void OnKillCameraDone();
    void EndKillCamera();
    void AbortKillCamera();
    void RemoveKillCamera();
    [[nodiscard]] engine::MonoBehaviour* get_KillCamera() const { return killCamera.get(); }
    [[nodiscard]] bool get_IsKillCameraActive() const { return killCamera.get() != nullptr; }
    [[nodiscard]] bool get_IsKillCameraFinished() const;
    [[nodiscard]] bool get_KillCameraShown() const { return killCameraShown; }
    void set_KillCameraShown(bool value) { killCameraShown = value; }
    // The mission's side of the kill camera: targets left, whether the mission
    // has ended, and the HUD overlay's visibility.
    void set_RemainingTargetsQuery(std::function<int()> query) { remainingTargets = std::move(query); }
    void set_MissionEndedQuery(std::function<bool()> query) { missionEnded = std::move(query); }
    void set_HudOverlayToggle(std::function<void(bool)> toggle) { hudOverlayToggle = std::move(toggle); }

private:
    bool flag = false;
    float flagValue = 0.0f;
    engine::Ref<engine::Component> addedComponent;
    bool aimLocked = false;
    engine::Vector3 lookTarget;
    float lookStrength = 0.0f;
    float lookSpeedA = 1.0f;
    float lookSpeedB = 1.0f;
    bool moveFlag = false;
    engine::Ref<NavNode> viewPoint;
    engine::Ref<ShootingStand> shootingStand;
    engine::Ref<engine::ScriptableObject> propSource;
    std::optional<ShootingPosition> shootingPosition;
    struct Sphere {
        engine::Vector3 centre;
        float radius = 0.0f;
    };
    static const bool registered;
    void FrameUpdate();
    // Scripted moves, the zoom track and both zooms back at rest; full aim weight.
    void ResetTrackAndZoom();
    // Both zooms at their base field of view; aim weight 1, extra and move weights 0, at once.
    void ResetZoomsAndWeights();
    [[nodiscard]] const ScopeAbility* CurrentScopeAbility() const;
    [[nodiscard]] RangedWeapon* CurrentWeapon() const;
    void SetFocusTimeScale(float scale) const;
    void SetWorldZoomFactor(float factor) const;
    void UpdateZoomTrack();
    void StartMove(const CameraMoveRequest& request, const engine::Vector3& end);
    // A finished move: its callback, then the return to aiming when it returns.
    void EndCameraMove();
    // Pitch and yaw of the sphere's centre relative to the rest rotation, and
    // its angular half-size; false when the sphere is none.
    bool SphereAngles(const Sphere& sphere, float& pitch, float& yaw, float& halfSize) const;

    engine::Ref<engine::Camera> worldCamera;
    std::unique_ptr<GyroAim> cameraZoom;
    std::unique_ptr<GyroAim> worldCameraZoom;
    engine::Vector3 restPosition;
    engine::Vector3 attackerFocusPoint;
    float attackerFocusWeight = 0.0f;
    engine::Quaternion restRotation = engine::Quaternion::identity;
    bool hasRestPose = false;
    engine::Vector3 aimAngles;
    engine::Vector3 extraAngles;
    engine::Vector3 extraOffset;
    engine::Vector3 recoilAngles;
    FloatBlend aimWeight{EasingKind::EaseOut, 1.0f};
    FloatBlend extraWeight{EasingKind::EaseInOut, 0.0f};
    float swayAmount = 0.0f;
    float baseSwayAmount = 0.0f;
    float swayScale = 1.0f;
    float swayPhaseX = 0.0f;
    float swayPhaseY = 0.0f;
    float swayRateX = 45.0f;
    float swayRateY = 60.0f;
    float swayAmplitudeX = 1.0f;
    float swayAmplitudeY = 1.0f;
    engine::Vector3 swayAngles;
    engine::Vector3 recoilVelocity;
    int recoilAngleMin = 0;
    int recoilAngleMax = 15;
    float recoilDamping = 2.0f;
    float recoilStiffness = 45.0f;
    engine::Ref<engine::Animation> shakeAnimation;
    float shakeCooldown = 0.0f;
    FloatBlend moveWeight{EasingKind::EaseOut, 0.0f};
    float pitchMin = -30.0f;
    float pitchMax = 30.0f;
    float yawMin = -70.0f;
    float yawMax = 70.0f;
    float pitchLowerFactor = 1.0f;
    float yawLowerFactor = 1.0f;
    Sphere widenSphere;
    Sphere confineSphere;
    float pendingPitchInput = 0.0f;
    float pendingYawInput = 0.0f;
    float touchSensitivity = 0.2f;
    float sensitivityScale = 1.0f;
    float realTimeBlend = 0.0f;
    float lastUpdateTime = 0.0f;
    float fingerSpeed = 0.0f;
    float touchAcceleration = 0.0f;
    float accelerationSlowSpeed = 3.0f;
    float accelerationFastSpeed = 25.0f;
    float accelerationMinimum = 0.15f;
    float accelerationRate = 0.75f;
    FloatBlend rotateProgress;
    engine::Vector3 rotateDelta;
    float touchLock = 0.0f;
    FloatBlend touchFadeIn;
    engine::Ref<engine::GameObject> mountAnchor;
    engine::Ref<engine::GameObject> mountObject;
    std::shared_ptr<MountRecord> mountRecord;
    // The scene mount component of a scene-built mount; the scene point groups
    // carry no second component for the rig to keep beside it.
    engine::Ref<RigMountSceneComponent> mountSceneComponent;
    RigCameraShot* cameraShot = nullptr;
    float trackPosition = 0.0f;
    float zoomInput = 0.0f;
    float trackVelocity = 0.0f;
    float forcedZoomInput = 0.0f;
    float trackSpeedMultiplier = 1.0f;
    float focusTrackFactor = 1.0f;
    float trackSpeedFactor = 1.0f;
    float trackSpeedBase = 0.2f;
    int loopStopIndex = 0;
    bool applyShotAtOnce = true;
    bool keepPitch = false;
    IShotLimitsProvider* limitsProvider = nullptr;
    engine::Vector3 movePosition;
    engine::Quaternion moveRotation = engine::Quaternion::identity;
    engine::Vector3 moveStartPosition;
    engine::Vector3 moveEndPosition;
    engine::Quaternion moveStartRotation = engine::Quaternion::identity;
    engine::Quaternion moveEndRotation = engine::Quaternion::identity;
    std::optional<Vector3Curve> movePath;
    std::optional<TrackedPosition> moveLookAt;
    FloatBlend moveProgress{EasingKind::EaseInOut, 0.0f};
    bool moveReturns = false;
    // A move without duration jumped at its start; it ends at the next frame update.
    bool moveEndPending = false;
    // Moves started so far: tells a finished move whether its callback started the next.
    std::uint32_t moveCount = 0;
    CameraMoveFinished moveFinished;
    bool hold = false;
    bool skipNextReset = false;
    bool focusActive = false;
    float focusRampDuration = 0.5f;
    float focusRampElapsed = 0.0f;
    float focusHoldElapsed = 0.0f;
    float focusFadeDuration = 1.0f;
    bool focusEndsByItself = false;
    engine::Ref<engine::MonoBehaviour> killCamera;
    bool killCameraShown = false;
    std::function<int()> remainingTargets;
    std::function<bool()> missionEnded;
    std::function<void(bool)> hudOverlayToggle;
};

}  // namespace game

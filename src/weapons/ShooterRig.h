#pragma once

#include <memory>

#include "core/FloatBlend.h"
#include "core/MonoSingleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "weapons/GyroAim.h"

namespace game {

class ShotContext;
struct ShotContextEntry;

// The player's eye in a mission: the object of the shooting camera. Every
// frame it composes the camera pose from its rest pose, the aim angles (with
// their weight), recoil and an extra offset, and writes it to its transform.
// The focus (the scope ability's slow motion) is only a flag here, and the
// kill camera is not available: StartKillCamera answers false.
class ShooterRig : public MonoSingleton<ShooterRig> {
public:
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
    void SetRestPose(const engine::Vector3& position, const engine::Quaternion& rotation);
    [[nodiscard]] const engine::Vector3& get_AimAngles() const { return aimAngles; }
    void set_AimAngles(const engine::Vector3& value) { aimAngles = value; }
    [[nodiscard]] const engine::Vector3& get_ExtraAngles() const { return extraAngles; }
    void set_ExtraAngles(const engine::Vector3& value) { extraAngles = value; }
    [[nodiscard]] const engine::Vector3& get_ExtraOffset() const { return extraOffset; }
    void set_ExtraOffset(const engine::Vector3& value) { extraOffset = value; }
    [[nodiscard]] const engine::Vector3& get_RecoilAngles() const { return recoilAngles; }
    void BlendAimWeight(float target, float duration) { aimWeight.SetTarget(EasingKind::Linear, target, duration, 0.0f); }
    void BlendExtraWeight(float target, float duration) {
        extraWeight.SetTarget(EasingKind::Linear, target, duration, 0.0f);
    }
    [[nodiscard]] float get_SwayAmount() const { return swayAmount; }
    void set_SwayAmount(float value);
    [[nodiscard]] bool get_Hold() const { return hold; }
    void set_Hold(bool value) { hold = value; }
    // Recoil of a shot (the spring of the aim is not simulated: the kick is
    // added, unless the no-recoil option is on).
    void AddRecoilKick(float kick);
    void ClearSway() { swayAmount = 0.0f; }
    void ClearRecoil() { recoilAngles = engine::Vector3::zero; }

    // focus (slow motion of the scope ability)
    [[nodiscard]] bool get_IsFocusActive() const { return focusActive; }
    [[nodiscard]] float get_FocusHoldElapsed() const { return focusHoldElapsed; }
    // Starts the focus for `duration` seconds; false while one runs.
    bool StartFocus(float duration);
    void StopFocus(bool withSound = false);
    void SkipFocusHold() { focusHoldElapsed = focusDuration; }

    // kill camera: not available, so every request is refused
    bool StartKillCamera(engine::GameObject* target, ShotContext* report, const ShotContextEntry* entry);
    [[nodiscard]] bool get_IsKillCameraActive() const { return false; }
    [[nodiscard]] bool get_KillCameraShown() const { return killCameraShown; }
    void set_KillCameraShown(bool value) { killCameraShown = value; }

private:
    static const bool registered;

    engine::Ref<engine::Camera> worldCamera;
    std::unique_ptr<GyroAim> cameraZoom;
    std::unique_ptr<GyroAim> worldCameraZoom;
    engine::Vector3 restPosition;
    engine::Quaternion restRotation = engine::Quaternion::identity;
    bool hasRestPose = false;
    engine::Vector3 aimAngles;
    engine::Vector3 extraAngles;
    engine::Vector3 extraOffset;
    engine::Vector3 recoilAngles;
    FloatBlend aimWeight{EasingKind::EaseOut, 1.0f};
    FloatBlend extraWeight{EasingKind::EaseInOut, 0.0f};
    float swayAmount = 0.0f;
    bool hold = false;
    bool skipNextReset = false;
    bool focusActive = false;
    float focusDuration = 0.0f;
    float focusHoldElapsed = 0.0f;
    bool killCameraShown = false;
};

}  // namespace game

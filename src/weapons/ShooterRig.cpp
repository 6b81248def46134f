#include "weapons/ShooterRig.h"

#include <algorithm>

#include "app/TimeScaleController.h"
#include "core/MathUtil.h"
#include "engine/Debug.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "weapons/ShooterRigOptions.h"
#include "gamedata/RefillMeterSettings.h"

namespace game {

namespace {
constexpr float kDefaultNarrowFieldOfView = 50.0f;
constexpr float kDefaultWideFieldOfView = 40.0f;
constexpr float kMinFieldOfView = 0.1f;
constexpr float kMaxFieldOfView = 50.0f;
}  // namespace

const bool ShooterRig::registered = [] {
    engine::TypeRegistry::Register<ShooterRig, engine::MonoBehaviour>("ShooterRig");
    return true;
}();

void ShooterRig::Awake() {
    if (get_gameObject()->GetComponent<engine::Camera>() == nullptr) {
        engine::Object::Destroy(this);
        return;
    }
    get_gameObject()->set_tag(kRigTag);
    MonoSingleton<ShooterRig>::Awake();
    if (GameDatabase::get_Exists()) (void)ShooterRigOptions::InitFocusOptions(GameDatabase::get_Instance().get_GlobalSettings());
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
    if (worldCamera.get() != nullptr) {
        engine::Transform* worldTransform = worldCamera->get_transform();
        worldTransform->SetParent(transform, false);
        worldTransform->set_localPosition(engine::Vector3::zero);
        worldTransform->set_localRotation(engine::Quaternion::identity);
    }
    float narrow = kDefaultNarrowFieldOfView;
    float wide = kDefaultWideFieldOfView;
    if (GameDatabase::get_Exists())
        if (const RefillMeterSettings* settings = GameDatabase::get_Instance().get_RefillMeterSettings()) {
            narrow = settings->get_ViewAngleAt4x3();
            wide = settings->get_ViewAngleAt16x9();
        }
    engine::Camera* camera = get_Camera();
    const float base = BaseFieldOfView(camera != nullptr ? camera->get_aspect() : kWideAspect, narrow, wide);
    cameraZoom = std::make_unique<GyroAim>(camera, base, kMinFieldOfView, kMaxFieldOfView);
    if (worldCamera.get() != nullptr)
        worldCameraZoom = std::make_unique<GyroAim>(worldCamera.get(), base, kMinFieldOfView, kMaxFieldOfView);
    if (!hasRestPose) {
        restPosition = transform->get_position();
        restRotation = transform->get_rotation();
        hasRestPose = true;
    }
    ApplyPose();
}

engine::Vector3 ShooterRig::GetScreenAimPoint() {
    return {static_cast<float>(engine::Screen::get_width()) * 0.5f,
            static_cast<float>(engine::Screen::get_height()) * 0.5f, 0.0f};
}

void ShooterRig::SetActiveIfExists(bool active) {
    if (ShooterRig* rig = get_Instance()) rig->get_gameObject()->SetActive(active);
}

void ShooterRig::SetRestPose(const engine::Vector3& position, const engine::Quaternion& rotation) {
    restPosition = position;
    restRotation = rotation;
    hasRestPose = true;
}

void ShooterRig::set_SwayAmount(float value) { swayAmount = std::clamp(value, 0.0f, 1.0f); }

void ShooterRig::AddRecoilKick(float kick) {
    if (ShooterRigOptions::Get().noRecoil.get_BoolValue()) return;
    recoilAngles.x -= kick;
}

void ShooterRig::LateUpdate() {
    if (hold) return;
    if (TimeScaleController* time = TimeScaleController::get_Exists() ? TimeScaleController::get_Instance() : nullptr;
        time != nullptr && time->get_IsPaused())
        return;
    const float delta = engine::Time::get_deltaTime();
    aimWeight.Update(delta);
    extraWeight.Update(delta);
    if (focusActive) {
        focusHoldElapsed += delta;
        if (focusHoldElapsed >= focusDuration) StopFocus(false);
    }
    ApplyPose();
}

void ShooterRig::ApplyPose() {
    engine::Vector3 euler = restRotation.get_eulerAngles();
    euler = euler + aimAngles * aimWeight.get_Value();
    euler = euler + recoilAngles;
    euler = euler + extraAngles * extraWeight.get_Value();
    engine::Vector3 position = restPosition;
    const engine::Vector3 offset = extraOffset * extraWeight.get_Value();
    if (offset != engine::Vector3::zero) {
        position += offset;
        // Kept above the ground (layer 16) under the moved eye.
        engine::RaycastHit ground;
        if (engine::Physics::Raycast(position + engine::Vector3(0.0f, 10.0f, 0.0f), engine::Vector3::down, ground, 20.0f,
                                     1 << 16))
            position.y = std::max(position.y, ground.get_point().y + 0.25f);
    }
    engine::Transform* transform = get_transform();
    transform->set_position(position);
    transform->set_rotation(engine::Quaternion::Euler(euler));
}

void ShooterRig::ResetRig() {
    if (skipNextReset) {
        skipNextReset = false;
        return;
    }
    hold = false;
    aimAngles = engine::Vector3::zero;
    recoilAngles = engine::Vector3::zero;
    if (cameraZoom != nullptr) cameraZoom->SetFieldOfView(cameraZoom->get_BaseValue());
    if (worldCameraZoom != nullptr) worldCameraZoom->SetFieldOfView(worldCameraZoom->get_BaseValue());
    aimWeight.SetValue(1.0f);
    extraWeight.SetValue(0.0f);
    swayAmount = 0.0f;
    ApplyPose();
    StopFocus(false);
    killCameraShown = false;
}

void ShooterRig::ResetForMissionEnd() {
    recoilAngles = engine::Vector3::zero;
    if (cameraZoom != nullptr) cameraZoom->SetFieldOfView(cameraZoom->get_BaseValue());
    if (worldCameraZoom != nullptr) worldCameraZoom->SetFieldOfView(worldCameraZoom->get_BaseValue());
    aimWeight.SetValue(1.0f);
    extraWeight.SetValue(0.0f);
    StopFocus(true);
    swayAmount = 0.0f;
}

bool ShooterRig::StartFocus(float duration) {
    if (focusActive) return false;
    focusActive = true;
    focusDuration = duration;
    focusHoldElapsed = 0.0f;
    return true;
}

void ShooterRig::StopFocus(bool withSound) {
    (void)withSound;
    focusActive = false;
    focusHoldElapsed = 0.0f;
}

bool ShooterRig::StartKillCamera(engine::GameObject* target, ShotContext* report, const ShotContextEntry* entry) {
    (void)target;
    (void)report;
    (void)entry;
    return false;
}

}  // namespace game

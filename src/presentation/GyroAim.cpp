/*
 * Keeps a clamped field of view and writes it, divided by both divisors, to the camera. Each
 * setter ends in Apply, so the camera follows every change. The static gyroscope part shares none
 * of this state and works on the transform it is given.
 */
#include "presentation/GyroAim.h"

#include <algorithm>

#include "core/MathUtil.h"
#include "debug/DebugOptionBool.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

namespace {

constexpr const char* kGyroscopeViewName = "Gyroscope view";
constexpr float kGyroscopeMoveSpeed = 30.0f;

}  // namespace

// A max below min is raised to min, because std::clamp needs ordered bounds.
GyroAim::GyroAim(engine::Camera* camera_, float base, float min, float max)
    : camera(camera_), minFieldOfView(min), maxFieldOfView(std::max(min, max)) {
    baseFieldOfView = std::clamp(base, minFieldOfView, maxFieldOfView);
    fieldOfView = baseFieldOfView;
    Apply();
}

void GyroAim::Apply() {
    // With a base of 60, zoom 2 gives 30; divisors of 2 and 1.5 then write 10, which may lie below
    // the minimum.
    if (camera.get() != nullptr) camera->set_fieldOfView(fieldOfView / (divisorB * divisorA));
}

void GyroAim::SetFieldOfView(float value) {
    fieldOfView = std::clamp(value, minFieldOfView, maxFieldOfView);
    Apply();
}

float GyroAim::GetZoomedFieldOfView(float zoom) const { return baseFieldOfView / std::max(1.0f, zoom); }

void GyroAim::SetZoomFactor(float zoom) { SetFieldOfView(GetZoomedFieldOfView(zoom)); }

void GyroAim::SetDivisorA(float value) {
    divisorA = value;
    Apply();
}

void GyroAim::SetDivisorB(float value) {
    divisorB = value;
    Apply();
}

DebugOptionBool& GyroAim::get_GyroscopeView() {
    static DebugOptionBool option(kGyroscopeViewName, false, {}, true, {}, std::nullopt,
                                  engine::Color(1.0f, 0.85f, 0.85f, 1.0f));
    return option;
}

void GyroAim::ApplyGyroscope(engine::Transform* transform) {
    if (!engine::SystemInfo::get_supportsGyroscope()) {
        get_GyroscopeView().set_Value(false);
        return;
    }
    engine::Gyroscope& gyro = engine::Input::get_gyro();
    if (!gyro.get_enabled()) gyro.set_enabled(true);
    if (transform == nullptr) return;
    const engine::Quaternion rotation = MathUtil::ConvertAttitude(gyro.get_attitude());
    transform->set_rotation(rotation);
    // Exactly one finger moves the transform; at a fixed step of 0.02 s that is 30 * 0.02 = 0.6
    // units per call.
    if (engine::Input::get_touchCount() != 1) return;
    const engine::Vector3 step =
        (rotation * engine::Vector3::forward) * (kGyroscopeMoveSpeed * engine::Time::get_fixedDeltaTime());
    // A touch in the right half moves along the view direction, one in the left half against it.
    const bool ahead = engine::Input::GetTouch(0).position.x > static_cast<float>(engine::Screen::get_width() / 2);
    transform->set_position(transform->get_position() + (ahead ? step : -step));
}

}  // namespace game

#pragma once

#include "engine/Camera.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class DebugOptionBool;

// The field of view of one rig camera: a base field of view divided by a zoom
// factor, kept inside [min, max], written to the camera divided by two divisors
// (their product is not clamped). A null camera keeps the fields and writes
// nothing.
class GyroAim {
public:
    GyroAim(engine::Camera* camera, float base, float min, float max);

    void Apply();
    void SetFieldOfView(float value);
    // base / max(1, zoom), unclamped; changes nothing.
    [[nodiscard]] float GetZoomedFieldOfView(float zoom) const;
    // A zoom below 1 counts as 1: zooming never widens the view beyond the base.
    void SetZoomFactor(float zoom);
    void SetDivisorA(float value);
    void SetDivisorB(float value);

    [[nodiscard]] engine::Camera* get_Camera() const { return camera.get(); }
    [[nodiscard]] float get_BaseValue() const { return baseFieldOfView; }
    [[nodiscard]] float get_FieldOfView() const { return fieldOfView; }
    [[nodiscard]] float get_MinFieldOfView() const { return minFieldOfView; }
    [[nodiscard]] float get_MaxFieldOfView() const { return maxFieldOfView; }
    [[nodiscard]] float get_DivisorA() const { return divisorA; }
    [[nodiscard]] float get_DivisorB() const { return divisorB; }

    // The debug gyroscope view: callers turn `transform` with it only while the
    // switch is on. Without a gyroscope it only clears the switch.
    static void ApplyGyroscope(engine::Transform* transform);
    [[nodiscard]] static DebugOptionBool& get_GyroscopeView();

private:
    engine::Ref<engine::Camera> camera;
    float baseFieldOfView = 0.0f;
    float fieldOfView = 0.0f;
    float minFieldOfView = 0.0f;
    float maxFieldOfView = 0.0f;
    float divisorA = 1.0f;
    float divisorB = 1.0f;
};

}  // namespace game

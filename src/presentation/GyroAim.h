#pragma once

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Ref.h"

namespace game {

// The field-of-view zoom of a rig camera: a base field of view divided by a
// zoom factor, kept inside [min, max], written to the camera divided by two
// divisors. (The gyroscope view is not supported on this platform.)
class GyroAim {
public:
    GyroAim(engine::Camera* camera_, float base, float min, float max)
        : camera(camera_), minFieldOfView(min), maxFieldOfView(std::max(min, max)) {
        baseFieldOfView = std::clamp(base, minFieldOfView, maxFieldOfView);
        fieldOfView = baseFieldOfView;
        Apply();
    }

    void Apply() {
        if (camera.get() != nullptr) camera->set_fieldOfView(fieldOfView / (divisorB * divisorA));
    }
    void SetFieldOfView(float value) {
        fieldOfView = std::clamp(value, minFieldOfView, maxFieldOfView);
        Apply();
    }
    [[nodiscard]] float GetZoomedFieldOfView(float zoom) const { return baseFieldOfView / std::max(1.0f, zoom); }
    void SetZoomFactor(float zoom) { SetFieldOfView(GetZoomedFieldOfView(zoom)); }
    void SetDivisorA(float value) {
        divisorA = value;
        Apply();
    }
    void SetDivisorB(float value) {
        divisorB = value;
        Apply();
    }

    [[nodiscard]] engine::Camera* get_Camera() const { return camera.get(); }
    [[nodiscard]] float get_BaseValue() const { return baseFieldOfView; }
    [[nodiscard]] float get_FieldOfView() const { return fieldOfView; }
    [[nodiscard]] float get_MinFieldOfView() const { return minFieldOfView; }
    [[nodiscard]] float get_MaxFieldOfView() const { return maxFieldOfView; }
    [[nodiscard]] float get_DivisorA() const { return divisorA; }
    [[nodiscard]] float get_DivisorB() const { return divisorB; }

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

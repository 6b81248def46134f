#pragma once

#include <functional>

#include "engine/MonoBehaviour.h"
#include "engine/Ray.h"
#include "engine/Vector3.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class AnimalActor;

// Keeps its overlay object over a target actor: each frame it moves to the
// target's aim point (raised a little) as seen through the active camera and
// projected into the overlay plane. The base has no target.
class TargetMarker : public engine::MonoBehaviour {
public:
    // Gives the camera of a camera singleton, or null when it does not exist.
    using CameraSource = std::function<engine::Camera*()>;

    static constexpr float kAimPointRaise = 0.1f;
    static constexpr float kOverlayDepth = 11000.0f;

    // A marker on an actor for the aim tests of tutorial steps: its kind, a
    // value the tests bound, and whether a ray passes it (hits the collider on
    // its object, within the distance; no collider: never). Active while the
    // component is enabled in an active object.
    int kind = 0;
    float value = 0.0f;
    [[nodiscard]] bool RayPasses(const engine::Ray& ray, engine::Vector3& point, float maxDistance) const;

    void Update() override { UpdatePosition(); }

    [[nodiscard]] virtual AnimalActor* GetTarget() { return nullptr; }
    // Nothing without a target.
    void UpdatePosition();

    // The target-view camera when it is active and enabled, else the second
    // camera when it is, else null.
    [[nodiscard]] static engine::Camera* GetActiveCamera();
    // Set by the camera side: where the target-view camera and the second camera are found.
    static void SetCameraSources(CameraSource targetView, CameraSource second);

private:
    static const bool registered;
    static inline CameraSource targetViewSource;
    static inline CameraSource secondSource;
};

// The marker of the current mission's target: the first live actor that is a
// mission target, kept until it is destroyed.
class MissionTargetMarker : public TargetMarker {
public:
    [[nodiscard]] AnimalActor* GetTarget() override;

private:
    static const bool registered;
    engine::Ref<AnimalActor> cachedTarget;
};

}  // namespace game

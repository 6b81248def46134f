#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "presentation/CameraDrift.h"

namespace engine {
class Camera;
class Component;
class GameObject;
}  // namespace engine

namespace game {

class InputEvent;

// The camera that shows the location outside the shooter's view, a scene
// singleton of the location scene. The player drags it around; it glides on
// with decaying impulses, stays inside the boundary polygon laid out in the
// scene, can centre a point (optionally hovering around it), and after three
// seconds without input wanders by itself along rounded corners between
// random points of the boundary. Inside the game it starts switched off: the
// menus switch it on and the mission entry off again.
class OverviewCamera : public MonoSingleton<OverviewCamera> {
public:
    static constexpr float kDefaultWanderSpeed = 2.0f;
    static constexpr float kIdleSeconds = 3.0f;
    static constexpr float kImpulseScale = 60.0f;
    static constexpr float kMinImpulse = 0.05f;
    static constexpr float kPinchScale = 0.5f;
    // A wander point keeps this far from the points it avoids.
    static constexpr float kWanderClearance = 5.0f;
    static constexpr int kWanderTries = 20;
    // Input results: a handled event.
    static constexpr int kHandled = 3;

    // Turns the camera's object on or off; nothing when there is no overview camera.
    static void SetActive(bool active);

    // input
    [[nodiscard]] bool get_InputEnabled() const { return inputEnabled; }
    // Switching input off also lets go of the focus.
    void set_InputEnabled(bool value);
    [[nodiscard]] bool get_WanderEnabled() const { return wanderEnabled; }
    // Switching wandering off also stops a running wander.
    void set_WanderEnabled(bool value);
    // A finger holds the input focus.
    [[nodiscard]] bool get_HasFocus() const { return focusObject != nullptr; }
    // Presses take the focus, releases let go, drags add impulses and pinches
    // zoom; a handled event ends the wander and answers kHandled in `result`.
    void HandleInput(engine::Component* source, const InputEvent& event, int& result);
    void ClearFocus();

    // centring
    // Moves the camera at its height so that it looks through the point, inside the boundary.
    void FocusOn(const engine::Vector3& point);
    // FocusOn, then a slow hover around the point until StopDrift.
    void FocusOnAndDrift(const engine::Vector3& point);
    void StopDrift() { drift.reset(); }
    [[nodiscard]] bool get_IsDrifting() const { return drift.has_value(); }

    // boundary
    [[nodiscard]] std::vector<engine::Vector3> get_BoundaryPoints() const { return boundaryPoints; }
    // Stores a copy; the planes are not rebuilt.
    void set_BoundaryPoints(const std::vector<engine::Vector3>* points);
    // One inward-facing vertical plane per edge of the boundary polygon.
    void BuildBoundary();
    [[nodiscard]] const std::vector<FramingPlane>& get_BoundaryPlanes() const { return boundaryPlanes; }

    // wander
    // A point between the midpoints of two boundary edges more than
    // kWanderClearance from both points; after kWanderTries failures an edge's midpoint.
    [[nodiscard]] engine::Vector3 PickWanderPoint(const engine::Vector3& avoid) const;
    [[nodiscard]] engine::Vector3 PickWanderPoint(const engine::Vector3& avoidA, const engine::Vector3& avoidB) const;
    // False when wandering is off; true when it runs or has started.
    bool StartWander();
    [[nodiscard]] bool get_IsWandering() const { return wandering; }

    // one frame, in this order
    void UpdateMomentum();
    void ApplyMomentum();
    void WanderStep();

    [[nodiscard]] float get_IdleTime() const { return idleTime; }
    [[nodiscard]] float get_Zoom() const { return zoom; }
    [[nodiscard]] const engine::Vector3& get_Velocity() const { return velocity; }
    [[nodiscard]] const std::vector<engine::Vector3>& get_Impulses() const { return impulses; }
    // The camera on the overview camera's object, or null.
    [[nodiscard]] engine::Camera* get_Camera() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // scene values
    float dragScale = 2.0f;
    float damping = 8.0f;
    float wanderSpeed = kDefaultWanderSpeed;
    std::vector<engine::Vector3> boundaryPoints;

private:
    static const bool registered;
    // The point pushed back inside every boundary plane.
    [[nodiscard]] engine::Vector3 Confine(engine::Vector3 point) const;

    std::optional<CameraDrift> drift;
    bool inputEnabled = true;
    float idleTime = std::numeric_limits<float>::max();
    engine::Ref<engine::GameObject> focusObject;
    float zoom = 0.0f;
    engine::Vector3 velocity;
    std::vector<engine::Vector3> impulses;
    bool wanderEnabled = true;
    bool wandering = false;
    engine::Vector3 wanderFrom;
    engine::Vector3 wanderCorner;
    engine::Vector3 wanderTo;
    std::vector<FramingPlane> boundaryPlanes;
};

}  // namespace game

#pragma once

#include "core/InputEvent.h"
#include "core/MulticastEvent.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

// Shows a model on a turntable: the target spins about its own up axis while
// nobody touches it, turns with horizontal one-finger drags, and the camera
// moves along its forward axis to zoom with vertical drags. Drags during a
// pinch are ignored. It listens to the input manager's unhandled input.
class TurntableViewer : public engine::MonoBehaviour {
public:
    // The scene object that spins, found at start.
    static constexpr const char* kTargetName = "TurntableModel";
    // Degrees per second of the idle spin.
    static constexpr float kIdleSpinSpeed = 50.0f;

    // messages
    // Start finds the target and camera; the unhandled input is listened to
    // from Start on while the component is enabled.
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // set-up
    void Setup(engine::GameObject* target, engine::Camera* camera, float zoom, float max, float min);
    // Zoom 0 puts the camera 2 units behind its present place, zoom 1 2 units in
    // front; all-zero arguments use the limits 0.3 to 0.5.
    void InitZoom(float zoom, float max, float min);
    void ClearView();

    // zoom and spin
    void SetZoom(float value);
    void AddZoom(float delta) { SetZoom(zoom + delta); }
    // A turn of speed x frame time degrees about the target's own up axis.
    void Spin(float speed);

    // idle spin
    void StopAutoSpin() { idleTimer = -1.0f; }
    void ResetIdle(bool spinNow);
    void RestartIdle();

    // The input entry: stops the idle spin for good (unless pinching), then turns
    // and zooms by the drag of the event's touch record.
    void OnInputEvent(const InputEvent& event);

    // state
    [[nodiscard]] float get_Zoom() const { return zoom; }
    [[nodiscard]] float get_MinZoom() const { return minZoom; }
    [[nodiscard]] float get_MaxZoom() const { return maxZoom; }
    [[nodiscard]] float get_IdleTimer() const { return idleTimer; }
    [[nodiscard]] engine::GameObject* get_Target() const { return target.get(); }
    [[nodiscard]] const engine::Vector3& get_NearPoint() const { return nearPoint; }
    [[nodiscard]] const engine::Vector3& get_FarPoint() const { return farPoint; }

private:
    static const bool registered;

    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<engine::GameObject> target;
    float idleTimer = 0.0f;
    float idleDelay = 1.5f;
    engine::Vector3 nearPoint;
    engine::Vector3 farPoint;
    float zoom = 0.0f;
    float maxZoom = 1.0f;
    float minZoom = 0.0f;
    void ListenToInput();

    MulticastEvent<const InputEvent&>::Connection unhandled;
    bool started = false;
};

}  // namespace game

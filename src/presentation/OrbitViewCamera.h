#pragma once

#include "core/FloatBlend.h"
#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class AnimalActor;
class OrbitViewRecord;

// A camera that shows one actor from a chosen side and sweeps slowly to and
// fro around it, following it as it moves. It sits on an existing camera
// object: the object's local pose at Awake is put back when it is destroyed.
class OrbitViewCamera : public MonoSingleton<OrbitViewCamera> {
public:
    // Starts viewing the actor from the side of the view point.
    void Begin(AnimalActor* actor, const engine::Vector3& viewPoint);
    void ResetSweep() { sweep.SetValue(0.0f); }
    [[nodiscard]] engine::GameObject* get_Target() const { return target.get(); }
    void set_Target(engine::GameObject* value) { target = value; }
    [[nodiscard]] const OrbitViewRecord* get_Record() const { return record; }
    [[nodiscard]] float get_Sweep() const { return sweep.get_Value(); }
    // The current yaw about the actor, in degrees.
    [[nodiscard]] float get_Yaw() const;

    // The mission's preview check (the caller removes the menu glide on true).
    // It runs its look-ups, and answers false.
    [[nodiscard]] static bool CanPreviewTarget();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static const bool registered;
    void ApplyPose();
    void StartSweep(float to);

    FloatBlend sweep{EasingKind::EaseInOut, 0.0f};
    float baseYaw = 0.0f;
    engine::Vector3 followPosition;
    engine::Vector3 followLook;
    float lookHeight = 0.0f;
    engine::Vector3 offset;
    const OrbitViewRecord* record = nullptr;
    engine::Quaternion savedLocalRotation;
    engine::Vector3 savedLocalPosition;
    engine::Ref<engine::GameObject> target;
};

// A component that does nothing: it marks objects for scene look-ups.
class EmptyBehaviour : public engine::MonoBehaviour {
private:
    static const bool registered;
};

}  // namespace game

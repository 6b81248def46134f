#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class AnimalActor;
class DebugOptionBool;

// Drives an explosive actor along a path of waypoints instead of a navigation
// agent. This holds its speed: the actor's record speed when it has one, an
// override above 0, and a debug option that slows every mover; the animator
// plays at a tenth of the speed.
class CurveMover : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultSpeed = 8.0f;
    static constexpr float kSlowMotionSpeed = 0.1f;
    static constexpr float kAnimatorSpeedDivisor = 10.0f;

    static DebugOptionBool& SlowMotionOption();

    void Awake() override;

    // The override when above 0; else the slow speed while the option is on; else the speed.
    [[nodiscard]] float get_Speed() const;
    void set_Speed(float value) { speed = value; }
    [[nodiscard]] float get_SpeedOverride() const { return speedOverride; }
    void set_SpeedOverride(float value) { speedOverride = value; }
    // The animator's speed = get_Speed / 10, when there is an animator.
    void ApplyAnimatorSpeed();
    // speed = the record speed (when positive, else get_Speed) × factor.
    void ScaleSpeed(float factor);
    // speed = the record speed when positive, else the default speed.
    void ResetSpeed();

private:
    static const bool registered;
    // The actor's behaviour-record speed; 0 without actor or record.
    [[nodiscard]] float RecordSpeed() const;

    float speedOverride = 0.0f;
    engine::Ref<AnimalActor> actor;
    engine::Ref<engine::Animator> animator;
    float speed = 0.0f;
};

}  // namespace game

#pragma once

#include <vector>

#include "core/Vector3Curve.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class Animator;
}

namespace game {

class AnimalActor;
class DebugOptionBool;
class ExplosiveActor;

// Drives an explosive actor along a smooth curve through waypoints instead of
// a navigation agent: the front point rides the curve with the rear point
// trailing, braking starts so that the actor stops at the path's end, where
// the arrival is told to the listeners (and the object goes when its explosive
// asks for it). A dead actor brakes to a stop. The speed is the actor's record
// speed, an override above 0, or a crawl while the debug option is on; the
// animator plays at a tenth of it and gets a moving flag and a turn value.
class CurveMover : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultSpeed = 8.0f;
    static constexpr float kSlowMotionSpeed = 0.1f;
    static constexpr float kAnimatorSpeedDivisor = 10.0f;
    static constexpr const char* kMovingParameter = "Moving";
    static constexpr const char* kTurnParameter = "Turn";
    static constexpr float kGroundProbeLift = 3.0f;
    static constexpr float kGroundProbeLength = 6.0f;
    static constexpr int kGroundLayer = 16;
    static constexpr float kTurnRange = 100.0f;
    static constexpr float kTurnRate = 4.0f;

    static DebugOptionBool& SlowMotionOption();

    void Awake() override;
    void Update() override;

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

    void RequestStop() { stopRequested = true; }
    void Resume() {
        stopping = false;
        speedFactor = 1.0f;
    }
    // Builds the curve, turns the actor along it at the start distance and sets off.
    void StartPath(const std::vector<engine::GameObject*>& points, bool faceAlong, float startDistance);
    void AddDistance(float delta) { distance += delta; }
    // Where braking from the current speed must start to stop at `length`
    // (the length itself when the mover stops at once, brake time 0 or less).
    [[nodiscard]] float GetBrakeDistance(float length) const;
    // The curve point `ahead` of the distance travelled, on the ground when asked;
    // the zero vector for a curve of one key or none.
    [[nodiscard]] engine::Vector3 GetCurvePoint(bool followGround, float ahead) const;
    // Keys the waypoints at their cumulative distance, adding to the length built so far.
    bool BuildPath(const std::vector<engine::GameObject*>& points);
    static void DestroyAllExplosives();

    [[nodiscard]] float get_Distance() const { return distance; }
    [[nodiscard]] float get_PathLength() const { return pathLength; }
    [[nodiscard]] float get_BrakeDistance() const { return brakeDistance; }
    [[nodiscard]] float get_SpeedFactor() const { return speedFactor; }
    [[nodiscard]] bool get_IsMoving() const { return isMoving; }
    [[nodiscard]] bool get_IsStopping() const { return stopping; }
    [[nodiscard]] bool get_EndReported() const { return endReported; }
    [[nodiscard]] float get_TurnValue() const { return turnValue; }
    [[nodiscard]] const Vector3Curve& get_Curve() const { return curve; }
    [[nodiscard]] float get_BrakeTime() const { return brakeTime; }
    void set_BrakeTime(float value) { brakeTime = value; }
    [[nodiscard]] const engine::Vector3& get_ReferenceVelocity() const { return referenceVelocity; }
    void set_ReferenceVelocity(const engine::Vector3& value) { referenceVelocity = value; }

private:
    static const bool registered;
    // The actor's behaviour-record speed; 0 without actor or record.
    [[nodiscard]] float RecordSpeed() const;
    void Bind();
    void FollowCurve();
    void SetMovingFlag(bool on);
    [[nodiscard]] ExplosiveActor* Explosive() const;

    float speedOverride = 0.0f;
    float brakeTime = 0.6f;
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    float distance = 0.0f;
    float pathLength = 0.0f;
    bool stopRequested = false;
    bool stopping = false;
    bool isMoving = false;
    float brakeDistance = 0.0f;
    engine::Ref<engine::Object> explosive;
    engine::Ref<AnimalActor> actor;
    engine::Ref<engine::Animator> animator;
    float speed = 0.0f;
    float turnValue = 0.0f;
    float speedFactor = 1.0f;
    engine::Vector3 referenceVelocity;
    Vector3Curve curve;
    bool endReported = false;
    bool justStarted = true;
};

}  // namespace game

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

// One reward travelling across the screen: the flying object follows a curved
// path from the start to the end point over the flight time; then (at once
// with auto finish, else on Finish from outside) the effect homes in on its
// target, vanishes there, restarts the arrival particles and reports the
// arrival. Without auto finish the effect rests at its end point until Finish.
// A flight time of 0 ends the flight at once, and a homing that has not
// arrived after kMaxHomingSeconds arrives all the same.
class RewardFlyEffect : public engine::MonoBehaviour {
public:
    static constexpr const char* RewardFlySound = "reward_fly";
    static constexpr const char* RewardCountLabelFormat = "+{0} {1}";
    static constexpr float kMaxHomingSeconds = 2.0f;

    std::string key;
    std::string soundName = RewardFlySound;
    engine::Vector3 launchVelocity;
    float homingSpeed = 20.0f;
    engine::Ref<engine::GameObject> flyingObject;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> arrivalEffect;
    float arrivalDistanceSquared = 5632.0f;

    void SetTargets(engine::GameObject* newTarget, engine::GameObject* newArrivalEffect) {
        target = newTarget;
        arrivalEffect = newArrivalEffect;
    }
    [[nodiscard]] bool get_IsFinished() const { return finished; }
    [[nodiscard]] bool get_IsFlying() const { return flying; }
    [[nodiscard]] const std::string& get_Label() const { return label; }
    // False (nothing flies, no callback runs) for a count below 1 or without a target.
    bool Launch(const engine::Vector3& from, const engine::Vector3& to, const engine::AnimationCurve& horizontal,
                const engine::AnimationCurve& vertical, float seconds, std::int64_t count, const std::string& labelId,
                bool autoFinishFlight, std::function<void()> onFinish, std::function<void()> onArrival);
    // Runs once; later calls do nothing.
    void Finish();
    void Update() override;
    static void RestartParticles(engine::GameObject* object);

private:
    static const bool registered;

    void FlightStep(float deltaTime);
    void HomingStep(float deltaTime);
    void Arrive();

    bool autoFinish = false;
    bool finished = false;
    std::function<void()> finishCallback;
    std::function<void()> arrivalCallback;
    float initialDistanceSquared = 0.0f;
    engine::Vector3 velocity;
    bool flying = false;
    float elapsed = 0.0f;
    float homingElapsed = 0.0f;
    engine::AnimationCurve horizontalCurve;
    engine::AnimationCurve verticalCurve;
    float flightTime = 0.0f;
    engine::Vector3 startPoint;
    engine::Vector3 endPoint;
    std::string label;
};

}  // namespace game

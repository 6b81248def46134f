#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace game {

// A visible shot: flies its object (a free copy of the gun's projectile model)
// toward the hit point at a speed that grows with the distance beyond the
// speed-up distance, then removes it. It follows the speed of the current gun's
// animations, so slow motion slows it too.
class ShotTracer : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultLifetime = 1.0f;
    // 0: no speed-up.
    static constexpr float kDefaultSpeedUpDistance = 0.0f;

    // Speed and lifetime of 0 or less take the defaults.
    void Launch(float speed, float lifetime, const engine::Vector3& endPoint);
    void Update() override;

    // The game settings' tracer speed (300 without them).
    [[nodiscard]] static float get_DefaultSpeed();
    [[nodiscard]] static float get_DefaultLifetime() { return defaultLifetime; }
    [[nodiscard]] static float get_SpeedUpDistance() { return speedUpDistance; }
    static void set_DefaultLifetime(float value) { defaultLifetime = value; }
    static void set_SpeedUpDistance(float value) { speedUpDistance = value; }

    [[nodiscard]] float get_Lifetime() const { return lifetime; }
    [[nodiscard]] float get_Speed() const { return speed; }
    [[nodiscard]] const engine::Vector3& get_Direction() const { return direction; }

private:
    static const bool registered;
    static inline float defaultLifetime = kDefaultLifetime;
    static inline float speedUpDistance = kDefaultSpeedUpDistance;

    float lifetime = 0.0f;
    float speed = 0.0f;
    engine::Vector3 direction;
    engine::Quaternion rotation = engine::Quaternion::identity;
};

}  // namespace game

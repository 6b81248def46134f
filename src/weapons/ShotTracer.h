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

    // Speed and lifetime of 0 or less take the defaults.
    void Launch(float speed, float lifetime, const engine::Vector3& endPoint);
    void Update() override;

    // The global settings' tracer speed, lifetime and speed-up distance (0: no
    // speed-up); the settings' defaults without a game database.
    [[nodiscard]] static float get_DefaultSpeed();
    [[nodiscard]] static float get_DefaultLifetime();
    [[nodiscard]] static float get_SpeedUpDistance();

    [[nodiscard]] float get_Lifetime() const { return lifetime; }
    [[nodiscard]] float get_Speed() const { return speed; }
    [[nodiscard]] const engine::Vector3& get_Direction() const { return direction; }

private:
    static const bool registered;

    float lifetime = 0.0f;
    float speed = 0.0f;
    engine::Vector3 direction;
    engine::Quaternion rotation = engine::Quaternion::identity;
};

}  // namespace game

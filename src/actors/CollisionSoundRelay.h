#pragma once

#include "engine/Collision.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class DefaultActorCompanion;

// On each rigid body of a default-kind actor: a collision faster than the
// threshold (a squared relative speed) asks the companion for its impact sound.
class CollisionSoundRelay final : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultThreshold = 2.25f;  // 1.5 units per second

    CollisionSoundRelay() = default;

    void OnCollision(const engine::Collision& collision);
    void OnCollisionEnter(engine::Collision collision) { OnCollision(collision); }

    [[nodiscard]] DefaultActorCompanion* get_Target() const;
    void set_Target(DefaultActorCompanion* value);
    [[nodiscard]] float get_Threshold() const { return threshold; }
    void set_Threshold(float value) { threshold = value; }

private:
    static const bool registered;

    engine::Ref<engine::Object> target;
    float threshold = kDefaultThreshold;
};

}  // namespace game

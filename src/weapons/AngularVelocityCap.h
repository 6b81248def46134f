#pragma once

#include <limits>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"

namespace game {

// Lowers the angular-speed limit of its object's rigid body once, when it
// wakes: to the smaller of the engine-wide limit and its own. The default
// (the largest float) means no cap and leaves the body alone.
class AngularVelocityCap : public engine::MonoBehaviour {
public:
    void Awake() override;

    // Radians per second; later changes have no effect.
    float maxAngularVelocity = std::numeric_limits<float>::max();

    [[nodiscard]] engine::Rigidbody* get_Body() const { return body.get(); }

private:
    static const bool registered;

    engine::Ref<engine::Rigidbody> body;
};

}  // namespace game

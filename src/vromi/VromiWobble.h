#pragma once

#include <cstdint>

#include "engine/Vector3.h"
#include "vromi/VromiActivatable.h"

namespace game {

// Where a wobble channel's sine starts.
enum class VromiWobblePhase : std::int32_t { Sine = 0, NegativeSine = 1, Cosine = 2 };

// One sine of a wobble: local units for position, degrees for rotation.
struct VromiWobbleChannel {
    bool enabled = false;
    // radians per second
    float speed = 7.0f;
    float amplitude = 3.0f;
    VromiWobblePhase startPhase = VromiWobblePhase::Sine;

    // The phase startPhase names (0 for values outside the enumeration).
    [[nodiscard]] float StartPhase() const;
};

// Swings its object's local position (x, y) and rotation (x, y, z) on sines
// about the pose it had when it became active, and puts that pose back when it
// is deactivated, so it never drifts across activations.
class VromiWobble : public VromiActivatable {
public:
    VromiWobbleChannel positionX;
    VromiWobbleChannel positionY;
    VromiWobbleChannel rotationX;
    VromiWobbleChannel rotationY;
    VromiWobbleChannel rotationZ;

    [[nodiscard]] const engine::Vector3& get_BasePosition() const { return basePosition; }
    [[nodiscard]] const engine::Vector3& get_BaseEuler() const { return baseEuler; }

    void Update() override;

protected:
    void OnActivate() override { CaptureBase(); }
    void OnDeactivate() override { RestoreBase(); }

private:
    static const bool registered;

    void CaptureBase();
    void RestoreBase();

    engine::Vector3 basePosition;
    float phasePositionX = 0.0f;
    float phasePositionY = 0.0f;
    engine::Vector3 baseEuler;
    float phaseRotationX = 0.0f;
    float phaseRotationY = 0.0f;
    float phaseRotationZ = 0.0f;
};

}  // namespace game

#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class AnimalActor;

// Enlarges its actor's aim child while the shooter rig's special aim state is
// on (by 0.7 of the state's value), and puts the normal scale back once when
// the state ends, unless the rig keeps its added component.
class AimChildScaler : public engine::MonoBehaviour {
public:
    static constexpr float kScalePerFlagValue = 0.7f;

    void Start() override;
    void Update() override;

    [[nodiscard]] float get_CurrentScale() const { return currentScale; }

private:
    static const bool registered;
    engine::Ref<AnimalActor> actor;
    float currentScale = 1.0f;
};

}  // namespace game

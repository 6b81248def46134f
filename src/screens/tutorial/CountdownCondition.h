#pragma once

#include "engine/MonoBehaviour.h"
#include "screens/tutorial/ITutorialStepCondition.h"

namespace game {

// Met once `remaining` seconds of game time have run down while its step
// object was active; it never becomes false again. A countdown that starts
// at 0 or less never runs and so is never met.
class CountdownCondition : public engine::MonoBehaviour, public ITutorialStepCondition {
public:
    float remaining = 0.0f;

    [[nodiscard]] bool IsMet() override { return done; }
    void Update() override;

private:
    static const bool registered;
    bool done = false;
};

}  // namespace game

#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// Plays its object's default animation clip in real time, so that it runs
// while the game's time scale is 0.
class UnscaledAnimationPlayer : public engine::MonoBehaviour {
public:
    void Start() override;

private:
    static const bool registered;
};

}  // namespace game

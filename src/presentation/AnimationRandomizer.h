#pragma once

#include <string>

#include "engine/MonoBehaviour.h"

namespace game {

// Starts its object's animation at a random speed and from a random point, so
// that copies of one object do not move in step.
class AnimationRandomizer : public engine::MonoBehaviour {
public:
    void Start() override;

    // Empty: the animation's default (first) clip.
    std::string clipName;
    float speedMin = 1.0f;
    float speedMax = 1.0f;
    bool useNormalizedTime = false;
    float startMin = 0.0f;
    float startMax = 0.0f;

private:
    static const bool registered;
};

}  // namespace game

#pragma once

#include "engine/AnimationCurve.h"
#include "engine/MonoBehaviour.h"
#include "engine/Vector3.h"

namespace game {

// Raises its object by the rise height along the curve over the duration,
// then hides it after the delay. A zero duration rises at once.
class FloatUpAndHide : public engine::MonoBehaviour {
public:
    float riseHeight = 1.0f;
    float duration = 1.0f;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float delay = 0.0f;

    // Takes the start position and runs the first step at once.
    void Start() override;
    void Update() override;
    [[nodiscard]] bool IsDone() const { return elapsed >= duration + delay; }
    [[nodiscard]] float get_Elapsed() const { return elapsed; }

private:
    static const bool registered;
    void Step();

    float elapsed = 0.0f;
    engine::Vector3 startPosition;
    bool started = false;
    int startFrame = -1;
};

}  // namespace game

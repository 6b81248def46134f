#include "screens/FloatUpAndHide.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool FloatUpAndHide::registered = [] {
    engine::TypeRegistry::Register<FloatUpAndHide, engine::MonoBehaviour>("FloatUpAndHide")
        .Field("riseHeight", &FloatUpAndHide::riseHeight)
        .Field("duration", &FloatUpAndHide::duration)
        .Field("curve", &FloatUpAndHide::curve)
        .Field("delay", &FloatUpAndHide::delay);
    return true;
}();

void FloatUpAndHide::Start() {
    elapsed = 0.0f;
    startPosition = get_transform()->get_position();
    started = true;
    startFrame = engine::Time::get_frameCount();
    // The first step runs even when nothing is left to wait for, so a label
    // without duration and delay still rises and hides.
    Step();
}

void FloatUpAndHide::Update() {
    // One step a frame: the first frame's step was Start's.
    if (started && !IsDone() && engine::Time::get_frameCount() != startFrame) Step();
}

void FloatUpAndHide::Step() {
    elapsed += engine::Time::get_deltaTime();
    // A zero duration is the whole rise at once (and no division by zero).
    const float progress = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    const float y = riseHeight * curve.Evaluate(progress);
    get_transform()->set_position(startPosition + engine::Vector3(0.0f, y, 0.0f));
    if (IsDone()) get_gameObject()->SetActive(false);
}

}  // namespace game

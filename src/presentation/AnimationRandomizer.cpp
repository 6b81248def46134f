/*
 * Draws a speed and a start point once, in Start, and writes them to one animation state; without
 * an Animation or a matching state it changes nothing.
 */
#include "presentation/AnimationRandomizer.h"

#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool AnimationRandomizer::registered = [] {
    using C = AnimationRandomizer;
    engine::TypeRegistry::Register<C, engine::MonoBehaviour>("AnimationRandomizer")
        .Field("clipName", &C::clipName)
        .Field("speedMin", &C::speedMin)
        .Field("speedMax", &C::speedMax)
        .Field("useNormalizedTime", &C::useNormalizedTime)
        .Field("startMin", &C::startMin)
        .Field("startMax", &C::startMax);
    return true;
}();

void AnimationRandomizer::Start() {
    const engine::Animation* animation = get_gameObject()->GetComponent<engine::Animation>();
    if (animation == nullptr) return;
    engine::AnimationState* state = clipName.empty() ? animation->GetStateAt(0) : animation->GetState(clipName);
    if (state == nullptr) return;
    state->set_speed(engine::Random::Range(speedMin, speedMax));
    const float t = engine::Random::Range(startMin, startMax);
    // The same draw is a fraction of the clip or a time in seconds: on a 4-second clip, 0.5 starts
    // at 2 seconds when normalized and at 0.5 seconds otherwise.
    if (useNormalizedTime) {
        state->set_normalizedTime(t);
    } else {
        state->set_time(t);
    }
}

}  // namespace game

#include "core/RealtimeAnimation.h"

#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace game {

engine::IEnumerator RealtimeAnimation::PlayRealtime(engine::Animation* target, std::string name, bool immediate,
                                                    std::function<void()> onDone) {
    // A handle: the animation may go away while the routine waits.
    const engine::Ref<engine::Animation> animation(target);
    if (animation.get() == nullptr) co_return;
    if (immediate) {
        (void)animation->Play(name);
        co_return;
    }
    // A clip the animation lacks has no state to step; the routine reports done at once instead
    // of failing on the missing state in its first step, so a caller waiting for the end goes on.
    if (animation->GetState(name) == nullptr) {
        if (onDone) onDone();
        co_return;
    }
    bool playing = true;
    float elapsed = 0.0f;
    (void)animation->Play(name);
    float last = engine::Time::get_realtimeSinceStartup();
    while (playing) {
        // Looked up each frame: the clip may be removed meanwhile.
        engine::AnimationState* state = animation.get() != nullptr ? animation->GetState(name) : nullptr;
        if (state == nullptr) co_return;
        const float now = engine::Time::get_realtimeSinceStartup();
        elapsed += now - last;
        last = now;
        const float length = state->get_length();
        state->set_normalizedTime(length > 0.0f ? elapsed / length : 1.0f);
        animation->Sample();
        if (elapsed >= length) {
            if (state->get_wrapMode() == engine::WrapMode::Loop)
                elapsed = 0.0f;
            else
                playing = false;
        }
        co_yield engine::WaitForEndOfFrame();
    }
    co_yield nullptr;
    if (onDone) onDone();
}

}  // namespace game

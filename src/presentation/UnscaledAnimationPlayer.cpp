/*
 * Looks up the object's first animation state at start and hands its name to a real-time
 * coroutine.
 */
#include "presentation/UnscaledAnimationPlayer.h"

#include "core/RealtimeAnimation.h"
#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool UnscaledAnimationPlayer::registered = [] {
    engine::TypeRegistry::Register<UnscaledAnimationPlayer, engine::MonoBehaviour>("UnscaledAnimationPlayer");
    return true;
}();

void UnscaledAnimationPlayer::Start() {
    auto* animation = get_gameObject()->GetComponent<engine::Animation>();
    if (animation == nullptr) return;
    // The default clip: the first the animation holds.
    animation->AddSerializedClips();
    // Asked for only after the clips are added, so that they can be found; with no state, nothing
    // plays.
    const engine::AnimationState* first = animation->GetStateAt(0);
    if (first == nullptr) return;
    StartCoroutine(RealtimeAnimation::PlayRealtime(animation, first->get_name(), false, nullptr));
}

}  // namespace game

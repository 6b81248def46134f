/*
 * Plays a clip on the first child's legacy animation after a random wait, and registers this
 * file's component types with the engine. Awake looks the animation up, and the coroutine begun by
 * Start uses it once the wait is over.
 */
#include "profile/DelayedChildAnimation.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

// Initialising this constant is what runs the registration, during static initialisation; the
// stored true carries no other information.
const bool DelayedChildAnimation::registered = [] {
    engine::TypeRegistry::Register<DelayedChildAnimation, engine::MonoBehaviour>("DelayedChildAnimation");
    return true;
}();

const bool TimingPair::registered = [] {
    engine::TypeRegistry::Register<TimingPair, engine::MonoBehaviour>("TimingPair")
        .Field("first", &TimingPair::first)
        .Field("second", &TimingPair::second);
    return true;
}();

const bool MarkerComponent::registered = [] {
    engine::TypeRegistry::Register<MarkerComponent, engine::MonoBehaviour>("MarkerComponent");
    return true;
}();

void DelayedChildAnimation::Awake() {
    const engine::Transform* transform = get_transform();
    if (transform->get_childCount() > 0)
        childAnimation = transform->GetChild(0)->get_gameObject()->GetComponent<engine::Animation>();
}

engine::IEnumerator DelayedChildAnimation::PlayLater() {
    co_yield engine::WaitForSeconds(engine::Random::Range(kMinimumDelay, kMaximumDelay));
    // The reference is asked only after the wait, since the animation can go away meanwhile.
    if (engine::Animation* animation = childAnimation.get()) (void)animation->Play(kClipName);
}

}  // namespace game

#pragma once

#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
}

namespace game {

// Starts a fixed clip on the legacy animation of its object's first child
// after a random wait of 1 to 2 seconds; nothing without a child, or when the
// child's animation is gone by then.
class DelayedChildAnimation : public engine::MonoBehaviour {
public:
    static constexpr const char* kClipName = "Idle";
    static constexpr float kMinimumDelay = 1.0f;
    static constexpr float kMaximumDelay = 2.0f;

    void Awake() override;
    void Start() override { StartCoroutine(PlayLater()); }
    [[nodiscard]] engine::Animation* get_ChildAnimation() const { return childAnimation.get(); }

private:
    static const bool registered;
    engine::IEnumerator PlayLater();

    engine::Ref<engine::Animation> childAnimation;
};

// Two inspector values a scene or prefab carries for its own readers.
class TimingPair : public engine::MonoBehaviour {
public:
    float first = 15.0f;
    float second = 25.0f;

private:
    static const bool registered;
};

// A component whose presence on an object is its only content.
class MarkerComponent : public engine::MonoBehaviour {
private:
    static const bool registered;
};

}  // namespace game

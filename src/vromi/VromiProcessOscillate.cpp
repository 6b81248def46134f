/*
 * Keeps tweeners moving back and forth by answering the end of each play with a play in the other
 * direction. Begin gives the first push, and the finished handlers then carry on without it.
 */
#include "vromi/VromiProcessOscillate.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiTransitionTweener.h"

namespace game {

const bool VromiProcessOscillate::registered = [] {
    engine::TypeRegistry::Register<VromiProcessOscillate, VromiSinglePhaseProcess>("VromiProcessOscillate");
    return true;
}();

const std::vector<engine::Ref<VromiTransitionTweener>>& VromiProcessOscillate::GetTweeners() {
    if (gathered) return cache;
    gathered = true;
    for (VromiTransitionTweener* tweener : get_gameObject()->GetComponents<VromiTransitionTweener>()) {
        cache.emplace_back(tweener);
        // An end at 1 plays towards 0 and an end at 0 plays towards 1; other values start nothing.
        endedConnections.push_back(tweener->finished.Connect([tweener](int direction) {
            if (direction == 0)
                (void)tweener->Play(1, false);
            else if (direction == 1)
                (void)tweener->Play(0, false);
        }));
    }
    return cache;
}

bool VromiProcessOscillate::Begin(int value) {
    if (value != phase) return false;
    for (const engine::Ref<VromiTransitionTweener>& ref : std::vector<engine::Ref<VromiTransitionTweener>>(GetTweeners()))
        if (VromiTransitionTweener* tweener = ref.get()) (void)tweener->Play(1, false);
    // False even though tweeners are running: the motion has no end, so a sequencer told to wait
    // would stay in this phase.
    return false;
}

void VromiProcessOscillate::SetPaused(bool paused) {
    // Gathers and connects the tweeners if no start has done so yet.
    for (const engine::Ref<VromiTransitionTweener>& ref : GetTweeners())
        if (VromiTransitionTweener* tweener = ref.get()) tweener->set_Active(!paused);
}

}  // namespace game

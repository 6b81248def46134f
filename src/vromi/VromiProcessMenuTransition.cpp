/*
 * Plays a set of tweeners for a phase and counts how many are still running. A start either plays
 * at once or schedules one delayed step; both ways end in PlayStep, which sets the count. Each
 * tweener's end lowers it, and reaching zero sends the phase's action and completes the process.
 * The tweener set is gathered on first use and shared by starts, delayed plays and cancels.
 */
#include "vromi/VromiProcessMenuTransition.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiTransitionTweener.h"

namespace game {

namespace {
// Registration, Invoke and CancelInvoke share this name, so the timed call finds the method it is
// meant to run.
constexpr const char* kPlayMethod = "PlayDelayed";
}

const bool VromiProcessMenuTransition::registered = [] {
    engine::TypeRegistry::Register<VromiProcessMenuTransition, VromiInOutProcess>("VromiProcessMenuTransition")
        .Field("delayPhase1", &VromiProcessMenuTransition::delayPhase1)
        .Field("delayPhase3", &VromiProcessMenuTransition::delayPhase3)
        .Field("actionPhase1", &VromiProcessMenuTransition::actionPhase1)
        .Field("actionPhase3", &VromiProcessMenuTransition::actionPhase3)
        .Field("includeChildren", &VromiProcessMenuTransition::includeChildren)
        .Field("excludedObjects", &VromiProcessMenuTransition::excludedObjects)
        .Field("tweeners", &VromiProcessMenuTransition::tweeners)
        .Method(kPlayMethod, &VromiProcessMenuTransition::PlayDelayed);
    return true;
}();

const std::vector<engine::Ref<VromiTransitionTweener>>& VromiProcessMenuTransition::GetTweeners() {
    // The flag, not the cache's size, marks the work as done, so an empty result is not searched
    // for again. Tweeners added to the object later are not picked up.
    if (gathered) return cache;
    gathered = true;
    if (!tweeners.empty()) {
        for (const engine::Ref<VromiTransitionTweener>& tweener : tweeners)
            if (tweener != nullptr) cache.push_back(tweener);
    } else if (includeChildren) {
        for (VromiTransitionTweener* tweener : get_gameObject()->GetComponentsInChildren<VromiTransitionTweener>(true)) {
            // Leaves out tweeners that sit directly on an excluded object; those on its children
            // stay in unless the children are listed too.
            const bool excluded = std::any_of(excludedObjects.begin(), excludedObjects.end(),
                                              [&](const engine::Ref<engine::GameObject>& object) {
                                                  return object.get() == tweener->get_gameObject();
                                              });
            if (!excluded) cache.emplace_back(tweener);
        }
    } else {
        for (VromiTransitionTweener* tweener : get_gameObject()->GetComponents<VromiTransitionTweener>())
            cache.emplace_back(tweener);
    }
    // Happens once per gathered tweener, thanks to the flag above; a second connection would lower
    // the count twice for one end.
    for (const engine::Ref<VromiTransitionTweener>& tweener : cache)
        endedConnections.push_back(tweener->finished.Connect([this](int) { OnTweenerEnded(); }));
    return cache;
}

bool VromiProcessMenuTransition::Begin(int phase) {
    return StartPhase(phase, Variant::ShowForward, Variant::HideInverted);
}

bool VromiProcessMenuTransition::BeginAlternate(int phase) {
    return StartPhase(phase, Variant::HideForward, Variant::ShowInverted);
}

bool VromiProcessMenuTransition::StartPhase(int phase, Variant phase1, Variant phase3) {
    // Other phases start nothing and only report whether an earlier step still runs.
    if (phase != 1 && phase != 3) return pending > 0;
    currentPhase = phase;
    const float delay = phase == 3 ? delayPhase3 : delayPhase1;
    const Variant variant = phase == 3 ? phase3 : phase1;
    bool report = false;
    if (delay > 0.0f) {
        // With no tweeners there is nothing to delay, so no timer is set and the phase's action is
        // not sent.
        if (!GetTweeners().empty()) {
            scheduled = variant;
            CancelInvoke(kPlayMethod);  // one delayed step at a time
            Invoke(kPlayMethod, delay);
            report = true;
        }
    } else {
        PlayStep(variant);
    }
    // A delayed step has not counted anything yet, so report stands in for the count. With
    // delayPhase3 at 0.2 and one tweener, phase 3 schedules HideInverted and returns true even
    // while pending is 0.
    return pending > 0 || report;
}

void VromiProcessMenuTransition::PlayDelayed() {
    PlayStep(scheduled);
    // Nothing started after the delay: finish now rather than keep the phase waiting.
    if (pending <= 0) {
        pending = 0;
        Complete();
    }
}

void VromiProcessMenuTransition::PlayStep(Variant variant) {
    // Walks a copy, so the loop does not lean on the member while Play runs other code.
    const std::vector<engine::Ref<VromiTransitionTweener>> set = GetTweeners();
    pending = 0;
    for (const engine::Ref<VromiTransitionTweener>& ref : set) {
        VromiTransitionTweener* tweener = ref.get();
        if (tweener == nullptr) continue;  // destroyed since it was gathered
        engine::GameObject* object = tweener->get_gameObject();
        // Tweeners that are inactive or disabled are neither played nor counted.
        if (object == nullptr || !object->get_activeInHierarchy() || !tweener->get_enabled()) continue;
        bool started = false;
        switch (variant) {
            case Variant::ShowForward: started = tweener->Play(1, false); break;
            case Variant::HideInverted: started = tweener->Play(0, true); break;
            case Variant::HideForward: started = tweener->Play(0, false); break;
            case Variant::ShowInverted: started = tweener->Play(1, true); break;
        }
        if (started) ++pending;
    }
}

void VromiProcessMenuTransition::OnTweenerEnded() {
    // With two tweeners started, the first end leaves 1 and the second reaches 0 and completes.
    if (--pending == 0) Complete();
}

void VromiProcessMenuTransition::Complete() {
    if (currentPhase == 3)
        (void)VromiActionDispatch::SendAction(actionPhase3, get_gameObject(), {});
    else if (currentPhase == 1)
        (void)VromiActionDispatch::SendAction(actionPhase1, get_gameObject(), {});
    // Comes after the action, so the action has been sent before the listeners hear of the
    // completion.
    Finish();
}

void VromiProcessMenuTransition::Cancel() {
    // A delayed play still pending would start the cancelled transition after all.
    CancelInvoke();
    // Dropped before the hide is played, so an end it causes reaches no listener of the cancelled
    // start.
    DropCompletedListeners();
    PlayStep(Variant::HideForward);
}

}  // namespace game

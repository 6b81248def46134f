/*
 * Drives the state reactions on an object from the visual state of the button container beside it.
 * Awake collects the reactions, subscribes to the container's event and applies its current state;
 * from then on each event goes to SetState, which runs the exits and entries.
 */
#include "vromi/VromiButtonContainerStateTracker.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiButtonContainer.h"
#include "vromi/VromiButtonStateReaction.h"

namespace game {

const bool VromiButtonContainerStateTracker::registered = [] {
    // No required-component rule: the container class is abstract, so nothing could
    // be added for it; a tracker beside no container collects its reactions and waits.
    engine::TypeRegistry::Register<VromiButtonContainerStateTracker, engine::MonoBehaviour>(
        "VromiButtonContainerStateTracker");
    return true;
}();

std::vector<VromiButtonStateReaction*> VromiButtonContainerStateTracker::CollectReactions() const {
    return get_gameObject()->GetComponents<VromiButtonStateReaction>();
}

void VromiButtonContainerStateTracker::Awake() {
    Initialize();
}

void VromiButtonContainerStateTracker::Initialize() {
    if (container.get() != nullptr && reactionsCollected) return;
    reactions.clear();
    for (VromiButtonStateReaction* reaction : CollectReactions()) reactions.emplace_back(reaction);
    // Set before the first SetState below, which runs no reaction while this is false.
    reactionsCollected = true;
    container = GetComponent<VromiButtonContainer>();
    if (VromiButtonContainer* target = container.get()) {
        subscription = target->StateChanged.Add([this](const std::string& name) { SetState(name); });
        SetState(target->get_StateName());
    }
}

void VromiButtonContainerStateTracker::Start() {
    if (started) return;
    started = true;
    // Reads the name once more, so a state that changed without an event since Awake is still
    // applied; an unchanged name is ignored by SetState.
    if (VromiButtonContainer* target = container.get()) SetState(target->get_StateName());
}

void VromiButtonContainerStateTracker::OnDestroy() {
    // The handler holds a bare pointer to this tracker, so it must not stay subscribed once the
    // tracker is gone.
    if (VromiButtonContainer* target = container.get()) (void)target->StateChanged.Remove(subscription);
}

void VromiButtonContainerStateTracker::SetState(const std::string& name) {
    if (currentState.has_value() && *currentState == name) return;
    if (currentState.has_value() && !currentState->empty() && reactionsCollected) {
        const std::string old = *currentState;
        // Reverse order unwinds saved values like a stack. Two moves of 10 and 5 on one target at
        // 0 save 0 and 10 and end at 15; leaving restores 10, then 0. In forward order the target
        // would stay at 10.
        for (auto it = reactions.rbegin(); it != reactions.rend(); ++it)
            if (VromiButtonStateReaction* reaction = it->get(); reaction != nullptr && reaction->stateName == old)
                reaction->OnStateExit();
    }
    if (!name.empty() && reactionsCollected) {
        for (const engine::Ref<VromiButtonStateReaction>& entry : reactions)
            if (VromiButtonStateReaction* reaction = entry.get(); reaction != nullptr && reaction->stateName == name)
                reaction->OnStateEnter();
    }
    currentState = name;
}

}  // namespace game

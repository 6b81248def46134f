#include "vromi/VromiPopupQueueMachine.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiPopupQueueMachine::registered = [] {
    engine::TypeRegistry::Register<VromiPopupQueueMachine, VromiStackMachine>("VromiPopupQueueMachine");
    return true;
}();

bool VromiPopupQueueMachine::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    if (HandleBackOrRoot(action)) return true;
    return Enqueue(action, data);
}

bool VromiPopupQueueMachine::Enqueue(const std::string& name, std::any data) {
    VromiStateBase* state = get_Registry()->FindState(name);
    if (state == nullptr) return false;
    const int priority = state->GetPriority(settingsPath);
    Insert(std::make_shared<VromiStateEntry>(state, priority, std::move(data), name == state->alternateName));
    return true;
}

void VromiPopupQueueMachine::Insert(const VromiStateEntryPtr& entry) {
    if (entry == nullptr) return;
    if (stack.InsertByPriority(entry)) return;  // a higher popup stays shown; this one waits below it
    if (!IsLeaving()) {
        RequestTransition(entry, false);
        return;
    }
    // A transition is on its way out. Pushing either popup onto the stack now
    // would make it the top that the completion unloads in place of the state
    // being left; and a request now would be dropped (exit running) or replace
    // the popup being gone to. So the higher one becomes the destination and
    // the lower one is placed when the completion changes the stack.
    const bool towardsState = change == VromiStateChange::Replace || change == VromiStateChange::Push;
    if (towardsState && pending != nullptr) {
        if (pending->priority > entry->priority) {
            arrivedWhileClosing.push_back(entry);
        } else {
            arrivedWhileClosing.push_back(pending);
            pending = entry;
            resumePhase = 2;
        }
        return;
    }
    arrivedWhileClosing.push_back(entry);
}

void VromiPopupQueueMachine::KeepPendingPopup() {
    const bool showing = change == VromiStateChange::Replace || change == VromiStateChange::Push;
    if (!showing || pending == nullptr) return;
    arrivedWhileClosing.push_back(pending);
    pending = nullptr;
}

void VromiPopupQueueMachine::Back() {
    if (change == VromiStateChange::PopTo) return;
    KeepPendingPopup();
    VromiStackMachine::Back();
}

void VromiPopupQueueMachine::PopTo(VromiStateBase* state, bool alternate) {
    KeepPendingPopup();
    VromiStackMachine::PopTo(state, alternate);
}

void VromiPopupQueueMachine::OnEntriesPopped() {
    std::vector<VromiStateEntryPtr> arrived = std::exchange(arrivedWhileClosing, {});
    for (const VromiStateEntryPtr& entry : arrived)
        if (!stack.InsertByPriority(entry)) stack.Push(entry);
}

void VromiPopupQueueMachine::Close(const std::string& name, bool all) {
    if (all)
        std::erase_if(arrivedWhileClosing, [&](const VromiStateEntryPtr& entry) {
            return entry->state != nullptr && entry->state->MatchesName(name);
        });
    if (stack.get_Count() == 0) return;
    const bool removed = !stack.RemoveMatching(name, all, true).empty();
    const VromiStateBase* top = get_CurrentState();
    if (top != nullptr && top->MatchesName(name) && (all || !removed)) Back();
}

bool VromiPopupQueueMachine::IsQueued(const std::string& name) const {
    if (stack.FindByName(name) != nullptr) return true;
    return std::any_of(arrivedWhileClosing.begin(), arrivedWhileClosing.end(), [&](const VromiStateEntryPtr& entry) {
        return entry->state != nullptr && entry->state->MatchesName(name);
    });
}

}  // namespace game

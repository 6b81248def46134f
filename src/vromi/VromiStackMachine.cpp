/*
 * Routes actions to a stack of states and starts the transitions that change it. An action is
 * offered first to the shown state's content, then compared with the back and root actions, and
 * last looked up as a state in the registry. Show hands a new entry to RequestTransition, while
 * Back and PopTo set the change kind and phase themselves and then call Advance.
 */
#include "vromi/VromiStackMachine.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiObjectUtil.h"
#include "vromi/VromiStateKinds.h"

namespace game {

const bool VromiStackMachine::registered = [] {
    engine::TypeRegistry::Register<VromiStackMachine, VromiStateMachineBase>("VromiStackMachine")
        .Field("backAction", &VromiStackMachine::backAction)
        .Field("rootAction", &VromiStackMachine::rootAction)
        .Field("reuseOpenStates", &VromiStackMachine::reuseOpenStates);
    return true;
}();

bool VromiStackMachine::HandleBackOrRoot(const std::string& action) {
    if (action == backAction) {
        Back();
        return true;
    }
    if (action == rootAction) {
        PopToRoot();
        return true;
    }
    return false;
}

bool VromiStackMachine::HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) {
    if (auto* shown = dynamic_cast<VromiStatePrefab*>(get_CurrentState())) {
        if (engine::GameObject* instance = shown->get_Instance()) {
            // The content on screen comes first, so it can consume even the back action before the
            // stack sees it.
            auto* handler = VromiObjectUtil::GetComponentOfKind<IVromiActionHandler>(instance);
            if (handler != nullptr && handler->HandleAction(action, sender, data)) return true;
        }
    }
    if (HandleBackOrRoot(action)) return true;
    VromiStateBase* state = get_Registry()->FindState(action);
    if (state == nullptr) return false;
    if (reuseOpenStates && !state->alwaysNew) {
        const VromiStateEntryPtr open = stack.FindByState(state);
        if (open != nullptr && VromiStateEntry::IsSameData(open->data, data)) {
            // An open state further down is popped to; the current one closes only with
            // closeOnRepeat. Otherwise nothing moves, yet the action still counts as handled.
            if (get_CurrentState() != state)
                PopTo(state, false);
            else if (state->closeOnRepeat)
                Back();
            return true;
        }
    }
    // A state can be found by its alternate name too; the entry records which name was used.
    Show(state, data, state->alternateName == action);
    return true;
}

void VromiStackMachine::Show(VromiStateBase* state, std::any data, bool alternate) {
    RequestTransition(std::make_shared<VromiStateEntry>(state, 0, std::move(data), alternate), false);
}

void VromiStackMachine::Back() {
    // A back is ignored while the change is a pop to a given state, so it cannot replace that
    // target.
    if (change == VromiStateChange::PopTo) return;
    if (change == VromiStateChange::Back) {
        ++backCount;
    } else {
        change = VromiStateChange::Back;
        backCount = 1;
    }
    phase = VromiTransitionPhase::Active;
    Advance();
}

void VromiStackMachine::PopTo(VromiStateBase* state, bool alternate) {
    change = VromiStateChange::PopTo;
    // This entry carries the target state with empty data.
    pending = std::make_shared<VromiStateEntry>(state, 0, std::any(), alternate);
    phase = VromiTransitionPhase::Active;
    Advance();
}

void VromiStackMachine::PopToRoot() {
    if (stack.get_Count() < 2) return;
    PopTo(stack.At(0)->state.get(), false);
}

void VromiStackMachine::GoToState(const std::string& name) {
    if (VromiStateBase* state = get_Registry()->FindState(name)) PopTo(state, false);
}

}  // namespace game

/*
 * Polls two state machines each frame and sends a linked route's action, then later the shown
 * route's own. Awake resolves the own machine and the linked route; Update compares the content
 * objects both machines show. pendingRoute carries the exchange between frames: while it is set,
 * no second exchange starts.
 */
#include "screens/StateChangeActionSender.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "screens/StateActionRouter.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiStateBase.h"
#include "vromi/VromiStateMachineBase.h"

namespace game {

const bool StateChangeActionSender::registered = [] {
    engine::TypeRegistry::Register<StateChangeActionSender, engine::MonoBehaviour>("StateChangeActionSender")
        .Field("watchedMachine", &StateChangeActionSender::watchedMachine);
    return true;
}();

namespace {

engine::GameObject* ShownContent(const VromiStateMachineBase* machine) {
    const VromiStateBase* state = machine != nullptr ? machine->get_CurrentState() : nullptr;
    return state != nullptr ? state->get_ContentObject() : nullptr;
}

}  // namespace

void StateChangeActionSender::Awake() {
    ownMachine = get_gameObject()->GetComponent<VromiStateMachineBase>();
    linkedRoute = get_gameObject()->GetComponentInParent<StateActionRoute>();
}

void StateChangeActionSender::Update() {
    engine::GameObject* own = ShownContent(ownMachine.get());
    engine::GameObject* watched = ShownContent(watchedMachine.get());
    const engine::GameObject* linked = linkedRoute != nullptr ? linkedRoute->get_gameObject() : nullptr;
    if (watched != nullptr && watched->GetComponent<StateActionRoute>() != nullptr) {
        // The own content must equal the linked object, so a null link never matches here. Until
        // then the route stays pending and is tried again next frame.
        if (own != nullptr && own == linked && pendingRoute != nullptr) {
            (void)VromiActionDispatch::SendAction(pendingRoute->sendAction, get_gameObject(), {});
            pendingRoute = nullptr;
        }
        return;
    }
    if (own == nullptr || own == linked || pendingRoute != nullptr || linkedRoute == nullptr) return;
    // A non-null own content implies ownMachine is set. Leaving in this phase records nothing, so
    // the next frame checks again.
    if (ownMachine->get_Phase() == VromiTransitionPhase::EnterSecond) return;
    StateActionRoute* shown = own->GetComponent<StateActionRoute>();
    if (shown == nullptr) return;
    // Set before sending, so an Update that runs during the action already sees the exchange as
    // begun.
    pendingRoute = shown;
    (void)VromiActionDispatch::SendAction(linkedRoute->sendAction, get_gameObject(), {});
}

}  // namespace game

/*
 * Translates an action into other actions depending on which content a state machine currently
 * shows. HandleAction first yields to priority routers, then looks for a route that has the
 * action's name and lies under the shown content, and sends that route's action on.
 */
#include "screens/StateActionRouter.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiStateBase.h"
#include "vromi/VromiStateMachineBase.h"

namespace game {

const bool StateActionRoute::registered = [] {
    engine::TypeRegistry::Register<StateActionRoute, engine::MonoBehaviour>("StateActionRoute")
        .Field("actionName", &StateActionRoute::actionName)
        .Field("sendAction", &StateActionRoute::sendAction)
        .Field("secondRoute", &StateActionRoute::secondRoute);
    return true;
}();

const bool StateActionRouter::registered = [] {
    engine::TypeRegistry::Register<StateActionRouter, engine::MonoBehaviour>("StateActionRouter")
        .Field("priority", &StateActionRouter::priority)
        .Field("stateMachine", &StateActionRouter::stateMachine)
        .Field("routes", &StateActionRouter::routes);
    return true;
}();

namespace {

engine::GameObject* ShownContent(const VromiStateMachineBase* machine) {
    const VromiStateBase* state = machine != nullptr ? machine->get_CurrentState() : nullptr;
    return state != nullptr ? state->get_ContentObject() : nullptr;
}

// The walk starts at the object itself, so a route placed directly on the content root counts as
// under it.
bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* at = object->get_transform(); at != nullptr; at = at->get_parent())
        if (at->get_gameObject() == root) return true;
    return false;
}

}  // namespace

bool StateActionRouter::ShowsContent() const {
    return stateMachine != nullptr && !stateMachine->HasNoMatchingContent();
}

bool StateActionRouter::HandleAction(const std::string& action, engine::GameObject* /*sender*/,
                                     const std::any& /*data*/) {
    // An ordinary router steps aside as soon as any priority router shows content, even if that
    // one has no route for this action. A priority router skips this check.
    if (!priority) {
        for (const engine::Ref<StateActionRouter>& other : get_Instances())
            if (other != nullptr && other->priority && other->ShowsContent()) return false;
    }
    const engine::GameObject* content = ShownContent(stateMachine.get());
    if (content == nullptr) return false;
    for (const engine::Ref<StateActionRoute>& route : routes) {
        // The first matching route wins, so the order of the list decides between routes with the
        // same action name.
        if (route == nullptr || route->actionName != action || !IsUnder(route->get_gameObject(), content)) continue;
        (void)VromiActionDispatch::SendAction(route->sendAction, get_gameObject(), {});
        // Follows a single link: the second route's own name, place and further link are not
        // looked at.
        if (route->secondRoute != nullptr)
            (void)VromiActionDispatch::SendAction(route->secondRoute->sendAction, get_gameObject(), {});
        // Reports the action as handled whatever the forwarded sends returned.
        return true;
    }
    return false;
}

}  // namespace game

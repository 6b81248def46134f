/*
 * Matches an order's code against messageKind and, on a match, rebuilds the lists under its
 * object.
 */
#include "screens/AgentRedrawBouncyList.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "screens/BouncyScrollList.h"

namespace game {

const bool AgentRedrawBouncyList::registered = [] {
    engine::TypeRegistry::Register<AgentRedrawBouncyList, VromiAgent>("AgentRedrawBouncyList")
        .Field("messageKind", &AgentRedrawBouncyList::messageKind);
    return true;
}();

// The result tells whether the order was taken: true even when no list was found to rebuild, false
// for any other code.
bool AgentRedrawBouncyList::HandleOrder(const VromiAgentMessage& message) {
    if (message.code != messageKind) return false;
    Execute();
    return true;
}

void AgentRedrawBouncyList::Execute() {
    for (BouncyScrollList* list : get_gameObject()->GetComponentsInChildren<BouncyScrollList>(false))
        list->Rebuild(dataValue);
}

}  // namespace game

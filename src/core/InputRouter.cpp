/*
 * Offers an event to the handlers of the record's current target and moves on to the next target
 * when a handler takes the current one away. Walk drives this: it checks the layer, gets the
 * handlers from the provider, runs the filter chain before each handler and acts on the answer.
 * Filters and handlers share the tracking record, so what one changes in it the next one sees.
 */
#include "core/InputRouter.h"

#include <algorithm>
#include <utility>

#include "core/IInputFilter.h"
#include "core/InputTrackingRecord.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool InputRouter::registered = [] {
    engine::TypeRegistry::Register<InputRouter, engine::MonoBehaviour>("InputRouter")
        .Field("layerMask", &InputRouter::layerMask);
    return true;
}();

InputRouter::InputRouter() : handlerProvider(&InputRouter::GetDefaultHandlers) {}

InputRouter::InputRouter(InputHandlerProvider provider) : handlerProvider(std::move(provider)) {}

void InputRouter::Walk(InputTrackingRecord& record, InputResponse& response) {
    response = InputResponse::Unhandled;
    while (!record.get_Targets().empty()) {
        // Kept for every handler below, even after one of them popped the target.
        engine::GameObject* object = record.CurrentTarget().gameObject.get();
        if (object == nullptr) {
            (void)record.PopTarget();
            return;
        }
        // A mask of 5 admits layers 0 and 2: 5 >> 2 leaves 1, while 5 >> 1 leaves 2, whose lowest
        // bit is 0. The cast to unsigned keeps the shift well defined for negative masks.
        if (layerMask != -1 && ((static_cast<unsigned>(layerMask) >> object->get_layer()) & 1u) == 0) return;
        // Calling an empty std::function would throw.
        if (!handlerProvider) return;
        const std::vector<IInputHandler*> handlers = handlerProvider(object);
        // Filters run inside the handler loop, so an object without handlers never has its filters
        // asked.
        if (handlers.empty()) return;

        // Per target: a mark left over from the previous target would send the
        // walk round the same target for ever when its handlers only pass.
        bool popped = false;
        for (IInputHandler* handler : handlers) {
            // This runs once per handler, so on an object with two handlers a filter can be asked
            // twice for the same event.
            InputResponse chain = RunFilterChain(record, object);
            // A direct record cannot be blocked, yet its filters have run and may already have
            // changed it.
            if (record.get_Direct()) chain = InputResponse::Handled;
            if (chain == InputResponse::Blocked) {
                response = InputResponse::Handled;
                return;
            }
            if (handler == nullptr) continue;
            DispatchTo(*handler, record, response);
            switch (response) {
                case InputResponse::Unhandled:
                    popped = false;
                    break;
                case InputResponse::Handled:
                    return;
                case InputResponse::Progressed:
                    (void)record.PopTarget();
                    popped = true;
                    break;
                default:
                    // Passed ends up here: the next handler is asked and the pop mark stays as it
                    // was.
                    break;
            }
        }
        if (!popped) return;
    }
}

void InputRouter::DispatchTo(IInputHandler& handler, InputTrackingRecord& record, InputResponse& response) {
    handler.HandleInput(record, response);
}

std::vector<IInputHandler*> InputRouter::GetDefaultHandlers(engine::GameObject* object) {
    if (object == nullptr) return {};
    return object->GetComponents<IInputHandler>();
}

InputResponse InputRouter::RunFilterChain(InputTrackingRecord& record, engine::GameObject* object) {
    struct Link {
        IInputFilter* filter;
        engine::GameObject* owner;
    };
    std::vector<Link> chain;
    const engine::GameObject* sender = record.get_Sender();
    const engine::Transform* stop = sender != nullptr ? sender->get_transform() : nullptr;
    // The climb excludes the sender itself. For Root > Panel > Button with Panel as sender only
    // Button's filter is asked; without a sender all three objects are.
    for (engine::Transform* at = object->get_transform(); at != nullptr && at != stop; at = at->get_parent()) {
        engine::GameObject* owner = at->get_gameObject();
        // The climb goes upwards, so inserting at the front puts the outermost filter first.
        if (auto* filter = owner->GetComponent<IInputFilter>()) chain.insert(chain.begin(), Link{filter, owner});
    }

    InputResponse code = InputResponse::Unhandled;
    bool claimed = false;
    for (const Link& link : chain) {
        link.filter->FilterInput(record, object, code);
        if (code == InputResponse::Blocked) return InputResponse::Blocked;
        // Remembered apart from the code, because a later filter may overwrite it: Handled
        // followed by Unhandled still returns Handled.
        if (code == InputResponse::Handled) claimed = true;
        if (code == InputResponse::Passed) record.get_HandledBy().emplace_back(link.owner);
    }
    return claimed ? InputResponse::Handled : InputResponse::Unhandled;
}

}  // namespace game

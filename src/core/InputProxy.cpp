/*
 * Connects two objects so that a filter on one can judge input aimed at the other. SetTarget
 * places a proxy on the target and points it back at its owner; the proxy then relays each filter
 * call.
 */
#include "core/InputProxy.h"

#include "core/InputTrackingRecord.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool InputProxyTarget::registered = [] {
    engine::TypeRegistry::Register<InputProxyTarget, engine::MonoBehaviour>("InputProxyTarget")
        .Field("target", &InputProxyTarget::target);
    return true;
}();

const bool InputProxy::registered = [] {
    engine::TypeRegistry::Register<InputProxy, engine::MonoBehaviour>("InputProxy").Field("owner", &InputProxy::owner);
    return true;
}();

InputProxy* InputProxyTarget::SetTarget(engine::GameObject* object) {
    target = object;
    // Null only clears the stored target; no proxy is made.
    if (object == nullptr) return nullptr;
    auto* proxy = object->AddComponent<InputProxy>();
    proxy->set_owner(this);
    return proxy;
}

void InputProxy::FilterInput(InputTrackingRecord& record, engine::GameObject* target, InputResponse& response) {
    InputProxyTarget* forwardTo = owner.get();
    if (forwardTo == nullptr) {
        Destroy(this);
        return;
    }
    IInputFilter* filter = forwardTo->get_gameObject()->GetComponent<IInputFilter>();
    if (filter == nullptr) {
        // In the router's filter chain this answer neither blocks nor claims the event.
        response = InputResponse::Progressed;
        return;
    }
    // The original target is passed on, so the owner's filter learns which object the input was
    // for.
    filter->FilterInput(record, target, response);
}

void InputProxy::OnDestroy() {
    Destroy(owner.get());
}

}  // namespace game

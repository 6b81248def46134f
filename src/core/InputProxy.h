#pragma once

#include "core/IInputFilter.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class InputProxy;

// Lets its own game object's filter see the input that reaches another
// object ("InputProxyTarget"; field "target").
class InputProxyTarget : public engine::MonoBehaviour {
public:
    // Stores the target and attaches a proxy to it that forwards to this
    // object's filter; returns the proxy.
    InputProxy* SetTarget(engine::GameObject* object);
    [[nodiscard]] bool HasTarget() const { return target != nullptr; }
    [[nodiscard]] engine::GameObject* get_target() const { return target.get(); }

private:
    static const bool registered;

    engine::Ref<engine::GameObject> target;
};

// The filter on the target object ("InputProxy"; field "owner"): passes every
// filter call on to the first filter of its owner's game object, or answers
// Progressed when the owner has none. Once its owner is gone it removes itself
// (leaving the response as it was); when it is destroyed it takes its owner
// component with it.
class InputProxy : public engine::MonoBehaviour, public IInputFilter {
public:
    void FilterInput(InputTrackingRecord& record, engine::GameObject* target, InputResponse& response) override;
    void OnDestroy() override;

    [[nodiscard]] InputProxyTarget* get_owner() const { return owner.get(); }
    void set_owner(InputProxyTarget* value) { owner = value; }

private:
    static const bool registered;

    engine::Ref<InputProxyTarget> owner;
};

}  // namespace game

#pragma once

#include "core/InputResponse.h"

namespace engine {
class GameObject;
}

namespace game {

class InputTrackingRecord;

// Decides for a widget (the owner) whether an input event concerns it: Handled
// when the owner was hit or already tracks the touch, Unhandled otherwise or
// while disabled. Scroll lists answer the router's filter question through it.
class VromiInputFilter {
public:
    // 0: active; any other value disables the filter.
    int disabled = 0;

    virtual ~VromiInputFilter() = default;
    // NullReferenceException for a missing record when the owner is not the hit object.
    virtual void Test(const InputTrackingRecord* record, const engine::GameObject* hit, InputResponse& response,
                      const engine::GameObject* owner) const;
};

}  // namespace game

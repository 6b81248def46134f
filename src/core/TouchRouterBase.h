#pragma once

#include <cstdint>
#include <functional>

#include "core/IInputHandler.h"
#include "engine/MonoBehaviour.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// Routes the input reaching it to a component found from the touched object:
// touches of objects whose layer is in the mask are resolved through the
// filter, and the component found gets the input when it handles input.
class TouchRouterBase : public engine::MonoBehaviour, public IInputHandler {
public:
    using Filter = std::function<engine::Component*(engine::GameObject*)>;

    // All layers by default.
    std::int32_t layerMask = -1;
    Filter filter;

    // The component a touch of the object reaches: null for a null object, a
    // layer outside the mask, no filter, or when the filter finds none.
    [[nodiscard]] engine::Component* Resolve(engine::GameObject* touched) const;
    // The record's targets in order: the first that resolves gets the input
    // (passed on when the component handles input); none leaves it unhandled.
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;

private:
    static const bool registered;
};

}  // namespace game

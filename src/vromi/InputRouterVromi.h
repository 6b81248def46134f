#pragma once

#include <vector>

#include "core/InputRouter.h"

namespace engine {
class GameObject;
}

namespace game {

// An input router whose receivers are the VromiWidget components of the object
// hit, in component order.
class InputRouterVromi : public InputRouter {
public:
    static constexpr const char* kMenuPath = "Input/Input Router Vromi";
    InputRouterVromi();

    // Empty for a missing or destroyed object.
    [[nodiscard]] static std::vector<IInputHandler*> GetWidgetReceivers(engine::GameObject* object);

private:
    static const bool registered;
};

}  // namespace game

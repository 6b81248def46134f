#pragma once

#include <any>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// Anything that can take a UI action. True means the action was handled and goes
// no further. `sender` may be null; `data` is passed through untouched.
class IVromiActionHandler {
public:
    virtual ~IVromiActionHandler() = default;
    virtual bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) = 0;
};

}  // namespace game

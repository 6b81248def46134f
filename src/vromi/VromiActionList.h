#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// UI action names sent one by one.
struct VromiActionList {
    std::vector<std::string> actions;

    // Each name in order with VromiActionDispatch, from `sender`, without data.
    void Send(engine::GameObject* sender) const;

private:
    static const bool registered;
};

}  // namespace game

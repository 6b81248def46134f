#pragma once

#include <any>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// Sends UI actions up the sender's hierarchy to their handlers. Until the UI
// framework's handlers exist, an action reaches only the global fallback handler.
class VromiActionDispatch {
public:
    using Handler = std::function<bool(const std::string& action, engine::GameObject* sender, const std::any& data)>;

    // Whether a handler took the action.
    static bool SendAction(const std::string& action, engine::GameObject* sender, const std::any& data);
    // Replaces the global fallback handler; an empty one removes it.
    static void set_GlobalHandler(Handler handler);
};

}  // namespace game

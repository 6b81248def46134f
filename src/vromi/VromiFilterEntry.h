#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// One entry of the tutorial filter: the actions it lets pass, the actions it
// takes away, whether it blocks every action no entry lists, and what it does
// when a listed action arrives.
class VromiFilterEntry {
public:
    using Callback = std::function<void(const std::string& action, engine::GameObject* sender, const std::any& data)>;

    std::vector<std::string> allowedActions;
    std::vector<std::string> interceptedActions;
    bool blockOthers = false;
    Callback onAllowed;
    Callback onIntercepted;
    // Sent (with the same sender and data) when an allowed or intercepted action arrives; empty: none.
    std::string allowedSendAction;
    std::string interceptedSendAction;

    // construction
    explicit VromiFilterEntry(std::vector<std::string> allowed) : allowedActions(std::move(allowed)) {}
    VromiFilterEntry(std::vector<std::string> allowed, std::vector<std::string> intercepted)
        : allowedActions(std::move(allowed)), interceptedActions(std::move(intercepted)) {}

    // The callback, then the send action.
    void FireAllowed(const std::string& action, engine::GameObject* sender, const std::any& data) const;
    void FireIntercepted(const std::string& action, engine::GameObject* sender, const std::any& data) const;
    // Empties both lists.
    void Clear();
};

}  // namespace game

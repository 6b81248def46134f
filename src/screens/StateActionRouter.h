#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/TrackedMonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class VromiStateMachineBase;

// One route of a state action router: the action it answers, the action it
// sends and an optional route whose action is sent too. It belongs to the
// content object it lies under.
class StateActionRoute : public engine::MonoBehaviour {
public:
    std::string actionName;
    std::string sendAction;
    engine::Ref<StateActionRoute> secondRoute;

private:
    static const bool registered;
};

// Turns an action into another by the content its state machine shows: the
// first route for the action under the shown content sends its actions. While
// a priority router shows content, the other routers handle nothing.
class StateActionRouter : public TrackedMonoBehaviour<StateActionRouter>, public IVromiActionHandler {
public:
    bool priority = false;
    engine::Ref<VromiStateMachineBase> stateMachine;
    std::vector<engine::Ref<StateActionRoute>> routes;

    void OnEnable() override { Register(); }
    void OnDisable() override { Unregister(); }

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // Whether its state machine shows content now.
    [[nodiscard]] bool ShowsContent() const;

private:
    static const bool registered;
};

}  // namespace game

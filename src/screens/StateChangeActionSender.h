#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class StateActionRoute;
class VromiStateMachineBase;

// Reports a state machine's content changes as actions: when its own machine
// shows a route other than the linked one, the linked route's action goes
// out and that route waits; once the watched machine shows a route and the
// own machine is back at the linked route, the waiting route's action goes out.
class StateChangeActionSender : public engine::MonoBehaviour {
public:
    engine::Ref<VromiStateMachineBase> watchedMachine;

    // Finds the own machine on its object and the linked route in its parents.
    void Awake() override;
    void Update() override;

    [[nodiscard]] StateActionRoute* get_PendingRoute() const { return pendingRoute.get(); }

private:
    static const bool registered;

    engine::Ref<VromiStateMachineBase> ownMachine;
    engine::Ref<StateActionRoute> linkedRoute;
    engine::Ref<StateActionRoute> pendingRoute;
};

}  // namespace game

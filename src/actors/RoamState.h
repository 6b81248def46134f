#pragma once

#include <memory>
#include <vector>

#include "actors/ActorState.h"
#include "debug/CallbackStateMachine.h"
#include "engine/Vector3.h"

namespace game {

class PathMoveState;

enum class RoamSubState : int { Stand = 0, Walk = 1, IdleAction = 2 };

// Slot 2 of kind 1 and the plain default kinds: the calm behaviour of a ground
// animal. It stands a while once its idle pose is reached, walks to the other
// end of a short route round its home and back, and now and then plays an
// idle action. A shot, an alarm or another actor's death or alarm that it sees
// starts an alert delay, after which it changes to slot 3; a hit sends it to
// slot 4 at once (slot 3 without one).
class RoamState : public ActorState {
public:
    // Animator names: the idle pose's tag, the idle action's tag and trigger, its variant.
    static const int kIdleTag;
    static const int kIdleActionTag;
    static const int kIdleActionTrigger;
    static const int kIdleVariant;

    RoamState();
    ~RoamState() override;

    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    void OnEvent(int eventId, const StateArgs& args) override;
    // The route's far point round home; true when one was chosen.
    virtual bool TryGetRoamPoint(engine::Vector3& point);

    [[nodiscard]] RoamSubState get_SubState() const { return subStates.get_CurrentState(); }
    [[nodiscard]] const std::vector<engine::Vector3>& get_Route() const { return route; }
    [[nodiscard]] const engine::Vector3& get_Home() const { return home; }
    [[nodiscard]] float get_AlertDelay() const { return alertDelay; }
    [[nodiscard]] float get_StandTimer() const { return standTimer; }
    [[nodiscard]] const PathMoveState* get_Walker() const { return walker.get(); }

private:
    void StandEnter();
    void StandUpdate();
    void WalkEnter();
    void WalkUpdate();
    void IdleActionEnter();
    void IdleActionUpdate();
    void ChooseNextRest();

    float standTimer = 0.0f;
    engine::Vector3 home;
    std::vector<engine::Vector3> route;
    int routeIndex = 0;
    bool allowIdleAction = true;
    bool allowWalk = true;
    float alertDelay = 0.0f;
    CallbackStateMachine<RoamSubState> subStates;
    std::unique_ptr<PathMoveState> walker;
};

}  // namespace game

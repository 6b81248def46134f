#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "actors/ActorState.h"
#include "engine/Vector3.h"

namespace game {

class ActorMovePlanner;
class ActorMovePoint;
class AnimalActor;
class PathMoveState;

// The actors leaving the scene; at most one that is not forced out leaves at a time.
class FleeingActors {
public:
    [[nodiscard]] static int get_Count();
    static void AddUnique(AnimalActor* actor);
    static void Remove(AnimalActor* actor);
    static void Clear();
    [[nodiscard]] static bool Contains(const AnimalActor* actor);
};

// Slot 4: the actor runs from danger along a route of points to a
// destination. It leaves the scene at the end of the route (mode 1), runs in
// bursts between the move planner's points and stands watching the player in
// between (mode 0), or follows the planner's points ahead (mode 2). A hit
// while standing makes it run again soon.
class FleeState : public ActorState {
public:
    // The animator states of the idle variants, by how far the current state has played.
    static constexpr const char* kIdleVariantEarly = "IdleLookA";
    static constexpr const char* kIdleVariantLate = "IdleLookB";

    FleeState();
    ~FleeState() override;

    // args[0] the destination (Vector3), args[1] an optional route (vector of Vector3).
    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    void Exit(int nextStateId) override;
    void OnEvent(int eventId, const StateArgs& args) override;

    [[nodiscard]] bool get_IsBusy() const { return standTime > 0.0f || watching; }
    [[nodiscard]] int get_Mode() const { return mode; }
    [[nodiscard]] const std::vector<engine::Vector3>& get_Route() const { return route; }
    [[nodiscard]] int get_RouteIndex() const { return routeIndex; }
    [[nodiscard]] const engine::Vector3& get_CurrentTarget() const { return currentTarget; }
    [[nodiscard]] float get_StandTime() const { return standTime; }
    [[nodiscard]] bool get_IsWatching() const { return watching; }
    [[nodiscard]] ActorMovePoint* get_ClaimedPoint() const { return claimedPoint; }
    [[nodiscard]] PathMoveState* get_Move() const { return move.get(); }

private:
    [[nodiscard]] std::optional<std::vector<engine::Vector3>> RouteFromPlacement() const;
    [[nodiscard]] engine::Vector3 DefaultDestination() const;
    void StartMoveTo(const engine::Vector3& target);
    void GoToPoint(ActorMovePoint* point);
    void ReleasePoint();
    [[nodiscard]] ActorMovePoint* PickPlannedPoint();
    [[nodiscard]] ActorMovePoint* PickPointNear(float maxDistance, float minDistance, float preferred);
    bool TryPickPlannedPoint();
    void StopMoving();
    void PlayIdleVariant();
    void FaceThePlayer();
    [[nodiscard]] bool ShouldLeave() const;
    void StartRunning();
    void PrepareRun();
    void UpdateStand();
    void BeginWatch();
    void UpdateWatch();
    void StopWatching();
    void LeaveScene();
    [[nodiscard]] float Gait() const;

    std::unique_ptr<PathMoveState> move;
    bool onRoute = false;
    ActorMovePoint* claimedPoint = nullptr;
    float standTime = 0.0f;
    float repickTimer = 0.0f;
    float restCooldown = 0.0f;
    bool alignToVelocity = false;
    float hitRunTimer = 0.0f;
    int mode = 0;
    float watchElapsed = 0.0f;
    bool watching = false;
    float watchDelay = 0.0f;
    float watchHold = 0.0f;
    float watchCooldown = 0.0f;
    std::vector<engine::Vector3> route;
    int routeIndex = 0;
    engine::Vector3 currentTarget;
};

}  // namespace game

#pragma once

#include <functional>
#include <vector>

#include "actors/ActorState.h"
#include "engine/Vector3.h"

namespace game {

// One walk of an actor to one destination on the navigation mesh. It is not
// installed in the state machine: the roaming, herd and flee states make one
// per walk, set its actor, call Enter and then Update once per frame, and
// drop it when it has arrived. It switches the animator's walk bool on, lets
// the agent walk, and says through its flags when and how the walk ended.
// A walk that follows the agent's own path runs distance callbacks as the
// remaining path shrinks.
class PathMoveState : public ActorState {
public:
    using DistanceCallback = std::function<void(PathMoveState&)>;

    // The states a walk cross-fades into: a hurt gait after a zone-1 hit.
    static constexpr const char* kMoveStateName = "Walk";
    static constexpr const char* kHurtMoveStateName = "Limp";
    static constexpr float kCrossFadeSeconds = 0.5f;
    static constexpr float kMovingArrivalRadius = 1.0f;
    static constexpr float kStandingArrivalRadius = 1.3f;
    static constexpr float kArrivalHeight = 3.0f;
    // Farther than this (squared) from the point asked for, an arrival is re-sent.
    static constexpr float kResendDistanceSquared = 4.0f;
    static constexpr int kMaxResends = 2;

    PathMoveState() = default;

    // Argument 0 a Vector3 target (the world origin without one), argument 1 a
    // bool cross-fade flag; further arguments are ignored.
    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    // A new destination within the same walk.
    void SetDestination(const engine::Vector3& target, bool crossFade);
    // The next update ends a walk judged by distance.
    void Stop() { stopRequested = true; }
    // Runs the callback once, when the remaining path falls to the distance (> 0).
    void AddDistanceCallback(DistanceCallback callback, float distance);
    // Fires, in order, every callback whose distance is not below the remaining length.
    void RunCallbacks(float remaining);

    AnimalActor* actor = nullptr;

    [[nodiscard]] bool get_Arrived() const { return arrived; }
    void set_Arrived(bool value) { arrived = value; }
    [[nodiscard]] const engine::Vector3& get_Destination() const { return destination; }
    void set_Destination(const engine::Vector3& value) { destination = value; }
    [[nodiscard]] bool get_ReachedDestination() const { return reachedDestination; }
    void set_ReachedDestination(bool value) { reachedDestination = value; }
    [[nodiscard]] bool get_FollowAgentPath() const { return followAgentPath; }
    void set_FollowAgentPath(bool value) { followAgentPath = value; }
    [[nodiscard]] int get_Retries() const { return retries; }

private:
    void Finish();

    bool enteredMoveState = false;
    bool stopRequested = false;
    std::vector<DistanceCallback> callbacks;
    std::vector<float> callbackDistances;
    int retries = 0;
    bool arrived = false;
    engine::Vector3 destination;
    bool reachedDestination = false;
    bool followAgentPath = false;
};

}  // namespace game

#pragma once

#include <functional>
#include <vector>

#include "actors/ActorState.h"
#include "engine/Vector3.h"

namespace game {

class AnimalActor;
class AnimatorParams;

// One walk of an actor to one destination on the navigation mesh: switches
// walking on, lets the agent walk, and reports when and how the walk ended.
// Never installed in a state machine: the herd and flee states create one
// per walk, enter it and run its Update from their own.
class PathMoveState : public ActorState {
public:
    using DistanceCallback = std::function<void(PathMoveState&)>;
    // The animator states a cross-faded start goes into (after a zone-one hit, else).
    static constexpr const char* kHurtStartState = "RunHurt";
    static constexpr const char* kStartState = "Run";

    explicit PathMoveState(AnimalActor& actor_) : actor(&actor_) {}

    // The actor's animator parameters while it has an animator to talk to.
    [[nodiscard]] static AnimatorParams* LiveParams(const AnimalActor& actor);

    // args[0] the target (Vector3, else the origin), args[1] the cross-fade flag.
    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    void SetDestination(const engine::Vector3& target, bool crossFade);
    void Stop() { stopRequested = true; }
    // Runs when the remaining path length falls to the distance (above 0).
    void AddDistanceCallback(DistanceCallback callback, float distance);
    void RunCallbacks(float remaining);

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

    AnimalActor* actor;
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

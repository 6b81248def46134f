#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "actors/ActorState.h"
#include "actors/HerdSlot.h"
#include "actors/SpawnPose.h"
#include "engine/Vector3.h"

namespace game {

class AnimalActor;
class PathMoveState;

// Slot 7: the leader of a herd. It may walk to its slot's end point and leave
// there; after a shot, an alarm or a death it sees, it turns alert (slot 3).
class HerdLeaderState : public ActorState {
public:
    // The formation names a leader's spawn behaviour may give.
    static constexpr const char* kLineBehind = "line_behind";
    static constexpr const char* kLineAhead = "line_ahead";
    static constexpr const char* kRing = "ring";
    static constexpr const char* kAbreastLeft = "abreast_left";
    static constexpr const char* kAbreastRight = "abreast_right";

    HerdLeaderState();
    ~HerdLeaderState() override;

    // args[0] (bool): walk to the slot's end point and leave there.
    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    void OnEvent(int eventId, const StateArgs& args) override;

    // The first formation slot no follower holds, else (0, -1).
    [[nodiscard]] HerdSlot AllocateSlot() const;
    [[nodiscard]] static std::array<HerdSlot, 8> BuildFormation(const AnimalActor& actor, std::string_view name);
    [[nodiscard]] bool get_WalkToExit() const { return walkToExit; }
    [[nodiscard]] float get_ReactTimer() const { return reactTimer; }
    [[nodiscard]] PathMoveState* get_Move() const { return move.get(); }

private:
    bool walkToExit = false;
    float reactTimer = 0.0f;
    std::unique_ptr<PathMoveState> move;
};

// Slot 8: a herd member keeping to its formation slot beside its leader: it
// slows, speeds up or stops by its distance from the slot, and reacts as the
// leader does.
class HerdFollowerState : public ActorState {
public:
    static constexpr float kSlotStep = 2.0f;

    HerdFollowerState();
    ~HerdFollowerState() override;

    // Joins the last live leader: its next free slot and the pose there; false
    // (reported) when there is no leader, or the actor is no follower.
    [[nodiscard]] static bool TryJoinLeader(AnimalActor& actor, std::optional<SpawnPose>& pose);
    // The actor's slot beside its leader; the origin without a leader.
    [[nodiscard]] static engine::Vector3 FollowPoint(const AnimalActor& actor);

    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    void Exit(int nextStateId) override;
    void OnEvent(int eventId, const StateArgs& args) override;

    [[nodiscard]] float get_ReactTimer() const { return reactTimer; }
    [[nodiscard]] PathMoveState* get_Move() const { return move.get(); }

private:
    void StopStep(bool hasLeader);
    void UpdateReaction();

    float timer = 0.0f;
    float reactTimer = 0.0f;
    std::unique_ptr<PathMoveState> move;
    engine::Vector3 slotOffset;
    float repathTimer = 0.0f;
};

// The reaction both herd states share: the reaction time an event starts.
struct HerdReaction {
    // Updates the timer for the event (it stays when the event does not start one).
    static void OnEvent(AnimalActor& actor, int eventId, const StateArgs& args, float& reactTimer);
};

}  // namespace game

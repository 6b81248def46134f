#pragma once

#include <vector>

#include "actors/ActorState.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class Animator;
}

namespace game {

class FlightPathMover;
class FlyingActor;

// Slot 9 of kind 4: the flier circles the flight path its objective slot
// names. Once an alarm numbers the group fliers it waits for its turn: while a
// flier ahead still circles, or still attacks (unless the player has seen an
// attack freeze), it waits; when every flier ahead is nearer to the rig by more
// than the settings' spacing it attacks (slot 10). Checked five times a second.
class FlierWaitState : public ActorState {
public:
    static constexpr const char* kFlightPathGroupName = "FlightPaths";
    static constexpr float kCheckInterval = 0.2f;

    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    void Exit(int nextStateId) override;
    void OnEvent(int eventId, const StateArgs& args) override;
    // Once, for a group flier: notes the group fliers ahead of it in the order.
    void CollectAhead();

    [[nodiscard]] bool get_AheadCollected() const { return aheadCollected; }
    [[nodiscard]] std::vector<FlyingActor*> get_Ahead() const;

private:
    engine::Ref<engine::Object> flier;
    bool aheadCollected = false;
    std::vector<engine::Ref<engine::Object>> ahead;
    float checkTimer = 0.0f;
};

// Slot 10 of kind 4: the flier flies at the rig in zig-zag legs, closes in
// (flanking past the rig at a shooting position), strikes, then mauls the
// player in ticks until it is shot or the mission ends. Behind another flier
// it regulates its animation speed to keep the spacing.
class FlierAttackState : public ActorState {
public:
    static constexpr const char* kStrikeBool = "Strike";
    static constexpr const char* kStrikeTag = "Strike";
    static constexpr float kFramesPerSecond = 30.0f;
    static constexpr float kDefaultStunTime = 1.75f;
    static constexpr float kShootingPositionReachFactor = 1.6f;

    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    void Exit(int nextStateId) override;

    [[nodiscard]] bool get_FreezeAtStrike() const { return freezeAtStrike; }
    void set_FreezeAtStrike(bool value) { freezeAtStrike = value; }
    [[nodiscard]] int get_Phase() const { return phase; }
    [[nodiscard]] int get_ApproachStep() const { return approachStep; }
    [[nodiscard]] bool get_Counted() const { return counted; }
    [[nodiscard]] float get_HitDelay() const { return hitDelay; }
    [[nodiscard]] float get_HitDamage() const { return hitDamage; }
    [[nodiscard]] float get_Elapsed() const { return elapsed; }
    [[nodiscard]] bool get_StrikeLanded() const { return strikeLanded; }

private:
    void Approach();
    void StrikeStep();
    void MaulStep();
    FlyingActor* Flier() const;
    FlightPathMover* Mover() const;

    engine::Ref<engine::Object> flier;
    engine::Ref<engine::Object> mover;
    engine::Ref<engine::Animator> animator;
    int phase = 0;
    int approachStep = 0;
    float approachTimer = 1.0f;
    int side = 0;
    float legTime = 0.0f;
    bool closeIn = false;
    engine::Vector3 flankPoint;
    float elapsed = 0.0f;
    bool strikeSeen = false;
    bool strikeLanded = false;
    bool speedRestored = false;
    float stunTimer = 0.0f;
    float strikeDuration = 0.0f;
    bool propShown = false;
    bool counted = false;
    float hitDelay = 0.0f;
    float hitDamage = 0.0f;
    bool freezeAtStrike = false;
};

// Slot 11 of kind 4: the shot flier drops its prop and its object goes.
class FlierKilledState : public ActorState {
public:
    void Enter(int previousStateId, const StateArgs& args) override;
};

}  // namespace game

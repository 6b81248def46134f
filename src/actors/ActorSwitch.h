#pragma once

#include "actors/ActorKindComponent.h"
#include <functional>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class AnimalActor;
struct ActorHealthDefinition;
class TargetActivationDirector;

// The base of actor-side switches: bound at start to the actor on its object
// and its health record, with an on/off flag its subclasses set and read. A
// switch whose actor has no health record disables itself.
class ActorSwitch : public ActorKindComponent {
public:
    void Start() override;
    // A turn given by the scene's activation director: on, acting after the delay.
    virtual void SwitchOn(float delay);

    [[nodiscard]] bool get_IsOn() const { return isOn; }
    void set_IsOn(bool value) { isOn = value; }
    [[nodiscard]] AnimalActor* get_Actor() const;
    [[nodiscard]] const ActorHealthDefinition* get_HealthRecord() const { return healthRecord; }

protected:
    // The actor's animator plays a state of that tag or name (false without one).
    [[nodiscard]] bool IsAnimatorInState(int hash) const;
    void CrossFadeTo(const std::string& stateName, float fade);
    // The wait before the next turn without a director: a draw from the record's down-time range.
    [[nodiscard]] float DrawDownTime() const;
    // The turn is over: off, and out of the director's active targets.
    void EndTurn();
    // Fires the actor's animator trigger, remembered.
    void FireTrigger(int hash);
    // A cover target's events: a hit fires the knock trigger, a kill runs
    // onKilled; both consumed, any other event is not.
    bool HandleCoverEvent(int eventId, const std::function<void()>& onKilled);
    // The actor's last hit (with skipDead, the last taken alive) was a head kill.
    [[nodiscard]] bool LastHitWasHeadKill(bool skipDead) const;
    // The scene's activation director; null when there is none.
    [[nodiscard]] static TargetActivationDirector* Director();

private:
    static const bool registered;

    engine::Ref<engine::Object> actor;
    const ActorHealthDefinition* healthRecord = nullptr;
    bool isOn = false;
};

// Seconds counted down to 0; -1 is stopped (neither running nor done).
class Countdown {
public:
    Countdown() = default;
    explicit Countdown(float seconds) { Start(seconds); }

    void Start(float seconds) { remaining = seconds > 0.0f ? seconds : 0.0f; }
    void Stop() { remaining = -1.0f; }
    // Counts down while running, never below 0.
    void Tick(float elapsed);
    // 0 for a stopped countdown.
    [[nodiscard]] float get_Remaining() const { return remaining > 0.0f ? remaining : 0.0f; }
    [[nodiscard]] bool get_IsDone() const { return remaining == 0.0f; }

private:
    float remaining = -1.0f;
};

}  // namespace game

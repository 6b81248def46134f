#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"

namespace game {

class GameEventListener;

// Components that send one named UI action, from their own game object with no
// data, when something happens in the game. They live mostly on the objects of
// tutorial steps: the step's object is active while the step runs, so its
// triggers are armed (or registered) only then. A null or empty action name
// suppresses only the send; the work before it (freezing, aim locking, the zoom
// marker) still happens. Nothing disarms a per-frame trigger after it sent: it
// sends again on every frame its condition holds until it is disabled. Delays
// count real time, so a paused game (time scale 0) does not hold them. Every
// trigger does nothing in a frame where a singleton it reads is missing.

// The base of the triggers that test their condition every frame while armed
// (from enabling to disabling): Test runs in the per-frame update and sends
// through Send.
class ArmedActionTrigger : public engine::MonoBehaviour {
public:
    std::string ActionName;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    [[nodiscard]] bool get_Armed() const { return armed; }

protected:
    // Whether this frame may test; always, unless a member waits.
    [[nodiscard]] virtual bool IsDue() const { return true; }
    virtual void Test() = 0;
    void Send();

private:
    static const bool registered;
    bool armed = false;
};

// An armed trigger that tests only once `Delay` seconds of real time have
// passed since it was enabled; re-enabling restarts the delay.
class DelayedArmedTrigger : public ArmedActionTrigger {
public:
    float Delay = 0.0f;

    void OnEnable() override;

protected:
    [[nodiscard]] bool IsDue() const override;

private:
    static const bool registered;
    float startTime = 0.0f;
};

// Sends every frame while armed once the delay has passed.
class DelayedActionTrigger : public DelayedArmedTrigger {
protected:
    void Test() override;

private:
    static const bool registered;
};

// The base of the triggers that answer a gameplay broadcast: enabling creates
// and registers a fresh listener with the one handler the member fills;
// disabling and destruction unregister the stored one (none before the first
// enabling). Each event sends once.
class EventActionTrigger : public engine::MonoBehaviour {
public:
    std::string ActionName;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    [[nodiscard]] const std::shared_ptr<GameEventListener>& get_Listener() const { return listener; }

protected:
    // Fills the member's handler of a fresh listener; the handler calls Send.
    virtual void Bind(GameEventListener& fresh) = 0;
    void Send();

private:
    static const bool registered;
    void Release();
    std::shared_ptr<GameEventListener> listener;
};

// Sends for every actor death.
class ActorKilledActionTrigger : public EventActionTrigger {
protected:
    void Bind(GameEventListener& fresh) override;

private:
    static const bool registered;
};

// Sends for the hit that kills the last target the current mission requires.
class FinalKillActionTrigger : public EventActionTrigger {
protected:
    void Bind(GameEventListener& fresh) override;

private:
    static const bool registered;
};

// Sends whenever one of the profile's records clears its pending mark.
class ProfileNoticeActionTrigger : public EventActionTrigger {
protected:
    void Bind(GameEventListener& fresh) override;

private:
    static const bool registered;
};

// Sends when every live actor that is not of definition kind 3 has been
// spotted: tested when enabled and then every frame while armed. No such actor
// at all sends at once.
class AllActorsSpottedTrigger : public ArmedActionTrigger {
public:
    void OnEnable() override;
    // Whether no live, countable actor is left unspotted.
    [[nodiscard]] static bool AllSpotted();

protected:
    void Test() override;

private:
    static const bool registered;
};

// Casts the rig's aim ray against the actors (once the delay has passed) and
// sends for each live actor hit in one of `Zones` (zone names); with
// `FreezeOnHit` it first locks the rig's aim and freezes the actors. An empty
// zone list never sends.
class AimZoneTrigger : public DelayedArmedTrigger {
public:
    std::vector<std::string> Zones;
    bool FreezeOnHit = false;

protected:
    void Test() override;

private:
    static const bool registered;
};

// Casts the rig's aim ray at the live actors' target markers (once the delay
// has passed) and sends for each active marker of `MarkerKind` whose value is
// at most kMaxMarkerValue and that the ray passes; with `LockAimOnHit` it
// first locks the rig's aim. Nothing is tested without the rig.
class TargetMarkerAimTrigger : public DelayedArmedTrigger {
public:
    static constexpr float kMaxMarkerValue = 0.045f;

    int MarkerKind = 0;
    bool LockAimOnHit = false;

protected:
    void Test() override;

private:
    static const bool registered;
};

// Sends when the player's current weapon and its controller exist and the
// controller is not in state 7.
class WeaponStateTrigger : public ArmedActionTrigger {
protected:
    void Test() override;

private:
    static const bool registered;
};

// Sends while the shooter's aim controller is scoped or entering the scope.
class AimStateTrigger : public ArmedActionTrigger {
protected:
    void Test() override;

private:
    static const bool registered;
};

// Sends when the player's weapon table for the current mission has no row of a problem kind.
class MissionWeaponTableTrigger : public ArmedActionTrigger {
protected:
    void Test() override;

private:
    static const bool registered;
};

// Sends once the current weapon's scope has been held at `TargetZoom` or beyond
// for strictly longer than `HoldTime` seconds of real time; with
// `SendAtFullZoom` a scope at full zoom sends at once. The moment the target was
// first reached is never cleared, so zooming out and back in after the hold
// time sends at once. The start step turns the zoom into a scope setting (0 to
// 1) of the current weapon's range, which stays 0 without a weapon; reaching it
// places the zoom panel's marker there.
class ScopeZoomTrigger : public ArmedActionTrigger {
public:
    float TargetZoom = 8.0f;
    float HoldTime = 1.0f;
    bool SendAtFullZoom = false;

    void Start() override;
    [[nodiscard]] float get_TargetSetting() const { return targetSetting; }
    [[nodiscard]] float get_ReachedTime() const { return reachedTime; }

protected:
    void Test() override;

private:
    static const bool registered;
    float targetSetting = 0.0f;
    float reachedTime = 0.0f;
};

}  // namespace game

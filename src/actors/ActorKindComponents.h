#pragma once

#include <string>
#include <vector>

#include "core/MachineState.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class AnimalActor;
struct ExplosionSettings;

// The companion components an actor's kind adds beside it. Each offers its
// actor's events a handler that returns true to consume one; an unconsumed
// event reaches the actor's current state.
class ActorKindComponent : public engine::MonoBehaviour {
public:
    virtual bool HandleEvent(int eventId, const StateArgs& args);
};

// Kinds 0 to 3: the actor's event filter. A hit fires the hit reaction on the
// side it came from, and a zone-1 hit alarms the other actors; a killed actor
// enters its death slot (5) unless it is explosive. Also pairs two actors face
// to face. Each rigid body of the actor gets a collision sound relay at wake-up.
class DefaultActorCompanion : public ActorKindComponent {
public:
    static constexpr float kImpactSoundGap = 0.15f;  // real seconds between impact requests

    void Awake() override;
    bool HandleEvent(int eventId, const StateArgs& args) override;
    // At most one request per gap of real time; the first requests that pass are
    // swallowed (one by default: the body landing as it becomes a ragdoll).
    // True when an impact sound is played.
    bool PlayImpactSound();
    [[nodiscard]] int get_ImpactSoundsPlayed() const { return impactSoundsPlayed; }
    [[nodiscard]] AnimalActor* get_Actor() const;

    // The companion of the first live actor of that objective slot (not kind 3)
    // that has no partner yet; null for a negative index.
    [[nodiscard]] static DefaultActorCompanion* FindFreeCompanion(int slotIndex);
    // Places the partner one unit in front of the actor, and turns both to face each other.
    static void PairWith(AnimalActor* actor, AnimalActor* partner);

    [[nodiscard]] AnimalActor* get_Partner() const;
    void set_Partner(AnimalActor* value);

private:
    static const bool registered;

    engine::Ref<engine::Object> actor;
    float lastImpactTime = 0.0f;
    int impactSkips = 1;
    int impactSoundsPlayed = 0;
    engine::Ref<engine::Object> partner;
};

// Kinds 5 and 6, and default kinds whose definition names explosion settings.
class ExplosiveActor : public ActorKindComponent {
public:
    [[nodiscard]] static const ExplosionSettings* GetSettings(const std::string& id);
    bool OnActorEvent(int eventId, const StateArgs& args) { return HandleEvent(eventId, args); }
    // The riders it carries, in the order attached.
    void AttachRider(AnimalActor* rider);
    [[nodiscard]] const std::vector<engine::Ref<AnimalActor>>& get_Riders() const { return riders; }

    // A vehicle placed on a path: removed at the path's end, starting that far along it.
    bool destroyAtPathEnd = false;
    float pathStartDistance = 0.0f;

private:
    static const bool registered;
    std::vector<engine::Ref<AnimalActor>> riders;
};

class FlyingActor : public ActorKindComponent {
    static const bool registered;
};
class PopUpActor : public ActorKindComponent {
    static const bool registered;
};
class SlidingPopUpActor : public ActorKindComponent {
    static const bool registered;
};
class TargetThrower : public ActorKindComponent {
    static const bool registered;
};
class ThrownTarget : public ActorKindComponent {
    static const bool registered;
};

}  // namespace game

#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/RaycastHit.h"

namespace engine {
class Component;
}

namespace game {

class ActorHitRecord;
class AnimalActor;
class MissionProgress;
class RangedWeapon;

// One subscriber to the gameplay events that EventScheduler broadcasts: a plain
// object with one optional handler per event kind, all empty at creation. A
// component creates one (as a shared_ptr), fills the handlers it needs, registers
// it with EventScheduler::Register while it is alive and unregisters it when it
// goes away. Empty handlers are skipped. Main thread only.
class GameEventListener {
public:
    GameEventListener() = default;

    // A fixed event name of the raiser's data (timed states, the gun framework).
    std::function<void(const std::string& name)> namedEvent;
    // An actor was hit; the record is null when it was killed without a hit.
    std::function<void(AnimalActor* actor, ActorHitRecord* hit)> actorHit;
    std::function<void(AnimalActor* actor)> actorKilled;
    // A prop is about to destroy its game object (a blast: the mission hears it as an alert).
    std::function<void(engine::Component* prop)> propDestroyed;
    // An actor behaviour reports its actor leaving the scene.
    std::function<void(AnimalActor* actor)> actorStateChanged;
    // Once per shot, with the shot's engine hit (a copy).
    std::function<void(engine::RaycastHit shot)> shotFired;
    std::function<void(const std::any& first, const std::any& second)> levelFlowEvent;
    // The mission clock reached 0.
    std::function<void(const std::any& source)> missionTimeUp;
    // a mission ended (finished or left): its id and its progress record
    std::function<void(const std::string& missionId, MissionProgress* progress)> missionEnded;
    // The mission's alarm countdown ran out.
    std::function<void()> alarmRaised;
    // Once for each target a shot hits.
    std::function<void(ActorHitRecord* hit)> shotHitRecorded;
    // Right after actorKilled, only for a flagged death.
    std::function<void(AnimalActor* actor)> actorKilledFlagged;
    // At the end of the shot routine.
    std::function<void(const std::any& shot)> shotResolved;
    // The player shooter showed (true) or hid (false) the weapon's scope overlay.
    std::function<void(RangedWeapon* weapon, bool shown)> scopeOverlayToggled;
    std::function<void(const std::any& record, std::int32_t count)> profileCounterReached;
    // A weapon fired, with its shot factor (1 or more: a silent shot).
    std::function<void(RangedWeapon* weapon, float shotFactor)> weaponFired;
};

}  // namespace game

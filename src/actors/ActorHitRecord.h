#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "actors/HitValue.h"
#include "actors/ShotHitRecord.h"
#include "core/MachineState.h"
#include "services/CollectionUtils.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "weapons/ShotRaycaster.h"

namespace game {

class AnimalActor;
class WeaponDefinition;

// One ray hit on an actor that chose a zone: the evaluated value, the ray hit
// and its zone hits, and the health prediction of the shot.
class ActorHitRecord {
public:
    ActorHitRecord() = default;
    explicit ActorHitRecord(AnimalActor* actor) : actor(actor) {}

    // The first element of an event's or a state's arguments that is a record
    // (held by value, pointer or shared pointer); null when there is none.
    [[nodiscard]] static const ActorHitRecord* FindIn(const StateArgs& args) {
        return CollectionUtils::FirstOfType<ActorHitRecord>(&args);
    }

    AnimalActor* actor = nullptr;
    HitValue info;
    Weapon::ShotTarget rayHit;
    bool killsOutright = false;
    bool grantsLoot = false;
    std::int32_t weaponRangeMin = 0;
    float zoneScoreBonus = 0.0f;
    std::vector<ShotHitRecord> zoneHits;
    std::int32_t streakPoints = 0;
    float damageDealt = 0.0f;
    float healthAfter = 0.0f;
    bool killed = false;
    bool completesMission = false;
};

// One actor a blast involves: the push it gets (none for a rider hit by the
// blast of its own vehicle) and whether it comes from a blast. The actor reads
// as none once destroyed, so a queued record never reaches a removed actor.
class BlastHit {
public:
    BlastHit() = default;

    engine::Ref<AnimalActor> actor;
    std::optional<engine::Vector3> push;
    bool fromBlast = false;
};

}  // namespace game

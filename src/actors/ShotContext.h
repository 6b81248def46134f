#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace game {

class ActorHitRecord;
class AnimalActor;

// What one shot did to the actors, as the evaluation predicts it before any
// record is applied: the records in evaluation order, each actor's health so
// far, the actors the shot kills (directly or along with a blast) and whether
// the shot completes the mission.
class ShotContext {
public:
    ShotContext() = default;

    std::vector<std::shared_ptr<ActorHitRecord>> hits;
    std::map<const AnimalActor*, float> healthAfterShot;
    std::set<const AnimalActor*> killedActors;
    std::shared_ptr<ActorHitRecord> lastKillingHit;
    // Killed actors that count as kind targets, each once.
    std::int32_t killCount = 0;
    // Killed actors that are mission targets, each once.
    std::int32_t targetKillCount = 0;
    bool completesMission = false;
};

}  // namespace game

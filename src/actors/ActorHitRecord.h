#pragma once

namespace game {

class AnimalActor;

// One evaluated ray hit on an actor: the actor it names. The hit evaluation adds
// its damage, zone and kill fields; gameplay events carry the record as it is.
class ActorHitRecord {
public:
    ActorHitRecord() = default;
    explicit ActorHitRecord(AnimalActor* actor) : actor(actor) {}

    AnimalActor* actor = nullptr;
};

}  // namespace game

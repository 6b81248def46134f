#pragma once

#include <vector>

#include "actors/ShotHitRecord.h"
#include "engine/Collider.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

// An actor's hit boxes: colliders that only the shot asks, one by one, each
// named by its object (the part name of its hits).
class ActorHitReceiver : public engine::MonoBehaviour {
public:
    void AddHitBox(engine::Collider* box) { boxes.emplace_back(box); }
    // Every hit box the ray hits, nearest first (kind 1 records).
    [[nodiscard]] std::vector<ShotHitRecord> RaycastZones(const engine::Vector3& origin, const engine::Vector3& direction,
                                                          float weight) const;

private:
    static const bool registered;
    std::vector<engine::Ref<engine::Collider>> boxes;
};

}  // namespace game

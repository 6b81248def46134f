#include "actors/ActorHitReceiver.h"

#include <algorithm>

#include "actors/ActorPart.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {
constexpr float kReach = 1000.0f;
}

const bool ActorHitReceiver::registered = [] {
    engine::TypeRegistry::Register<ActorHitReceiver, engine::MonoBehaviour>("ActorHitReceiver");
    return true;
}();

const bool ActorPart::registered = [] {
    engine::TypeRegistry::Register<ActorPart, engine::MonoBehaviour>("ActorPart");
    return true;
}();

std::vector<ShotHitRecord> ActorHitReceiver::RaycastZones(const engine::Vector3& origin,
                                                          const engine::Vector3& direction, float weight) const {
    (void)weight;
    std::vector<ShotHitRecord> records;
    const engine::Ray ray(origin, direction);
    for (const auto& box : boxes) {
        if (box.get() == nullptr) continue;
        engine::RaycastHit hit;
        if (!box->Raycast(ray, hit, kReach)) continue;
        records.emplace_back(box->get_gameObject()->get_name(), 1, hit.get_point(), hit.get_distance(), hit, ray);
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const ShotHitRecord& a, const ShotHitRecord& b) { return a.get_Distance() < b.get_Distance(); });
    return records;
}

}  // namespace game

/*
 * Places three guide markers at even steps between two points, all with one shared rotation. Both
 * points must be set before SpawnMarkers runs, since positions and rotation are computed once, at
 * the spawn.
 */
#include "actors/MissionMarkerGuide.h"

#include "content/ContentLoader.h"
#include "engine/Quaternion.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool MissionMarkerGuide::registered = [] {
    engine::TypeRegistry::Register<MissionMarkerGuide, engine::MonoBehaviour>("MissionMarkerGuide");
    return true;
}();

void MissionMarkerGuide::SpawnMarkers() {
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(pointA - pointB, engine::Vector3::up);
    const engine::TypeInfo* prefabType = engine::TypeRegistry::Find<engine::GameObject>();
    for (int i = 0; i < 3; ++i) {
        const std::string name = kMarkerPrefabStem + std::to_string(3 - i);
        const auto* prefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(name, prefabType, 1));
        if (prefab == nullptr) continue;
        // The ends stay free: with A at z = 0 and B at z = 8, prefab 3 stands at z = 2, prefab 2
        // at 4 and prefab 1 at 6.
        const engine::Vector3 position = pointA + (pointB - pointA) * (static_cast<float>(i + 1) / 4.0f);
        markers[static_cast<std::size_t>(i)] =
            dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab, position, rotation));
    }
}

}  // namespace game

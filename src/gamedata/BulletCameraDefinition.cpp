/*
 * Registers the bullet camera and kill view records, both derived from ContentDefinition, and
 * builds shots from the former. CreateInstance loads the prefab, clones it and hands back the
 * clone's shot component disabled, or null if a step fails.
 */
#include "gamedata/BulletCameraDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "presentation/BulletCameraShot.h"

namespace game {

const bool BulletCameraDefinition::registered = [] {
    using C1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<BulletCameraDefinition, ContentDefinition>("BulletCameraDefinition")
        .Field("blendTime", &BulletCameraDefinition::blendTime).With<C1>()
        .Field("speed", &BulletCameraDefinition::speed).With<C1>()
        .Field("spin", &BulletCameraDefinition::spin).With<C1>()
        .Field("prefabPath", &BulletCameraDefinition::prefabPath).With<C1>();
    return true;
}();

BulletCameraShot* BulletCameraDefinition::CreateInstance() const {
    // The path is empty by default, so a record without one gives null before any load is tried.
    if (prefabPath.empty()) return nullptr;
    auto* prefab = engine::Resources::Load<engine::GameObject>(prefabPath);
    if (prefab == nullptr) return nullptr;
    auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    // A failed cast leaves `copy` null, which ends in the same null result as a missing component.
    BulletCameraShot* shot = copy != nullptr ? copy->GetComponent<BulletCameraShot>() : nullptr;
    if (shot == nullptr) {
        // The copy already exists by now, so it is destroyed rather than left behind without a
        // shot.
        if (copy != nullptr) engine::Object::Destroy(copy);
        return nullptr;
    }
    // The caller has to enable the shot when it should start working.
    shot->set_enabled(false);
    return shot;
}

const bool KillViewRecord::registered = [] {
    using C1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<KillViewRecord, ContentDefinition>("KillViewRecord")
        .Field("heightOffset", &KillViewRecord::heightOffset).With<C1>()
        .Field("pitch", &KillViewRecord::pitch).With<C1>()
        .Field("minimumDistance", &KillViewRecord::minimumDistance).With<C1>()
        .Field("driftSpeed", &KillViewRecord::driftSpeed).With<C1>();
    return true;
}();

}  // namespace game

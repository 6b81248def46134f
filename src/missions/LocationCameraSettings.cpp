/*
 * Puts the camera settings and their fields into the engine's type registry during static
 * initialisation, and loads view point prefabs on request.
 */
#include "missions/LocationCameraSettings.h"

#include "actors/NavNode.h"
#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool LocationCameraSettings::registered = [] {
    using S = LocationCameraSettings;
    engine::TypeRegistry::Register<S, engine::MonoBehaviour>("LocationCameraSettings")
        .Field("overrideActive", &S::overrideActive)
        .Field("pitchLimitOverride", &S::pitchLimitOverride)
        .Field("forwardLean", &S::forwardLean)
        .Field("upLean", &S::upLean)
        .Field("leftLean", &S::leftLean)
        .Field("rightLean", &S::rightLean);
    return true;
}();

engine::GameObject* LocationCameraSettings::LoadViewPointPrefab(const NavNode* node) {
    // The existence test comes first although no member is read: a view point prefab loads only
    // while the settings object exists. The null test must precede the read of prefabPath.
    if (!get_Exists() || node == nullptr || node->prefabPath.empty()) return nullptr;
    return dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(node->prefabPath, &engine::TypeRegistry::Get<engine::GameObject>(), 0));
}

}  // namespace game

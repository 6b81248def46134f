/*
 * Turns a stored prefab path into pooled instances. LoadAsync makes an AssetReference for the path
 * and keeps it for later loads, while Release hands an instance back to the same ObjectPool.
 * Changing the path drops the kept reference.
 */
#include "gamedata/PrefabReference.h"

#include "app/DataMemberCategoryAttribute.h"
#include "content/AssetReference.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/ObjectPool.h"

namespace game {

const bool PrefabReference::registered = [] {
    engine::TypeRegistry::Register<PrefabReference, engine::ScriptableObject>("PrefabReference")
        .Field("prefabPath", &PrefabReference::prefabPath)
        .With<DataMemberCategory1Attribute>()
        .Field("windowFlag", &PrefabReference::windowFlag)
        .With<DataMemberCategory1Attribute>()
        .Field("value", &PrefabReference::value)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// Defined here, where AssetReference is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
PrefabReference::PrefabReference() = default;
PrefabReference::~PrefabReference() = default;

void PrefabReference::set_PrefabPath(std::string path) {
    if (path == prefabPath) return;
    prefabPath = std::move(path);
    asset.reset();
}

std::string PrefabReference::get_PrefabName() const {
    // "ui/Reward" gives "Reward", a path without a slash comes back whole, and one ending in a
    // slash gives an empty name.
    const std::size_t slash = prefabPath.find_last_of('/');
    return slash == std::string::npos ? prefabPath : prefabPath.substr(slash + 1);
}

bool PrefabReference::LoadAsync(LoadedCallback callback, engine::GameObject* parent, std::any context) {
    if (prefabPath.empty()) return false;
    // prefabPath is also registered by member pointer, so it can change without the setter's
    // reset; comparing the paths catches a stale reference.
    if (asset == nullptr || asset->get_Path() != prefabPath)
        asset = std::make_unique<AssetReference>(prefabPath, &ObjectPool::get_Instance());
    return asset->LoadAsync(std::move(callback), parent, std::move(context));
}

void PrefabReference::Release(engine::GameObject* instance) {
    if (instance == nullptr) return;
    instance->get_transform()->SetParent(nullptr, true);
    ObjectPool::get_Instance().Release(instance);
}

}  // namespace game

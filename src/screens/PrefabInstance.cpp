/*
 * Loads a prefab, copies it and puts the copy under the parent; a failed step makes the later ones
 * do nothing.
 */
#include "screens/PrefabInstance.h"

#include "content/ContentLoader.h"
#include "core/TransformUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

engine::GameObject* InstantiatePrefab(std::string_view path, engine::Transform* parent) {
    // A null from the loader passes through the cast as null and is caught below.
    const auto* prefab = dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(path, &engine::TypeRegistry::Get<engine::GameObject>(), 0));
    auto* instance =
        prefab != nullptr ? dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab)) : nullptr;
    if (instance != nullptr && parent != nullptr) TransformUtils::SetParent(parent, instance->get_transform(), true);
    return instance;
}

}  // namespace game

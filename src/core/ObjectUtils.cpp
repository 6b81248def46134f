/*
 * Builds a readable name for an engine object by finding its game object and walking up the parent
 * transforms.
 */
#include "core/ObjectUtils.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace game {

std::string ObjectUtils::GetDisplayName(const engine::Object* object) {
    if (object == nullptr) return {};
    const engine::GameObject* owner = dynamic_cast<const engine::GameObject*>(object);
    if (owner == nullptr)
        if (const auto* component = dynamic_cast<const engine::Component*>(object)) owner = component->get_gameObject();
    if (owner == nullptr || owner->get_transform() == nullptr) return object->get_name();
    const engine::Transform* root = owner->get_transform();
    while (root->get_parent() != nullptr) root = root->get_parent();
    // The template test needs the topmost object, so the root is found before any path is built.
    if (engine::Resources::IsPrefabTemplate(root->get_gameObject())) return object->get_name();
    std::string path = owner->get_name();
    // Parents are put in front while climbing: "Leaf", then "Child/Leaf", then "Root/Child/Leaf".
    for (const engine::Transform* t = owner->get_transform()->get_parent(); t != nullptr; t = t->get_parent())
        path = t->get_gameObject()->get_name() + "/" + path;
    return path;
}

}  // namespace game

#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A copy of the prefab at the content path, snapped onto the parent's origin
// when one is given; null when the prefab is missing or is no game object.
[[nodiscard]] engine::GameObject* InstantiatePrefab(std::string_view path, engine::Transform* parent);

}  // namespace game

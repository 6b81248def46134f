#pragma once

#include <string>

namespace engine {
class Object;
}

namespace game {

// Helpers on engine objects in general.
class ObjectUtils {
public:
    // The hierarchy path ("Root/Child/Leaf") of a game object, or of a
    // component's game object, when it lives in a scene; otherwise (assets,
    // prefab templates) the object's name. Empty for null.
    [[nodiscard]] static std::string GetDisplayName(const engine::Object* object);

    ObjectUtils() = delete;
};

}  // namespace game

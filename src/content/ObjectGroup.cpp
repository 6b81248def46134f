/*
 * Holds a group's object references and picks out its roots by testing each live object against
 * every other one, a cost that grows with the square of the list.
 */
#include "content/ObjectGroup.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

ObjectGroup::ObjectGroup(std::string name, engine::GameObject* first) : name(std::move(name)) {
    objects.emplace_back(first);
}

std::vector<engine::GameObject*> ObjectGroup::GetRootObjects() const {
    std::vector<engine::GameObject*> roots;
    for (const auto& candidate : objects) {
        engine::GameObject* object = candidate.get();
        if (object == nullptr) continue;
        bool inside = false;
        for (const auto& other : objects) {
            engine::GameObject* ancestor = other.get();
            // An object is not tested against itself, so one listed twice is not ruled out by its
            // own duplicate and comes back twice.
            if (ancestor == nullptr || ancestor == object) continue;
            if (object->get_transform()->IsChildOf(ancestor->get_transform())) {
                inside = true;
                break;
            }
        }
        if (!inside) roots.push_back(object);
    }
    return roots;
}

}  // namespace game

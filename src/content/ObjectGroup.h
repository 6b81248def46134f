#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Build side: a named group of game objects (the objects that go into one
// bundle together), with the roots among them.
class ObjectGroup {
public:
    ObjectGroup(std::string name, engine::GameObject* first);

    [[nodiscard]] const std::string& get_Name() const { return name; }
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<std::string> assetPaths;
    int count = 0;

    // The group's live objects that lie in no other group object's hierarchy, in list order.
    [[nodiscard]] std::vector<engine::GameObject*> GetRootObjects() const;

private:
    std::string name;
};

}  // namespace game

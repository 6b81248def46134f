#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A row of items cloned from one template under this object. Each item shows
// one style: the direct child whose name is the item's style name is active,
// its other children are not.
class PooledListView : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> itemTemplate;

    [[nodiscard]] int get_Count() const { return count; }
    // Rebuilds the items when the count changes.
    void set_Count(int value);
    // One style name per item; items beyond the list keep their style.
    void SetItems(const std::vector<std::string>& styles);
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& get_Items() const { return items; }
    // The item's child of that name, or null.
    [[nodiscard]] static engine::GameObject* FindItemChild(engine::GameObject* item, const std::string& name);

private:
    static const bool registered;
    int count = 0;
    std::vector<engine::Ref<engine::GameObject>> items;
};

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace game {

class VromiWidget;

// One item of a pooled row: child widgets tagged by keys, of which the one
// whose key matches the item's data shows (one look per state).
class PooledListItem : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<VromiWidget>> widgets;
    std::vector<std::string> keys;

    // Shows the widget whose key equals this one (any case), hides the others;
    // nothing for an empty key.
    void SetData(const std::string& key);
    // The object of the widget of that key (any case); null when none.
    [[nodiscard]] engine::GameObject* FindWidgetObject(const std::string& key) const;
    void SetSize(const engine::Vector2& size);
    // The first existing widget's size; (0, 0) without one.
    [[nodiscard]] engine::Vector2 GetSize() const;

private:
    static const bool registered;
};

// A horizontal row of `count` items in a widget frame: the first item is the
// template placed in the scene, the others clones from the shared object pool,
// given back to it when the row shrinks. The items share the frame's width
// (fitToFrame) or the frame grows to them. The row is rebuilt only when the
// number of items differs from the count, and not before the view starts.
class PooledListView : public engine::MonoBehaviour {
public:
    bool fitToFrame = true;
    engine::Ref<PooledListItem> itemTemplate;
    // When the frame grows: 1 to the right, 3 to the left, else both ways.
    int alignment = 0;
    engine::Ref<VromiWidget> frame;
    // Overlap of neighbours in percent of the frame width / count (negative: gaps).
    int overlapPercent = 0;

    [[nodiscard]] int get_Count() const { return count; }
    void set_Count(int value);
    // Rebuild, then item i takes element i as its data.
    void SetItems(const std::vector<std::string>& data);
    // Rebuild, then the items (item 0 is the template).
    [[nodiscard]] const std::vector<engine::Ref<PooledListItem>>& GetItems();
    [[nodiscard]] const std::vector<engine::Ref<PooledListItem>>& get_Items() const { return items; }
    void Start() override;

    [[nodiscard]] float GetTotalWidth() const;
    [[nodiscard]] float GetItemWidth() const;
    void Rebuild();

private:
    static const bool registered;
    int count = 10;
    bool started = false;
    std::vector<engine::Ref<PooledListItem>> items;
};

}  // namespace game

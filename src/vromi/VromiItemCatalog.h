#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/InputEvent.h"
#include "core/InputTarget.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace game {

// The ordered entries of a scrolling list: each wraps the object that shows one
// row or cell, its kind, the data it shows and its position in the content
// area. The catalogue finds the entry of a touched object or of a data object,
// marks one entry selected, and culls entries out of view by switching off
// (and later back on) exactly the renderers that were on.
class VromiItemCatalog {
public:
    enum Kind { GridCell = 0, FullRow = 1 };

    class Item;
    // Multicast: every subscriber in subscription order.
    using ItemEvent = std::function<void(Item&)>;

    class Item {
    public:
        [[nodiscard]] engine::GameObject* get_Object() const { return object.get(); }
        // Stores the object and moves a live one to the entry's position.
        void SetObject(engine::GameObject* value);
        [[nodiscard]] const engine::Vector2& get_Position() const { return position; }
        void SetPosition(float x, float y);
        [[nodiscard]] int get_Culled() const { return culled; }
        // 1 culls (calls onCulled, switches off the hierarchy's enabled renderers),
        // 0 shows (calls onShown, switches back on what culling switched off).
        void SetCulled(int value);
        // Returns a handle for RemoveCulled/RemoveShown.
        int AddCulled(ItemEvent handler);
        void RemoveCulled(int handle);
        int AddShown(ItemEvent handler);
        void RemoveShown(int handle);
        [[nodiscard]] std::string ToString() const;

        engine::Ref<engine::GameObject> object;
        int kind = GridCell;
        std::any data;
        std::int32_t count = 1;
        engine::Vector2 cellSize{0.0f, 0.0f};
        std::int32_t culled = 1;
        std::unordered_set<int> disabledRenderers;
        engine::Vector2 position{0.0f, 0.0f};

    private:
        void ApplyPosition();
        std::vector<std::pair<int, ItemEvent>> onCulled;
        std::vector<std::pair<int, ItemEvent>> onShown;
        int nextHandle = 1;
    };

    // A new entry at (x, y); with fixedRenderQueue a live object first gets a render-queue applier.
    Item& Add(engine::GameObject* object, int kind, std::any data, float x, float y);
    // Null for an index out of range.
    [[nodiscard]] Item* Get(int index);
    [[nodiscard]] int Count() const { return static_cast<int>(items.size()); }
    [[nodiscard]] const std::vector<std::unique_ptr<Item>>& get_Items() const { return items; }
    [[nodiscard]] bool get_FixedRenderQueue() const { return fixedRenderQueue; }
    void set_FixedRenderQueue(bool value) { fixedRenderQueue = value; }
    // Removes its first occurrence; whether there was one.
    bool Remove(const Item* item);
    // Destroys every live object, or culls every entry, then empties the list.
    void Clear(bool destroyObjects);
    // The first entry whose data is the same object (same pointer held; null
    // finds the first entry without data), or -1.
    [[nodiscard]] int IndexOfData(const void* data) const;
    // The entry whose object is, or is an ancestor of, the first touched object
    // carrying a widget that takes touches; -1 when none.
    [[nodiscard]] int FindTouched(const InputEvent& touch, const std::vector<InputTarget>& hits) const;
    // Selects the button containers of the given entry and deselects every other's.
    void SetSelected(const Item* selected);

    std::vector<std::unique_ptr<Item>> items;
    bool fixedRenderQueue = false;

    // The address an entry's data object is identified by (pointer identity for pointers).
    [[nodiscard]] static const void* DataIdentity(const std::any& data);
};

}  // namespace game

#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

namespace game {

// An item of a CyclicTickList: one slice of periodic work per turn.
class ICyclicTickItem {
public:
    virtual ~ICyclicTickItem() = default;
    virtual void Tick() = 0;
};

// Spreads a costly periodic update over frames: each TickNext lets exactly one
// item work, in list order, wrapping round, and drops null entries on the way.
// The items are not owned.
template <class T>
    requires std::is_base_of_v<ICyclicTickItem, T>
class CyclicTickList {
public:
    // contents
    void Add(T* item) { items.push_back(item); }
    // The first occurrence only.
    void Remove(T* item) {
        const auto found = std::find(items.begin(), items.end(), item);
        if (found != items.end()) items.erase(found);
        KeepCursorInRange();
    }
    [[nodiscard]] int get_Count() const { return static_cast<int>(items.size()); }
    [[nodiscard]] int get_Cursor() const { return cursor; }

    // ticking
    // The item may add or remove items from inside its Tick: the cursor has moved
    // on before the call, and is brought back in range after it.
    void TickNext() {
        if (items.empty()) return;
        KeepCursorInRange();
        while (items[static_cast<std::size_t>(cursor)] == nullptr) {
            items.erase(items.begin() + cursor);
            KeepCursorInRange();
            if (items.empty()) return;
        }
        T* item = items[static_cast<std::size_t>(cursor)];
        ++cursor;
        item->Tick();
        KeepCursorInRange();
    }

private:
    void KeepCursorInRange() {
        if (cursor >= static_cast<int>(items.size())) cursor = 0;
    }

    std::vector<T*> items;
    int cursor = 0;
};

}  // namespace game

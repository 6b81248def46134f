#pragma once

#include <string>
#include <vector>

#include "storage/DateTime.h"

namespace game {

// A dated window in which one item is featured: start and end on the trusted
// clock, both included.
struct ItemWindow {
    std::string itemId;
    DateTime start = DateTime::MinValue();
    DateTime end = DateTime::MaxValue();

    [[nodiscard]] bool Contains(const DateTime& time) const {
        return start.get_Ticks() <= time.get_Ticks() && time.get_Ticks() <= end.get_Ticks();
    }
};

// The item windows known to this run, asked by item id. Nothing is open
// without trusted time or while the game settings switch dated entries off.
// Main thread only.
class ItemWindowRegistry {
public:
    static void Add(ItemWindow window);
    static void Clear();
    [[nodiscard]] static const std::vector<ItemWindow>& get_Windows();

    // True when a window of the item is open now; `window` is then the first
    // such window (in the order added), else null.
    static bool Contains(const std::string& itemId, const ItemWindow*& window);
    [[nodiscard]] static bool Contains(const std::string& itemId) {
        const ItemWindow* ignored = nullptr;
        return Contains(itemId, ignored);
    }
};

}  // namespace game

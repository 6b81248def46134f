#pragma once

namespace game {

class StoreItemDefinition;

// Opens the screen that belongs to a store item. Until the store screens
// route it, the router keeps the last item asked for.
class ItemLinkRouter {
public:
    static void OpenItem(StoreItemDefinition* item, bool animate, bool remember) {
        lastOpened = item;
        lastAnimate = animate;
        lastRemember = remember;
        ++openCount;
    }
    // The store in its menu-layout form, kept as a request like the items.
    static void OpenStoreLayout() { ++storeLayoutCount; }
    [[nodiscard]] static int get_StoreLayoutCount() { return storeLayoutCount; }
    [[nodiscard]] static StoreItemDefinition* get_LastOpened() { return lastOpened; }
    [[nodiscard]] static int get_OpenCount() { return openCount; }
    static void Reset() {
        lastOpened = nullptr;
        openCount = 0;
        storeLayoutCount = 0;
    }

private:
    static inline StoreItemDefinition* lastOpened = nullptr;
    static inline bool lastAnimate = false;
    static inline bool lastRemember = false;
    static inline int openCount = 0;
    static inline int storeLayoutCount = 0;
};

}  // namespace game

#pragma once

#include <string_view>

#include "storage/DateTime.h"

namespace game {

// The store's sale schedule as the menus read it.
class ThemeSchedule {
public:
    // The end of the store item's running scheduled sale: a dated sale of the
    // item whose window holds the trusted now. False for an empty id, without
    // trusted time, or when none runs.
    static bool TryGetSaleEnd(std::string_view storeItemId, DateTime& end);
};

}  // namespace game

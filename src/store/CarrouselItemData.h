#pragma once

#include <cstdint>

namespace game {

class StoreListingDefinition;

// One carousel entry: a store listing and its position among the entries shown.
struct CarrouselItemData {
    StoreListingDefinition* listing = nullptr;
    std::int32_t index = 0;
};

}  // namespace game

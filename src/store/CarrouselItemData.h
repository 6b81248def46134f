#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace game {

class StoreListingDefinition;

// One carousel entry: a store listing and its position among the entries shown,
// with the id and display name of what it shows and the flag its screen gives
// every entry.
struct CarrouselItemData {
    CarrouselItemData() = default;
    CarrouselItemData(StoreListingDefinition* listing_, std::int32_t index_, std::string id_ = {},
                      std::string name_ = {}, bool flag_ = false)
        : listing(listing_), index(index_), id(std::move(id_)), name(std::move(name_)), flag(flag_) {}

    StoreListingDefinition* listing = nullptr;
    std::int32_t index = 0;
    std::string id;
    std::string name;
    bool flag = false;
};

}  // namespace game

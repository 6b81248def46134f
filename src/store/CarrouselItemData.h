#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class NamedDefinition;
class StoreItemDefinition;
class StoreListingDefinition;

// One entry of a carousel list: a gun of the store carousel (its listing, the
// boxed index as the chosen value) or a category of a category list (the
// definition, its id as the chosen value) with the store items it stands for.
class CarrouselItemData {
public:
    // the store listing (carousel) or the definition the entry was made from
    const NamedDefinition* source = nullptr;
    std::int32_t index = 0;
    // sent as action data when the entry is chosen
    std::any key;
    std::string id;
    std::string displayName;
    // empty for category entries
    std::string storeItemId;
    std::vector<StoreItemDefinition*> storeItems;
    // set: the entry's sale tracking is not started
    bool flag = false;
    StoreItemDefinition* saleItem = nullptr;

    // A carousel entry; the store item of the id, when there is one, is its only store item.
    CarrouselItemData(const StoreListingDefinition* listing, std::string id, std::int32_t index, std::any key,
                      std::string displayName, std::string storeItemId, bool flag, StoreItemDefinition* saleItem);
    // A category entry: the shown store items of the listing group under the
    // definition's id. A null definition sets nothing.
    CarrouselItemData(const NamedDefinition* definition, std::int32_t index);

    [[nodiscard]] const StoreListingDefinition* get_Listing() const;
};

}  // namespace game

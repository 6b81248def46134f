/*
 * Builds the data of one carousel row, either from ready values plus a store listing or from a
 * named definition whose listing group supplies the store items. The game database is needed only
 * for those store items, so a row made without it still gets its id, key and display name.
 */
#include "store/CarrouselItemData.h"

#include "gamedata/GameDatabase.h"
#include "gamedata/NamedDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponDefinition.h"

namespace game {

CarrouselItemData::CarrouselItemData(const StoreListingDefinition* listing, std::string id_, std::int32_t index_,
                                     std::any key_, std::string displayName_, std::string storeItemId_, bool flag_,
                                     StoreItemDefinition* saleItem_)
    : source(listing), index(index_), key(std::move(key_)), id(std::move(id_)), displayName(std::move(displayName_)),
      storeItemId(std::move(storeItemId_)), flag(flag_), saleItem(saleItem_) {
    if (storeItemId.empty() || !GameDatabase::get_Exists()) return;
    if (StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(storeItemId, false))
        storeItems.push_back(item);
}

CarrouselItemData::CarrouselItemData(const NamedDefinition* definition, std::int32_t index_) {
    if (definition == nullptr) return;
    source = definition;
    id = definition->get_Id();
    key = id;
    index = index_;
    displayName = definition->get_DisplayName();
    const auto* group =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreListingGroup(definition->get_Id()) : nullptr;
    if (group == nullptr) return;
    // The list keeps the group's order and may end up empty or with several items. storeItemId
    // stays empty on this path, which is how CarrouselListEntry::SetData tells such a row from one
    // for a single gun.
    for (const auto& listing : *group) {
        StoreItemDefinition* item = listing != nullptr ? listing->GetStoreItem() : nullptr;
        const WeaponDefinition* weapon = item != nullptr ? item->GetWeaponDefinition() : nullptr;
        if (weapon == nullptr || weapon->get_Flag155() || listing->IsHidden()) continue;
        storeItems.push_back(item);
    }
}

// Null for a row made from a definition that is not a listing, and for one without a source.
const StoreListingDefinition* CarrouselItemData::get_Listing() const {
    return dynamic_cast<const StoreListingDefinition*>(source);
}

}  // namespace game

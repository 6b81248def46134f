#include "gamedata/LocationStoreLink.h"

#include <utility>

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GameDatabase.h"

namespace game {

const bool LocationStoreLink::registered = [] {
    engine::TypeRegistry::Register<LocationStoreLink, engine::ScriptableObject>("LocationStoreLink")
        .Field("key", &LocationStoreLink::key)
        .With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &LocationStoreLink::storeItemId)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

void LocationStoreLink::set_StoreItemId(std::string value) {
    storeItemId = std::move(value);
    storeItem = nullptr;
    resolved = false;
}

StoreItemDefinition* LocationStoreLink::get_StoreItem() const {
    if (resolved) return storeItem;
    const GameDatabase* database = GameDatabase::FindInstance();
    if (database == nullptr) return nullptr;
    storeItem = storeItemId.empty() ? nullptr : database->GetStoreItem(storeItemId);
    // A miss is final only once the tables are in.
    resolved = storeItem != nullptr || database->get_IsLoaded();
    return storeItem;
}

}  // namespace game

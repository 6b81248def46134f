#include "gamedata/LocationStoreLink.h"

#include <utility>

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GameDatabase.h"
#include "store/UiHelpers.h"

namespace game {

const bool LocationStoreLink::registered = [] {
    engine::TypeRegistry::Register<LocationStoreLink, engine::ScriptableObject>("LocationStoreLink")
        .Field("key", &LocationStoreLink::key)
        .With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &LocationStoreLink::storeItemId)
        .With<DataMemberCategory1Attribute>()
        .Field("textKey1", +[](LocationStoreLink& r) -> std::string& { return r.textKeys[0]; })
        .With<DataMemberCategory1Attribute>()
        .Field("textKey2", +[](LocationStoreLink& r) -> std::string& { return r.textKeys[1]; })
        .With<DataMemberCategory1Attribute>()
        .Field("textKey3", +[](LocationStoreLink& r) -> std::string& { return r.textKeys[2]; })
        .With<DataMemberCategory1Attribute>()
        .Field("textKey4", +[](LocationStoreLink& r) -> std::string& { return r.textKeys[3]; })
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

const std::string& LocationStoreLink::GetTextKey(int number) const {
    static const std::string none;
    return number >= 1 && number <= kTextCount ? textKeys[static_cast<std::size_t>(number - 1)] : none;
}

void LocationStoreLink::SetTextKey(int number, std::string key) {
    if (number >= 1 && number <= kTextCount) textKeys[static_cast<std::size_t>(number - 1)] = std::move(key);
}

std::string LocationStoreLink::GetText(int number) const {
    const std::string& key = GetTextKey(number);
    return key.empty() ? std::string() : UiHelpers::Localize(key);
}

}  // namespace game

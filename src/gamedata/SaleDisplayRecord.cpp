/*
 * Registers the display record's fields on top of its prefab base and finds records by id through
 * the database.
 */
#include "gamedata/SaleDisplayRecord.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GameDatabase.h"

namespace game {

const bool SaleDisplayRecord::registered = [] {
    engine::TypeRegistry::Register<SaleDisplayRecord, PrefabReference>("SaleDisplayRecord")
        .Field("key", &SaleDisplayRecord::key)
        .With<DataMemberCategory1Attribute>()
        .Field("displayName", &SaleDisplayRecord::displayName)
        .With<DataMemberCategory1Attribute>()
        .Field("needsTick", &SaleDisplayRecord::needsTick)
        .With<DataMemberCategory1Attribute>();
    return true;
}();


SaleDisplayRecord* SaleDisplayRecord::Lookup(const GameDatabase& database, const std::string& id) {
    // An empty id means no display is set, so the database is not asked for it.
    if (id.empty()) return nullptr;
    return database.GetSaleLink(id);
}

}  // namespace game

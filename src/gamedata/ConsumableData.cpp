/*
 * Registers the fields shared by the consumable records, with ContentDefinition as the base type.
 */
#include "gamedata/ConsumableData.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

// Fields of the derived consumables are not listed here; each of those types registers its own and
// names this class as its base.
const bool ConsumableData::registered = [] {
    engine::TypeRegistry::Register<ConsumableData, ContentDefinition>("ConsumableData")
        .Field("integerValue", &ConsumableData::integerValue)
        .With<DataMemberCategory1Attribute>()
        .Field("floatValue", &ConsumableData::floatValue)
        .With<DataMemberCategory1Attribute>()
        .Field("walletItemId", &ConsumableData::walletItemId)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

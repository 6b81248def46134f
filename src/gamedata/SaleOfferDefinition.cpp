#include "gamedata/SaleOfferDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool SaleOfferDefinition::registered = [] {
    engine::TypeRegistry::Register<SaleOfferDefinition, engine::ScriptableObject>("SaleOfferDefinition")
        .Field("key", &SaleOfferDefinition::key)
        .With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &SaleOfferDefinition::storeItemId)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

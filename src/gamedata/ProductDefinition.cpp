#include "gamedata/ProductDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ProductDefinition::registered = [] {
    engine::TypeRegistry::Register<ProductDefinition, engine::ScriptableObject>("ProductDefinition")
        .Field("productId", &ProductDefinition::productId)
        .With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &ProductDefinition::storeItemId)
        .With<DataMemberCategory1Attribute>()
        .Field("price", &ProductDefinition::price)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

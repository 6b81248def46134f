#include "gamedata/LocationDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool LocationDefinition::registered = [] {
    engine::TypeRegistry::Register<LocationDefinition, NamedDefinition>("LocationDefinition")
        .Field("group", &LocationDefinition::group)
        .With<DataMemberCategory1Attribute>()
        .Field("hidden", &LocationDefinition::hidden)
        .With<DataMemberCategory1Attribute>()
        .Field("cachedIndex", &LocationDefinition::cachedIndex)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

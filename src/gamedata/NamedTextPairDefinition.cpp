/*
 * Registers the two texts under NamedDefinition, so only the fields this type adds are listed.
 */
#include "gamedata/NamedTextPairDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool NamedTextPairDefinition::registered = [] {
    using C = NamedTextPairDefinition;
    engine::TypeRegistry::Register<C, NamedDefinition>("NamedTextPairDefinition")
        .Field("text1", &C::text1).With<DataMemberCategory1Attribute>()
        .Field("text2", &C::text2).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

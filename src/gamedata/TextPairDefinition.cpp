/*
 * Registers a content definition of two texts and a number with the type registry during static
 * initialisation.
 */
#include "gamedata/TextPairDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

// As a static member's initialiser, the lambda may name private fields.
const bool TextPairDefinition::registered = [] {
    using C = TextPairDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("TextPairDefinition")
        .Field("text1", &C::text1).With<DataMemberCategory1Attribute>()
        .Field("text2", &C::text2).With<DataMemberCategory1Attribute>()
        .Field("number", &C::number).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

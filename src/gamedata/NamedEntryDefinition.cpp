/*
 * Registers the entry's own texts, numbers and switch under NamedDefinition, which registers the
 * name and description keys itself.
 */
#include "gamedata/NamedEntryDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool NamedEntryDefinition::registered = [] {
    using C = NamedEntryDefinition;
    // The quoted names are plain strings: renaming a member does not rename its registered field,
    // and the two must be kept matched by hand.
    engine::TypeRegistry::Register<C, NamedDefinition>("NamedEntryDefinition")
        .Field("text1", &C::text1).With<DataMemberCategory1Attribute>()
        .Field("number1", &C::number1).With<DataMemberCategory1Attribute>()
        .Field("number2", &C::number2).With<DataMemberCategory1Attribute>()
        .Field("text2", &C::text2).With<DataMemberCategory1Attribute>()
        .Field("text3", &C::text3).With<DataMemberCategory1Attribute>()
        .Field("text4", &C::text4).With<DataMemberCategory1Attribute>()
        .Field("number3", &C::number3).With<DataMemberCategory1Attribute>()
        .Field("enabled", &C::enabled).With<DataMemberCategory1Attribute>()
        .Field("number4", &C::number4).With<DataMemberCategory1Attribute>()
        .Field("number5", &C::number5).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

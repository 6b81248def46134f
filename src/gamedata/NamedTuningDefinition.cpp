/*
 * Registers thirteen tuning values under NamedDefinition during static initialisation; the code
 * here does not read or check them.
 */
#include "gamedata/NamedTuningDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

// C++ does not fix the order of such initialisers across source files, so this one may run before
// NamedDefinition's own registration.
const bool NamedTuningDefinition::registered = [] {
    using C = NamedTuningDefinition;
    // Each value is paired with the member of the same number; a mismatched pair of the same type
    // would still compile.
    engine::TypeRegistry::Register<C, NamedDefinition>("NamedTuningDefinition")
        .Field("value1", &C::value1).With<DataMemberCategory1Attribute>()
        .Field("value2", &C::value2).With<DataMemberCategory1Attribute>()
        .Field("value3", &C::value3).With<DataMemberCategory1Attribute>()
        .Field("value4", &C::value4).With<DataMemberCategory1Attribute>()
        .Field("value5", &C::value5).With<DataMemberCategory1Attribute>()
        .Field("value6", &C::value6).With<DataMemberCategory1Attribute>()
        .Field("value7", &C::value7).With<DataMemberCategory1Attribute>()
        .Field("value8", &C::value8).With<DataMemberCategory1Attribute>()
        .Field("value9", &C::value9).With<DataMemberCategory1Attribute>()
        .Field("value10", &C::value10).With<DataMemberCategory1Attribute>()
        .Field("value11", &C::value11).With<DataMemberCategory1Attribute>()
        .Field("value12", &C::value12).With<DataMemberCategory1Attribute>()
        .Field("value13", &C::value13).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

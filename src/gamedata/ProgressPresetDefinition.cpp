/*
 * Registers a tester's preset as named fields of a content record. The class has getters but no
 * setters, so its private values are filled through the member pointers given here.
 */
#include "gamedata/ProgressPresetDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ProgressPresetDefinition::registered = [] {
    using C = ProgressPresetDefinition;
    using Category1 = DataMemberCategory1Attribute;
    // keepMissions starts at 0, so a preset has to set it to leave mission progress alone.
    engine::TypeRegistry::Register<C, ContentDefinition>("ProgressPresetDefinition")
        .Field("keepMissions", &C::keepMissions).With<Category1>()
        .Field("locationCount", &C::locationCount).With<Category1>()
        .Field("playerLevel", &C::playerLevel).With<Category1>()
        .Field("currencyA", &C::currencyA).With<Category1>()
        .Field("amountA", &C::amountA).With<Category1>()
        .Field("currencyB", &C::currencyB).With<Category1>()
        .Field("amountB", &C::amountB).With<Category1>();
    return true;
}();

}  // namespace game

/*
 * Registers six public float fields with the type registry under one shared category during static
 * initialisation, through a lambda that is run for its side effect and whose result merely fills a
 * flag.
 */
#include "gamedata/MiscTuningDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool MiscTuningDefinition::registered = [] {
    using C = MiscTuningDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("MiscTuningDefinition")
        .Field("tuning1", &C::tuning1).With<Category1>()
        .Field("tuning2", &C::tuning2).With<Category1>()
        .Field("tuning3", &C::tuning3).With<Category1>()
        .Field("tuning4", &C::tuning4).With<Category1>()
        .Field("tuning5", &C::tuning5).With<Category1>()
        .Field("tuning6", &C::tuning6).With<Category1>();
    return true;
}();

}  // namespace game

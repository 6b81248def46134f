/*
 * Registers the ten tuning numbers with the type registry during static initialisation, with
 * ContentDefinition as the base type. Each number is passed as a member pointer, so its type,
 * whole number or float, comes from the declaration in the header.
 */
#include "gamedata/SpareTuningDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool SpareTuningDefinition::registered = [] {
    using C = SpareTuningDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("SpareTuningDefinition")
        .Field("spare1", &C::spare1).With<Category1>()
        .Field("spare2", &C::spare2).With<Category1>()
        .Field("spare3", &C::spare3).With<Category1>()
        .Field("spare4", &C::spare4).With<Category1>()
        .Field("spare5", &C::spare5).With<Category1>()
        .Field("spare6", &C::spare6).With<Category1>()
        .Field("spare7", &C::spare7).With<Category1>()
        .Field("spare8", &C::spare8).With<Category1>()
        .Field("spare9", &C::spare9).With<Category1>()
        .Field("spare10", &C::spare10).With<Category1>();
    return true;
}();

}  // namespace game

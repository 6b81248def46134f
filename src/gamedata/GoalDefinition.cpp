/*
 * Initializing the static flag enters GoalDefinition in the type registry under NamedDefinition,
 * with its group id as a field.
 */
#include "gamedata/GoalDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool GoalDefinition::registered = [] {
    engine::TypeRegistry::Register<GoalDefinition, NamedDefinition>("GoalDefinition")
        .Field("groupId", &GoalDefinition::groupId)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

#include "gamedata/ProgressGoalDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ProgressGoalDefinition::registered = [] {
    engine::TypeRegistry::Register<ProgressGoalDefinition, NamedDefinition>("ProgressGoalDefinition")
        .Field("number", &ProgressGoalDefinition::number)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

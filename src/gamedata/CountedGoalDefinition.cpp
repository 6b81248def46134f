#include "gamedata/CountedGoalDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool CountedGoalDefinition::registered = [] {
    engine::TypeRegistry::Register<CountedGoalDefinition, NamedDefinition>("CountedGoalDefinition")
        .Field("number", &CountedGoalDefinition::number)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

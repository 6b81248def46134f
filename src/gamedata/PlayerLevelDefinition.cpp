/*
 * Registers the level number, the experience it requires and its reward as four category 1 fields.
 * The class has no setters, so these registered members are the way values get in.
 */
#include "gamedata/PlayerLevelDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool PlayerLevelDefinition::registered = [] {
    using P = PlayerLevelDefinition;
    using Data = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<P, ContentDefinition>("PlayerLevelDefinition")
        .Field("level", &P::level).With<Data>()
        .Field("requiredExperience", &P::requiredExperience).With<Data>()
        .Field("rewardItemId", &P::rewardItemId).With<Data>()
        .Field("rewardCount", &P::rewardCount).With<Data>();
    return true;
}();

}  // namespace game

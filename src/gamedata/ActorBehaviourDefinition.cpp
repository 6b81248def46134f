#include "gamedata/ActorBehaviourDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/DataAssetLoader.h"

namespace game {

const bool ActorBehaviourDefinition::registered = [] {
    engine::TypeRegistry::Register<ActorBehaviourDefinition, ContentDefinition>("ActorBehaviourDefinition")
        .Field("defaultedValue1", &ActorBehaviourDefinition::defaultedValue1)
        .With<DataMemberCategory1Attribute>()
        .Field("defaultedValue2", &ActorBehaviourDefinition::defaultedValue2)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

void ActorBehaviourDefinition::CopyOverrides(const ActorBehaviourDefinition& other) {
    if (&other == this) return;
    DataAssetLoader::DefaultIfNotPositive(defaultedValue1, other.defaultedValue1);
    DataAssetLoader::DefaultIfNotPositive(defaultedValue2, other.defaultedValue2);
}

}  // namespace game

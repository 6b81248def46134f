#include "gamedata/FeatureDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool FeatureDefinition::registered = [] {
    engine::TypeRegistry::Register<FeatureDefinition, engine::ScriptableObject>("FeatureDefinition")
        .Field("key", &FeatureDefinition::key)
        .With<DataMemberCategory1Attribute>()
        .Field("kind", &FeatureDefinition::kind)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

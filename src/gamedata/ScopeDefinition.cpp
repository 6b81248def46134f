#include "gamedata/ScopeDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ScopeDefinition::registered = [] {
    engine::TypeRegistry::Register<ScopeDefinition, engine::ScriptableObject>("ScopeDefinition")
        .Field("key", &ScopeDefinition::key)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

#include "gamedata/KillBonusDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool KillBonusDefinition::registered = [] {
    engine::TypeRegistry::Register<KillBonusDefinition, engine::ScriptableObject>("KillBonusDefinition")
        .Field("locationKey", &KillBonusDefinition::locationKey)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

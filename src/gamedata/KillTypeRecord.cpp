#include "gamedata/KillTypeRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool KillTypeRecord::registered = [] {
    engine::TypeRegistry::Register<KillTypeRecord, engine::ScriptableObject>("KillTypeRecord")
        .Field("killType", &KillTypeRecord::killType)
        .With<DataMemberCategory1Attribute>()
        .Field("healthFactor", &KillTypeRecord::healthFactor)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game

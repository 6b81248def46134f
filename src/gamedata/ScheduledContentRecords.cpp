/*
 * Registers three record types with the engine's type registry during static initialization, and
 * resolves a reward's store item on demand. Mission values and rewards point at their content
 * entry through entryId, a plain string that nothing here checks against an existing entry.
 */
#include "gamedata/ScheduledContentRecords.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GameDatabase.h"

namespace game {

const bool ScheduledContentEntry::registered = [] {
    using C = ScheduledContentEntry;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("ScheduledContentEntry")
        .Field("id", &C::id).With<DataMemberCategory0Attribute>()
        .Field("locationId", &C::locationId).With<DataMemberCategory1Attribute>()
        .Field("start", &C::start).With<DataMemberCategory1Attribute>()
        .Field("end", &C::end).With<DataMemberCategory1Attribute>()
        .Field("prefabName", &C::prefabName).With<DataMemberCategory1Attribute>()
        .Field("textA", &C::textA).With<DataMemberCategory1Attribute>()
        .Field("textB", &C::textB).With<DataMemberCategory1Attribute>();
    return true;
}();

// Unlike the other two types, this one registers no id of its own and no category 0 field; entryId
// and missionId together say what the value belongs to.
const bool ScheduledMissionValue::registered = [] {
    using C = ScheduledMissionValue;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("ScheduledMissionValue")
        .Field("entryId", &C::entryId).With<DataMemberCategory1Attribute>()
        .Field("missionId", &C::missionId).With<DataMemberCategory1Attribute>()
        .Field("value", &C::value).With<DataMemberCategory1Attribute>();
    return true;
}();

const bool ScheduledRewardDefinition::registered = [] {
    using C = ScheduledRewardDefinition;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("ScheduledRewardDefinition")
        .Field("id", &C::id).With<DataMemberCategory0Attribute>()
        .Field("entryId", &C::entryId).With<DataMemberCategory1Attribute>()
        .Field("requiredCount", &C::requiredCount).With<DataMemberCategory1Attribute>()
        .Field("order", &C::order).With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &C::storeItemId).With<DataMemberCategory1Attribute>()
        .Field("modelName", &C::modelName).With<DataMemberCategory1Attribute>();
    return true;
}();

// The id is tested first, then the database's existence, so a call made before the database exists
// returns null instead of reaching for the instance. The result is not cached: each call looks the
// item up again.
StoreItemDefinition* ScheduledRewardDefinition::GetStoreItem() const {
    if (storeItemId.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetStoreItem(storeItemId, false);
}

}  // namespace game

/*
 * Registers the reward record's fields by name and resolves its two item ids to item definitions.
 * The two getters share one pattern: the first successful lookup in the game database is kept in a
 * Ref, and later calls answer from it. Both can be called before the database exists; they then
 * return null and look again on the next call.
 */
#include "gamedata/MissionRewardSettings.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"

namespace game {

// The lambda is called on the spot, so the registration runs during static initialisation; the
// bool only gives it a place to run. As the initialiser of a static member it may name the private
// fields.
const bool MissionRewardSettings::registered = [] {
    using C = MissionRewardSettings;
    engine::TypeRegistry::Register<C, ContentDefinition>("MissionRewardSettings")
        .Field("resultValue1", &C::resultValue1)
        .With<DataMemberCategory1Attribute>()
        .Field("resultValue2", &C::resultValue2)
        .With<DataMemberCategory1Attribute>()
        .Field("resultValue3", &C::resultValue3)
        .With<DataMemberCategory1Attribute>()
        .Field("rewardItemId", &C::rewardItemId)
        .With<DataMemberCategory1Attribute>()
        .Field("secondItemId", &C::secondItemId)
        .With<DataMemberCategory1Attribute>()
        .Field("smallTargetFactor", &C::smallTargetFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("largeTargetFactor", &C::largeTargetFactor)
        .With<DataMemberCategory1Attribute>()
        .Field("resultValue4", &C::resultValue4)
        .With<DataMemberCategory1Attribute>()
        .Field("resultValue5", &C::resultValue5)
        .With<DataMemberCategory1Attribute>()
        .Field("perCountAmount", &C::perCountAmount)
        .With<DataMemberCategory1Attribute>()
        .Field("weight1", &C::weight1)
        .With<DataMemberCategory1Attribute>()
        .Field("weight2", &C::weight2)
        .With<DataMemberCategory1Attribute>()
        .Field("weight3", &C::weight3)
        .With<DataMemberCategory1Attribute>()
        .Field("weight4", &C::weight4)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

ItemDefinition* MissionRewardSettings::GetRewardItem() {
    // The id is read only while the cache is null. A lookup that yields null leaves the cache
    // empty, so the next call repeats it.
    if (rewardItemCache.get() == nullptr && GameDatabase::get_Exists())
        rewardItemCache = engine::Ref<ItemDefinition>(GameDatabase::get_Instance().GetItem(rewardItemId));
    return rewardItemCache.get();
}

ItemDefinition* MissionRewardSettings::GetSecondItem() {
    // Same rule as the reward item, with its own id and cache, so one item can resolve while the
    // other stays null.
    if (secondItemCache.get() == nullptr && GameDatabase::get_Exists())
        secondItemCache = engine::Ref<ItemDefinition>(GameDatabase::get_Instance().GetItem(secondItemId));
    return secondItemCache.get();
}

}  // namespace game

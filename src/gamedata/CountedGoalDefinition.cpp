/*
 * Registers the goal record's fields and answers questions about progress, stages and reward.
 * Percentages and stage choices are passed on to the shared helpers of GoalPercent.h, with this
 * goal's target and stage fields as arguments. Completion compares the progress stored under the
 * goal's content id with the target. The reward is looked up on first use, kept in storeItemCache
 * and then granted.
 */
#include "gamedata/CountedGoalDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalPercent.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/GoalProgressStore.h"
#include "profile/PlayerProfile.h"

namespace game {

namespace {
// GetStageText returns a reference, so its fallback has to be an object that outlives the call.
const std::string kNoStageText;
}  // namespace

const bool CountedGoalDefinition::registered = [] {
    engine::TypeRegistry::Register<CountedGoalDefinition, NamedDefinition>("CountedGoalDefinition")
        .Field("number", &CountedGoalDefinition::number)
        .With<DataMemberCategory1Attribute>()
        .Field("target", &CountedGoalDefinition::target)
        .With<DataMemberCategory1Attribute>()
        .Field("stage0Value", &CountedGoalDefinition::stage0Value)
        .With<DataMemberCategory1Attribute>()
        .Field("stage0Text", &CountedGoalDefinition::stage0Text)
        .With<DataMemberCategory1Attribute>()
        .Field("stage1Value", &CountedGoalDefinition::stage1Value)
        .With<DataMemberCategory1Attribute>()
        .Field("stage1Text", &CountedGoalDefinition::stage1Text)
        .With<DataMemberCategory1Attribute>()
        .Field("stage2Value", &CountedGoalDefinition::stage2Value)
        .With<DataMemberCategory1Attribute>()
        .Field("stage2Text", &CountedGoalDefinition::stage2Text)
        .With<DataMemberCategory1Attribute>()
        .Field("stage3Value", &CountedGoalDefinition::stage3Value)
        .With<DataMemberCategory1Attribute>()
        .Field("stage3Text", &CountedGoalDefinition::stage3Text)
        .With<DataMemberCategory1Attribute>()
        .Field("rewardStoreItemId", &CountedGoalDefinition::rewardStoreItemId)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

double CountedGoalDefinition::GetPercent(std::int32_t progress) const { return GoalPercent(progress, target); }

std::int32_t CountedGoalDefinition::GetProgressForPercent(double percent) const {
    return GoalProgressForPercent(percent, target);
}

bool CountedGoalDefinition::IsComplete(const GoalProgressStore* progress) const {
    // The comparison includes the target: 10 of 10 is complete, 9 of 10 is not.
    return progress != nullptr && progress->GetGoalProgress(get_Id()) >= target;
}

std::int32_t CountedGoalDefinition::GetStageValue(std::int32_t stage) const {
    static constexpr std::int32_t kNoStageValue = 0;
    return GoalStage(stage, stage0Value, stage1Value, stage2Value, stage3Value, kNoStageValue);
}

const std::string& CountedGoalDefinition::GetStageText(std::int32_t stage) const {
    return GoalStage(stage, stage0Text, stage1Text, stage2Text, stage3Text, kNoStageText);
}

StoreItemDefinition* CountedGoalDefinition::GetRewardStoreItem() {
    // A failed lookup leaves the cache null, so the next call tries again; this matters when the
    // first call comes before the database exists.
    if (storeItemCache.get() == nullptr && GameDatabase::get_Exists() && !rewardStoreItemId.empty())
        storeItemCache = GameDatabase::get_Instance().GetStoreItem(rewardStoreItemId);
    return storeItemCache.get();
}

void CountedGoalDefinition::GrantReward() {
    if (StoreItemDefinition* item = GetRewardStoreItem()) item->Grant(kRewardGrantReason);
}

bool CountedGoalDefinition::IsComplete(const PlayerProfile* profile) const {
    // Passes the address of the profile's own progress store, which selects the overload above.
    return profile != nullptr && IsComplete(&profile->get_GoalProgress());
}

}  // namespace game

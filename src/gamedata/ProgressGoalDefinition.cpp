/*
 * Answers progress and stage questions for one numbered goal. Percent conversions pass the stored
 * target to shared helpers, and both stage lookups go through GoalStage with their own fallback.
 * No result is cached, so a changed target counts from the next call.
 */
#include "gamedata/ProgressGoalDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GoalPercent.h"

namespace game {

namespace {
// GetStageText returns a reference, so its empty result needs an object that outlives the call; a
// local string would leave the caller with a dangling reference.
const std::string kNoStageText;
}  // namespace

const bool ProgressGoalDefinition::registered = [] {
    engine::TypeRegistry::Register<ProgressGoalDefinition, NamedDefinition>("ProgressGoalDefinition")
        .Field("number", &ProgressGoalDefinition::number)
        .With<DataMemberCategory1Attribute>()
        .Field("target", &ProgressGoalDefinition::target)
        .With<DataMemberCategory1Attribute>()
        .Field("stage0Value", &ProgressGoalDefinition::stage0Value)
        .With<DataMemberCategory1Attribute>()
        .Field("stage0Text", &ProgressGoalDefinition::stage0Text)
        .With<DataMemberCategory1Attribute>()
        .Field("stage1Value", &ProgressGoalDefinition::stage1Value)
        .With<DataMemberCategory1Attribute>()
        .Field("stage1Text", &ProgressGoalDefinition::stage1Text)
        .With<DataMemberCategory1Attribute>()
        .Field("stage2Value", &ProgressGoalDefinition::stage2Value)
        .With<DataMemberCategory1Attribute>()
        .Field("stage2Text", &ProgressGoalDefinition::stage2Text)
        .With<DataMemberCategory1Attribute>()
        .Field("stage3Value", &ProgressGoalDefinition::stage3Value)
        .With<DataMemberCategory1Attribute>()
        .Field("stage3Text", &ProgressGoalDefinition::stage3Text)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

double ProgressGoalDefinition::GetPercent(std::int32_t progress) const { return GoalPercent(progress, target); }

std::int32_t ProgressGoalDefinition::GetProgressForPercent(double percent) const {
    // Truncation makes the round trip inexact: 50 percent of a target of 7 is 3.5 and gives 3,
    // which GetPercent reports as about 42.9.
    return GoalProgressForPercent(percent, target);
}

std::int32_t ProgressGoalDefinition::GetStageValue(std::int32_t stage) const {
    static constexpr std::int32_t kNoStageValue = 0;
    // The values are passed in stage order: stage 2 gives stage2Value, while -1 or 4 gives 0,
    // which a caller can't tell from a stored 0.
    return GoalStage(stage, stage0Value, stage1Value, stage2Value, stage3Value, kNoStageValue);
}

const std::string& ProgressGoalDefinition::GetStageText(std::int32_t stage) const {
    // For stages 0 to 3 the text belongs to this definition, so the reference must not be kept
    // beyond the definition's life.
    return GoalStage(stage, stage0Text, stage1Text, stage2Text, stage3Text, kNoStageText);
}

}  // namespace game

#include "gamedata/ProgressGoalDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GoalPercent.h"

namespace game {

namespace {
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
    return GoalProgressForPercent(percent, target);
}

std::int32_t ProgressGoalDefinition::GetStageValue(std::int32_t stage) const {
    switch (stage) {
        case 0: return stage0Value;
        case 1: return stage1Value;
        case 2: return stage2Value;
        case 3: return stage3Value;
        default: return 0;
    }
}

const std::string& ProgressGoalDefinition::GetStageText(std::int32_t stage) const {
    switch (stage) {
        case 0: return stage0Text;
        case 1: return stage1Text;
        case 2: return stage2Text;
        case 3: return stage3Text;
        default: return kNoStageText;
    }
}

}  // namespace game

/*
 * Takes the running mission's values once, on construction, and later checks rule conditions
 * against them. Evaluate picks the value that belongs to the kind and leaves the comparison to
 * ValueComparator.
 */
#include "debug/MissionScreenRuleContext.h"

namespace game {

// Subject stays empty until the screen sets it. A later change of mission does not reach this
// context; a new one has to be made.
MissionScreenRuleContext::MissionScreenRuleContext() {
    MissionRuleFields running;
    running.FillFromRunningMission();
    LocationKind = running.locationKind;
    MissionId = running.missionId;
    MissionKind = running.missionKind;
    LocationSceneName = running.locationSceneName;
}

bool MissionScreenRuleContext::Evaluate(std::int32_t kind, const std::string& condition) const {
    switch (static_cast<RuleValueKind>(kind)) {
        case RuleValueKind::ActionText: return ValueComparator::Compare(kind, condition, Subject);
        case RuleValueKind::LocationKind: return ValueComparator::Compare(kind, condition, LocationKind);
        case RuleValueKind::MissionId: return ValueComparator::Compare(kind, condition, MissionId);
        case RuleValueKind::MissionKind: return ValueComparator::Compare(kind, condition, MissionKind);
        case RuleValueKind::LocationSceneName: return ValueComparator::Compare(kind, condition, LocationSceneName);
        default: return true;
    }
}

}  // namespace game

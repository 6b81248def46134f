#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "missions/PlayerActionRules.h"

namespace game {

// The values that rule conditions of the mission screens compare against: a
// subject the screen sets, and the running mission, its kinds and its
// location, taken when the context is made. Conditions are decided by
// ValueComparator under the value kinds of the mission rule contexts.
// No screen of this game makes one yet: none of its screens has rule
// conditions of its own.
class MissionScreenRuleContext {
public:
    // The defaults, then the running mission's values when the application
    // root has a mission session.
    MissionScreenRuleContext();

    // A condition on kinds 5 (the subject), 11 (location kind), 12 (mission
    // id), 13 (mission kind) or 14 (location scene name); any other kind
    // holds. InvalidCastException for a subject that is not text.
    [[nodiscard]] bool Evaluate(std::int32_t kind, const std::string& condition) const;
    // Nothing keeps a mission screen's rules from being asked or applied.
    [[nodiscard]] bool CanEvaluate() const { return true; }
    [[nodiscard]] bool CanApply() const { return true; }

    // fields
    [[nodiscard]] const std::any& get_Subject() const { return Subject; }
    void set_Subject(std::any value) { Subject = std::move(value); }
    [[nodiscard]] std::int32_t get_LocationKind() const { return LocationKind; }
    void set_LocationKind(std::int32_t value) { LocationKind = value; }
    [[nodiscard]] const std::string& get_MissionId() const { return MissionId; }
    void set_MissionId(std::string value) { MissionId = std::move(value); }
    [[nodiscard]] std::int32_t get_MissionKind() const { return MissionKind; }
    void set_MissionKind(std::int32_t value) { MissionKind = value; }
    [[nodiscard]] const std::string& get_LocationSceneName() const { return LocationSceneName; }
    void set_LocationSceneName(std::string value) { LocationSceneName = std::move(value); }

private:
    std::any Subject;
    std::int32_t LocationKind = ValueComparator::kAnyLocationKind;
    std::string MissionId;
    std::int32_t MissionKind = ValueComparator::kAnyMissionKind;
    std::string LocationSceneName;
};

}  // namespace game

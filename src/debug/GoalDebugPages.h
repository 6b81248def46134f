#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"

namespace game {

class GoalDefinition;

// Debug pages that mark the goals of a location completed or not in the
// player profile: the locations of group 1 with markers for a missing record
// and the unlocked state, and per location its goals as on/off options plus a
// button that completes them all. Main thread only.
class GoalDebugPages {
public:
    using GoalList = std::vector<std::shared_ptr<GoalDefinition>>;

    static constexpr const char* kPageButtonName = "Location goals";
    static constexpr const char* kBackName = "< Back";
    static constexpr const char* kCompleteAllName = "Complete all goals";
    static constexpr const char* kNoGoalsMarker = " (no goals)";
    static constexpr const char* kMissingMarker = " (no record)";
    static constexpr const char* kUnlockedText = " [unlocked]";
    static constexpr const char* kLockedText = " [locked]";
    static constexpr const char* kGoalPrefix = "Goal ";
    static constexpr const char* kCompletedSuffix = " (done)";
    static constexpr const char* kPlaceholder = "(none)";
    static constexpr int kLocationGroup = 1;

    [[nodiscard]] static DebugOptionBool& get_PageButton();

    static void OnPageButton(bool value, DebugOptionBool& option);
    static void OnBack(bool value, DebugOptionBool& option);
    static void OnOpenPage(bool value, DebugOptionBool& option);
    static void OnGoalToggled(bool value, DebugOptionBool& option);
    static void OnCompleteAll(bool value, DebugOptionBool& option);
    [[nodiscard]] static DebugOptionGroup* BuildTopPage();
    // Null for no list or an empty one.
    [[nodiscard]] static DebugOptionGroup* BuildGoalPage(const GoalList* goals);
    [[nodiscard]] static std::string GetLocationLabel(std::string_view locationId);
    [[nodiscard]] static std::string GetGoalLabel(const GoalDefinition& goal);

    GoalDebugPages() = delete;
};

}  // namespace game

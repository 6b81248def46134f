#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class CountedGoalDefinition;
class DebugOptionBool;
class DebugOptionGroup;
class IPlayerAction;
class PlayerProfile;
class TierSetDefinition;

// A tier of a tier set, as the debug page's progress buttons carry it.
struct GoalTierRef {
    TierSetDefinition* Record = nullptr;
    std::int32_t Tier = -1;
};

// Tiered goals: each tier set names a counted goal for tiers 0, 1 and 2, worked
// through in order. Player actions raise the goals' progress in the profile;
// a goal that reaches its target queues a notice (TierGoalNotices) per set
// that names it and raises the profile's badge count; completing the tier grants the goal's
// reward, marks the tier and lowers the badge count. A root debug option opens
// a page to reset goals, add progress and complete tiers. Main thread only.
class TieredGoals {
public:
    static constexpr std::int32_t kTierCount = 3;
    static constexpr const char* kGoalsOptionName = "Tiered goals";
    static constexpr const char* kBackName = "< Back";
    static constexpr const char* kResetName = "Reset all goals";
    static constexpr const char* kBackToListName = "< Tier sets";
    static constexpr const char* kFallbackLabel = "(no id)";
    static constexpr const char* kLabelSeparator = " tier ";
    static constexpr const char* kAllDoneStatus = " (all done)";
    static constexpr const char* kReadyStatus = " (ready)";
    static constexpr const char* kOpenStatus = "";
    static constexpr const char* kDoneMarker = " done";
    static constexpr const char* kReadyMarker = " complete now";
    static constexpr const char* kLaterMarker = " later";
    static constexpr const char* kReachedMarker = " reached";
    static constexpr const char* kProgressOpen = " (";
    static constexpr const char* kProgressMiddle = "/";
    static constexpr const char* kProgressClose = ")";

    // queries
    [[nodiscard]] static std::int32_t FirstIncompleteTier(const std::string& setId, const PlayerProfile* profile);
    [[nodiscard]] static CountedGoalDefinition* CurrentTierGoal(const TierSetDefinition* record, const PlayerProfile* profile);
    [[nodiscard]] static double CurrentTierPercent(const TierSetDefinition* record, const PlayerProfile* profile);
    [[nodiscard]] static bool IsTierGoalComplete(const TierSetDefinition* record, std::int32_t tier,
                                                 const PlayerProfile* profile);
    [[nodiscard]] static bool IsCurrentTierGoalComplete(const TierSetDefinition* record, const PlayerProfile* profile);
    [[nodiscard]] static bool IsTierComplete(const TierSetDefinition* record, std::int32_t tier,
                                             const PlayerProfile* profile);
    [[nodiscard]] static bool AreAllTiersComplete(const TierSetDefinition* record, const PlayerProfile* profile);

    // actions
    static void OnPlayerAction(const IPlayerAction* action, PlayerProfile* profile);
    static void CompleteTier(TierSetDefinition* record, std::int32_t tier, PlayerProfile* profile);
    static void NotifyGoalReached(const std::string& goalId);
    // Adds OnPlayerAction to the player-action router for every action, once
    // per process; the action's argument may name the profile, else the
    // current one is used.
    static void RegisterWithRouter();

    // debug page
    [[nodiscard]] static DebugOptionBool& get_GoalsOption();
    [[nodiscard]] static DebugOptionGroup* BuildGoalsPage();
    [[nodiscard]] static DebugOptionGroup* BuildRecordPage(TierSetDefinition* record);
    static void BuildTierEntries(DebugOptionGroup* page, TierSetDefinition* record, std::int32_t tier);
    [[nodiscard]] static std::string RecordLabel(const TierSetDefinition* record);
    static void OnOpenGoalsPage(bool value, DebugOptionBool& option);
    static void OnBack(bool value, DebugOptionBool& option);
    static void OnResetGoals(bool value, DebugOptionBool& option);
    static void OnOpenRecordPage(bool value, DebugOptionBool& option);
    static void OnCompleteTier(bool value, DebugOptionBool& option);
    static void OnAddProgress(bool value, DebugOptionBool& option);

    TieredGoals() = delete;

private:
    // Adds the amount (no more than is missing) and reports the goal reached.
    static void AddProgress(PlayerProfile& profile, const CountedGoalDefinition& goal, std::int32_t amount);
};

}  // namespace game

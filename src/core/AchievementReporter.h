#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Social.h"

namespace game {

class CountedGoalDefinition;
class DebugOptionBool;
class DebugOptionGroup;
class IPlayerAction;
class PlayerProfile;

// Mirrors the counted goals (the game's achievements) to the platform's
// achievement service: a goal's progress in the profile becomes a percentage
// of its target, sent when it has grown past what the platform holds; the
// platform's own percentages, loaded after sign-in, mark the profile's values
// as reported and the rest is sent again. Nothing is shown to the player when
// the platform is away, and a failed report stays unreported for the next
// resync. Main thread only; the platform answers through the message queue.
class AchievementReporter {
public:
    AchievementReporter() = delete;

    static void ReportAchievement(const CountedGoalDefinition* definition, int value, PlayerProfile* profile);
    // Adds the action's amount to every goal of its kind whose four conditions it meets, and reports each.
    static void ReportStatProgress(const IPlayerAction* action, PlayerProfile* profile);
    static void ResyncUnreported(PlayerProfile* profile);
    // Nothing while a load runs (its resync argument is dropped).
    static void LoadAchievements(bool resync);
    // The sign-in's load: the first call of the run loads with the flag as its
    // resync; every later call does nothing.
    static void LoadOnce(bool resync);
    static void OnAchievementsLoaded(std::vector<engine::AchievementProgress> achievements);
    static void ApplyPlatformProgress();
    static void OnProgressReported(bool success);

    [[nodiscard]] static bool get_Loading() {
        KeepToRun();
        return loading;
    }
    [[nodiscard]] static const std::map<std::string, engine::AchievementProgress>& get_PlatformAchievements() {
        KeepToRun();
        return platform;
    }
    // Idle, nothing loaded (tests; a new engine run does it too).
    static void Reset();

private:
    // The state belongs to one engine run: a new one starts idle.
    static void KeepToRun();
    static inline std::uint64_t run = 0;
    static inline bool loading = false;
    static inline bool resyncAfterLoad = true;
    static inline bool loadedOnce = false;
    static inline std::map<std::string, engine::AchievementProgress> platform;
};

// The debug page that lists every achievement and completes the one picked.
class AchievementDebugPage : public MonoSingleton<AchievementDebugPage> {
public:
    static constexpr const char* kEntryName = "Achievements";
    static constexpr const char* kObjectName = "AchievementDebugPage";
    static constexpr const char* kBackName = "< Back";

    [[nodiscard]] static DebugOptionBool& get_EntryOption();
    static void Open(bool value, DebugOptionBool& option);
    static void Back(bool value, DebugOptionBool& option);
    static void CompleteAchievement(bool value, DebugOptionBool& option);
    [[nodiscard]] DebugOptionGroup* BuildGroup();

private:
    static const bool registered;
    std::unique_ptr<DebugOptionGroup> group;
    std::vector<std::unique_ptr<DebugOptionBool>> entries;
};

}  // namespace game

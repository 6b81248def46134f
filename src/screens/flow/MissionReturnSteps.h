#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vector3.h"
#include "screens/menus/MissionRewardSequence.h"

namespace game {

class StoreItemDefinition;

// The steps of the return from a mission that do not depend on the game flow
// screen's own widgets: freezing the menu and showing the values the player
// had before the mission, the reward summary's pages, the rate prompt rules
// and the post-mission placement. The screen hands over the two switches it
// owns (its input block and its menu camera's movement and touch input).
class MissionReturnSteps {
public:
    static constexpr const char* MainCurrencyId = "coins";
    static constexpr const char* SecondCurrencyId = "gems";
    static constexpr const char* RewardCurrencyThird = "tokens";
    static constexpr const char* RewardExperience = "xp";
    static constexpr const char* RatePromptTitle = "rate_title";
    static constexpr const char* RatePromptMessage = "rate_message";
    static constexpr const char* RatePromptRateLabel = "rate_now";
    static constexpr const char* RatePromptLaterLabel = "rate_later";
    static constexpr const char* RatePromptNeverLabel = "rate_never";
    static constexpr const char* RateAppUrlKey = "Rate.AppUrl";
    // pages of the summary
    static constexpr int EarnedMode = 0;
    static constexpr int KillBonusMode = 1;
    static constexpr int BoughtMode = 2;

    struct Switches {
        std::function<void(bool blocked)> setInputBlocked;
        std::function<void(bool enabled)> setMenuCameraEnabled;
    };

    // The freeze and the start values; false (nothing done) until the frame has started.
    // levelUpPending is set when the snapshot's level is below the profile's.
    static bool BeginReturn(const Switches& switches, bool& levelUpPending);
    // The return that cannot play (no balances in the snapshot, or no frame)
    // ends at once: the freeze is undone, as the menu entry would undo it.
    static void FinishWithoutSequence(const Switches& switches);
    // The menu entry's release of the freeze.
    static void ReleaseFreeze(const Switches& switches);

    // summary
    [[nodiscard]] static RewardGroups BuildRewardSummary();
    [[nodiscard]] static std::optional<std::vector<LabelCountEntry>> BuildRewardEntries(int mode);
    [[nodiscard]] static std::int64_t GetEarnedAmount(const std::string& id, int mode);
    static void GetStoreItemGrant(StoreItemDefinition* item, std::string& id, std::int64_t& count);
    [[nodiscard]] static std::vector<engine::Vector3> ComputeSummaryPositions(int count);

    // rate prompt
    [[nodiscard]] static bool ShouldShowRatePrompt();
    [[nodiscard]] static bool HasRatePromptTrigger();
    static void ShowRatePrompt();
    static void OnRatePromptAnswered(std::int32_t buttonIndex);
    // After the menu entry: a shown prompt resets the counter, a trigger raises it.
    static void CountRatePrompt(bool ratePromptShown);

    static void RequestPostMissionPlacement();

private:
    [[nodiscard]] static std::vector<StoreItemDefinition*> PurchasesOfTheMission();
};

}  // namespace game

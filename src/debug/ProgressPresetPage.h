#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MonoSingleton.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"

namespace game {

class ProgressPresetDefinition;

// A debug page that brings the player's progress up to a prepared checkpoint:
// one button per progress preset of the game data tops the wallet up, raises
// the level and completes missions until the preset's number of locations is
// unlocked. Balances and the level are only raised. A scene singleton made on
// the first press of its page button; main thread only.
class ProgressPresetPage : public MonoSingleton<ProgressPresetPage> {
public:
    static constexpr const char* kPageButtonName = "Progress presets";
    static constexpr const char* kObjectName = "ProgressPresetPage";
    static constexpr const char* kBackName = "< Back";
    static constexpr const char* kLevelSeparator = " - level ";
    static constexpr const char* kCurrencySeparator = ", ";
    static constexpr const char* kAmountSeparator = " ";
    static constexpr int kTopUpReason = 3;
    static constexpr std::int32_t kMissionGroup = 0;
    static constexpr std::int32_t kGoalGroup = 1;

    [[nodiscard]] static DebugOptionBool& get_PageButton();
    [[nodiscard]] DebugOptionGroup* get_PageGroup() const { return pageGroup.get(); }
    // A page set here is shown as it is: BuildPage fills only a page that is not set.
    void set_PageGroup(std::unique_ptr<DebugOptionGroup> value) { pageGroup = std::move(value); }

    // callbacks
    static void OnPageButton(bool value, DebugOptionBool& option);
    static void OnBack(bool value, DebugOptionBool& option);
    // engine::InvalidCastException, before any change, when the option holds no preset.
    static void OnPreset(bool value, DebugOptionBool& option);

    // Fills the page once: the back button and one button per preset, by name.
    void BuildPage();
    [[nodiscard]] static std::string GetPresetLabel(const ProgressPresetDefinition& preset);

    // Completes open missions of the last unlocked location of the mission group
    // until `count` of its locations are unlocked, then sets the profile's
    // progress flag; stops without the flag when the locations run out.
    static void CompleteMissionsUpTo(std::int32_t count);
    // Completes every goal of the location at 1-based `position` of the goal group.
    static void CompleteLocationGoals(std::int32_t position);

private:
    static const bool registered;
    static void TopUp(const std::string& currency, std::int32_t amount);

    std::unique_ptr<DebugOptionGroup> pageGroup;
    std::vector<std::unique_ptr<DebugOptionBool>> options;
};

}  // namespace game

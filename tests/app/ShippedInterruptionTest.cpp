/*
 * Boots to the menu and moves between screens by sending actions, checking at each stop whether
 * the shown screen holds messages back. The shown content's name is compared with the placement
 * manager's excluded list, and the blocking query is asked both with and without that list. The
 * steps depend on their order, as the result taken on the second screen is the baseline for the
 * last one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ShippedMissionPlay.h"
#include "engine/GameObject.h"
#include "profile/PlayerProfile.h"
#include "services/ContentPlacementManager.h"
#include "services/UiStateQuery.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiStateBase.h"
#include "vromi/VromiStateMachineBase.h"

namespace {

using game::ContentPlacementManager;
using game::UiStateQuery;

// The shipped boot scene's application root hands its overlay and screen
// machines to the interruption test, and the screens that keep a message or
// placement waiting are named as the shipped screens' content is.
using ShippedInterruptionTest = ShippedMissionPlay;

// Matches the whole name exactly, including case.
bool IsExcluded(const std::string& name) {
    const std::vector<std::string>& excluded = ContentPlacementManager::get_ExcludedScreenNames();
    return std::find(excluded.begin(), excluded.end(), name) != excluded.end();
}

TEST_F(ShippedInterruptionTest, TheMissionBriefingKeepsMessagesWaitingWhereTheMenusScreensDoNot) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(root->get_Profile(), nullptr);
    root->get_Profile()->set_IsFreshProfile(false);  // a returning player
    ASSERT_NE(root->overlayStates.get(), nullptr);
    ASSERT_NE(root->screenStates.get(), nullptr);
    EXPECT_TRUE(root->overlayStates->HasNoMatchingContent()) << "no overlay shows at the menu";

    // Gives an empty string when there is no current state or the state has no content object, as
    // may happen between two screens.
    const auto shown = [this]() -> std::string {
        const game::VromiStateBase* state = root->screenStates->get_CurrentState();
        const engine::GameObject* content = state != nullptr ? state->get_ContentObject() : nullptr;
        return content != nullptr ? content->get_name() : std::string();
    };
    const auto show = [&](const char* action) {
        (void)game::VromiActionDispatch::SendAction(action, nullptr, {});
        // The name is read after the action is sent, so the wait relies on the screen changing in
        // a later step and not inside SendAction. An empty name doesn't end the wait, which skips
        // any gap between screens.
        const std::string before = shown();
        return StepUntil([&] { return !shown().empty() && shown() != before; });
    };

    // The menu's own screens let a message through.
    EXPECT_EQ(UiStateQuery::GetState().thirdContentName, shown());
    EXPECT_FALSE(IsExcluded(shown())) << shown();
    EXPECT_TRUE(ContentPlacementManager::IsMessageAllowedNow()) << shown();
    ASSERT_TRUE(show("ShowGameFlowScreen")) << log.Dump();
    EXPECT_EQ(UiStateQuery::GetState().thirdContentName, shown());
    EXPECT_FALSE(IsExcluded(shown())) << shown();
    // Kept as the baseline: passing the list must not alter the answer on a screen that isn't in
    // it.
    const bool blockedWithoutList = UiStateQuery::IsBlockingUiState(nullptr);
    EXPECT_EQ(UiStateQuery::IsBlockingUiState(&ContentPlacementManager::get_ExcludedScreenNames()), blockedWithoutList);

    ASSERT_TRUE(show("ReturnToMenu")) << log.Dump();
    // Despite its name, this action leads here to a screen that is on the excluded list.
    EXPECT_TRUE(IsExcluded(shown())) << shown();
    EXPECT_EQ(UiStateQuery::IsBlockingUiState(nullptr), blockedWithoutList) << "only the list tells the briefing";
    // Same screen, same moment as the check above; only the argument differs.
    EXPECT_TRUE(UiStateQuery::IsBlockingUiState(&ContentPlacementManager::get_ExcludedScreenNames()));
    EXPECT_FALSE(ContentPlacementManager::IsMessageAllowedNow());
}

}  // namespace

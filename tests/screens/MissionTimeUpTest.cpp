/*
 * Boots a mission, lets its clock run out without a shot and checks that the game leaves it as
 * lost while animals still live. The steps build on one another: the time limit is read at the
 * start, the clock is run down, living animals are counted, and only then is the fail screen
 * awaited.
 */
#include <gtest/gtest.h>

#include "actors/AnimalActor.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/BootedGameFixture.h"
#include "screens/menus/MissionFailScreen.h"

namespace {

using MissionTimeUpTest = BootedGameFixture;

TEST_F(MissionTimeUpTest, TheDeerHuntsClockRunningOutWithTheDeerAliveEndsItAsLost) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    PlayIntoMission();
    ASSERT_FALSE(HasFatalFailure());
    game::MissionSession* session = root->get_MissionSession();
    const float limit = session->get_TimeLeft();
    ASSERT_GT(limit, 0.0f);
    // The step budget follows from the limit at 60 steps a second, plus 60 spare ones: a limit of
    // 90 seconds allows 5460 steps.
    ASSERT_TRUE(StepUntil([&] { return session->get_IsTimeUp(); }, static_cast<int>(limit * 60.0f) + 60));
    int alive = 0;
    for (const engine::Ref<game::AnimalActor>& actor : game::AnimalActor::get_Instances())
        alive += actor.get() != nullptr && !actor->get_IsDead();
    ASSERT_GT(alive, 0) << "nobody shot: the deer are still about";
    // The wrap-up follows the time-up and the mission ends as lost, whatever still lives.
    ASSERT_TRUE(StepUntil([] { return game::MissionFailScreen::get_Exists(); }, 60 * 60)) << log.Dump();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMenu);
    EXPECT_FALSE(session->get_Progress()->success);
}

}  // namespace

/*
 * Plays one shipped hunting mission to both of its outcomes and reads the verdict from the
 * mission's progress. The two tests start the mission, pick actors through Live, bring them down
 * with ShootDown and wait in BackInTheMenu for the mode to return to the menu. Only then do they
 * read the success and forbidden-kill flags, and both end by requiring a log without errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ShippedMissionPlay.h"
#include "gamedata/AnimalDefinition.h"
#include "missions/MissionProgress.h"

namespace {

using game::AnimalActor;
using game::MissionProgress;

// The shipped reserve's hunt of two deer on the forest's meadow with a
// protected doe at the glade: the deer win it, the doe loses it.
class ProtectedDoeMissionTest : public ShippedMissionPlay {
protected:
    static constexpr const char* kMissionId = "reserve_spare_the_doe";

    // The live actors of one side: the protected doe or the deer.
    static std::vector<AnimalActor*> Live(bool protectedOnes) { return LiveOfKind3(protectedOnes); }
    bool BackInTheMenu() {
        return StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; }, 1800);
    }
};

TEST_F(ProtectedDoeMissionTest, KillingBothDeerWinsWhileTheDoeLives) {
    StartMission(kMissionId);
    // A fatal assertion inside a helper returns only from that helper, so the test has to stop
    // itself when StartMission failed.
    if (HasFatalFailure()) return;
    ASSERT_EQ(Live(true).size(), 1u) << log.Dump();
    const std::vector<AnimalActor*> deer = Live(false);
    ASSERT_EQ(deer.size(), 2u) << log.Dump();
    EXPECT_FALSE(Live(true).front()->get_IsMissionTarget());
    for (AnimalActor* actor : deer) {
        // The mission may end before the list is through, and nothing is to be shot outside
        // mission mode.
        if (root->get_Mode() != game::AppRoot::kModeMission) break;
        ASSERT_TRUE(ShootDown(actor)) << log.Dump();
    }
    ASSERT_TRUE(BackInTheMenu()) << log.Dump();
    const MissionProgress* progress = root->get_MissionSession()->get_Progress();
    EXPECT_TRUE(progress->success);
    EXPECT_FALSE(progress->forbiddenKill);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ProtectedDoeMissionTest, ShootingTheDoeLosesTheMissionWithTheForbiddenKillReason) {
    StartMission(kMissionId);
    if (HasFatalFailure()) return;
    const std::vector<AnimalActor*> doe = Live(true);
    ASSERT_EQ(doe.size(), 1u) << log.Dump();
    ASSERT_TRUE(ShootDown(doe.front())) << log.Dump();
    ASSERT_TRUE(BackInTheMenu()) << log.Dump();
    const MissionProgress* progress = root->get_MissionSession()->get_Progress();
    EXPECT_FALSE(progress->success);
    EXPECT_TRUE(progress->forbiddenKill);
    EXPECT_EQ(progress->get_FailureReason(), MissionProgress::kReasonForbiddenKill);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

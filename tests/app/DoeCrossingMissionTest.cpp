/*
 * Plays the shipped doe crossing mission through ShippedMissionPlay, stepping the game until a
 * condition holds or a limit runs out. One test watches the path planner's single entry release
 * does until it has counted a wave. The other shoots the two deer and follows the mission back to
 * the menu. Both tell does from deer with Live.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "actors/ActorPathPlanner.h"
#include "actors/ActorRecords.h"
#include "common/ShippedMissionPlay.h"
#include "missions/MissionProgress.h"

namespace {

using game::ActorPathPlanner;
using game::AnimalActor;

// The shipped reserve's hunt of two deer on the meadow while does cross from
// the glade to the north exit in waves that the path planner releases.
class DoeCrossingMissionTest : public ShippedMissionPlay {
protected:
    static constexpr const char* kMissionId = "reserve_doe_crossing";
    static constexpr int kFleeSlot = 4;
    static constexpr std::size_t kDoesAtOnce = 3;

    // The live does (kind 3), or the deer.
    static std::vector<AnimalActor*> Live(bool does) { return LiveOfKind3(does); }
};

TEST_F(DoeCrossingMissionTest, ThePlannerReleasesTheDoesInTimedWavesOnTheirWayToTheExit) {
    StartMission(kMissionId);
    // A fatal failure inside StartMission returns from that helper alone, so the test has to stop
    // itself before it uses a mission that did not start.
    if (HasFatalFailure()) return;
    const ActorPathPlanner* planner = ActorPathPlanner::get_Instance();
    ASSERT_NE(planner, nullptr);
    ASSERT_EQ(planner->get_Entries().size(), 1u) << "only the route entry goes to the planner";
    const ActorPathPlanner::SpawnEntry& entry = *planner->get_Entries().front();
    ASSERT_NE(entry.get_WaveSettings(), nullptr) << "the entry's wave id names the shipped waves";
    EXPECT_EQ(entry.get_WaveSettings(), game::ActorRecords::GetSpawnWave("doe_crossing"));
    EXPECT_EQ(entry.get_WaveSettings()->maxWaves, 2);
    EXPECT_EQ(Live(false).size(), 2u) << "the set-up places the deer";
    EXPECT_TRUE(Live(true).empty()) << "the set-up places none of the planner's does";

    std::set<const AnimalActor*> seen;
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::vector<AnimalActor*> does = Live(true);
            // Checked at every poll of the condition, so the bound covers the whole wait and not
            // just its end.
            EXPECT_LE(does.size(), kDoesAtOnce) << "the slot's amount bounds the does at once";
            for (AnimalActor* doe : does) {
                // Each doe is examined once, when first seen, because her state may change later
                // on the route.
                if (!seen.insert(doe).second) continue;
                EXPECT_TRUE(doe->get_SpawnedOnPath());
                EXPECT_EQ(doe->get_CurrentStateId(), kFleeSlot) << "released walking its route";
                EXPECT_FALSE(doe->get_IsMissionTarget());
            }
            return entry.get_WaveCount() >= 1;
        },
        60 * 30))
        << log.Dump();
    // Without this the checks inside the loop could pass by never having run.
    EXPECT_FALSE(seen.empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(DoeCrossingMissionTest, ShootingTheTwoDeerWinsWhileTheDoesCross) {
    StartMission(kMissionId);
    if (HasFatalFailure()) return;
    // Waits for a first doe before any shot, so the deer are hunted while the crossing is under
    // way.
    ASSERT_TRUE(StepUntil([&] { return !Live(true).empty(); }, 120)) << log.Dump();
    const std::vector<AnimalActor*> deer = Live(false);
    ASSERT_EQ(deer.size(), 2u) << log.Dump();
    for (AnimalActor* actor : deer) {
        // The list was taken before the first shot, so its remaining pointers are left alone once
        // the mission mode has ended.
        if (root->get_Mode() != game::AppRoot::kModeMission) break;
        ASSERT_TRUE(ShootDown(actor)) << log.Dump();
    }
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; }, 1800)) << log.Dump();
    const game::MissionProgress* progress = root->get_MissionSession()->get_Progress();
    EXPECT_TRUE(progress->success);
    EXPECT_FALSE(progress->forbiddenKill);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

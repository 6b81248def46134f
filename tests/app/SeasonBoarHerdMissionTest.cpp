#include <gtest/gtest.h>

#include <vector>

#include "common/ShippedMissionPlay.h"
#include "missions/MissionProgress.h"

namespace {

using game::AnimalActor;

// The shipped season's boar hunt: two boars at the forest's thicket and, in
// sight of them at the glade, a herd of does (one leads, three follow).
class SeasonBoarHerdMissionTest : public ShippedMissionPlay {
protected:
    static constexpr const char* kMissionId = "forest_season_boar_hunt";
    static constexpr int kAlertSlot = 3;
    static constexpr int kFleeSlot = 4;
    static constexpr int kLeaderSlot = 7;
    static constexpr int kFollowerSlot = 8;

    static bool InHerd(const AnimalActor* doe) {
        const int state = doe->get_CurrentStateId();
        return state == kLeaderSlot || state == kFollowerSlot;
    }
    bool BackInTheMenu() {
        return StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; }, 1800);
    }
};

TEST_F(SeasonBoarHerdMissionTest, TheHerdBreaksUpAndRunsOffWhenABoarFallsAndTheBoarsStillWinIt) {
    StartMission(kMissionId);
    if (HasFatalFailure()) return;
    const std::vector<AnimalActor*> does = LiveOfKind3(true);
    const std::vector<AnimalActor*> boars = LiveOfKind3(false);
    ASSERT_EQ(does.size(), 4u) << log.Dump();
    ASSERT_EQ(boars.size(), 2u) << log.Dump();
    const AnimalActor* leader = nullptr;
    int followers = 0;
    for (const AnimalActor* doe : does) {
        if (doe->get_CurrentStateId() == kLeaderSlot) leader = doe;
        if (doe->get_CurrentStateId() == kFollowerSlot) ++followers;
    }
    ASSERT_NE(leader, nullptr) << log.Dump();
    EXPECT_EQ(followers, 3);
    for (const AnimalActor* doe : does) {
        if (doe != leader) {
            EXPECT_EQ(doe->get_HerdLeader(), leader);
        }
    }

    // The first boar falls: the herd sees it and every doe leaves it to take alarm or run
    // (a doe that has run its course may have left that state again by the time the last one goes).
    ASSERT_TRUE(ShootDown(boars.front())) << log.Dump();
    // Watched through handles: a doe that has run off the level may be gone.
    std::vector<engine::Ref<AnimalActor>> watched(does.begin(), does.end());
    std::vector<bool> tookAlarm(does.size(), false);
    ASSERT_TRUE(StepUntil(
        [&] {
            bool allGone = true;
            for (std::size_t i = 0; i < watched.size(); ++i) {
                const AnimalActor* doe = watched[i].get();
                if (doe == nullptr) continue;
                const int state = doe->get_CurrentStateId();
                if (state == kAlertSlot || state == kFleeSlot) tookAlarm[i] = true;
                if (InHerd(doe) || !tookAlarm[i]) allGone = false;
            }
            return allGone;
        },
        600))
        << log.Dump();
    for (const engine::Ref<AnimalActor>& doe : watched) {
        if (doe.get() != nullptr) {
            EXPECT_FALSE(doe->get_IsDead());
        }
    }

    // Once the does have run clear, the second boar wins the hunt; no doe was harmed.
    StepSeconds(6.0f);
    if (root->get_Mode() == game::AppRoot::kModeMission) {
        ASSERT_TRUE(ShootDown(boars.back())) << log.Dump();
    }
    ASSERT_TRUE(BackInTheMenu()) << log.Dump();
    const game::MissionProgress* progress = root->get_MissionSession()->get_Progress();
    EXPECT_TRUE(progress->success);
    EXPECT_FALSE(progress->forbiddenKill);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

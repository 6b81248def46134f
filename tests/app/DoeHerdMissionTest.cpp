/*
 * Plays the shipped doe herd mission and checks the herd at the start and after an alarm. Leader
 * and followers are told apart by the id of their current state, and each follower is compared
 * with the slot and follow point it was given. The alarm is then broadcast through the
 * EventScheduler, after which all four does must enter the flee state and move away.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "actors/HerdStates.h"
#include "app/EventScheduler.h"
#include "common/ShippedMissionPlay.h"
#include "gamedata/AnimalDefinition.h"
#include "missions/MissionProgress.h"

namespace {

using engine::Vector3;
using game::AnimalActor;

// The shipped reserve's hunt of two deer with a herd of does at the glade: one
// doe leads, three follow it in a ring.
class DoeHerdMissionTest : public ShippedMissionPlay {
protected:
    static constexpr const char* kMissionId = "reserve_doe_herd";
    static constexpr int kLeaderSlot = 7;
    static constexpr int kFollowerSlot = 8;
    static constexpr int kFleeSlot = 4;

    static std::vector<AnimalActor*> Does() {
        std::vector<AnimalActor*> found;
        for (AnimalActor* actor : LiveActors())
            if (actor->get_IsDefinitionKind3()) found.push_back(actor);
        return found;
    }
    // Distance on the ground plane: height is dropped, so a slope does not count as movement. An
    // offset of (3, 5, 4) gives 5.
    static float Flat(const Vector3& a, const Vector3& b) {
        const Vector3 d = a - b;
        return Vector3(d.x, 0.0f, d.z).get_magnitude();
    }
};

TEST_F(DoeHerdMissionTest, TheDoesJoinTheirLeaderInFormationAndFleeTogetherAtTheAlarm) {
    StartMission(kMissionId);
    if (HasFatalFailure()) return;
    const std::vector<AnimalActor*> does = Does();
    ASSERT_EQ(does.size(), 4u) << log.Dump();
    AnimalActor* leader = nullptr;
    std::vector<AnimalActor*> followers;
    // A doe in neither state lands in neither variable, so the null check and the count of three
    // below would reveal it.
    for (AnimalActor* doe : does) {
        if (doe->get_CurrentStateId() == kLeaderSlot) leader = doe;
        if (doe->get_CurrentStateId() == kFollowerSlot) followers.push_back(doe);
    }
    ASSERT_NE(leader, nullptr) << log.Dump();
    ASSERT_EQ(followers.size(), 3u) << log.Dump();
    // A set makes the comparison independent of the order of the followers. Two followers sharing
    // a slot would leave two entries instead of three and fail.
    std::set<std::pair<int, int>> slots;
    for (AnimalActor* follower : followers) {
        EXPECT_EQ(follower->get_HerdLeader(), leader);
        slots.insert({follower->get_HerdSlot().x, follower->get_HerdSlot().z});
        EXPECT_LT(Flat(follower->get_Position(), game::HerdFollowerState::FollowPoint(*follower)), 1.5f)
            << "placed at its slot beside the leader";
    }
    const std::set<std::pair<int, int>> ring = {{1, -1}, {-1, -1}, {1, 1}};
    EXPECT_EQ(slots, ring) << "the first three slots of the leader's ring";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();

    // The mission-wide alarm: the whole herd breaks into flight.
    std::vector<Vector3> before;
    // Taken before the alarm and in the order of does, so that before[i] belongs to does[i] below.
    for (AnimalActor* doe : does) before.push_back(doe->get_Position());
    game::EventScheduler::get_Instance()->BroadcastAlarm();
    ASSERT_TRUE(StepUntil(
        [&] {
            // All four must be fleeing at the same poll; it is not enough that each has fled at
            // some time.
            for (AnimalActor* doe : does)
                if (doe->get_CurrentStateId() != kFleeSlot) return false;
            return true;
        },
        300))
        << log.Dump();
    // The state alone does not prove movement, so the does get two seconds to cover more than one
    // unit.
    StepSeconds(2.0f);
    for (std::size_t i = 0; i < does.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(Flat(does[i]->get_Position(), before[i]), 1.0f) << "each doe runs";
    }
    EXPECT_FALSE(root->get_MissionSession()->get_Progress()->forbiddenKill);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

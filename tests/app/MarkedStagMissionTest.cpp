#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/PropMarker.h"
#include "actors/PropSpawner.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "common/ShippedMissionPlay.h"
#include "engine/Transform.h"
#include "gamedata/PropDefinition.h"
#include "missions/MissionProgress.h"

namespace {

using game::AnimalActor;
using game::PropMarker;
using game::PropSpawner;

// The shipped reserve's stag hunt: two stags on the forest's meadow whose
// markers come and go; only a shot bent onto a marker hurts a stag, and the
// mission counts head-mark kills only.
class MarkedStagMissionTest : public ShippedMissionPlay {
protected:
    static constexpr const char* kMissionId = "reserve_marked_stag";
    static constexpr int kBrainKillType = 9;

    // The stag's first live marker that passes the filter, or null.
    static PropMarker* MarkerOf(const AnimalActor& stag, bool brain) {
        const PropSpawner* spawner = stag.get_PropSpawner();
        if (spawner == nullptr) return nullptr;
        for (const auto& item : spawner->get_Items())
            if (item.get() != nullptr && (item->GetKillType() == kBrainKillType) == brain) return item.get();
        return nullptr;
    }

    static void ExpectHeadMarkForced(const AnimalActor& stag) {
        const game::PropDefinition* forced = stag.get_PropSpawner()->get_ForcedProp();
        ASSERT_NE(forced, nullptr);
        EXPECT_EQ(forced->get_Id(), "stag_brain");
        EXPECT_EQ(MarkerOf(stag, false), nullptr) << "the forcing clears the other marks";
    }

    // Waits for a marker of the kind and shoots at its body part until the stag takes damage.
    bool ShootMarker(AnimalActor* stag, bool brain) {
        if (!StepUntil([&] { return MarkerOf(*stag, brain) != nullptr; }, 900)) return false;
        engine::Ref<PropMarker> marker = MarkerOf(*stag, brain);
        const float before = stag->get_Health();
        // A mark that runs out is followed by the next one.
        return FireAt(
            [&] {
                if (marker.get() == nullptr) marker = MarkerOf(*stag, brain);
                const PropMarker* live = marker.get();
                return live != nullptr ? live->get_Anchor()->get_position() : stag->get_AimPoint();
            },
            [&] { return stag->get_IsDead() || stag->get_Health() < before; }, 1800);
    }
};

TEST_F(MarkedStagMissionTest, ShotsBendOntoTheMarkersAndANearDeathShotForcesTheHeadMark) {
    StartMission(kMissionId);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<AnimalActor*> stags = LiveActors();
    ASSERT_EQ(stags.size(), 2u) << log.Dump();
    for (AnimalActor* stag : stags) {
        ASSERT_NE(stag->get_PropSpawner(), nullptr);
        EXPECT_TRUE(stag->get_PropSpawner()->get_Spawning());
    }

    // A shot at the first stag's legs passes every mark: it does no harm, but it
    // would have killed the stag the wrong way, so the head mark is forced.
    AnimalActor* first = stags.front();
    ASSERT_TRUE(StepUntil([&] { return MarkerOf(*first, false) != nullptr; }, 900)) << log.Dump();
    int shots = 0;
    auto listener = std::make_shared<game::GameEventListener>();
    listener->weaponFired = [&shots](game::RangedWeapon*, float) { ++shots; };
    ASSERT_TRUE(game::EventScheduler::Register(listener));
    const engine::Transform* legs = first->get_transform()->Find("Body/HindLegs");
    ASSERT_NE(legs, nullptr);
    ASSERT_TRUE(FireAt([&] { return legs->get_position(); }, [&] { return shots > 0; }));
    Step(30);
    (void)game::EventScheduler::Unregister(listener);
    EXPECT_EQ(shots, 1);
    EXPECT_FLOAT_EQ(first->get_Health(), first->get_MaxHealth());
    ExpectHeadMarkForced(*first);
    ASSERT_TRUE(ShootMarker(first, true)) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return first->get_IsDead(); }, 3000)) << log.Dump();

    // The second stag: a body mark's hit leaves it near death, and the head mark is forced.
    // (A shot at the first may have passed it and forced its head mark already.)
    AnimalActor* second = stags.back();
    if (second->get_PropSpawner()->get_ForcedProp() == nullptr) {
        ASSERT_TRUE(ShootMarker(second, false)) << log.Dump();
        EXPECT_FALSE(second->get_IsDead());
        EXPECT_LT(second->get_Health(), second->get_MaxHealth());
    }
    ExpectHeadMarkForced(*second);
    if (!second->get_IsDead()) {
        ASSERT_TRUE(ShootMarker(second, true)) << log.Dump();
    }
    ASSERT_TRUE(StepUntil([&] { return second->get_IsDead(); }, 3000)) << log.Dump();
    const game::MissionProgress* progress = root->get_MissionSession()->get_Progress();
    EXPECT_EQ(progress->CountRecordsOfKillType(kBrainKillType), 2);
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; }, 3000)) << log.Dump();
    EXPECT_TRUE(root->get_MissionSession()->get_Progress()->success);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(MarkedStagMissionTest, LeavingTheMissionTakesItsMarkersAndMarksAtOnceWhileTheMenusActorsKeepTheirs) {
    StartMission(kMissionId);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<AnimalActor*> stags = LiveActors();
    ASSERT_EQ(stags.size(), 2u) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return MarkerOf(*stags.front(), false) != nullptr; }, 900)) << log.Dump();
    std::vector<engine::Ref<AnimalActor>> left(stags.begin(), stags.end());
    std::vector<engine::Ref<engine::GameObject>> labels;
    for (AnimalActor* stag : stags) {
        ASSERT_NE(stag->get_HitLabel(), nullptr);
        labels.emplace_back(stag->get_HitLabel());
    }

    root->EndMission();
    for (const engine::Ref<AnimalActor>& stag : left) {
        ASSERT_NE(stag.get(), nullptr) << "the actors themselves go at the frame's end";
        EXPECT_TRUE(stag->get_PropSpawner()->get_Items().empty()) << "the marks are cleared as the mission is left";
    }
    Step();
    for (const engine::Ref<engine::GameObject>& label : labels) EXPECT_EQ(label.get(), nullptr);

    // Back in the menu its own actors are built afterwards, with their markers kept.
    ASSERT_EQ(root->get_Mode(), game::AppRoot::kModeMenu);
    std::vector<AnimalActor*> menuActors;
    ASSERT_TRUE(StepUntil([&] { return !(menuActors = LiveActors()).empty(); }, 600)) << log.Dump();
    Step(30);
    for (AnimalActor* actor : LiveActors()) {
        EXPECT_TRUE(std::find(left.begin(), left.end(), engine::Ref<AnimalActor>(actor)) == left.end());
        EXPECT_NE(actor->get_HitLabel(), nullptr) << "a menu actor keeps its marker";
    }
}

}  // namespace

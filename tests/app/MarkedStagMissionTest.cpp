#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/PropMarker.h"
#include "actors/PropSpawner.h"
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

    // Waits for a marker of the kind and shoots at its body part until the stag takes damage.
    bool ShootMarker(AnimalActor* stag, bool brain) {
        if (!StepUntil([&] { return MarkerOf(*stag, brain) != nullptr; }, 900)) return false;
        engine::Ref<PropMarker> marker = MarkerOf(*stag, brain);
        const float before = stag->get_Health();
        return FireAt(
            [&] {
                const PropMarker* live = marker.get();
                return live != nullptr ? live->get_Anchor()->get_position() : stag->get_AimPoint();
            },
            [&] { return stag->get_IsDead() || stag->get_Health() < before; });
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

    for (AnimalActor* stag : stags) {
        // A body mark's hit leaves the stag near death: its next marker is forced to the head.
        ASSERT_TRUE(ShootMarker(stag, false)) << log.Dump();
        EXPECT_FALSE(stag->get_IsDead());
        EXPECT_LT(stag->get_Health(), stag->get_MaxHealth());
        ASSERT_NE(stag->get_PropSpawner()->get_ForcedProp(), nullptr);
        EXPECT_EQ(stag->get_PropSpawner()->get_ForcedProp()->get_Id(), "stag_brain");
        EXPECT_EQ(MarkerOf(*stag, false), nullptr) << "the forcing clears the other marks";

        ASSERT_TRUE(ShootMarker(stag, true)) << log.Dump();
        ASSERT_TRUE(StepUntil([&] { return stag->get_IsDead(); }, 3000)) << log.Dump();
    }
    const game::MissionProgress* progress = root->get_MissionSession()->get_Progress();
    EXPECT_EQ(progress->CountRecordsOfKillType(kBrainKillType), 2);
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; }, 3000)) << log.Dump();
    EXPECT_TRUE(root->get_MissionSession()->get_Progress()->success);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

/*
 * Checks where the path planner lets actors enter the rig's view and where it removes them, for
 * free actors and for actors on a road. The fixture puts the rig on the level's stand and builds
 * one planner entry from a single objective slot. The tests then ask that entry for poses, or let
 * its wave spawn and move an actor by hand. The stand's crossing direction must be set before the
 * entry first works out its side, because the side is kept from then on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/ActorRecords.h"
#include "actors/PlannerLevelFixture.h"
#include "core/MathUtil.h"
#include "weapons/ShootingStand.h"

using engine::Vector3;
using game::ActorPathPlanner;
using game::AnimalActor;
using game::MathUtil;

namespace {

// The rig at the sample level's stand, looking north across the level.
class EdgeCrossingTest : public PlannerLevelFixture {
protected:
    void SetUp() override {
        PlannerLevelFixture::SetUp();
        ShipDeer();
        rig = PlaceRig(Vector3(0, 0, -18));
        stand = LevelObject("Stand")->GetComponent<game::ShootingStand>();
        ASSERT_NE(stand, nullptr);
        rig->set_ShootingStand(stand);
        game::SpawnWaveDefinition wave;
        wave.id = "w";
        // With 100 s between waves, the roughly 14 s that a pass can last see only the first one.
        wave.waveIntervalMin = wave.waveIntervalMax = 100.0f;
        wave.batchSizeMin = 1;
        wave.batchSizeMax = 2;
        game::ActorRecords::AddSpawnWave(wave);
        planner = engine::GameObject::Create("Planner")->AddComponent<ActorPathPlanner>();
    }

    // The reference leads to an entry held by the planner, so it is of no use once the scene is
    // cleared. Each planner here is given a single slot, which makes the front entry the one asked
    // for.
    ActorPathPlanner::SpawnEntry& EntryFor(const std::string& animal, const std::string& placement) {
        auto slot = std::make_shared<game::ObjectiveSlot>();
        slot->animalId = animal;
        slot->role = 2;
        slot->placementName = placement;
        slot->endPointName = "End_A";
        slot->waveId = "w";
        planner->BuildEntries({slot});
        return *planner->get_Entries().front();
    }

    // Yaw is measured at the rig, not at the world origin. Negative values lie to the left, where
    // actors crossing to the right come in.
    float YawFromRig(const Vector3& p) const { return MathUtil::YawDegrees(p - Vector3(0, 0, -18)); }

    game::ShooterRig* rig = nullptr;
    game::ShootingStand* stand = nullptr;
    ActorPathPlanner* planner = nullptr;
};

TEST_F(EdgeCrossingTest, ActorsEnterAtOneEdgeAndLeaveBeyondTheOther) {
    struct Case {
        bool crossesRight;
        float entryYaw;
        float keptYaw;     // just inside the far edge
        float removedYaw;  // just beyond it
    };
    // Both directions use the same two edges, -50 and 43 degrees, with the roles swapped. Half a
    // degree inside the far edge is kept and half a degree beyond it is removed.
    for (const Case c : {Case{true, -50.0f, 42.5f, 43.5f}, Case{false, 43.0f, -49.5f, -50.5f}}) {
        SCOPED_TRACE(c.crossesRight);
        stand->crossesRight = c.crossesRight;
        ActorPathPlanner::SpawnEntry& entry = EntryFor("deer", "Start_A");
        // Five poses are drawn because the distance varies. It must lie between 20 × 1.15 = 23 and
        // 30 × 1.15 = 34.5 units, with 1 unit of leeway.
        for (int i = 0; i < 5; ++i) {
            const auto pose = entry.ComputeEdgePose();
            ASSERT_TRUE(pose.has_value());
            EXPECT_NEAR(YawFromRig(pose->position), c.entryYaw, 1.5f);
            const float distance = (pose->position - Vector3(0, 0, -18)).get_magnitude();
            EXPECT_GE(distance, 20.0f * 1.15f - 1.0f);
            EXPECT_LE(distance, 30.0f * 1.15f + 1.0f);
            const Vector3 facing = pose->rotation * Vector3::forward;
            EXPECT_NEAR(facing.x, c.crossesRight ? 1.0f : -1.0f, 1e-4f);  // along the crossing
        }
        StepSeconds(1.5f);  // the first wave is out; its actors are put where the test wants them
        ASSERT_FALSE(entry.get_Actors().empty());
        AnimalActor* kept = entry.get_Actors().front().get();
        AnimalActor* removed = nullptr;
        for (int i = 0; i < 20 && removed == nullptr; ++i) {
            StepSeconds(0.5f);
            if (entry.get_Actors().size() > 1) removed = entry.get_Actors()[1].get();
        }
        // The reference turns null when the actor is destroyed, so it can be asked afterwards,
        // which the raw pointer cannot.
        const engine::Ref<AnimalActor> keptRef(kept);
        const auto place = [](AnimalActor* actor, float yaw) {
            actor->get_transform()->set_position(Vector3(0, 0, -18) + MathUtil::DegreesToDirectionXZ(yaw) * 10.0f);
            // With its agent left on, the actor could walk off the chosen yaw before the planner
            // looks at it.
            if (actor->get_Agent() != nullptr) actor->get_Agent()->set_enabled(false);
        };
        place(kept, c.keptYaw);
        StepSeconds(1.1f);
        EXPECT_NE(keptRef.get(), nullptr);
        place(kept, c.removedYaw);
        StepSeconds(1.1f);
        EXPECT_EQ(keptRef.get(), nullptr);
        (void)removed;
        // The second direction needs a fresh level, planner and entry, so the fixture is taken
        // down and set up by hand. Ending on SetUp leaves a built scene for the framework's own
        // TearDown.
        ClearScene();
        PlannerLevelFixture::TearDown();
        SetUp();
    }
}

TEST_F(EdgeCrossingTest, AnActorOnAPathEntersWhereThePathCrossesTheEdge) {
    game::ShootingPosition position;
    position.viewLimits = std::make_shared<game::ViewLimits>(game::ViewLimits{20.0f, 25.0f});
    rig->set_ShootingPosition(position);
    ActorPathPlanner::SpawnEntry& entry = EntryFor("k4", "Road");
    const game::PointPathCurve* curve = nullptr;
    // The road runs west to east in front of the rig: the crossing goes right.
    EXPECT_EQ(entry.GetSide(curve), 1.0f);
    ASSERT_NE(curve, nullptr);
    const auto pose = entry.ComputeEdgePose();
    ASSERT_TRUE(pose.has_value());
    // On the road (z 16), 4 units before the left edge's line.
    EXPECT_NEAR(pose->position.z, 16.0f, 0.3f);
    // The rig is at z -18 and the road at z 16, so they are 34 units apart and the 20 degree limit
    // meets the road at x ≈ -12.4. The actor enters 4 units earlier, at x ≈ -16.4, and its
    // distance along the path is then about 1.6, counted from x -18.
    const float edgeX = -std::tan(20.0f * MathUtil::kDegToRad) * 34.0f;
    EXPECT_NEAR(pose->position.x, edgeX - 4.0f, 0.5f);
    EXPECT_NEAR(pose->distance, pose->position.x + 18.0f, 0.5f);
    EXPECT_GT((pose->rotation * Vector3::forward).x, 0.9f);
    // The side is kept once known.
    stand->crossesRight = false;
    // The stand now says left, yet the entry still answers 1, so the side does not flip under
    // actors already on their way.
    EXPECT_EQ(entry.GetSide(curve), 1.0f);
}

}  // namespace

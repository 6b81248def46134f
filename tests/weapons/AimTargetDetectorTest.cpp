/*
 * Casts an aim ray at actors placed on the +z axis and checks which of them the detector tracks,
 * which one it aims at, and when steady aim turns into a spotted actor. The early tests drive the
 * detector by hand: RaycastFrom refreshes what is in view, then AdvanceSpotting adds time to it,
 * so the cast has to come first. The last two go through the detector's own frame instead, once
 * with nothing to aim with and once with a full rig, shooter and scoped gun. Progress is a
 * fraction of the spotting time, and it is lost when the actor leaves the view or a spotting
 * completes.
 */
#include "weapons/AimTargetDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/RecordFields.h"
#include "engine/BoxCollider.h"
#include "gamedata/AnimalDefinition.h"
#include "missions/MissionSession.h"
#include "weapons/WeaponFixture.h"

namespace {

using engine::Vector3;
using game::AimTargetDetector;
using game::AnimalActor;

// The view looks down +z from the origin; actors stand on the axis.
class AimTargetDetectorTest : public WeaponFixture {
protected:
    // The base fixture sets up first, since the detector is an object in the scene it prepares.
    // The pointer is only good until the scene is cleared, so tests that call ClearScene create a
    // new detector.
    void SetUp() override {
        WeaponFixture::SetUp();
        detector = engine::GameObject::Create("Detector")->AddComponent<AimTargetDetector>();
    }
    // The suppression switch is static and outlives the scene. Without this reset, the test that
    // turns it on would leave spotting off for the tests that run after it.
    void TearDown() override {
        AnimalActor::spottingSuppressed = false;
        WeaponFixture::TearDown();
    }

    // One frame of aim down the axis for `seconds` at a spotting time of `spotTime`.
    void Aim(float seconds, float spotTime) {
        // Time counts toward what this cast finds, so the cast must come before the advance.
        detector->RaycastFrom(Vector3::zero, Vector3::forward);
        detector->AdvanceSpotting(seconds, spotTime);
    }
    void LookAway() { detector->RaycastFrom(Vector3::zero, Vector3::up); }
    engine::BoxCollider* Wall(float z, int layer) {
        auto* box = Place<engine::BoxCollider>("Wall", {0.0f, 0.0f, z});
        box->set_size({4.0f, 4.0f, 0.2f});
        box->get_gameObject()->set_layer(layer);
        return box;
    }
    // Returns -1 for an actor that isn't tracked, which keeps that apart from a tracked actor
    // whose progress is 0. A check for 0 therefore also proves that the actor is still in the
    // list.
    [[nodiscard]] float ProgressOf(const AnimalActor* actor) const {
        for (const game::AimTargetEntry& entry : detector->get_Tracked())
            if (entry.actor.get() == actor) return entry.progress;
        return -1.0f;
    }

    AimTargetDetector* detector = nullptr;
};

// Each row changes one condition of the same view, except the fourth, which combines a wall with
// an earlier spotting: a wall that hides a fresh actor no longer hides one that was spotted
// before. Tracked and aimed go together in all rows because there is one actor at most in view.
TEST_F(AimTargetDetectorTest, WhatTheCastTracksAndAims) {
    struct Case {
        const char* name;
        int wallLayer;  // 0: no wall between
        bool spottedBefore;
        bool dead;
        bool noSpotDefinition;
        bool tracked;
    } cases[] = {
        {"in the open", 0, false, false, false, true},
        {"behind a shot-blocking wall", kObstacleLayer, false, false, false, false},
        {"behind a sight-blocking wall", 20, false, false, false, false},
        {"spotted, behind a wall", kObstacleLayer, true, false, false, true},
        {"behind a wall of another layer", 5, false, false, false, true},
        {"dead", 0, false, true, false, false},
        {"never spotted by its kind", 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScene();
        detector = engine::GameObject::Create("Detector")->AddComponent<AimTargetDetector>();
        AnimalActor* actor = MakeActor({0.0f, 0.0f, 20.0f});
        std::shared_ptr<game::AnimalDefinition> definition;
        // The shared pointer lives outside this block so that the definition lasts through the
        // cast below.
        if (c.noSpotDefinition) {
            definition = engine::ScriptableObject::CreateInstance<game::AnimalDefinition>();
            SetRecordField(*definition, "noSpot", true);
            actor->set_Definition(definition.get());
        }
        // The wall stands at z = 10, halfway to the actor at z = 20, so its layer alone decides
        // whether it hides the actor.
        if (c.wallLayer != 0) (void)Wall(10.0f, c.wallLayer);
        if (c.spottedBefore) actor->MarkSpotted(false);
        if (c.dead) actor->Die(false, nullptr);
        detector->RaycastFrom(Vector3::zero, Vector3::forward);
        EXPECT_EQ(detector->get_Tracked().size(), c.tracked ? 1u : 0u);
        EXPECT_EQ(detector->get_AimedActor(), c.tracked ? actor : nullptr);
        if (c.tracked) {
            // The actor stands at z = 20 but the expected distance is 19, so the entry doesn't
            // hold the distance to the actor's position.
            EXPECT_NEAR(detector->get_Tracked().front().distance, 19.0f, 1e-3f);
        }
        // The definition is destroyed at the end of this pass while the actor is still in the
        // scene, so the actor lets go of it first.
        actor->set_Definition(nullptr);
    }
}

TEST_F(AimTargetDetectorTest, TheAimedActorIsSpottedAfterItsSpottingTimeOfSteadyAim) {
    AnimalActor* actor = MakeActor({0.0f, 0.0f, 20.0f});
    // Each frame adds 0.5 / 2.0 = 0.25, so three frames give 0.75 and a fourth reaches 1.
    for (int frame = 0; frame < 3; ++frame) Aim(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(ProgressOf(actor), 0.75f);
    EXPECT_FALSE(actor->get_IsSpotted());
    LookAway();  // one frame away starts it again
    EXPECT_EQ(detector->get_AimedActor(), nullptr);
    // Had the 0.75 survived the look away, the first of these frames would already spot the actor.
    // Only the fourth one after the restart does.
    for (int frame = 0; frame < 3; ++frame) Aim(0.5f, 2.0f);
    EXPECT_FALSE(actor->get_IsSpotted());
    Aim(0.5f, 2.0f);
    EXPECT_TRUE(actor->get_IsSpotted());
    // Progress goes back to 0 on completion, while the actor stays tracked.
    EXPECT_FLOAT_EQ(ProgressOf(actor), 0.0f);
}

TEST_F(AimTargetDetectorTest, OnlyTheNearerOfTwoActorsIsSpottedAndBothStartAgain) {
    // The farther actor is created first, so creation order can't be what makes the nearer one
    // win.
    AnimalActor* far = MakeActor({0.0f, 0.0f, 30.0f});
    AnimalActor* near = MakeActor({0.0f, 0.0f, 15.0f});
    Aim(1.5f, 2.0f);
    EXPECT_EQ(detector->get_AimedActor(), near);
    // The nearer actor doesn't block the farther one: both gather 1.5 / 2.0 = 0.75.
    EXPECT_FLOAT_EQ(ProgressOf(far), 0.75f);
    // Both reach 0.75 + 0.25 = 1 in this same frame. One spotting goes to the nearer actor, and
    // the farther one loses its progress as well, so it needs the full 2 seconds again.
    Aim(0.5f, 2.0f);
    EXPECT_TRUE(near->get_IsSpotted());
    EXPECT_FALSE(far->get_IsSpotted());
    EXPECT_FLOAT_EQ(ProgressOf(far), 0.0f);
    EXPECT_FLOAT_EQ(ProgressOf(near), 0.0f);
}

TEST_F(AimTargetDetectorTest, ASpottingTimeOfZeroOrLessSpotsAtOnce) {
    for (const float spotTime : {0.0f, -1.0f}) {
        SCOPED_TRACE(spotTime);
        ClearScene();
        detector = engine::GameObject::Create("Detector")->AddComponent<AimTargetDetector>();
        AnimalActor* actor = MakeActor({0.0f, 0.0f, 20.0f});
        // No time passes here, so a plain division would give 0 / 0 for the first value and -0 for
        // the second, and neither reaches 1. Such spotting times need a path of their own.
        Aim(0.0f, spotTime);
        EXPECT_TRUE(actor->get_IsSpotted());
        EXPECT_FLOAT_EQ(ProgressOf(actor), 0.0f);
    }
}

TEST_F(AimTargetDetectorTest, WhileSpottingIsSuppressedNothingIsSpotted) {
    AnimalActor* actor = MakeActor({0.0f, 0.0f, 20.0f});
    AnimalActor::spottingSuppressed = true;
    // Five seconds is well past the spotting time of 2, so only the switch holds the spotting
    // back. The actor is still aimed at meanwhile.
    Aim(5.0f, 2.0f);
    EXPECT_FALSE(actor->get_IsSpotted());
    EXPECT_EQ(detector->get_AimedActor(), actor);
}

TEST_F(AimTargetDetectorTest, WithoutShooterOrMissionTheFrameOnlyEmptiesTheView) {
    AnimalActor* actor = MakeActor({0.0f, 0.0f, 20.0f});
    Aim(0.5f, 2.0f);
    // The view has to hold something first, or the empty list after Update would prove nothing.
    ASSERT_EQ(detector->get_AimedActor(), actor);
    detector->Update();  // no root, shooter, gun or mission: the menu after a mission
    EXPECT_TRUE(detector->get_Tracked().empty());
    EXPECT_EQ(detector->get_AimedActor(), nullptr);
    EXPECT_FLOAT_EQ(detector->get_AimedProgress(), 0.0f);
    EXPECT_FALSE(actor->get_IsSpotted());
}

// A mission whose id names no definition (bad data) still spots, on the gun's time.
TEST_F(AimTargetDetectorTest, AMissionWithoutADefinitionSpotsOnTheGunsOwnTime) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->AddComponent<game::EventScheduler>();
    root->AddComponent<game::AppRoot>()->get_MissionSession()->set_CurrentMissionId("unlisted");
    // Confirms the premise: the mission has an id but no definition, so the spotting time can't
    // come from one.
    ASSERT_EQ(game::AppRoot::FindMissionSession()->get_CurrentDefinition(), nullptr);
    (void)MakeRig();
    auto definition = MakeGunDefinition("rifle");
    definition->SetScope(2, false, 4.0f, 4.0f);  // a scope view
    // The two steps below bracket this time of 1 second: 0.5 is short of it, and 0.5 + 0.7 = 1.2
    // is past it.
    SetDefinitionFloat(*definition, "detectTime", 1.0f);
    game::PlayerShooter* shooter = MakeShooter({MakeGun(MakeRecord(definition))});
    game::AppRoot::get_Instance()->set_Shooter(shooter);
    game::AimController* aim = shooter->get_AimController();
    aim->set_ScopeHeld(true);  // the scoped state stays
    aim->get_AimMachine().ChangeState(3);
    // Stops here if the scope view didn't take hold, as the checks below depend on the shooter
    // looking through it.
    ASSERT_TRUE(shooter->get_IsLookingThroughScope());
    AnimalActor* actor = MakeActor({0.0f, 0.0f, 20.0f});
    // No direct calls to the detector here: the stepped frames have to find the shooter and
    // advance the spotting themselves.
    StepSeconds(0.5f);
    EXPECT_EQ(detector->get_AimedActor(), actor);
    EXPECT_FALSE(actor->get_IsSpotted());
    StepSeconds(0.7f);
    EXPECT_TRUE(actor->get_IsSpotted());
}

}  // namespace

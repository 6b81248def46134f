#include <gtest/gtest.h>

#include <string>

#include "actors/ActorDatabaseFixture.h"
#include "actors/MissionEndSequence.h"
#include "engine/Camera.h"
#include "screens/MissionHudController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::MissionEndSequence;

constexpr const char* kEndPrefab = "Resources/Missions/MissionEnd.prefab.json";

// A running mission with a rig standing at (1, 0, 2) and the root's shooter.
class MissionEndSequenceTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        running = StartMission("none");
        GameObject* rigObject = GameObject::Create("Rig");
        rigObject->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<game::ShooterRig>();
        rig->SetRestPose(Vector3(1, 0, 2), engine::Quaternion::Euler(0, 90, 0));
        shooter = GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
        game::AppRoot::get_Instance()->set_Shooter(shooter);
    }

    // The end prefab naming an intro of a 2-second clip (with or without its
    // camera child) and an end object; or a prefab without the setup.
    void WriteEndPrefab(bool withSetup, bool introChild) const {
        assets->Write("Resources/Missions/IntroClip.anim.json",
                      R"({"length": 2.0, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [2, 1]]}]})");
        const std::string child =
            introChild ? R"(, "children": [{"id": 3, "name": "CameraAnchor", "components": [
                {"id": 4, "type": "engine.Transform", "fields": {"localPosition": [0, 1.5, -2]}}]}])"
                       : "";
        assets->Write("Resources/Missions/Intro.prefab.json",
                      R"({"objects": [{"id": 1, "name": "Intro", "components": [
                {"id": 2, "type": "engine.Animation", "fields": {"clips": [{"asset": "Missions/IntroClip"}]}}])" +
                          child + "}]}");
        assets->Write("Resources/Missions/EndScene.prefab.json",
                      R"({"objects": [{"id": 1, "name": "EndScene", "components": []}]})");
        const std::string setup =
            withSetup ? R"({"id": 2, "type": "MissionEndSetup", "fields": {"introPrefab": {"asset": "Missions/Intro"},
                "endPrefab": {"asset": "Missions/EndScene"}}})"
                      : "";
        assets->Write(kEndPrefab, R"({"objects": [{"id": 1, "name": "MissionEnd", "components": [)" + setup + "]}]}");
        TempAssets::ForgetLoaded();
    }

    RunningMission running;
    game::ShooterRig* rig = nullptr;
    game::PlayerShooter* shooter = nullptr;
};

TEST_F(MissionEndSequenceTest, WithoutAnIntroTheSequenceTakesNoTimeAndLeavesTheCameraAlone) {
    WriteEndPrefab(true, true);
    GameObject::Create("Hud")->AddComponent<game::MissionHudController>();
    ASSERT_TRUE(game::MissionHudController::IsHudShown());
    MissionEndSequence sequence;
    EXPECT_EQ(sequence.Start(false), 0.0f);
    EXPECT_FALSE(game::MissionHudController::IsHudShown());
    EXPECT_EQ(sequence.get_CameraAnchor(), nullptr);
    ASSERT_NE(sequence.get_EndObject(), nullptr);
    EXPECT_EQ(sequence.get_EndObject()->get_name(), "EndScene(Clone)");
    EXPECT_TRUE(shooter->get_InEndSequence());
    EXPECT_TRUE(shooter->get_AreWeaponsAway());
    rig->StartBlend(0.0f, 0.0f);
    sequence.UpdateCamera();
    EXPECT_EQ(rig->get_MoveWeight(), 0.0f);
}

TEST_F(MissionEndSequenceTest, TheIntroPlaysAtTheRigAndItsFirstChildCarriesTheCamera) {
    WriteEndPrefab(true, true);
    MissionEndSequence sequence;
    EXPECT_FLOAT_EQ(sequence.Start(true), 2.0f);
    engine::Transform* anchor = sequence.get_CameraAnchor();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->get_gameObject()->get_name(), "CameraAnchor");
    EXPECT_NEAR((anchor->get_parent()->get_position() - Vector3(1, 0, 2)).get_magnitude(), 0.0f, 1e-4f);
    Step();
    sequence.UpdateCamera();
    EXPECT_EQ(rig->get_MoveWeight(), 1.0f);
    EXPECT_NEAR((rig->get_OverridePosition() - anchor->get_position()).get_magnitude(), 0.0f, 1e-4f);
    const engine::Ref<engine::Transform> held = anchor;
    StepSeconds(2.1f);
    EXPECT_EQ(held.get(), nullptr);  // the intro removed itself after its clip
    sequence.UpdateCamera();          // nothing to follow any more

    const engine::Ref<GameObject> end = sequence.get_EndObject();
    const engine::Ref<GameObject> setup = sequence.get_EndSetup()->get_gameObject();
    sequence.Destroy();
    Step();
    EXPECT_EQ(end.get(), nullptr);
    EXPECT_EQ(setup.get(), nullptr);
}

TEST_F(MissionEndSequenceTest, AnIntroWithoutAChildGivesNoCameraAnchor) {
    WriteEndPrefab(true, false);
    MissionEndSequence sequence;
    EXPECT_FLOAT_EQ(sequence.Start(true), 2.0f);
    EXPECT_EQ(sequence.get_CameraAnchor(), nullptr);
    EXPECT_NE(sequence.get_EndObject(), nullptr);
}

// A missing prefab, or one without its setup, makes no scene objects but still
// sends the weapons away and hides the overlay.
TEST_F(MissionEndSequenceTest, AMissingOrIncompleteEndPrefabStillSendsTheWeaponsAway) {
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written);
        if (written) WriteEndPrefab(false, true);
        shooter->SetWeaponsAway(false);
        shooter->set_InEndSequence(false);
        MissionEndSequence sequence;
        EXPECT_EQ(sequence.Start(true), 0.0f);
        EXPECT_EQ(sequence.get_EndSetup(), nullptr);
        EXPECT_EQ(sequence.get_EndObject(), nullptr);
        EXPECT_EQ(sequence.get_CameraAnchor(), nullptr);
        EXPECT_TRUE(shooter->get_AreWeaponsAway());
        EXPECT_TRUE(shooter->get_InEndSequence());
        sequence.Destroy();  // nothing to remove
        Step();
        EXPECT_EQ(GameObject::Find("MissionEnd(Clone)"), nullptr);
    }
}

// The player's death by a kind-4 attacker fails the mission with reason 4
// after the sequence, once; clearing removes the scene objects.
TEST_F(MissionEndSequenceTest, ThePlayersDeathRunsTheSequenceAndEndsTheMissionOnce) {
    WriteEndPrefab(true, true);
    game::AnimalActor* flier = Build("k4");
    shooter->TakeDamage(flier, 40.0f);
    EXPECT_FALSE(shooter->get_HasEndSequence());
    EXPECT_FALSE(running.session->get_IsEnded());
    shooter->TakeDamage(flier, 100.0f);
    ASSERT_TRUE(shooter->get_HasEndSequence());
    EXPECT_TRUE(running.session->get_IsEnded());
    EXPECT_EQ(running.session->get_Progress()->get_FailureReason(), game::MissionProgress::kReasonKilledByKind4);
    EXPECT_TRUE(running.session->get_Progress()->endedByActor);
    EXPECT_TRUE(shooter->get_AreWeaponsAway());
    EXPECT_FLOAT_EQ(shooter->Die(flier), 0.0f);  // once
    const engine::Ref<GameObject> end = shooter->get_EndSequence()->get_EndObject();
    ASSERT_NE(end.get(), nullptr);
    shooter->ClearEndSequence();
    EXPECT_FALSE(shooter->get_HasEndSequence());
    Step();
    EXPECT_EQ(end.get(), nullptr);
}

// The player's death ends the mission as lost even after another caller ended
// it: the shooter's end is forced and sets the failure's result delay.
TEST_F(MissionEndSequenceTest, ThePlayersDeathOverridesAnEarlierEndOfTheMission) {
    WriteEndPrefab(true, true);
    running.session->EndMission(true, false, false, 0, 5.0f);
    ASSERT_TRUE(running.session->get_Progress()->success);
    shooter->TakeDamage(Build("k4"), 200.0f);
    ASSERT_TRUE(shooter->get_HasEndSequence());
    EXPECT_FALSE(running.session->get_Progress()->success);
    EXPECT_EQ(running.session->get_Progress()->get_FailureReason(), game::MissionProgress::kReasonKilledByKind4);
    // The death's sequence plays no intro (length 0): the failure's own delay.
    EXPECT_FLOAT_EQ(running.session->get_ResultDelay(), game::MissionSession::kFailureResultDelay);
}

// The player's death holds the shooter for the actors: the weapon states and
// the rig read the hold and take no more of the player's aim.
TEST_F(MissionEndSequenceTest, ThePlayersDeathHoldsTheShooter) {
    WriteEndPrefab(true, true);
    EXPECT_FALSE(shooter->get_IsHeld());
    EXPECT_TRUE(rig->ApplyTouchAim());
    shooter->TakeDamage(Build("k4"), 500.0f);
    ASSERT_TRUE(shooter->get_HasEndSequence());
    EXPECT_TRUE(shooter->get_HoldByActor());
    EXPECT_TRUE(shooter->get_IsHeld());
    EXPECT_FALSE(rig->ApplyTouchAim());
}

}  // namespace

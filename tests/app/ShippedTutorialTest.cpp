/*
 * Plays two forest missions from the menu to the end of their tutorial and watches the director
 * from outside. A test boots, rewrites the tutorial settings, creates the director and then starts
 * the mission, in that order. From there it steps the game with a polling function that both
 * samples passing states and decides when to stop. Counts of sent actions and the warning and
 * error log then show that the steps, the demonstration and the finish happened the expected
 * number of times.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/AnimalActor.h"
#include "actors/CurveMover.h"
#include "common/SentActions.h"
#include "common/ShippedMissionPlay.h"
#include "core/TutorialDirector.h"
#include "core/TutorialSettings.h"
#include "core/Vector3Curve.h"
#include "presentation/SceneViewCamera.h"
#include "presentation/TargetViewCamera.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"

namespace {

using game::TutorialDirector;

// The shipped forest hunt played as the first-mission tutorial, as it is when
// the shipped settings switch the tutorial on and name the mission.
class ShippedTutorialTest : public ShippedMissionPlay {
protected:
    static constexpr const char* kMissionId = "forest_deer_hunt";

    // Switches the tutorial on for the mission with the step names and delays and
    // creates the director, as the start-up does.
    TutorialDirector* EnableTutorial(game::TutorialSettings& settings, const char* missionId, const char* steps,
                                     const char* delays) {
        // The switch and the three global values are written before the director is requested, so
        // that its creation sees them. Names and delays are comma-separated lists; the caller gets
        // the creation result unchanged and must check it for null.
        settings.tutorialEnabled = true;
        game::GlobalSettings& global = *game::GameDatabase::get_Instance().get_GlobalSettings();
        global.set_TutorialMissionId(missionId);
        global.set_TutorialStepNames(steps);
        global.set_TutorialStepDelays(delays);
        return TutorialDirector::CreateIfPending(root->get_gameObject());
    }
};

TEST_F(ShippedTutorialTest, TheForestHuntPlaysAsTheTutorialOnceTheSettingsEnableIt) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    auto* settings = root->GetComponent<game::TutorialSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->tutorialEnabled) << "the shipped settings switch the tutorial on";
    // With no instance present here, the director used below is the one this test creates with its
    // own steps.
    EXPECT_EQ(TutorialDirector::get_Instance(), nullptr) << "the fixture left the boot's director aside";

    TutorialDirector* director = EnableTutorial(*settings, kMissionId, "look,aim,done", "1,1");
    ASSERT_NE(director, nullptr);
    // The reference is checked again once the mission has loaded, before the raw pointer is used
    // after the change of level.
    const engine::Ref<TutorialDirector> held(director);

    // Created before the mission starts, so that the counts below also cover what is sent while it
    // loads.
    SentActions sent;
    game::DebugMissionPicker::StartMission(kMissionId);
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMission; }, 900)) << log.Dump();
    ASSERT_NE(held.get(), nullptr);
    EXPECT_EQ(director->get_CurrentStateId(), TutorialDirector::kIntro);
    ASSERT_NE(director->get_AimObject(), nullptr) << "the level's tutorial aim";
    EXPECT_EQ(director->get_AimObject()->get_name(), TutorialDirector::kAimObjectsName);
    EXPECT_NE(director->get_Guide(), nullptr) << "the guide is shown";
    // The hunt's truck is the moving target: held at its road's start, out of sight until the intro sends it.
    game::AnimalActor* truck = director->get_ActorB();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(truck->get_Definition(), nullptr);
    EXPECT_EQ(truck->get_Definition()->get_Id(), "tutorial_truck");
    EXPECT_LT(truck->get_CurrentStateId(), 0) << "no path state until the intro starts it";
    EXPECT_FLOAT_EQ(truck->get_transform()->get_localPosition().y, TutorialDirector::kHiddenHeight);
    game::CurveMover* mover = director->get_Mover();
    ASSERT_NE(mover, nullptr);
    EXPECT_NE(director->get_ActorA(), nullptr) << "a deer watches";

    // It stops where the curve reaches the key the settings name, then drives on after the scene.
    const int stopKey = director->get_CurveKeyIndex() - 1;
    // A negative value means that no stop has been recorded yet; the first reading replaces it and
    // later ones leave it alone.
    float stoppedAt = -1.0f;
    bool drovenOn = false;
    // Has to run on each step, because the stop is a passing moment. Until the demonstration has
    // triggered it returns early, so the truck's drive up to the stop does not count as driving
    // on. The first triggered step stores the distance, and any movement seen from then on latches
    // the second flag.
    const auto watchTruck = [&] {
        const auto* demo = dynamic_cast<const game::TutorialDemoState*>(director->get_Machine()->get_CurrentState());
        if (demo == nullptr || !demo->get_Triggered()) return;
        if (stoppedAt < 0.0f) stoppedAt = mover->get_Distance();
        drovenOn = drovenOn || mover->get_IsMoving();
    };
    // Finishing alone is not enough: the wait also lasts until the guide is gone. The sampling
    // comes first in the function, so the last step is recorded as well.
    ASSERT_TRUE(StepUntil(
        [&] {
            watchTruck();
            return director->get_Finished() && director->get_Guide() == nullptr;
        },
        1800))
        << "finished " << director->get_Finished() << " state " << director->get_CurrentStateId() << " guide "
        << (director->get_Guide() != nullptr) << " scene view " << (game::SceneViewCamera::get_Instance() != nullptr)
        << " target view " << (game::TargetViewCamera::get_Instance() != nullptr);
    EXPECT_EQ(sent.Count(TutorialDirector::kFinishAction), 1);
    // Of the three names "look,aim,done" the first two are sent as steps.
    EXPECT_EQ(sent.Count(TutorialDirector::kStepAction), 2) << "every step name but the closing last one is sent";
    const game::Vector3Curve& road = mover->get_Curve();
    // Asserted first because the key after the stop is read below. Key times are compared directly
    // with the distance travelled, so the stop must lie from the stop key up to, but not
    // including, the next one.
    ASSERT_GT(road.get_KeyCount(), stopKey + 1) << "the road goes on past the stop";
    EXPECT_GE(stoppedAt, road.GetKeyTime(stopKey));
    EXPECT_LT(stoppedAt, road.GetKeyTime(stopKey + 1)) << "stopped short of the road's next point";
    EXPECT_EQ(sent.Count(TutorialDirector::kDemoDoneAction), 1);
    // Sampling goes on here because the truck may set off only after the guide has gone; if it was
    // already seen moving, the wait ends at once.
    ASSERT_TRUE(StepUntil([&] { watchTruck(); return drovenOn; }, 120)) << "sent on after the scene";
    // The truck began at the hidden height, so a clearly greater height shows that it was brought
    // up to the road.
    EXPECT_GT(truck->get_transform()->get_position().y, TutorialDirector::kHiddenHeight + 100.0f);
    // Extra steps give a repeated finish the time to show up in the count.
    Step(30);
    EXPECT_EQ(sent.Count(TutorialDirector::kFinishAction), 1) << "finished once";
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission) << "the mission plays on";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

// The convoy in the forest as the tutorial: the truck on the road is the moving
// target that stops at the third road point, a deer watches it and answers.
TEST_F(ShippedTutorialTest, TheConvoyPlaysTheDemonstrationBetweenTheTruckAndADeer) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    auto* settings = root->GetComponent<game::TutorialSettings>();
    ASSERT_NE(settings, nullptr);
    // Set before the director is created; the value 3 selects the third road point.
    settings->curveKeyIndex = 3;
    TutorialDirector* director = EnableTutorial(*settings, "forest_truck_convoy", "look", "1");
    ASSERT_NE(director, nullptr);
    const engine::Ref<TutorialDirector> held(director);

    SentActions sent;
    game::DebugMissionPicker::StartMission("forest_truck_convoy");
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMission; }, 900)) << log.Dump();
    ASSERT_NE(held.get(), nullptr);
    ASSERT_NE(director->get_Mover(), nullptr) << "the truck is the moving target";
    ASSERT_NE(director->get_ActorA(), nullptr) << "a deer watches";

    // Both animator states can come and go between the start and the end of the scene, so each is
    // latched when seen rather than read afterwards.
    bool watched = false;
    bool answered = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The deer and its animator are fetched anew and tested for null on each step. The
            // state is sampled before the action count is examined, so the step that ends the wait
            // is included.
            if (const game::AnimalActor* deer = director->get_ActorA())
                if (const engine::Animator* animator = deer->get_Animator()) {
                    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
                    watched = watched || state.IsName(TutorialDirector::kAnimatorStateA);
                    answered = answered || state.IsName(TutorialDirector::kAnimatorStateC);
                }
            return sent.Count(TutorialDirector::kDemoDoneAction) > 0;
        },
        3600))
        << "state " << director->get_CurrentStateId() << " watched " << watched << " answered " << answered
;
    EXPECT_TRUE(watched);
    EXPECT_TRUE(answered);
    // Read before any further step, while the demonstration is still the machine's current state;
    // in another state the cast would give null.
    const auto* demo = dynamic_cast<const game::TutorialDemoState*>(director->get_Machine()->get_CurrentState());
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(demo->get_Reached()) << "the truck stopped at the road point";
    EXPECT_TRUE(demo->get_Triggered());
    ASSERT_TRUE(StepUntil([&] { return director->get_Finished(); }, 1800));
    EXPECT_EQ(sent.Count(TutorialDirector::kDemoDoneAction), 1);
    EXPECT_EQ(sent.Count(TutorialDirector::kFinishAction), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

}  // namespace

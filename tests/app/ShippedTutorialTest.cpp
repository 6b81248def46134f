#include <gtest/gtest.h>

#include <string>

#include "common/SentActions.h"
#include "common/ShippedMissionPlay.h"
#include "core/TutorialDirector.h"
#include "core/TutorialSettings.h"
#include "presentation/SceneViewCamera.h"
#include "presentation/TargetViewCamera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"

namespace {

using game::TutorialDirector;

// The shipped forest hunt played as the first-mission tutorial, as it is when
// the shipped settings switch the tutorial on and name the mission.
class ShippedTutorialTest : public ShippedMissionPlay {
protected:
    static constexpr const char* kMissionId = "forest_deer_hunt";
};

TEST_F(ShippedTutorialTest, TheForestHuntPlaysAsTheTutorialOnceTheSettingsEnableIt) {
    BootToMenu();
    ASSERT_FALSE(HasFatalFailure());
    auto* settings = root->GetComponent<game::TutorialSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->tutorialEnabled) << "the shipped settings keep the tutorial off";
    EXPECT_EQ(TutorialDirector::get_Instance(), nullptr);

    settings->tutorialEnabled = true;
    game::GlobalSettings& global = *game::GameDatabase::get_Instance().get_GlobalSettings();
    global.set_TutorialMissionId(kMissionId);
    global.set_TutorialStepNames("look,aim");
    global.set_TutorialStepDelays("1,1");
    TutorialDirector* director = TutorialDirector::CreateIfPending(root->get_gameObject());
    ASSERT_NE(director, nullptr);
    const engine::Ref<TutorialDirector> held(director);

    SentActions sent;
    game::DebugMissionPicker::StartMission(kMissionId);
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMission; }, 900)) << log.Dump();
    ASSERT_NE(held.get(), nullptr);
    EXPECT_EQ(director->get_CurrentStateId(), TutorialDirector::kIntro);
    ASSERT_NE(director->get_AimObject(), nullptr) << "the level's tutorial aim";
    EXPECT_EQ(director->get_AimObject()->get_name(), TutorialDirector::kAimObjectsName);
    EXPECT_NE(director->get_Guide(), nullptr) << "the guide is shown";

    ASSERT_TRUE(StepUntil([&] { return director->get_Finished() && director->get_Guide() == nullptr; }, 900))
        << "finished " << director->get_Finished() << " state " << director->get_CurrentStateId() << " guide "
        << (director->get_Guide() != nullptr) << " scene view " << (game::SceneViewCamera::get_Instance() != nullptr)
        << " target view " << (game::TargetViewCamera::get_Instance() != nullptr);
    EXPECT_EQ(sent.Count(TutorialDirector::kFinishAction), 1);
    EXPECT_EQ(sent.Count(TutorialDirector::kStepAction), 2) << "every step name is sent";
    Step(30);
    EXPECT_EQ(sent.Count(TutorialDirector::kFinishAction), 1) << "finished once";
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission) << "the mission plays on";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

}  // namespace

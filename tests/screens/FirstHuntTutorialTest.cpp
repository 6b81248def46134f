#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TutorialDirector.h"
#include "screens/BootedGameFixture.h"
#include "screens/MissionHudController.h"
#include "screens/tutorial/IUiCondition.h"
#include "screens/tutorial/TutorialActionStep.h"
#include "screens/tutorial/TutorialSequence.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"

namespace {

using game::TutorialDirector;

// The shipped game on a fresh profile, whose first hunt is played as the tutorial.
class FirstHuntTutorialTest : public BootedGameFixture {
protected:
    void TearDown() override {
        game::TutorialSequence::ClearShownKeys();
        BootedGameFixture::TearDown();
    }

    // The booted menu as a fresh profile finds it: the boot's director kept.
    void BootFresh() {
        engine::SceneManager::LoadLevel(0);
        root = game::AppRoot::get_Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; })) << log.Dump();
        root->get_Profile()->set_IntroMissionDone(true);
        root->get_Profile()->OpenLocationName("forest");
        root->get_MissionSession()->SyncProfileLocations();
    }

    // The shown step of the game flow's location hint, or null.
    static game::TutorialActionStep* LocationHint() {
        for (const auto& sequence : game::TutorialSequence::get_Instances())
            if (sequence != nullptr && sequence->get_IsShown() &&
                sequence->get_gameObject()->get_name() == "LocationTutorial")
                for (const auto& step : sequence->steps)
                    if (step != nullptr && step->get_IsActive())
                        return dynamic_cast<game::TutorialActionStep*>(step.get());
        return nullptr;
    }
};

// The live sequence of that name, or null.
game::TutorialSequence* SequenceNamed(const std::string& name) {
    for (const auto& sequence : game::TutorialSequence::get_Instances())
        if (sequence != nullptr && sequence->get_gameObject()->get_name() == name) return sequence.get();
    return nullptr;
}

// The conditions on a sequence's object that do not hold now, by type, and how many it carries.
std::vector<std::string> UnmetConditions(game::TutorialSequence& sequence, std::size_t& count) {
    std::vector<std::string> unmet;
    const std::vector<game::IUiCondition*> conditions = sequence.get_gameObject()->GetComponents<game::IUiCondition>();
    count = conditions.size();
    for (game::IUiCondition* condition : conditions)
        if (!condition->IsMet()) unmet.push_back(dynamic_cast<engine::Object*>(condition)->GetTypeName());
    return unmet;
}

// The hint locks the game flow's other ways out until its bubble is tapped; the bubble
// starts the hunt in place; the director's intro hands over to the rifle, which rises,
// and once it has the HUD shows and the hunt plays on.
TEST_F(FirstHuntTutorialTest, TheHintsBubbleStartsTheHuntInPlaceAndTheRisenRifleBringsTheHud) {
    BootFresh();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TutorialDirector::get_Exists()) << "the boot makes the director for a fresh profile";
    TutorialDirector* director = TutorialDirector::get_Instance();
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    Tap(*ButtonAt(*engine::Object::FindObjectOfType<game::TitleScreen>(), "PlayButton"));
    ASSERT_TRUE(StepUntil([] { return game::GameFlowScreen::get_Exists(); })) << log.Dump();
    game::GameFlowScreen* flow = game::GameFlowScreen::get_Instance();

    ASSERT_TRUE(StepUntil([] { return LocationHint() != nullptr; })) << log.Dump();
    game::VromiButton* locations = ButtonAt(*flow, "LocationsButton");
    ASSERT_NE(locations, nullptr);
    EXPECT_TRUE(locations->get_Disabled()) << "the hint lets only its bubble be pressed";

    game::MissionBubbleField& field = flow->get_BubbleField();
    ASSERT_TRUE(StepUntil([&] { return flow->noticePanel->get_activeSelf(); }, 600)) << log.Dump();
    Tap(*ButtonAt(*flow->noticePanel->get_transform(), "CloseButton"));
    ASSERT_TRUE(StepUntil(
        [&] { return field.get_Count() > 0 && field.GetBubbleAt(0)->get_gameObject()->get_activeInHierarchy(); }, 600));
    EXPECT_EQ(field.get_Count(), 1u) << "a pending tutorial offers only its mission";
    ASSERT_EQ(field.GetMissionIdAt(0), "forest_deer_hunt");
    Step(30);  // the bubble settles on its spring
    Tap(*field.GetBubbleAt(0)->pinButton);
    EXPECT_EQ(LocationHint(), nullptr) << "the tap passed the hint";
    EXPECT_FALSE(locations->get_Disabled()) << "its locked button is given back";

    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMission; })) << log.Dump();
    EXPECT_FALSE(game::MissionEndFlow::get_Exists()) << "no briefing";
    EXPECT_EQ(director->get_CurrentStateId(), TutorialDirector::kIntro);
    EXPECT_FALSE(game::MissionHudController::get_Exists()) << "the HUD waits for the tutorial";

    ASSERT_TRUE(StepUntil([&] { return game::MissionHudController::get_Exists(); }, 1200))
        << "state " << director->get_CurrentStateId() << " finished " << director->get_Finished() << "\n"
        << log.Dump();
    EXPECT_TRUE(director->get_Finished());
    const auto* demo = dynamic_cast<const game::TutorialDemoState*>(director->get_Machine()->get_CurrentState());
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(demo->get_PlayerAimed());
    EXPECT_TRUE(demo->get_AimDone());
    EXPECT_TRUE(game::MissionHudController::get_Instance()->get_gameObject()->get_activeSelf());
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission) << "the hunt plays on";
    // The hunt's hint asks for the first mission of a forest location in progress, under an idle HUD.
    game::TutorialSequence* huntHint = SequenceNamed("MissionTutorial");
    ASSERT_NE(huntHint, nullptr);
    std::size_t count = 0;
    EXPECT_EQ(UnmetConditions(*huntHint, count), std::vector<std::string>());
    EXPECT_EQ(count, 4u);
}

// The location hint holds on a fresh profile's game flow only while the profile does not hold its
// first hunt.
TEST_F(FirstHuntTutorialTest, TheLocationHintWaitsForAFirstHuntThePlayerHasNotPlayed) {
    BootFresh();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    Tap(*ButtonAt(*engine::Object::FindObjectOfType<game::TitleScreen>(), "PlayButton"));
    ASSERT_TRUE(StepUntil([] { return LocationHint() != nullptr; })) << log.Dump();
    game::TutorialSequence* hint = SequenceNamed("LocationTutorial");
    ASSERT_NE(hint, nullptr);
    std::size_t count = 0;
    EXPECT_EQ(UnmetConditions(*hint, count), std::vector<std::string>());
    EXPECT_EQ(count, 6u);
    root->get_Profile()->AddId("forest_deer_hunt");
    EXPECT_EQ(UnmetConditions(*hint, count),
              (std::vector<std::string>{"ProfileIdsCondition", "LocationMissionUnlockCondition"}));
}

}  // namespace

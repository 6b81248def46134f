/*
 * Follows a mission from its end to the screen that reports it and, for a win, back to the menu.
 * SetUp enters a mission through the application root and routes dispatched actions into the UI
 * state machine, so the root's result actions open real screens. The won case then drives the
 * return by hand: it freezes input, plays the reward summary into the frame and expects input to
 * be released when the sequence finishes. The lost case stops at the end screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/MissionStats.h"
#include "screens/GameFlowScreen.h"
#include "screens/UiFrame.h"
#include "screens/flow/MissionReturnSteps.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/menus/MissionFailScreen.h"
#include "screens/menus/MissionResultsScreen.h"
#include "screens/menus/MissionRewardSequence.h"
#include "screens/menus/RewardEffectSet.h"
#include "screens/menus/RewardFlyEffect.h"
#include "vromi/VromiButton.h"
#include "weapons/PlayerShooter.h"

namespace {

long Count(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

// A deer hunt entered from the menu and ended by the application root, whose
// result actions reach the scene's UI states: the results for a won mission,
// the end screen for a lost one. The frame carries the shipped reward effects.
class MissionEndRouteTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        frame = engine::GameObject::Create("Frame")->AddComponent<game::UiFrame>();
        frame->flyEffectPrefab = engine::Resources::Load<engine::GameObject>("UI/RewardEffects");
        engine::GameObject* counter = engine::GameObject::Create("CoinsCounter");
        // The target is keyed by currency; the won case later asks the frame for the amount
        // received under this same "coins" key.
        frame->rewardTargets.push_back({"coins", counter, nullptr});
        states = UiStates({"MissionSuccessResults", "MissionResults"});
        engine::GameObject::Find("MissionSuccessResults")->GetComponent<game::VromiStateResource>()->resourcePath =
            "UI/MissionResultsScreen";
        // The state names are the action names, so here the MissionResults action opens the fail
        // screen and MissionSuccessResults the results screen.
        engine::GameObject::Find("MissionResults")->GetComponent<game::VromiStateResource>()->resourcePath =
            "UI/MissionFailScreen";
        // The handler captures this fixture and uses its states, so TearDown has to clear it
        // before they go away.
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject* sender,
                                                            const std::any& data) {
            return states->HandleAction(action, sender, data);
        });
        Profile().get_Wallet().AddWithReason("coins", 100, 0, 0);  // a currency the player already holds
        root->SetMode(game::AppRoot::kModeMenu);
        auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
        shooter->Setup({});
        root->set_Shooter(shooter);
        session = root->get_MissionSession();
        session->set_CurrentMissionId("forest_deer_hunt");
        // The mission id, the menu mode and the shooter are set before entering; the assertion
        // below stops the test if the root did not switch to mission mode.
        root->EnterMission(false);
        ASSERT_EQ(root->get_Mode(), game::AppRoot::kModeMission) << log.Dump();
        session->set_Stats(std::make_unique<game::MissionStats>());
        Step();
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        // These are static and would otherwise carry over into the next test.
        game::GameFlowScreen::ReturningFromMission = false;
        game::GameFlowScreen::OnReturnFinished = nullptr;
        MenuScreenFixture::TearDown();
    }

    game::UiFrame* frame = nullptr;
    game::VromiStateMachine* states = nullptr;
    game::MissionSession* session = nullptr;
};

TEST_F(MissionEndRouteTest, AWonMissionEndsOnTheResultsAndContinueReturnsWithTheRewardsFlownAndInputWorking) {
    // The balance is read after the 100 coins from SetUp, so the difference of 150 checked later
    // is the mission's reward alone.
    const std::int64_t coinsBefore = Profile().get_Wallet().GetBalance("coins");
    session->EndMission(true, true, false, game::MissionProgress::kReasonNone, 0.0f);  // the mission's own end
    root->CompleteMission();
    Step(2);
    game::MissionResultsScreen* results = game::MissionResultsScreen::get_Instance();
    ASSERT_NE(results, nullptr) << "the success results are shown";
    EXPECT_EQ(game::MissionFailScreen::get_Instance(), nullptr);
    EXPECT_EQ(Profile().get_Wallet().GetBalance("coins"), coinsBefore + 150) << "the root granted the reward";
    EXPECT_EQ(results->get_Totals().At("coins"), 150);

    EXPECT_TRUE(results->HandleAction(game::MissionResultsScreen::SkipAction, nullptr, {}));
    // Cleared so that the count below covers the click on Continue alone; exactly one open action
    // may follow from it.
    seen.actions.clear();
    Click(Button(results->get_gameObject(), "ContinueButton"));
    EXPECT_EQ(Count(seen.actions, game::GameFlowScreen::OpenAction), 1);
    EXPECT_EQ(root->get_Shooter(), nullptr) << "back to the menu";

    // The game flow's return: the menu frozen, the summary flown to the frame, the menu released.
    bool inputBlocked = false;
    game::MissionReturnSteps::Switches switches;
    // Only the input switch is supplied. It writes to a local flag, which lets the test see the
    // freeze begin and end.
    switches.setInputBlocked = [&](bool blocked) { inputBlocked = blocked; };
    bool levelUp = false;
    ASSERT_TRUE(game::MissionReturnSteps::BeginReturn(switches, levelUp));
    EXPECT_TRUE(inputBlocked);
    auto* sequence = engine::GameObject::Create("Summary")->AddComponent<game::MissionRewardSequence>();
    Step();
    ASSERT_TRUE(sequence->get_Ready());
    // The release is passed as the completion callback, so input stays blocked until the sequence
    // calls it.
    sequence->Show(game::MissionReturnSteps::BuildRewardSummary(),
                   [&] { game::MissionReturnSteps::ReleaseFreeze(switches); });
    // The limit of 600 frames turns a stuck sequence into a failed check below instead of an
    // endless loop. The next group is requested at frame 0 and every 30 frames after, at most 20
    // times. An effect is clicked only when it is active and neither flying nor finished, which
    // means it has landed and waits to be collected.
    for (int f = 0; f < 600 && !sequence->get_Finished(); ++f) {
        if (f % 30 == 0) (void)sequence->HandleAction(game::MissionRewardSequence::RewardNextGroup, nullptr, {});
        // The player collects each reward resting at the end of its flight.
        for (game::RewardEffectSet* set : engine::Object::FindObjectsOfType<game::RewardEffectSet>())
            for (const engine::Ref<game::RewardFlyEffect>& effect : set->effects)
                if (effect && effect->get_gameObject()->get_activeSelf() && !effect->get_IsFlying() &&
                    !effect->get_IsFinished())
                    Click(effect->flyingObject->GetComponent<game::VromiButton>());
        Step();
    }
    EXPECT_TRUE(sequence->get_Finished());
    // The 100 coins the player already held are not part of this amount; only the 150 earned are
    // flown.
    EXPECT_EQ(frame->GetReceivedAmount("coins"), 150) << "the earned coins flew to the frame";
    EXPECT_FALSE(inputBlocked) << "input works again";
}

TEST_F(MissionEndRouteTest, ALostMissionShowsTheEndScreen) {
    session->get_Progress()->success = false;
    // One of three required targets is killed, so the mission is lost with some progress made, and
    // the end screen is expected to qualify it for a continue.
    session->set_TargetsRequired(3);
    session->set_TargetsKilled(1);
    root->EndMission();
    root->ShowFailureView();
    Step(2);
    game::MissionFailScreen* end = game::MissionFailScreen::get_Instance();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(game::MissionResultsScreen::get_Instance(), nullptr);
    // The end screen has a widget for each outcome, so both are checked: the failure one active
    // and the success one not.
    EXPECT_TRUE(end->failureWidget->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(end->successWidget->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(end->get_QualifiesForContinue());
    EXPECT_EQ(Profile().get_FailureStreak(), 1);
}

}  // namespace

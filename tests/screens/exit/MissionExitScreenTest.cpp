/*
 * Tests leaving a mission and buying a location reset. The exit unpauses the game, books the
 * outcome in the profile, switches the outcome object and then asks for the game flow screen. What
 * counts is the state at that request, so a dispatcher filter takes a snapshot at that very
 * moment. Without a progress or a session the booking is skipped with one logged error, while the
 * way back still runs. The reset tests follow a purchase through the wallet, the location's state
 * and the dispatched actions.
 */
#include "screens/MissionExitScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/TimeScaleController.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "gamedata/GlobalSettings.h"
#include "missions/GameState.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/CurrencyWallet.h"
#include "profile/PurchaseManager.h"
#include "screens/GameFlowScreen.h"
#include "screens/UiFrame.h"
#include "screens/menus/MenuScreenFixture.h"

namespace {

using game::GameFlowScreen;
using game::LocationResetScreen;
using game::MissionExitScreen;

constexpr const char* kMission = "forest_deer_hunt";

// What the profile and the game show when the game flow screen is asked for.
struct ExitState {
    // The snapshot is filled by position, so the order of these fields must match the braces in
    // SetUp. A credit of -1 stands apart from the amounts 2 and 0 that the tests expect.
    bool paused = true;
    int wins = 0;
    bool introDone = false;
    bool outcomeShown = false;
    int credit = -1;
    bool returning = false;
};

// Notes the state of the exit at the moment the game flow screen is asked for.
class FlowRequestWatch : public game::IVromiActionHandler {
public:
    // Must be set before the filter is added, because calling an empty std::function throws.
    std::function<ExitState()> read;
    std::vector<ExitState> seen;
    std::vector<engine::GameObject*> senders;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any&) override {
        if (action != GameFlowScreen::OpenAction) return false;
        // Reads the state inside the dispatch, so anything the exit did after asking would be
        // missing here. A check after ExitMission returns could not tell that order.
        seen.push_back(read());
        senders.push_back(sender);
        return false;
    }
};

class MissionExitScreenTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        outcome = engine::GameObject::Create("Outcome");
        // A static flag outlives the test, so it is cleared here and again in TearDown.
        GameFlowScreen::ReturningFromMission = false;
        session = root->get_MissionSession();
        session->set_CurrentMissionId(kMission);
        auto progress = std::make_unique<game::MissionProgress>();
        progress->success = true;
        progress->endedByActor = true;
        session->set_Progress(std::move(progress));
        // The credit and the pause start at values the exit has to change: 2 goes to 0, and paused
        // becomes running.
        Profile().get_RefillMeter().SetCredit(2, "refill");
        game::TimeScaleController::get_Instance()->Pause();
        // A profile without a dated entry for the mission counts as zero wins, which is the state
        // before the first booking.
        watch.read = [this] {
            const game::MissionProgress::ProfileDatedEntry* record = Profile().GetDatedEntry(kMission);
            return ExitState{game::TimeScaleController::get_Instance()->get_IsPaused(),
                             record != nullptr ? record->get_FirstCount() : 0,
                             Profile().get_IntroMissionDone(),
                             outcome->get_activeSelf(),
                             Profile().get_RefillMeter().get_CreditAmount(),
                             GameFlowScreen::ReturningFromMission};
        };
        game::VromiActionDispatch::AddFilter(&watch);
    }
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&watch);
        GameFlowScreen::ReturningFromMission = false;
        MenuScreenFixture::TearDown();
    }
    MissionExitScreen* MakeExit() {
        auto* screen = engine::GameObject::Create("Exit")->AddComponent<MissionExitScreen>();
        screen->outcomeObject = outcome;
        return screen;
    }

    game::MissionSession* session = nullptr;
    engine::GameObject* outcome = nullptr;
    FlowRequestWatch watch;
};

TEST_F(MissionExitScreenTest, TheExitBooksTheOutcomeThenAsksForTheGameFlowScreenEachTime) {
    // Starts hidden, so a shown outcome can only come from the exit.
    outcome->SetActive(false);
    MissionExitScreen* screen = MakeExit();
    // The base fixture's seen lists action names, and watch.seen holds the snapshots. Creating the
    // screen already asks for the frame, before any exit.
    EXPECT_EQ(seen.actions, (std::vector<std::string>{MissionExitScreen::ShowUiFrameAction}));
    screen->ExitMission();
    ASSERT_EQ(watch.seen.size(), 1u);
    const ExitState& first = watch.seen[0];
    EXPECT_FALSE(first.paused);
    EXPECT_EQ(first.wins, 1);
    EXPECT_TRUE(first.introDone);
    EXPECT_TRUE(first.outcomeShown);
    EXPECT_EQ(first.credit, 0);
    EXPECT_TRUE(first.returning);
    EXPECT_EQ(watch.senders[0], nullptr);
    EXPECT_EQ(screen->get_Progress(), session->get_Progress());

    // The first exit left the outcome object on, so the second must turn it off when the actor did
    // not end the mission. The win is booked again, from 1 to 2.
    session->get_Progress()->endedByActor = false;
    screen->ExitMission();
    ASSERT_EQ(watch.seen.size(), 2u);
    EXPECT_EQ(watch.seen[1].wins, 2);
    EXPECT_FALSE(watch.seen[1].outcomeShown);
    EXPECT_TRUE(log.Count(engine::LogType::Error) == 0);
}

// A UI binding reaches the exit through the engine message of its name.
TEST_F(MissionExitScreenTest, TheExitMessageOfABindingRunsTheExit) {
    outcome->SetActive(false);
    MissionExitScreen* screen = MakeExit();
    // The receiver is found by name at run time, so a renamed or unregistered message would leave
    // the snapshots empty.
    screen->get_gameObject()->SendMessage(MissionExitScreen::ExitMissionMessage);
    ASSERT_EQ(watch.seen.size(), 1u);
    EXPECT_EQ(watch.seen[0].wins, 1);
    EXPECT_TRUE(watch.seen[0].returning);
    EXPECT_TRUE(watch.seen[0].outcomeShown);
}

TEST_F(MissionExitScreenTest, WithoutAProgressNothingIsBookedAndTheWayBackStillRuns) {
    session->set_Progress(nullptr);
    outcome->SetActive(false);
    MakeExit()->ExitMission();
    ASSERT_EQ(watch.seen.size(), 1u);
    EXPECT_FALSE(watch.seen[0].paused);
    EXPECT_EQ(watch.seen[0].wins, 0);
    EXPECT_FALSE(watch.seen[0].introDone);
    EXPECT_FALSE(watch.seen[0].outcomeShown);
    // The refill credit is part of the booking, so it keeps its 2 from SetUp, while unpausing and
    // the return flag do not depend on a progress.
    EXPECT_EQ(watch.seen[0].credit, 2);
    EXPECT_TRUE(watch.seen[0].returning);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

// No application root at all: no session, profile or shooter to reset.
class MissionExitWithoutRootTest : public EngineFixture {
protected:
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&seen);
        GameFlowScreen::ReturningFromMission = false;
        EngineFixture::TearDown();
    }
    // This fixture does not build on the menu fixture, so it brings its own log and action watch.
    LogCapture log;
    ActionWatch seen;
};

TEST_F(MissionExitWithoutRootTest, WithoutASessionTheBookingIsSkippedAndTheWayBackStillRuns) {
    game::VromiActionDispatch::AddFilter(&seen);
    game::TimeScaleController::get_Instance()->Pause();
    auto* screen = engine::GameObject::Create("Exit")->AddComponent<MissionExitScreen>();
    screen->ExitMission();
    EXPECT_FALSE(game::TimeScaleController::get_Instance()->get_IsPaused());
    EXPECT_TRUE(GameFlowScreen::ReturningFromMission);
    // The full list is compared, which fixes the order too: the frame when the screen is made,
    // then the game flow screen on exit.
    EXPECT_EQ(seen.actions, (std::vector<std::string>{MissionExitScreen::ShowUiFrameAction, GameFlowScreen::OpenAction}));
    EXPECT_EQ(screen->get_Progress(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(MissionExitScreenTest, ALocationResetIsBoughtForOneCoinOrCancelled) {
    const std::string scene = "forest";
    session->SetLocationSceneName(scene);
    game::GameState& state = *root->get_GameState();
    game::LocationState& location = state.get_Table().GetOrCreate(scene);
    location.currentMissionId = kMission;
    // Charge and remaining time differ from what a reset gives, 0 and 3.0, so both changes can be
    // seen. The reference reads the live state, with no need to fetch it again.
    location.charge = 2;
    location.initialRemaining = 1.0f;
    // With no presenter set, the buy action below completes within the call and waits for no
    // confirmation.
    game::PurchaseManager::set_ConfirmPresenter(nullptr);
    game::CurrencyWallet& wallet = Profile().get_Wallet();
    const std::string coins = game::GameDatabase::get_Instance().get_GlobalSettings()->get_DefaultCurrencyId();
    wallet.Add(coins, 5, 0, 0, 0);

    auto* frame = engine::GameObject::Create("Frame")->AddComponent<game::UiFrame>();
    auto* screen = engine::GameObject::Create("Reset")->AddComponent<LocationResetScreen>();
    Step(1);
    EXPECT_FALSE(frame->get_PanelVisible());
    EXPECT_FALSE(screen->HandleAction("Other", nullptr, {}));
    // Drops the actions sent while the screen opened. The OnPurchased call with true then acts as
    // the cancelled case: it keeps the charge and sends no action.
    seen.actions.clear();
    (void)screen->OnPurchased(nullptr, true);
    EXPECT_EQ(location.charge, 2);
    EXPECT_TRUE(seen.actions.empty());

    EXPECT_TRUE(screen->HandleAction(LocationResetScreen::BuyAction, nullptr, {}));
    // One coin of the five is spent, 5 - 1 = 4. The reset keeps the location's current mission.
    EXPECT_EQ(wallet.GetBalance(coins), 4);
    EXPECT_EQ(location.currentMissionId, kMission);
    EXPECT_EQ(location.charge, 0);
    EXPECT_FLOAT_EQ(location.initialRemaining, 3.0f);
    EXPECT_EQ(seen.actions, (std::vector<std::string>{LocationResetScreen::CloseDialogAction}));
    // The frame's panel is hidden while the reset screen exists, and a step has to pass after
    // Destroy before it shows again.
    engine::Object::Destroy(screen->get_gameObject());
    Step(1);
    EXPECT_TRUE(frame->get_PanelVisible());
}

// Without the coin the purchase manager takes its own shortfall path: the
// location keeps its state and the dialog stays.
TEST_F(MissionExitScreenTest, ALocationResetWithoutTheCoinChangesNothing) {
    const std::string scene = "forest";
    session->SetLocationSceneName(scene);
    game::LocationState& location = root->get_GameState()->get_Table().GetOrCreate(scene);
    location.currentMissionId = kMission;
    location.charge = 2;
    game::PurchaseManager::set_ConfirmPresenter(nullptr);
    const std::string coins = game::GameDatabase::get_Instance().get_GlobalSettings()->get_DefaultCurrencyId();
    // The shortfall depends on an empty wallet, so a fixture that began to hand out coins would
    // stop the test here.
    ASSERT_EQ(Profile().get_Wallet().GetBalance(coins), 0);

    auto* screen = engine::GameObject::Create("Reset")->AddComponent<LocationResetScreen>();
    Step(1);
    seen.actions.clear();
    // The press counts as handled even though nothing is bought, so the result alone does not tell
    // whether the reset took place.
    EXPECT_TRUE(screen->HandleAction(LocationResetScreen::BuyAction, nullptr, {}));
    EXPECT_EQ(location.charge, 2);
    EXPECT_EQ(location.currentMissionId, kMission);
    // Only the close action is counted, because the shortfall path may send actions of its own.
    EXPECT_EQ(std::count(seen.actions.begin(), seen.actions.end(), std::string(LocationResetScreen::CloseDialogAction)), 0);
}

}  // namespace

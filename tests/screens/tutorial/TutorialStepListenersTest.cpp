/*
 * Checks the components that react when a tutorial step starts or ends, by their effects on the
 * wallet, HUD, camera, texts and reporting clients. Most tests build a one-step sequence, add a
 * listener to the step's object, set its fields, show the sequence and, where the end matters,
 * pass the step. The fields must be set before showing, since listeners act on them at the start.
 * Several effects land in static or singleton state that outlives a sequence, so tests reset it
 * before or after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "platform/AttributionClient.h"
#include "platform/ContentPlacementClient.h"
#include "engine/Object.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionSceneSetup.h"
#include "presentation/CameraRigController.h"
#include "profile/CurrencyWallet.h"
#include "screens/MissionHudController.h"
#include "screens/UiFrame.h"
#include "screens/ZoomPanel.h"
#include "screens/tutorial/TutorialFixture.h"
#include "screens/tutorial/TutorialStepListeners.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace {

using game::TutorialSequence;

class TutorialStepListenersTest : public TutorialFixture {
protected:
    // A sequence whose first step carries a listener of type L, set up by `configure`.
    template <class L>
    L* AddToFirstStep(TutorialSequence* sequence) {
        // The listener goes on the step's own object, where the step finds it without being told.
        // Several can be added to the same step.
        return sequence->steps[0]->get_gameObject()->AddComponent<L>();
    }
    // Activating only makes the sequence eligible, and the frame that follows begins it and starts
    // the step's listeners. A bare Step() without this leaves the step unshown, which some tests
    // use as their "before" check.
    void Show(TutorialSequence* sequence) {
        sequence->get_gameObject()->SetActive(true);
        Step();
    }
    [[nodiscard]] std::int64_t Balance(const char* currency) { return profile->get_Wallet().GetBalance(currency); }
};

// The rows share one profile and depend on their order. The first pays 1600 coins, the amount of
// 100 plus a weapon price of 1500, and claims "grant.a", so the second pays 0. A grant that comes
// to nothing still claims its key, as "grant.b" does, but one without a currency claims nothing.
TEST_F(TutorialStepListenersTest, AGrantPaysOncePerKeyAndAddsTheWeaponsPriceInItsCurrency) {
    // The shipped game data: a data folder over the project's assets.
    dataFolder.reset();
    dataFolder = std::make_unique<TempDataFolder>(ShippedAssetsDir());
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    const struct {
        const char* name;
        const char* key;
        const char* currency;
        int amount;
        const char* weapon;
        std::int64_t paid;
        bool claimed;
    } cases[] = {
        {"amount and weapon price", "grant.a", "coins", 100, "rifle_hunter", 1600, true},
        {"same key again", "grant.a", "coins", 100, "rifle_hunter", 0, true},
        {"weapon not priced in the currency", "grant.b", "gems", 0, "rifle_hunter", 0, true},
        {"unknown weapon: the amount only", "grant.c", "gems", 3, "no_such_gun", 3, true},
        {"no key", "", "coins", 100, "", 0, false},
        {"no currency", "grant.d", "", 100, "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the row without a currency the coins are watched instead, so that a payment made
        // there by mistake would show.
        const std::int64_t before = Balance(c.currency[0] != '\0' ? c.currency : "coins");
        TutorialSequence* sequence = MakeSequence("Grant", 1);
        auto* grant = AddToFirstStep<game::CurrencyGrantListener>(sequence);
        grant->grantKey = c.key;
        grant->currencyId = c.currency;
        grant->amount = c.amount;
        grant->weaponId = c.weapon;
        Show(sequence);
        EXPECT_EQ(Balance(c.currency[0] != '\0' ? c.currency : "coins") - before, c.paid);
        EXPECT_EQ(profile->HasClaimed(c.key), c.claimed);
        engine::Object::DestroyImmediate(sequence->get_gameObject());
    }
}

// The listener adds only the shortfall: from 200 with a target of 500 it adds 300, while 800 is
// already above the target and stays.
TEST_F(TutorialStepListenersTest, ATopUpRaisesTheBalanceToItsTargetAndNeverLowersIt) {
    const struct {
        std::int64_t start;
        int target;
        std::int64_t expected;
    } cases[] = {{0, 500, 500}, {200, 500, 500}, {500, 500, 500}, {800, 500, 800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        game::CurrencyWallet& wallet = profile->get_Wallet();
        // The wallet carries over from the previous row, so the starting balance is reached by
        // adding a difference, which may be negative. The second row begins at 500 and adds -300
        // to get 200.
        wallet.AddWithReason("coins", c.start - wallet.GetBalance("coins"), 0, 0);
        TutorialSequence* sequence = MakeSequence("TopUp", 1);
        auto* topUp = AddToFirstStep<game::CurrencyTopUpListener>(sequence);
        topUp->currencyId = "coins";
        topUp->target = c.target;
        Show(sequence);
        EXPECT_EQ(Balance("coins"), c.expected);
        engine::Object::DestroyImmediate(sequence->get_gameObject());
    }
}

TEST_F(TutorialStepListenersTest, HudLocksFollowTheSettingsAndTheEndClearsAllSix) {
    auto* hud = engine::GameObject::Create("Hud")->AddComponent<game::MissionHudController>();
    auto* zoom = engine::GameObject::Create("Zoom")->AddComponent<game::ZoomPanel>();
    hud->set_SpareLocked(true);  // set before the step by someone else
    TutorialSequence* sequence = MakeSequence("Locks", 1);
    auto* locks = AddToFirstStep<game::HudLockListener>(sequence);
    // The numbered settings map to named HUD locks: 1 is the fire lock and 5 the zoom-in lock, as
    // the checks after showing confirm. The zoom panel has a lock of its own.
    locks->lockControl1 = true;
    locks->lockZoomPanel = true;
    locks->lockControl5 = true;
    Show(sequence);
    EXPECT_TRUE(hud->get_FireLocked());
    EXPECT_FALSE(hud->get_ReloadLocked());
    // The start writes each lock from its setting, off as well as on, so a lock set earlier by
    // other code is lost.
    EXPECT_FALSE(hud->get_SpareLocked());
    EXPECT_FALSE(hud->get_ZoomOutLocked());
    EXPECT_TRUE(hud->get_ZoomInLocked());
    EXPECT_TRUE(zoom->get_IsLocked());
    // Set during the step by something other than the listener, yet the end clears it too: the end
    // does not restore earlier values or limit itself to the locks it set.
    hud->set_ReloadLocked(true);
    Pass();
    EXPECT_FALSE(hud->get_FireLocked() || hud->get_ReloadLocked() || hud->get_SpareLocked() ||
                 hud->get_ZoomOutLocked() || hud->get_ZoomInLocked() || zoom->get_IsLocked());
}

TEST_F(TutorialStepListenersTest, TheFrameListenerRevealsTheFramesObjectOnlyWhenItsStepShows) {
    TutorialSequence* sequence = MakeSequence("Frame", 1);
    (void)AddToFirstStep<game::FrameObjectListener>(sequence);
    // The listener is handed no reference to this frame, which is created after it, so it has to
    // look the frame up when the step starts.
    auto* frame = engine::GameObject::Create("Frame")->AddComponent<game::UiFrame>();
    engine::GameObject* reveal = engine::GameObject::Create("Reveal");
    reveal->SetActive(false);
    frame->revealObject = reveal;
    Step();
    EXPECT_FALSE(reveal->get_activeSelf()) << "the step is not shown yet";
    Show(sequence);
    EXPECT_TRUE(reveal->get_activeSelf());
    Pass();
    EXPECT_TRUE(reveal->get_activeSelf()) << "the end leaves it on";
}

TEST_F(TutorialStepListenersTest, TheTextListenerShowsItsKeysTextWhenItsStepStartsAndSkipsAMissingWidget) {
    // The texts are shared beyond this test, so a destructor clears them however the test is left.
    struct TextsScope {
        TextsScope() { game::UiHelpers::SetText("tutorial.hint", "Aim for the shoulder"); }
        ~TextsScope() { game::UiHelpers::ClearTexts(); }
    } texts;
    TutorialSequence* sequence = MakeSequence("Hint", 1);
    auto* listener = AddToFirstStep<game::LocalizedTextListener>(sequence);
    listener->key = "tutorial.hint";
    listener->OnStepStarted();  // no widget yet: nothing to write
    auto* widget = engine::GameObject::Create("HintText")->AddComponent<game::VromiText>();
    widget->set_Text("before");
    listener->text = widget;
    Step();
    EXPECT_EQ(widget->get_Text(), "before") << "the step is not shown yet";
    Show(sequence);
    EXPECT_EQ(widget->get_Text(), "Aim for the shoulder");
    // An unknown key is shown in brackets rather than leaving the widget blank or with its old
    // text.
    listener->key = "tutorial.unknown";
    listener->OnStepStarted();
    EXPECT_EQ(widget->get_Text(), "[tutorial.unknown]");
    engine::Object::DestroyImmediate(widget->get_gameObject());
    // The listener's field was set to the widget that has just been destroyed, and must count as
    // empty here.
    listener->OnStepStarted();  // the widget is gone: nothing to write
}

TEST_F(TutorialStepListenersTest, StartListenersSwitchObjectsAndSendTheirActionsFromTheStep) {
    engine::GameObject* off = engine::GameObject::Create("Off");
    engine::GameObject* payload = engine::GameObject::Create("Payload");
    TutorialSequence* sequence = MakeSequence("Start", 1);
    auto* switcher = AddToFirstStep<game::ObjectSwitchListener>(sequence);
    // The null entry stands for an unassigned object, and the listener has to step over it.
    switcher->objects = {off, nullptr};
    switcher->active = false;
    AddToFirstStep<game::StepStartActionSender>(sequence)->actionName = "Plain";
    // The log below holds just two actions, in the order the named senders were added, so this one
    // must stay silent.
    AddToFirstStep<game::StepStartActionSender>(sequence);  // no name: nothing sent
    auto* withData = AddToFirstStep<game::StepStartDataActionSender>(sequence);
    withData->actionName = "WithData";
    withData->data = payload;
    std::vector<std::string> heard;
    engine::Object* heardData = nullptr;
    engine::GameObject* heardSender = nullptr;
    // The handler captures locals by reference, so it is removed right after the step is shown,
    // before those locals can go out of scope.
    game::VromiActionDispatch::set_GlobalHandler(
        [&](const std::string& action, engine::GameObject* sender, const std::any& data) {
            heard.push_back(action);
            heardSender = sender;
            // The pointer form of any_cast gives null unless the stored type matches exactly. The
            // sender must therefore pass its payload as an engine::Object pointer, not as a
            // GameObject pointer.
            if (const auto* object = std::any_cast<engine::Object*>(&data)) heardData = *object;
            return true;
        });
    Show(sequence);
    game::VromiActionDispatch::set_GlobalHandler(nullptr);
    EXPECT_FALSE(off->get_activeSelf());
    EXPECT_EQ(heard, (std::vector<std::string>{"Plain", "WithData"}));
    EXPECT_EQ(heardSender, sequence->steps[0]->get_gameObject());
    EXPECT_EQ(heardData, payload);
}

TEST_F(TutorialStepListenersTest, TheCompletionReportIsMadeOncePerProfileAndWithoutATokenTracksNothing) {
    platform::ContentPlacementClient::get_Instance().Reset();
    // Both clients keep their call logs across tests, so they are emptied before anything is
    // counted.
    platform::AttributionClient::get_calls().clear();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        TutorialSequence* sequence = MakeSequence("Report", 1);
        AddToFirstStep<game::TutorialCompletionReport>(sequence);
        Show(sequence);
        engine::Object::DestroyImmediate(sequence->get_gameObject());
    }
    EXPECT_TRUE(profile->get_TutorialReported());
    EXPECT_TRUE(platform::AttributionClient::get_calls().empty());
    // Two runs leave a single request, because the first marks the profile as reported and the
    // second sees that mark.
    EXPECT_EQ(platform::ContentPlacementClient::get_Instance().get_calls(),
              std::vector<std::string>{"ContentRequest weapon_upgraded"});
    platform::ContentPlacementClient::get_Instance().Reset();
}

// The getter answers true if either the debug option or the profile's own mark is set. Switching
// the option off again reveals the profile's mark, which must still be false.
TEST_F(TutorialStepListenersTest, TheTutorialReportedDebugOptionKeepsTheCompletionReportFromBeingMade) {
    platform::ContentPlacementClient::get_Instance().Reset();
    game::DebugOptionBool& option = game::PlayerProfile::get_TutorialReportedOption();
    ASSERT_FALSE(profile->get_TutorialReported());
    option.SetValue(true, false);
    EXPECT_TRUE(profile->get_TutorialReported()) << "the option alone counts as reported";
    TutorialSequence* sequence = MakeSequence("Report", 1);
    AddToFirstStep<game::TutorialCompletionReport>(sequence);
    Show(sequence);
    engine::Object::DestroyImmediate(sequence->get_gameObject());
    EXPECT_TRUE(platform::ContentPlacementClient::get_Instance().get_calls().empty());
    // The option is reached through a static accessor and is not tied to this profile, so it also
    // has to be off again for later tests.
    option.SetValue(false, false);
    EXPECT_FALSE(profile->get_TutorialReported()) << "the report itself was not made";
    platform::ContentPlacementClient::get_Instance().Reset();
}

// The two effects differ in how long they last: the profile switch stays cleared after the step,
// while the feedback is held back only until the step ends.
TEST_F(TutorialStepListenersTest, SwitchListenersClearTheTutorialSwitchAndHoldKillFeedbackWhileShown) {
    ASSERT_TRUE(profile->get_TutorialSwitch());
    TutorialSequence* sequence = MakeSequence("Switches", 1);
    AddToFirstStep<game::ProfileSwitchListener>(sequence);
    AddToFirstStep<game::KillFeedbackSuppressor>(sequence);
    Show(sequence);
    EXPECT_FALSE(profile->get_TutorialSwitch());
    EXPECT_TRUE(game::MissionHudController::get_KillFeedbackSuppressed());
    Pass();
    EXPECT_FALSE(game::MissionHudController::get_KillFeedbackSuppressed());
    EXPECT_FALSE(profile->get_TutorialSwitch());
}

// The suppressor's switch is the HUD's hide-target-count flag, which the kill
// overlay and the pause menu's targets line both read.
TEST_F(TutorialStepListenersTest, AKillFeedbackStepHoldsTheHudsHideTargetCountFlag) {
    // The flag is static, so a value left over from elsewhere would make the later checks
    // meaningless.
    ASSERT_FALSE(game::MissionHudController::HideTargetCount);
    TutorialSequence* sequence = MakeSequence("HideCount", 1);
    AddToFirstStep<game::KillFeedbackSuppressor>(sequence);
    Show(sequence);
    EXPECT_TRUE(game::MissionHudController::HideTargetCount);
    Pass();
    EXPECT_FALSE(game::MissionHudController::HideTargetCount);
}

// A camera view step selects its view; the rig's blend restarts unless kept
// and its follow switch takes the setting (off also clears the second switch).
TEST_F(TutorialStepListenersTest, ACameraViewStepSelectsItsViewAndSetsTheRig) {
    // The listener sits on a plain object and is called directly, so no sequence or frame takes
    // part.
    auto* listener = engine::GameObject::Create("Step")->AddComponent<game::CameraViewListener>();
    listener->viewName = "Tower";
    listener->OnStepStarted();
    EXPECT_FALSE(game::MissionSceneSetup::get_Exists()) << "no scene set-up: nothing is created";
    auto* rig = engine::GameObject::Create("CameraRig")->AddComponent<game::CameraRigController>();
    struct Case {
        const char* view;
        bool keep;
        bool follow;
        const char* selected;
        float blend;
        bool secondSwitch;
    };
    // "Tower" restarts the blend from 0.7 to 0. "Hide" keeps the 0.7 and, with follow off, clears
    // the second switch. The empty view name changes nothing at all, even though its other
    // settings ask for a restart and for follow.
    const Case cases[] = {
        {"Tower", false, true, "Tower", 0.0f, true},
        {"Hide", true, false, "Hide", 0.7f, false},
        {"", false, true, "Before", 0.7f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        game::MissionSceneSetup::get_Instance().SelectView("Before");
        rig->set_Blend(0.7f);
        // Follow starts at the opposite of the setting, so a value that was never written cannot
        // pass for one that was.
        rig->set_Follow(!c.follow);
        rig->set_SecondSwitch(true);
        listener->viewName = c.view;
        listener->keepRigState = c.keep;
        listener->rigFollow = c.follow;
        listener->OnStepStarted();
        EXPECT_EQ(game::MissionSceneSetup::get_Instance().get_SelectedView(), c.selected);
        EXPECT_FLOAT_EQ(rig->get_Blend(), c.blend);
        // With an empty view name the starting value, the opposite of the setting, must survive.
        EXPECT_EQ(rig->get_Follow(), *c.view != '\0' ? c.follow : !c.follow);
        EXPECT_EQ(rig->get_SecondSwitch(), c.secondSwitch);
    }
    game::MissionSceneSetup::ClearInstance();
}

}  // namespace

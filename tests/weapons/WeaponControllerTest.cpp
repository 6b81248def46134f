/*
 * Steps a gun's controller frame by frame and compares its state numbers, clips and magazine count
 * with what each action should lead to. A test builds a gun and a shooter, steps once so that the
 * controller has its state machine, usually forces Ready (state 1), and then requests actions.
 * Fire takes effect inside the request, while other actions are posted and taken by the next
 * update, so those need a Step before their result shows. Most tests go on stepping until a state
 * is reached, with a frame limit so that a stuck controller fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AnimationStateHelper.h"
#include "core/CallbackComponent.h"
#include "core/StateNameArgs.h"
#include "engine/GUI.h"
#include "engine/Screen.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::WeaponAction;
using game::WeaponClips;

// The gun, shooter and controller pointers are null until a test arms itself, and they are
// replaced when it does so again.
class WeaponControllerTest : public WeaponFixture {
protected:
    // The step comes before the machine is read, as the controller is expected to have one after
    // its first frame. The listener is added after that step, so changes made while the gun starts
    // up are not recorded. A failed assertion here leaves this function but does not stop the
    // calling test.
    void Arm(std::shared_ptr<game::WeaponDefinition> definition) {
        gun = MakeGun(MakeRecord(std::move(definition)));
        shooter = MakeShooter({gun});
        Step(1);
        controller = gun->get_Controller();
        ASSERT_NE(controller->get_Machine(), nullptr);
        (void)controller->add_StateChanged([this](std::int32_t state) { changes.push_back(state); });
    }

    // Steps frames (at most `limit`) until the controller is in `state`; the clips played meanwhile.
    std::vector<std::string> StepUntil(int state, int limit = 300) {
        std::vector<std::string> clips;
        // The state is tested before each step, so a controller already in the wanted state
        // returns an empty list. Running out of frames is not reported, so callers that depend on
        // the state check it themselves.
        for (int i = 0; i < limit && controller->get_CurrentState() != state; ++i) {
            Step(1);
            const std::string& clip = controller->get_AnimationComponent()->get_CurrentName();
            // Repeats in a row are merged: a clip that plays three times running is listed once.
            if (clips.empty() || clips.back() != clip) clips.push_back(clip);
        }
        return clips;
    }

    game::RangedWeapon* gun = nullptr;
    game::PlayerShooter* shooter = nullptr;
    game::WeaponController* controller = nullptr;
    // State numbers in the order the controller reported them; a change that comes from a request
    // is missing here.
    std::vector<std::int32_t> changes;
};

TEST_F(WeaponControllerTest, OnlyAPostedZoomActionCanBeReplaced) {
    struct Case {
        const char* name;
        std::vector<WeaponAction> requests;
        WeaponAction posted;
        int state;  // after the requests, from Ready
    };
    // A posted zoom gives way to Reload, but a posted Raise is not replaced by Lower, and None
    // replaces nothing. Fire is not posted: it moves to state 2 during the call, or is dropped
    // when a non-zoom action is waiting. After ZoomIn then Fire, the state is 2 and the zoom is
    // still posted.
    const Case cases[] = {
        {"the first non-zoom action wins", {WeaponAction::Reload, WeaponAction::ZoomIn}, WeaponAction::Reload, 1},
        {"a zoom action is replaced", {WeaponAction::ZoomIn, WeaponAction::Reload}, WeaponAction::Reload, 1},
        {"none never clears", {WeaponAction::ZoomOut, WeaponAction::None}, WeaponAction::ZoomOut, 1},
        {"raise then lower keeps raise", {WeaponAction::Raise, WeaponAction::Lower}, WeaponAction::Raise, 1},
        {"fire is not stored", {WeaponAction::Fire}, WeaponAction::None, 2},
        {"fire after a posted reload is dropped", {WeaponAction::Reload, WeaponAction::Fire}, WeaponAction::Reload, 1},
        {"fire after a posted zoom is delivered", {WeaponAction::ZoomIn, WeaponAction::Fire}, WeaponAction::ZoomIn, 2},
    };
    Arm(MakeGunDefinition("rifle"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One gun serves the whole table, so the reset and the forced Ready clear what the
        // previous case left behind.
        controller->Reset();
        controller->get_Machine()->ChangeState(1);
        for (WeaponAction action : c.requests) controller->RequestAction(action);
        EXPECT_EQ(controller->get_RequestedAction(), c.posted);
        EXPECT_EQ(controller->get_CurrentState(), c.state);
        Step(1);  // the frame's update takes or drops the posted action
        EXPECT_FALSE(controller->get_HasRequestedAction());
    }
}

TEST_F(WeaponControllerTest, AQuickReturnNamedInTheArgumentsFadesTheIdleInFaster) {
    Arm(MakeGunDefinition("rifle"));
    // The idle's weight one frame after Ready was entered from Firing.
    const auto idleWeight = [this](game::StateArgs args) {
        controller->Reset();
        controller->get_Machine()->ChangeState(1);
        controller->RequestAction(WeaponAction::Fire);
        EXPECT_EQ(controller->get_CurrentState(), 2);
        // The arguments travel with the change from Firing to Ready, which is where the idle's
        // fade time is chosen.
        controller->get_Machine()->ChangeState(1, std::move(args));
        Step(1);
        const engine::AnimationState* idle =
            controller->get_AnimationComponent()->GetAnimation()->GetState(WeaponClips::kIdle);
        // A negative weight marks a missing idle clip, so the check that the plain weight is above
        // zero fails instead of dividing by a meaningless value.
        return idle != nullptr ? idle->get_weight() : -1.0f;
    };
    game::StateNameArgs quick;
    quick.name = WeaponClips::kQuickMarker;
    game::StateNameArgs other;
    other.name = "slow";
    const float plain = idleWeight({});
    const float named = idleWeight({quick});
    ASSERT_GT(plain, 0.0f);
    // After one equal frame the weight grows in proportion to 1 over the fade time, so 0.5 / 0.1
    // gives a ratio of 5. The tolerance leaves room for rounding.
    EXPECT_NEAR(named / plain, 5.0f, 0.5f);  // 0.1 s fade against 0.5 s
    // Another name in the arguments has no effect: the weight equals that of a change without
    // arguments.
    EXPECT_FLOAT_EQ(idleWeight({other}), plain);
}

TEST_F(WeaponControllerTest, FireCyclesAndReturnsToReady) {
    auto definition = MakeGunDefinition("bolt");
    definition->set_CyclesAfterShot(true);
    Arm(definition);
    controller->get_Machine()->ChangeState(1);
    controller->RequestAction(WeaponAction::Fire);
    EXPECT_EQ(controller->get_CurrentState(), 2);
    // The shot is used up inside the request, before a frame has passed: 5 loaded becomes 4.
    EXPECT_EQ(gun->get_Magazine()->get_Loaded(), 4);
    const auto clips = StepUntil(1);
    EXPECT_EQ(controller->get_CurrentState(), 1);
    EXPECT_EQ(clips, (std::vector<std::string>{WeaponClips::kFire, WeaponClips::kCycle, WeaponClips::kIdle}));
    // Ready -> Firing came from a request and is not reported.
    EXPECT_EQ(changes, (std::vector<std::int32_t>{5, 1}));
}

TEST_F(WeaponControllerTest, AShotByShotReloadLoadsOneShotPerClip) {
    struct Case {
        const char* name;
        bool fireAfterFirstLoad;
        int loadedAfter;
        std::vector<std::string> clips;
    };
    const Case cases[] = {
        {"three missing shots", false, 5,
         {WeaponClips::kReloadStart, WeaponClips::kLoadShot, WeaponClips::kReloadEnd, WeaponClips::kIdle}},
        {"interrupted by fire", true, 3,
         {WeaponClips::kReloadStart, WeaponClips::kLoadShot, WeaponClips::kReloadEnd, WeaponClips::kIdle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Arm builds a new gun and shooter for each case, so those of the previous case are
        // removed first.
        ClearScene();
        Arm(MakeGunDefinition("lever"));
        game::WeaponMagazine* magazine = gun->get_Magazine();
        // Three shots leave 2 of 5 loaded. The full reload then adds three and ends at 5, while
        // the interrupted one adds one and ends at 3.
        for (int i = 0; i < 3; ++i) magazine->UseShot();
        controller->get_Machine()->ChangeState(1);
        controller->RequestAction(WeaponAction::Reload);
        Step(1);
        ASSERT_EQ(controller->get_CurrentState(), 4);
        // Starts with the clip that is playing now, as the start clip may be over after the next
        // step. It also means the list is not empty when its last item is read below.
        std::vector<std::string> clips{controller->get_AnimationComponent()->get_CurrentName()};
        int loads = 0;
        for (int i = 0; i < 300 && controller->get_CurrentState() == 4; ++i) {
            const int before = magazine->get_Loaded();
            Step(1);
            if (magazine->get_Loaded() > before) ++loads;
            // Fire is requested just in the frame where the first shot goes in. Testing the count
            // alone would request it again on later frames, as the count stays at 1 until another
            // shot loads.
            if (c.fireAfterFirstLoad && loads == 1 && magazine->get_Loaded() > before)
                controller->RequestAction(WeaponAction::Fire);
            const std::string& clip = controller->get_AnimationComponent()->get_CurrentName();
            if (clips.back() != clip) clips.push_back(clip);
        }
        EXPECT_EQ(controller->get_CurrentState(), 1);
        EXPECT_EQ(magazine->get_Loaded(), c.loadedAfter);
        // Both cases list the same clips, since repeated loading clips are merged and an
        // interrupted reload still plays its end clip. The loaded count is what tells the two
        // cases apart.
        EXPECT_EQ(clips, c.clips);
    }
}

TEST_F(WeaponControllerTest, RaisingAnEmptyGunReloadsAndAHeldShooterStopsTheReload) {
    // The magazine holds 2 shots, so the two uses below empty it.
    Arm(MakeGunDefinition("rifle", 1, 2, 10));
    gun->get_Magazine()->UseShot();
    gun->get_Magazine()->UseShot();
    controller->get_Machine()->ChangeState(0);
    controller->RequestAction(WeaponAction::Raise);
    Step(1);
    // Raising (state 7) runs first, and the reload in state 4 follows from the empty magazine
    // without a further request.
    EXPECT_EQ(controller->get_CurrentState(), 7);
    StepUntil(4);
    EXPECT_EQ(controller->get_CurrentState(), 4);
    // The hold takes effect on the next frame and sends the controller to state 0 in the middle of
    // the reload.
    shooter->set_HoldByScript(true);
    Step(1);
    EXPECT_EQ(controller->get_CurrentState(), 0);
}

TEST_F(WeaponControllerTest, AWholeMagazineReloadRefillsAtTheEndOfItsClip) {
    auto definition = MakeGunDefinition("carbine");
    definition->set_ReloadMode(2);
    Arm(definition);
    for (int i = 0; i < 5; ++i) gun->get_Magazine()->UseShot();
    controller->get_Machine()->ChangeState(1);
    Step(1);  // an empty magazine in Ready reloads at once
    EXPECT_EQ(controller->get_CurrentState(), 4);
    EXPECT_EQ(controller->get_AnimationComponent()->get_CurrentName(), WeaponClips::kMagazineReload);
    // Nothing is loaded when the clip starts; the five shots arrive together by the time Ready is
    // reached. A reload that is cut short must not be taken for a full one.
    EXPECT_EQ(gun->get_Magazine()->get_Loaded(), 0);
    StepUntil(1);
    EXPECT_EQ(gun->get_Magazine()->get_Loaded(), 5);
}

TEST_F(WeaponControllerTest, AZoomPressedAgainSoonAfterAnEarlyReleaseResumesTheHoldClip) {
    Arm(MakeGunDefinition("rifle"));
    controller->get_Machine()->ChangeState(1);
    // Holding the zoom means posting it again before each frame, because the update takes the
    // posted action. A frame without a post is therefore a release.
    const auto hold = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            controller->RequestAction(WeaponAction::ZoomIn);
            Step(1);
        }
    };
    hold(4);  // released while the enter clip still plays
    EXPECT_EQ(controller->get_CurrentState(), 6);
    EXPECT_EQ(controller->get_AnimationComponent()->get_CurrentName(), WeaponClips::kZoomEnter);
    Step(1);
    EXPECT_EQ(controller->get_CurrentState(), 1);
    // A short pause, so the second press still falls within the time in which the hold clip is
    // resumed and the enter clip is skipped.
    StepSeconds(0.2f);
    hold(2);
    EXPECT_EQ(controller->get_CurrentState(), 6);
    EXPECT_EQ(controller->get_AnimationComponent()->get_CurrentName(), WeaponClips::kZoomHold);
    hold(60);  // held past the timer: the release plays the exit clip
    Step(1);
    EXPECT_EQ(controller->get_CurrentState(), 1);
    // After a full hold, an exit and a one-second wait, the next press starts again from the enter
    // clip.
    StepSeconds(1.0f);
    hold(1);
    EXPECT_EQ(controller->get_AnimationComponent()->get_CurrentName(), WeaponClips::kZoomEnter);
}

TEST_F(WeaponControllerTest, TheAlternateReadyOfAMechanismFourGunDoesNotFire) {
    auto definition = MakeGunDefinition("lure");
    definition->set_ActionType(4);
    Arm(definition);
    controller->get_Machine()->ChangeState(1);
    // Both ready variants report state 1, so the unchanged state and the full magazine together
    // show that the request was ignored. The same request fires once the default variant is back.
    controller->UseAlternateReady();
    controller->RequestAction(WeaponAction::Fire);
    EXPECT_EQ(controller->get_CurrentState(), 1);
    EXPECT_EQ(gun->get_Magazine()->get_Loaded(), 5);
    controller->UseDefaultReady();
    controller->RequestAction(WeaponAction::Fire);
    EXPECT_EQ(controller->get_CurrentState(), 2);
}

TEST_F(WeaponControllerTest, RepeatFireShootsOnTheClipsEventsWhileFireIsHeld) {
    auto definition = MakeGunDefinition("automatic", 1, 30, 90);
    definition->set_ActionType(8);
    Arm(definition);
    engine::AnimationClip* fire = gun->get_gameObject()->GetComponent<engine::Animation>()->GetState(WeaponClips::kFire)->get_clip();
    // The event sits at the very start of the fire clip, so each loop raises it once, and later
    // shots come from these events.
    fire->AddEvent({.time = 0.0f, .functionName = "FireShot", .floatParameter = 0.0f, .intParameter = 0, .stringParameter = {}, .animationState = nullptr});
    controller->get_Machine()->ChangeState(1);
    controller->RequestAction(WeaponAction::Fire);
    EXPECT_EQ(controller->get_CurrentState(), 3);
    // Fire is requested again before each frame to keep it held; one frame without a request
    // counts as a release.
    for (int i = 0; i < 60; ++i) {
        controller->RequestAction(WeaponAction::Fire);
        Step(1);
    }
    EXPECT_EQ(controller->get_CurrentState(), 3);
    const int held = 30 - gun->get_Magazine()->get_Loaded();
    EXPECT_GE(held, 3);  // one on entry, then one per later loop of the 0.25 s clip (the first event only clears the skip flag)
    StepSeconds(0.5f);   // released: the loop ends and the gun is ready again
    EXPECT_EQ(controller->get_CurrentState(), 1);
    // One more shot is allowed, because the loop that is running at the release may still raise
    // its event.
    EXPECT_LE(30 - gun->get_Magazine()->get_Loaded(), held + 1);
}

TEST_F(WeaponControllerTest, AStartClipPlaysOverTheFireDuration) {
    struct Case {
        const char* name;
        float fireTiming;  // 0 or less: the fire clip's length
        float speed;       // of the start clip: its 0.1 s over the fire duration
    };
    const Case cases[] = {
        {"untimed: the fire clip's length", 0.0f, 0.25f},
        {"timed", 0.2f, 0.5f},
    };
    // The expected speed is the 0.1 s start clip over the fire duration. Untimed, that duration is
    // the 0.4 s fire clip, giving 0.25; with a timing of 0.2 s it is 0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto definition = MakeGunDefinition("lever");
        definition->set_ActionType(6);  // the start clip first, then its follow-up
        definition->SetActionTime(4, c.fireTiming);
        // Builds the gun with clips of known length instead of using Arm, as the expected speeds
        // are worked out from these numbers.
        gun = MakeGunWithClips(MakeRecord(definition), {{WeaponClips::kRaise, 0.25f},
                                                        {WeaponClips::kIdle, 0.25f},
                                                        {WeaponClips::kFireStart, 0.1f},
                                                        {WeaponClips::kFollowUp, 0.2f},
                                                        {WeaponClips::kFire, 0.4f}});
        shooter = MakeShooter({gun});
        Step(1);
        controller = gun->get_Controller();
        controller->get_Machine()->ChangeState(1);
        controller->RequestAction(WeaponAction::Fire);
        ASSERT_EQ(controller->get_CurrentState(), 2);
        const game::AnimationStateHelper* animation = controller->get_AnimationComponent();
        EXPECT_EQ(animation->get_CurrentName(), WeaponClips::kFireStart);
        EXPECT_FLOAT_EQ(animation->get_Speed(), c.speed);
    }
}

TEST_F(WeaponControllerTest, TheStateLabelIsDrawnInTheLowerMiddleOnlyWhileItsOptionIsOn) {
    Arm(MakeGunDefinition("rifle"));
    controller->get_Machine()->ChangeState(1);
    GetEngine().set_guiEnabled(true);
    // The options are static and outlive the test. Restoring them in a destructor also covers the
    // early return of a failed assertion.
    struct Restore {
        ~Restore() {
            game::WeaponController::get_StateLabel().SetValue(false, false);
            game::CallbackComponent::get_Option().SetValue(false);
        }
    } restore;
    game::CallbackComponent::get_Option().SetValue(true);  // the debug aid draws
    // Picks out the labels that mention the gun's id, so other GUI calls do not affect the count.
    const auto labels = [] {
        std::vector<engine::GUICall> found;
        for (const engine::GUICall& call : engine::GUI::get_Calls())
            if (call.kind == engine::GUICall::Kind::Label && call.text.find("rifle") != std::string::npos)
                found.push_back(call);
        return found;
    };
    Step(1);
    EXPECT_TRUE(labels().empty()) << "the label's own option is off";
    game::WeaponController::get_StateLabel().SetValue(true, false);
    Step(1);
    const std::vector<engine::GUICall> drawn = labels();
    ASSERT_EQ(drawn.size(), 1u);
    const auto width = static_cast<float>(engine::Screen::get_width());
    const auto height = static_cast<float>(engine::Screen::get_height());
    // The box starts a quarter of the width in and is half the width wide, so it is centred; 0.85
    // and 0.15 of the height add up to the bottom edge. On an 800 by 600 screen that is x 200, y
    // 510, width 400 and height 90.
    EXPECT_FLOAT_EQ(drawn[0].rect.x, width / 4.0f);
    EXPECT_FLOAT_EQ(drawn[0].rect.y, 0.85f * height);
    EXPECT_FLOAT_EQ(drawn[0].rect.width, width / 2.0f);
    EXPECT_FLOAT_EQ(drawn[0].rect.height, 0.15f * height);
    EXPECT_NE(drawn[0].text.find("state Ready"), std::string::npos) << drawn[0].text;
    EXPECT_NE(drawn[0].text.find(WeaponClips::kIdle), std::string::npos) << drawn[0].text;
}

}  // namespace

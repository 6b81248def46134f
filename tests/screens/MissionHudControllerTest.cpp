/*
 * Builds a small world with one gun and the mission HUD, then checks what the HUD's buttons,
 * texts, meter, overlays and actions do. Most tests begin with Arm, which fills the root, shooter,
 * aim and hud pointers; before that they are null, so UseMission, OpenScope and the small readers
 * come after it. A test then changes the session, the aim controller or a widget, steps frames so
 * that the HUD reads the change, and looks at the widgets. Where no frame is stepped between cause
 * and check, the effect has to happen inside the call itself. Debug options, game tables and
 * filters live outside the fixture, so they are put back by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "screens/RootObject.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"
#include "vromi/VromiWidget.h"
#include "weapons/PlayerShooter.h"
#include "core/InputCrawler.h"
#include "core/InputManager.h"
#include "core/InputTrace.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "vromi/InputRouterVromi.h"
#include "app/EventScheduler.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "missions/MissionCountdown.h"
#include "missions/MissionSession.h"
#include "presentation/ImpactEffects.h"
#include "screens/ActionWatch.h"
#include "screens/InputRig.h"
#include "actors/MissionObjectivePanel.h"
#include "screens/MissionHudController.h"
#include "screens/TargetIconRow.h"
#include "vromi/VromiPulse.h"
#include "screens/ScopeOverlayController.h"
#include "screens/ZoomPanel.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionListener.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiSlider.h"
#include "vromi/VromiText.h"
#include "weapons/TrackCameraShot.h"
#include "weapons/WeaponMagazine.h"
#include "weapons/RigCameraShot.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponFixture.h"
#include "actors/OffscreenIndicatorSet.h"
#include "presentation/TSoundThemePlayer.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeEventClip.h"
#include "content/ContentStore.h"
#include "weapons/WeaponScope.h"

namespace {

using game::MissionHudController;
using game::VromiButton;


// A mission whose shooter holds one gun, with the HUD made from its shipped prefab.
class MissionHudControllerTest : public WeaponFixture {
protected:
    // The base fixture sets up its own world and data folder; both are replaced here so that
    // prefabs, missions and sounds come from the shipped assets. The world goes first because it
    // was built while the old folder was in place.
    void SetUp() override {
        WeaponFixture::SetUp();
        world.reset();
        dataFolder.reset();  // before the next one takes its place
        dataFolder = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        // Drops whatever was loaded before this point, so that the HUD prefab is loaded afresh
        // from the new folder.
        engine::Resources::UnloadAll();
        // The timer and noise-meter rules below are those of the metered mode.
        game::AppRoot::get_MeterlessModeOption().SetValue(false, false);
    }
    // The mission table and the mode option belong to the whole process. Left as they are, a table
    // from UseMission or the metered mode would carry over into the next test.
    void TearDown() override {
        if (game::GameDatabase::get_Exists()) game::GameDatabase::get_Instance().set_Missions(nullptr);
        game::AppRoot::get_MeterlessModeOption().SetValue(true, false);
        WeaponFixture::TearDown();
        engine::Resources::UnloadAll();
    }

    // mechanism 8 fires while held; 4 fires only through the scope
    void Arm(int mechanism = 0, int missionKind = 1, bool scope = false, bool variableScope = false) {
        // The order below matters: the root owns the session, the shooter is handed to the root,
        // and the HUD is made last, when the mission kind and the mode it depends on are set.
        root = CreateRootObject();
        // A mission is set up: the boot's first level does not replace this scene.
        root->get_MissionSession()->set_IsMissionSetUp(true);
        // The 5 is the magazine's size, which is why the ammo text starts at "5/5" in the tests.
        auto definition = MakeGunDefinition("rifle", 1, 5, 20);
        definition->set_ActionType(mechanism);
        definition->set_BlendTime(0.2f);
        game::WeaponRecord* record = MakeRecord(definition);
        // A fixed scope has equal ends, 4 to 4, and a variable one runs from 2 to 6. The zoom
        // panel tests rely on this difference: the first gives a button, the second a slider. The
        // part is added to the record before the gun is made from it.
        if (scope) {
            auto part = MakePart("scope", 4, 1);
            part->SetScope(1, false, variableScope ? 2.0f : 4.0f, variableScope ? 6.0f : 4.0f);
            record->AddPart(part);
        }
        MakeRig();
        shooter = MakeShooter({MakeGun(record)});
        root->set_Shooter(shooter);
        aim = shooter->get_AimController();
        Session()->set_MissionKind(missionKind);
        Step(1);
        root->SetMode(game::AppRoot::kModeMission);
        // Turning the overlay on makes the HUD when there is none. When one exists it is shown
        // again, and the pointer stays the same.
        MissionHudController::MissionOverlayToggle(true);
        ASSERT_TRUE(MissionHudController::get_Exists());
        hud = MissionHudController::get_Instance();
        // The aim controller needs some frames to raise the gun. The loop waits until both the
        // weapon controller and the aim machine are in state 1, the ready state from which the
        // tests start, and gives up after 120 steps so that a stuck state fails instead of
        // hanging.
        aim->Begin();
        for (int i = 0; i < 120 && !(Controller()->get_CurrentState() == 1 && AimState() == 1); ++i) Step(1);
        ASSERT_EQ(AimState(), 1);
    }

    // The running mission is one of the armed kind whose clock of `limit` seconds stands
    // still, so a test sets the time left (the session's meter) and reads it back unchanged.
    void UseMission(int kind, int limit = 100) {
        // This table replaces all the missions of the game database, so the shipped missions
        // cannot be found for the rest of the test. Tests that need a shipped mission set its id
        // on the session and do not call this.
        auto table = std::make_shared<game::RecordTable<game::MissionDefinition>>();
        auto mission = std::make_shared<game::MissionDefinition>();
        mission->set_Id("hud_mission");
        mission->set_Kind(kind);
        mission->set_TimeLimit(limit);
        ASSERT_TRUE(table->TryAdd("hud_mission", mission));
        game::GameDatabase::get_Instance().set_Missions(table);
        // The session finds its mission by id, so this text must equal the key used in the table.
        Session()->set_CurrentMissionId("hud_mission");
        // The session's clock runs only while a mission is set up; the HUD stays.
        Session()->set_IsMissionSetUp(false);
    }

    [[nodiscard]] game::MissionSession* Session() const { return root->get_MissionSession(); }
    // Fetched anew on each call through the current weapon, so it needs a shooter that holds one.
    // Its state 1 is ready and 3 is firing, as the tests below use them.
    [[nodiscard]] game::WeaponController* Controller() const { return shooter->get_CurrentWeapon()->get_Controller(); }
    // In the tests 1 means aiming without the scope and 3 means the scope view is open.
    [[nodiscard]] int AimState() const { return aim->get_AimMachine().get_CurrentStateId(); }
    [[nodiscard]] int Loaded() const { return shooter->get_CurrentWeapon()->get_Magazine()->get_Loaded(); }
    // Looks at the state the button displays, which the HUD sets during its update; after a change
    // a frame has to run before this tells anything new.
    [[nodiscard]] static bool Disabled(const VromiButton* button) {
        return button->get_VisualState() == VromiButton::Disabled;
    }
    // The camera that draws the HUD, one unit per pixel of the default screen.
    static engine::Camera* MakeInterfaceCamera() {
        engine::GameObject* cameraObject = engine::GameObject::Create("InterfaceCamera");
        // Set back from the HUD's plane so that the widgets lie in front of the camera.
        cameraObject->get_transform()->set_position({0.0f, 0.0f, -100.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->set_orthographic(true);
        // An orthographic size is half the height of the view, so 375 gives 2 x 375 = 750 units
        // from bottom to top.
        camera->set_orthographicSize(375.0f);
        // The higher depth draws this camera after the scene's own, and clearing only the depth
        // keeps the picture already drawn beneath the HUD.
        camera->set_depth(10.0f);
        camera->set_clearFlags(engine::CameraClearFlags::Depth);
        return camera;
    }
    // Holds the scope and waits for the view to open, at most 240 steps. The hold is not released,
    // so the view stays open for the rest of the test. The gun must have been armed with a scope.
    void OpenScope() {
        aim->set_ScopeHeld(true);
        for (int i = 0; i < 240 && AimState() != 3; ++i) Step(1);
        ASSERT_EQ(AimState(), 3);
    }

    // These pointers are borrowed. The engine world owns the objects, and SetUp and a rebuilt HUD
    // make old values useless.
    game::AppRoot* root = nullptr;
    game::PlayerShooter* shooter = nullptr;
    game::AimController* aim = nullptr;
    // After DestroyHud this must be read again from get_Instance, as the tests that rebuild the
    // HUD do.
    MissionHudController* hud = nullptr;
};

// The button must be both displayed as enabled and active when the gun may fire, and neither when
// something stands in the way.
TEST_F(MissionHudControllerTest, TheFireButtonFollowsTheShooterAndItsLock) {
    Arm();
    struct Case {
        const char* name;
        bool blocked, busy, locked;
        bool enabled;
    };
    // The cases run in order on one HUD. The last repeats the first to show that the button comes
    // back once the obstacles are gone and does not stay disabled.
    const Case cases[] = {
        {"free", false, false, false, true},
        {"zooming", true, false, false, false},
        {"held by a script", false, true, false, false},
        {"fire locked", false, false, true, false},
        {"free again", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are written in each round, so a case also clears what the one before it set.
        shooter->set_HoldByScript(c.busy);
        hud->set_FireLocked(c.locked);
        Step(1);
        // The view zooms along its track: the zoom machine in its zooming state.
        if (c.blocked) {
            // The state is set after the frame and the HUD is updated alone. A whole step would
            // also run the aim controller, which could move the zoom machine on before the button
            // is checked.
            aim->get_ZoomMachine().ChangeState(1);
            hud->Update();
        }
        EXPECT_EQ(!Disabled(hud->fireButton.get()), c.enabled);
        EXPECT_EQ(hud->fireButton->get_Active(), c.enabled);
    }
}

// Mechanism 4 keeps the button disabled while the gun is merely aimed, even though it is loaded
// and ready. The same frame-by-frame check enables it once the scope view is open.
TEST_F(MissionHudControllerTest, AGunThatFiresOnlyScopedNeedsTheScopeForItsFireButton) {
    Arm(4, 1, true);
    Step(1);
    EXPECT_TRUE(Disabled(hud->fireButton.get()));
    OpenScope();
    Step(1);
    EXPECT_FALSE(Disabled(hud->fireButton.get()));
}

// No frame is stepped in this test, so each new text must come from the magazine's own notice to
// the HUD and not from the HUD's update.
TEST_F(MissionHudControllerTest, TheMagazineTellsTheAmmoTextOfEveryChangeAtOnce) {
    Arm();
    game::WeaponMagazine* magazine = shooter->get_CurrentWeapon()->get_Magazine();
    game::VromiText* text = hud->ammoText.get();
    magazine->UseShot();
    EXPECT_EQ(text->get_Text(), "4/5");
    magazine->LoadShot();
    EXPECT_EQ(text->get_Text(), "5/5");
    // A marker that no refresh would write: if it is still there after the next call, the text was
    // left alone.
    text->set_Text("-");
    magazine->LoadShot();  // full: no change, no refresh
    EXPECT_EQ(text->get_Text(), "-");
    // Two shots take 5 down to 3 and the refill brings back 5, so the final text covers a change
    // of more than one round.
    magazine->UseShot();
    magazine->UseShot();
    magazine->Refill();
    EXPECT_EQ(text->get_Text(), "5/5");
    // The new capacity is 3 and the magazine is full after it, so both numbers of the text change
    // in one call.
    magazine->Configure(0, 3, 9);
    EXPECT_EQ(text->get_Text(), "3/3");
}

// Counts the actions it takes.
class CountingListener : public game::VromiActionListener {
public:
    int taken = 0;

protected:
    void OnAction(engine::GameObject*, const std::any&) override { ++taken; }
};

// The listener for another action is placed first, so a HUD that simply took the first listener it
// found would fail here.
TEST_F(MissionHudControllerTest, AnyOtherActionGoesToTheFirstListenerUnderTheHudThatAnswersToIt) {
    Arm();
    engine::GameObject* holder = engine::GameObject::Create("Listeners");
    holder->get_transform()->SetParent(hud->get_transform(), false);
    auto* other = holder->AddComponent<CountingListener>();
    other->action = "HudOther";
    auto* first = holder->AddComponent<CountingListener>();
    first->action = "HudMap";
    auto* second = holder->AddComponent<CountingListener>();
    second->action = "HudMap";

    EXPECT_TRUE(hud->HandleAction("HudMap", nullptr, {}));
    EXPECT_EQ(first->taken, 1);
    EXPECT_EQ(second->taken, 0) << "only the first that answers takes it";
    EXPECT_EQ(other->taken, 0);
    // With passThrough set the listener still runs, hence the count of 2, but it answers that the
    // action was not handled. The HUD hands that answer back and does not go on to the second
    // listener.
    first->passThrough = true;
    EXPECT_FALSE(hud->HandleAction("HudMap", nullptr, {})) << "the listener's answer is the HUD's";
    EXPECT_EQ(first->taken, 2);
    EXPECT_EQ(second->taken, 0);
    EXPECT_FALSE(hud->HandleAction("HudUnknown", nullptr, {}));
    EXPECT_EQ(other->taken, 0);
}

// Records the delegated actions it takes and answers with `answer`.
class RecordingDelegate : public game::HudDelegatedActionHandler {
public:
    // Kept in the order of arrival, so a test can check both which actions came and that no others
    // did.
    std::vector<std::string> taken;
    bool answer = true;
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
        taken.push_back(action);
        return answer;
    }
};

// These two actions take a different way from the listeners: the HUD looks for a handler component
// on its own object and returns that handler's answer.
TEST_F(MissionHudControllerTest, TheTwoDelegatedActionsGoToTheHandlerOnTheHudsObject) {
    Arm();
    const std::string first = MissionHudController::DelegatedFirstAction;
    const std::string second = MissionHudController::DelegatedSecondAction;
    EXPECT_FALSE(hud->HandleAction(first, nullptr, {})) << "no handler: not handled";

    // A handler below the HUD is not the HUD's own.
    engine::GameObject* child = engine::GameObject::Create("Below");
    child->get_transform()->SetParent(hud->get_transform(), false);
    // It would answer true if asked, so the false below shows that the search does not go down
    // into children.
    auto* below = child->AddComponent<RecordingDelegate>();
    EXPECT_FALSE(hud->HandleAction(second, nullptr, {}));
    EXPECT_TRUE(below->taken.empty());

    // The HUD is already running when this is added, so the handler has to be looked up when the
    // action arrives and not once at the start.
    auto* own = hud->get_gameObject()->AddComponent<RecordingDelegate>();
    EXPECT_TRUE(hud->HandleAction(first, nullptr, {}));
    own->answer = false;
    EXPECT_FALSE(hud->HandleAction(second, nullptr, {})) << "the handler's answer is the HUD's";
    // An unknown action must not be delegated. The list checked next would have a third entry if
    // it were.
    EXPECT_FALSE(hud->HandleAction("HudUnknown", nullptr, {}));
    EXPECT_EQ(own->taken, (std::vector<std::string>{first, second}));
}

// The cache compares only the two numbers. The prefix is used when a text is formatted but is not
// part of the comparison, so a new prefix alone changes nothing.
TEST(CounterTextCacheTest, FormatsAgainOnlyWhenANumberChanges) {
    game::CounterTextCache cache;
    cache.set_Prefix("x");
    std::string text;
    // A cache whose stored numbers started at 0 and 0 without a mark for "empty" would return an
    // empty text here.
    EXPECT_EQ(cache.GetText(0, 0, text), "x0/0") << "an empty cache formats even for the first numbers";
    EXPECT_EQ(text, "x0/0");
    EXPECT_EQ(cache.GetText(3, 7, text), "x3/7");
    cache.set_Prefix("y");
    EXPECT_EQ(cache.GetText(3, 7, text), "x3/7") << "same numbers: the cached text";
    EXPECT_EQ(text, "x3/7");
    // The second number goes from 7 to 8, which forces a new text, and that is when the prefix "y"
    // set earlier first shows. The next line does the same with the first number.
    EXPECT_EQ(cache.GetText(3, 8, text), "y3/8");
    EXPECT_EQ(cache.GetText(4, 8, text), "y4/8");
    EXPECT_EQ(cache.get_Prefix(), "y");
}

// The action only asks for a shot. The shot itself happens in the frames that follow, and the
// magazine then tells the text.
TEST_F(MissionHudControllerTest, AFireActionFiresOnceAndTheMagazineTextFollows) {
    Arm();
    EXPECT_EQ(hud->ammoText->get_Text(), "5/5");
    EXPECT_TRUE(hud->HandleAction(MissionHudController::FireAction, nullptr, {}));
    // The controller can still be in state 1 right after the request, in which case the loop ends
    // at once. The 30 further steps are what give the shot time to be fired and counted.
    for (int i = 0; i < 60 && Controller()->get_CurrentState() != 1; ++i) Step(1);
    Step(30);
    EXPECT_EQ(Loaded(), 4);
    EXPECT_EQ(hud->ammoText->get_Text(), "4/5");
    // The lock does not make the HUD refuse the action: it still answers true, so nobody else
    // takes it, and the magazine stays at 4.
    hud->set_FireLocked(true);
    Step(1);
    EXPECT_TRUE(hud->HandleAction(MissionHudController::FireAction, nullptr, {}));  // consumed, no shot
    Step(30);
    EXPECT_EQ(Loaded(), 4);
}

// With mechanism 8 the HUD looks at the fire button's press state during its frames and ignores
// the fire action as a trigger.
TEST_F(MissionHudControllerTest, AnAutomaticGunFiresEveryFrameWhileTheButtonIsHeld) {
    Arm(8);
    EXPECT_TRUE(hud->HandleAction(MissionHudController::FireAction, nullptr, {}));
    Step(10);
    EXPECT_EQ(Loaded(), 5);  // the action alone fires nothing
    ASSERT_EQ(Controller()->get_CurrentState(), 1);
    // Sets the held state directly, as a finger resting on the button would, without sending any
    // action.
    hud->fireButton->set_PressState(1);
    Step(2);
    // Two steps are enough: the request is made, the controller enters its firing state and the
    // first round leaves, taking 5 to 4.
    EXPECT_EQ(Controller()->get_CurrentState(), 3);
    EXPECT_EQ(Loaded(), 4);
    Step(60);  // four loops of the fire clip: each asks for more
    EXPECT_EQ(Controller()->get_CurrentState(), 3);
    // Letting go stops further requests. The clip under way may still play out, which is why the
    // check waits 30 steps and asks only that the firing state is over.
    hud->fireButton->set_PressState(0);
    Step(30);
    EXPECT_NE(Controller()->get_CurrentState(), 3);  // released: the burst ends
}

// The reload button depends on three things checked in turn: a full magazine disables it, a
// missing round enables it, and the lock disables it again whatever the magazine holds.
TEST_F(MissionHudControllerTest, ReloadIsOfferedForAPartlyEmptyMagazineUnlessLocked) {
    Arm();
    Step(1);
    EXPECT_TRUE(Disabled(hud->reloadButton.get()));  // full
    EXPECT_TRUE(hud->HandleAction(MissionHudController::FireAction, nullptr, {}));
    // Waits for both conditions, because the round is gone from the magazine before the controller
    // is ready again.
    for (int i = 0; i < 120 && !(Loaded() == 4 && Controller()->get_CurrentState() == 1); ++i) Step(1);
    // One more frame lets the HUD see the state in which the loop ended.
    Step(1);
    EXPECT_FALSE(Disabled(hud->reloadButton.get()));
    hud->set_ReloadLocked(true);
    Step(1);
    EXPECT_TRUE(Disabled(hud->reloadButton.get()));
    hud->set_ReloadLocked(false);
    Step(1);
    EXPECT_TRUE(hud->HandleAction(MissionHudController::ReloadAction, nullptr, {}));
    // Read before any further step, while the request is still waiting in the aim controller and
    // has not been carried out.
    EXPECT_EQ(aim->get_Request(), game::AimController::kReload);
}

using TrackShot = TrackCameraShot;

TEST_F(MissionHudControllerTest, HeldZoomButtonsGiveTheZoomDirection) {
    Arm();
    // Lives on the test's stack while the rig holds its bare address, so it is taken off the rig
    // at the end, before it goes out of scope.
    TrackShot shot;
    game::ShooterRig* rig = shooter->get_Rig();
    rig->SetCameraShot(&shot, false);
    // The middle of the track leaves room both ways, so that both zoom buttons are enabled and
    // either can be held.
    rig->SetTrackPosition(0.5f);
    Step(1);
    ASSERT_FALSE(Disabled(hud->zoomInButton.get()));
    ASSERT_FALSE(Disabled(hud->zoomOutButton.get()));
    struct Case {
        bool out, in;
        float input;
    };
    // Out counts as -1 and in as +1, and the two are added: held together they give -1 + 1 = 0, so
    // the view stands still.
    for (const Case& c : {Case{false, false, 0.0f}, Case{true, false, -1.0f}, Case{false, true, 1.0f},
                          Case{true, true, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.out) + std::to_string(c.in));
        hud->zoomOutButton->set_PressState(c.out ? 1 : 0);
        hud->zoomInButton->set_PressState(c.in ? 1 : 0);
        Step(1);
        // The direction reaches the aim controller already multiplied by the HUD's speed, so a
        // sign alone would not match.
        EXPECT_FLOAT_EQ(aim->get_ZoomInput(), c.input * MissionHudController::ZoomInputSpeed);
    }
    hud->zoomOutButton->set_PressState(0);
    hud->zoomInButton->set_PressState(0);
    // Each direction has a lock of its own; locking one must leave the other button usable.
    hud->set_ZoomInLocked(true);
    Step(1);
    EXPECT_TRUE(Disabled(hud->zoomInButton.get()));
    EXPECT_FALSE(Disabled(hud->zoomOutButton.get()));
    rig->SetCameraShot(nullptr, false);
}

// The scope view replaces the normal overlay with its own. The HUD announces the switch through
// dispatched actions, which the test records with a filter.
TEST_F(MissionHudControllerTest, TheScopeViewSwitchesTheOverlayAndHidesTheZoomButtons) {
    Arm(0, 1, true);
    ActionWatch watch;
    // The dispatcher keeps the address of a local object, so the filter has to be removed before
    // the test returns.
    game::VromiActionDispatch::AddFilter(&watch);
    std::vector<std::string>& seen = watch.actions;
    OpenScope();
    Step(1);
    EXPECT_FALSE(hud->zoomInButton->get_gameObject()->get_activeSelf());
    EXPECT_NE(std::find(seen.begin(), seen.end(), MissionHudController::ScopeOverlayOnAction), seen.end());
    engine::GameObject::Create("Overlay")->AddComponent<game::ScopeOverlayController>();
    // Clears what opening the scope sent, so that the first entry is the first action sent by
    // hiding the HUD.
    seen.clear();
    MissionHudController::MissionOverlayToggle(false);
    ASSERT_FALSE(seen.empty());
    // Hiding the HUD in the scope view must first bring back the default overlay, or the scope's
    // overlay would stay on with no HUD behind it.
    EXPECT_EQ(seen.front(), MissionHudController::DefaultOverlayOnAction);
    EXPECT_FALSE(MissionHudController::IsHudShown());
    MissionHudController::MissionOverlayToggle(true);
    EXPECT_TRUE(MissionHudController::IsHudShown());
    EXPECT_EQ(MissionHudController::get_Instance(), hud);  // shown again, not made again
    (void)game::VromiActionDispatch::RemoveFilter(&watch);
}

TEST_F(MissionHudControllerTest, TheTimerTextAndItsWarning) {
    Arm(0, 7);
    // 75.456 is one minute and 15.456 seconds. The hundredths are cut and not rounded, so it ends
    // in .45 and not .46.
    EXPECT_EQ(MissionHudController::FormatTimer(75.456f), "1:15.45");
    // Seconds below ten get a leading zero, so the text keeps its width as it runs down.
    EXPECT_EQ(MissionHudController::FormatTimer(9.05f), "0:09.05");
    EXPECT_FLOAT_EQ(hud->GetTimerWarningSeconds(), MissionHudController::DefaultTimerWarningSeconds);
    UseMission(7);
    // UseMission has stopped the session's clock, so the value set here is still the same after
    // the frame and the exact text can be compared.
    Session()->set_TimeLeft(75.456f);
    Step(1);
    EXPECT_EQ(hud->timerText->get_Text(), "1:15.45");
    EXPECT_EQ(hud->timerText->get_Color(), engine::Color(1, 1, 1, 1));
    // A timed mission shows the timer in place of the noise meter, and it is the meter's parent
    // frame that is switched off.
    EXPECT_FALSE(hud->noiseMeter->get_transform()->get_parent()->get_gameObject()->get_activeSelf());
    // at the threshold: p = 0, white; a quarter second later p = 0.5
    Session()->set_TimeLeft(15.0f);
    // The warning starts at 15 seconds, but its first moment has no colour yet. The text is
    // therefore still plain white at exactly the threshold.
    Step(1);
    EXPECT_EQ(hud->timerText->get_Color(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(hud->timerText->get_ShadowColor(), engine::Color(0, 0, 0, 0.5f));
    EXPECT_EQ(hud->timerText->get_Color2(), engine::Color(1, 1, 1, 1));  // the gradient stays as it was
    Session()->set_TimeLeft(14.75f);
    Step(1);
    // At 14.75 the blend is 0.5: green falls from 1 to 0.5 on the text, and red rises from 0 to
    // 0.5 in the shadow. The shadow's alpha is not part of the blend.
    EXPECT_NEAR(hud->timerText->get_Color().g, 0.5f, 1e-4f);
    EXPECT_NEAR(hud->timerText->get_ShadowColor().r, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(hud->timerText->get_ShadowColor().a, 0.5f);
}

TEST_F(MissionHudControllerTest, TheNoiseMeterIgnoresSmallChangesInsideTheRange) {
    Arm();
    UseMission(1);
    // The steps build on each other. The shown value is 1 - left / 100: 48 would give 0.52, only
    // 0.02 from the shown 0.5, and is ignored, while 47 gives 0.53, a change of 0.03, and is
    // taken. Likewise 99 would give 0.01 and the meter stays at 0.
    const struct {
        float meterValue;
        float shown;
    } steps[] = {{50.0f, 0.5f}, {48.0f, 0.5f}, {47.0f, 0.53f}, {100.0f, 0.0f}, {99.0f, 0.0f}, {0.0f, 1.0f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.meterValue);
        Session()->set_TimeLeft(step.meterValue);
        Step(1);
        EXPECT_NEAR(hud->noiseMeter->get_Value(), step.shown, 1e-5f);
    }
    // In this kind of mission the noise meter takes the timer's place, so the timer text is both
    // empty and switched off.
    EXPECT_TRUE(hud->timerText->get_Text().empty());
    EXPECT_FALSE(hud->timerText->get_gameObject()->get_activeSelf());
}

// Checks the drawn shape as well as the number, since the meter's value could be right while its
// mesh was left at an older width.
TEST_F(MissionHudControllerTest, TheNoiseMeterDrawsItsFillAsAMeshOfTheShownValue) {
    Arm();
    UseMission(1);
    for (const float meterValue : {50.0f, 0.0f, 75.0f}) {
        SCOPED_TRACE(meterValue);
        Session()->set_TimeLeft(meterValue);
        Step(1);
        const auto* filter = hud->noiseMeter->GetComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        const engine::Mesh* mesh = filter->get_sharedMesh();
        ASSERT_NE(mesh, nullptr);
        const std::vector<engine::Vector3>& vertices = mesh->get_vertices();
        // One quad, with the first two vertices at its left and right ends; the width check below
        // depends on that order.
        ASSERT_EQ(vertices.size(), 4u);
        const float width = hud->noiseMeter->get_Size().x;
        ASSERT_GT(width, 0.0f);
        // Left to right: the quad spans the shown share of the meter from its left edge.
        EXPECT_NEAR(vertices[0].x, -width / 2.0f, 1e-3f);
        // With 75 left the value is 0.25, so the quad reaches from -width/2 to -width/4. With 0
        // left it covers the full width.
        EXPECT_NEAR(vertices[1].x - vertices[0].x, width * hud->noiseMeter->get_Value(), 1e-3f);
    }
}

TEST_F(MissionHudControllerTest, AShotPulsesTheMeterFrameUntilAFullCycleAfterItsEnd) {
    Arm();
    UseMission(1);
    Session()->set_TimeLeft(50.0f);
    Step(1);
    // The pulse scales the parent frame, not the meter itself, so the frame's scale is what has to
    // be watched.
    engine::Transform* frame = hud->noiseMeter->get_transform()->get_parent();
    hud->OnShotFired(0.5f);
    // A time of 0 or more means that a pulse is running and -1 that there is none. The loop below
    // uses that sign to find the end.
    EXPECT_FLOAT_EQ(hud->get_PulseTime(), 0.0f);
    EXPECT_FLOAT_EQ(hud->get_PulseEnd(), 1.25f);
    float largest = 1.0f;
    // The largest scale has to be gathered during the pulse, because afterwards the frame is back
    // at 1 and shows no trace of it. The limit of 600 steps stops a pulse that never ends.
    for (int i = 0; i < 600 && hud->get_PulseTime() >= 0.0f; ++i) {
        Step(1);
        largest = std::max(largest, frame->get_localScale().x);
    }
    EXPECT_FLOAT_EQ(hud->get_PulseTime(), -1.0f);
    EXPECT_FLOAT_EQ(frame->get_localScale().x, 1.0f);
    // The swell peaks at 1.2. A frame need not fall exactly on the peak, so anything above 1.15
    // passes, but nothing may go beyond the top.
    EXPECT_GT(largest, 1.15f);
    EXPECT_LE(largest, 1.2f + 1e-5f);
    // a full meter does not pulse
    Session()->set_TimeLeft(0.0f);
    // With no time left the meter shows 1. The shot that comes next must leave the pulse time at
    // -1.
    Step(1);
    hud->OnShotFired(0.5f);
    EXPECT_FLOAT_EQ(hud->get_PulseTime(), -1.0f);
}

TEST_F(MissionHudControllerTest, TheObjectivePanelsCounterShowsKilledOverRequired) {
    Arm();
    // a HUD made for the shipped deer hunt
    Session()->set_CurrentMissionId("forest_deer_hunt");
    // The panel and its anchor are chosen when the HUD is made, so the HUD from Arm is destroyed
    // and a new one built for this mission. The step between lets the old one go before the new
    // one is asked for.
    MissionHudController::DestroyHud();
    Step(1);
    MissionHudController::MissionOverlayToggle(true);
    ASSERT_TRUE(MissionHudController::get_Exists());
    hud = MissionHudController::get_Instance();
    game::MissionObjectivePanel* panel = hud->get_ObjectivePanel();
    ASSERT_NE(panel, nullptr);
    // any kill type: the panel sits on the second anchor, the first is hidden
    EXPECT_EQ(panel->get_transform()->get_parent(), hud->altObjectivePanelAnchor.get());
    EXPECT_FALSE(hud->objectivePanelAnchor->get_gameObject()->get_activeSelf());
    Session()->set_TargetsRequired(3);
    Session()->set_TargetsKilled(1);
    // Writing the numbers into the session does not touch the text, so the refresh is called by
    // hand here.
    hud->RefreshObjectiveText();
    EXPECT_EQ(panel->get_CounterText()->get_Text(), "1/3");
    // a kill moves the counter
    Session()->set_TargetsKilled(2);
    ASSERT_TRUE(game::EventScheduler::get_Exists());
    // The kill event alone must bring the new text, without a call to refresh. The counter reads
    // the session's numbers, so no actor is needed.
    game::EventScheduler::get_Instance()->BroadcastActorKilled(nullptr);
    EXPECT_EQ(panel->get_CounterText()->get_Text(), "2/3");
    Session()->set_TargetsKilled(3);
    hud->RefreshObjectiveText();
    // When the killed number reaches the required one the counter shows a finished text instead of
    // "3/3".
    EXPECT_EQ(panel->get_CounterText()->get_Text(), MissionHudController::AllTargetsDoneFallback);
}


// The shipped counted hunt asks for no number of kills: its points show in the
// panel's counted part, and the kill counter reads all done from the start.
TEST_F(MissionHudControllerTest, ACountedHuntsPanelShowsItsPointsAndItsKillCounterReadsDone) {
    Arm(0, 12);
    Session()->set_CurrentMissionId("canyon_endless_hunt");
    const game::MissionDefinition* hunt = Session()->get_CurrentDefinition();
    ASSERT_NE(hunt, nullptr);
    ASSERT_TRUE(hunt->get_IsCountedMode());
    // Gives 0 for this hunt, as checked further down, which is the reason why the kill counter
    // starts out as done.
    Session()->set_TargetsRequired(hunt->GetRequiredTargetCount());
    Session()->set_TargetsKilled(0);
    // The points are kept in the progress object, which is handed to the session and must be there
    // before the counter is raised. The 7 added next is what the panel has to show.
    Session()->set_Progress(std::make_unique<game::MissionProgress>());
    Session()->get_Progress()->AddToCounter(7);
    // The layout for a counted hunt is chosen when the HUD is made, so it is built again now that
    // the mission and its progress are in place.
    MissionHudController::DestroyHud();
    Step(1);
    MissionHudController::MissionOverlayToggle(true);
    Step(1);
    ASSERT_TRUE(MissionHudController::get_Exists());
    hud = MissionHudController::get_Instance();
    game::MissionObjectivePanel* panel = hud->get_ObjectivePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Session()->get_TargetsRequired(), 0);
    ASSERT_NE(panel->countedModeObject.get(), nullptr);
    EXPECT_TRUE(panel->countedModeObject->get_activeSelf());
    ASSERT_NE(panel->counterText.get(), nullptr);
    EXPECT_EQ(panel->counterText->get_Text(), "7");
    EXPECT_FALSE(panel->counterStrip->get_gameObject()->get_activeSelf());
    ASSERT_NE(hud->countedModeObject.get(), nullptr);
    EXPECT_TRUE(hud->countedModeObject->get_activeSelf());
    // The boost button is left out of a counted hunt's HUD.
    EXPECT_FALSE(hud->boostButton->get_gameObject()->get_activeSelf());
    EXPECT_EQ(panel->get_CounterText()->get_Text(), MissionHudController::AllTargetsDoneFallback);
    // kills do not make a count of it
    Session()->set_TargetsKilled(2);
    ASSERT_TRUE(game::EventScheduler::get_Exists());
    // With 2 killed and 0 required, 2 already meets the requirement. The text must stay the
    // finished one and not turn into "2/0".
    game::EventScheduler::get_Instance()->BroadcastActorKilled(nullptr);
    EXPECT_EQ(panel->get_CounterText()->get_Text(), MissionHudController::AllTargetsDoneFallback);
}

TEST_F(MissionHudControllerTest, ThePrefabCarriesTheFeedbackWidgets) {
    // The prefab itself: a running HUD drops the boost timer when the game data's
    // boost has no duration, so what it keeps depends on the data loaded.
    auto* prefab = engine::Resources::Load<engine::GameObject>(MissionHudController::PrefabResource);
    ASSERT_NE(prefab, nullptr);
    // A local pointer to the component inside the prefab. It hides the fixture's member, which
    // stays null because this test does not call Arm.
    const MissionHudController* hud = prefab->GetComponent<MissionHudController>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->boostTimerRoot.get(), nullptr);
    ASSERT_NE(hud->boostTimerMeter.get(), nullptr);
    EXPECT_NE(hud->boostActiveMark.get(), nullptr);
    ASSERT_NE(hud->alertText.get(), nullptr);
    // The alert text and the health panel have to be stored switched off, or they would be visible
    // as soon as a HUD is made.
    EXPECT_FALSE(hud->alertText->get_gameObject()->get_activeSelf());
    EXPECT_NE(hud->alertIconOther.get(), nullptr);
    EXPECT_NE(hud->alertIconKind1.get(), nullptr);
    EXPECT_NE(hud->damageRoot.get(), nullptr);
    EXPECT_NE(hud->damageTint.get(), nullptr);
    ASSERT_NE(hud->healthPanelRoot.get(), nullptr);
    EXPECT_FALSE(hud->healthPanelRoot->get_activeSelf());
}

// Setting an option must act at once, so no frame is stepped. The overlay ends on and the health
// panel off, the values both options start with, so later tests are not affected.
TEST_F(MissionHudControllerTest, TheDebugOptionsSwitchTheOverlayAndTheHealthPanel) {
    Arm();
    MissionHudController::get_OverlayOption().SetValue(false);
    EXPECT_FALSE(MissionHudController::IsHudShown());
    MissionHudController::get_OverlayOption().SetValue(true);
    EXPECT_TRUE(MissionHudController::IsHudShown());
    MissionHudController::get_HealthPanelOption().SetValue(true);
    EXPECT_TRUE(hud->healthPanelRoot->get_activeSelf());
    MissionHudController::get_HealthPanelOption().SetValue(false);
    EXPECT_FALSE(hud->healthPanelRoot->get_activeSelf());
}

// The timing brackets how long the overlay stays: still there one second after a death, and gone
// 1.6 seconds after the last one.
TEST_F(MissionHudControllerTest, ADeathShowsTheKillOverlayWhichHidesAgain) {
    Arm();
    engine::GameObject* overlay = MissionHudController::get_KillOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(MissionHudController::IsTrackedObjectActive());
    MissionHudController::OnActorKilled();
    EXPECT_TRUE(MissionHudController::IsTrackedObjectActive());
    StepSeconds(1.0f);
    EXPECT_TRUE(MissionHudController::IsTrackedObjectActive());
    MissionHudController::OnActorKilled();  // a second death shows it for the full time again
    StepSeconds(1.0f);
    EXPECT_TRUE(MissionHudController::IsTrackedObjectActive());
    // This is 2.6 seconds after the first death but 1.6 after the second. The check one step
    // earlier, at 2.0, shows that the second death started the time again.
    StepSeconds(0.6f);
    EXPECT_FALSE(MissionHudController::IsTrackedObjectActive());

    // hidden target count and a closing mission show nothing
    MissionHudController::HideTargetCount = true;
    // The flag is static, so it is set back right after the call and before the check, which keeps
    // a failed test from leaving it on.
    MissionHudController::OnActorKilled();
    MissionHudController::HideTargetCount = false;
    EXPECT_FALSE(MissionHudController::IsTrackedObjectActive());
    // Gives the session the progress object whose closing flag is set next.
    Session()->SetUpMission();
    Session()->get_Progress()->set_IsClosing(true);
    MissionHudController::OnActorKilled();
    EXPECT_FALSE(MissionHudController::IsTrackedObjectActive());
    // the overlay is made once and outlives the HUD
    MissionHudController::DestroyHud();
    Step(1);
    // Comparing addresses shows that it is the same object and not a fresh one made on request.
    EXPECT_EQ(MissionHudController::get_KillOverlay(), overlay);
}

TEST_F(MissionHudControllerTest, EachKillSwellsTheOverlayOnceBackToItsSize) {
    Arm();
    engine::GameObject* overlay = MissionHudController::get_KillOverlay();
    ASSERT_NE(overlay, nullptr);
    auto* pulse = overlay->GetComponent<game::VromiPulse>();
    ASSERT_NE(pulse, nullptr);
    // The second round shows that a finished pulse can start again and does not begin from a
    // leftover scale.
    for (int kill = 0; kill < 2; ++kill) {
        SCOPED_TRACE(kill);
        MissionHudController::OnActorKilled();
        EXPECT_TRUE(pulse->get_IsActive());
        // Starts at 0 and is reset for each kill, so every round has to reach the peak of 1.09 by
        // itself.
        float largest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            Step();
            largest = std::max(largest, overlay->get_transform()->get_localScale().x);
        }
        EXPECT_NEAR(largest, 1.09f, 1e-4f);
        // After 60 steps the pulse must have stopped by itself, with the scale exactly back at 1.
        EXPECT_FALSE(pulse->get_IsActive());
        EXPECT_FLOAT_EQ(overlay->get_transform()->get_localScale().x, 1.0f);
    }
}

TEST_F(MissionHudControllerTest, ABoughtBoostPackKeepsAllButTheOneUsedAndTheBoostRunsOut) {
    Arm();
    // The running HUD may have dropped its boost timer, so the test hangs its own root and meter
    // on it. The root starts switched off, so that finding it on later proves the boost did it.
    engine::GameObject* timerRoot = engine::GameObject::Create("BoostTimer");
    timerRoot->get_transform()->SetParent(hud->get_transform());
    timerRoot->SetActive(false);
    hud->boostTimerRoot = timerRoot;
    hud->boostTimerMeter = engine::GameObject::Create("Meter")->AddComponent<game::VromiMeter>();
    hud->boostTimerMeter->get_transform()->SetParent(timerRoot->get_transform());
    game::ConsumableData boost;
    // The value is the boost's length in seconds: the meter goes from 1 to about 0.5 after one
    // second and the boost is over after two.
    boost.set_FloatValue(2.0f);
    boost.set_WalletItemId("boosts");
    auto& wallet = game::PlayerProfile::get_Instance()->get_Wallet();

    hud->OnBoostBought(&boost, 3, true);  // a failed purchase changes nothing
    EXPECT_EQ(wallet.GetBalance("boosts"), 0);
    hud->OnBoostBought(&boost, 3, false);
    // Buying starts one boost at once, so of the pack of 3 only 2 reach the wallet.
    EXPECT_EQ(wallet.GetBalance("boosts"), 2);
    EXPECT_TRUE(aim->HasAbilities(MissionHudController::BoostKind));
    // The button is disabled while a boost runs and comes back when it ends, as checked below.
    EXPECT_TRUE(Disabled(hud->boostButton.get()));
    EXPECT_TRUE(timerRoot->get_activeSelf());
    EXPECT_FLOAT_EQ(hud->boostTimerMeter->get_Value(), 1.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(hud->boostTimerMeter->get_Value(), 0.5f, 0.05f);
    EXPECT_TRUE(aim->HasAbilities(MissionHudController::BoostKind));
    // 1.0 + 1.2 = 2.2 seconds have now passed, just over the boost's two.
    StepSeconds(1.2f);
    EXPECT_FALSE(timerRoot->get_activeSelf());
    EXPECT_FALSE(aim->HasAbilities(MissionHudController::BoostKind));
    EXPECT_FALSE(Disabled(hud->boostButton.get()));

    // a use spends one; with none left nothing starts
    hud->OnBoostUsed(&boost, 1, false);
    // The second use comes while the first boost still runs and spends one all the same: 2, then
    // 1, then 0.
    hud->OnBoostUsed(&boost, 1, false);
    EXPECT_EQ(wallet.GetBalance("boosts"), 0);
    // Waits out the running boost, so that the abilities checked next could come only from the use
    // that has nothing to spend.
    StepSeconds(2.5f);
    hud->OnBoostUsed(&boost, 1, false);
    EXPECT_FALSE(aim->HasAbilities(MissionHudController::BoostKind));
    EXPECT_FALSE(timerRoot->get_activeSelf());
}

// A started boost plays its sound from the shipped weapons theme through the
// shooter's sound player.
TEST_F(MissionHudControllerTest, AStartedBoostPlaysItsSoundThroughTheShooter) {
    Arm();
    // The sound theme comes from this store, so it must be open before the boost starts. It is
    // process-wide and is shut down again at the end.
    game::ContentStore::Init(true, false);
    game::TSoundThemePlayer* player = shooter->get_SoundPlayer();
    ASSERT_NE(player, nullptr);
    // The player must be silent first, so that the one instance found later is known to be the
    // boost's.
    ASSERT_TRUE(player->get_Instances().empty());
    game::ConsumableData boost;
    boost.set_FloatValue(2.0f);
    boost.set_WalletItemId("boosts");
    hud->OnBoostBought(&boost, 3, false);
    ASSERT_EQ(player->get_Instances().size(), 1u);
    ASSERT_NE(player->get_Instances().front()->get_Event(), nullptr);
    EXPECT_EQ(player->get_Instances().front()->get_Event()->Key.get_Name(), MissionHudController::BoostSoundEvent);
    game::ContentStore::Shutdown();
}

TEST_F(MissionHudControllerTest, DamageTintsByTheHealthLost) {
    Arm();
    engine::GameObject* damageRoot = engine::GameObject::Create("Damage");
    damageRoot->get_transform()->SetParent(hud->get_transform());
    damageRoot->SetActive(false);
    hud->damageRoot = damageRoot;
    hud->damageTint = engine::GameObject::Create("Tint")->AddComponent<game::VromiWidget>();
    // The losses are 20 % and 60 % of the full 100, while the last hit is 5 in both, so the tint
    // follows the health missing altogether. A hit makes the tint jump and then settle to a weaker
    // lasting value.
    const struct {
        float health;
        float jump;
        float settled;
    } cases[] = {{80.0f, 0.4f, 0.1f}, {40.0f, 0.5125f, 0.175f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        hud->OnPlayerDamaged(nullptr, c.health, 100.0f, 5.0f);
        EXPECT_TRUE(damageRoot->get_activeSelf());
        // Read before any frame runs, while the blend still has its starting value; after 0.6
        // seconds it has settled.
        EXPECT_NEAR(hud->get_DamageBlend().get_Value(), c.jump, 1e-5f);
        StepSeconds(0.6f);
        EXPECT_NEAR(hud->damageTint->get_Color().a, c.settled, 1e-5f);
    }
}

// The shooter tells the HUD of the health it lost only while the HUD is shown.
TEST_F(MissionHudControllerTest, TheShootersLostHealthReachesTheHudOnlyWhileItIsShown) {
    Arm();
    hud->damageRoot = engine::GameObject::Create("Damage");
    hud->damageRoot->SetActive(false);
    hud->damageTint = engine::GameObject::Create("Tint")->AddComponent<game::VromiWidget>();
    // A second shooter, which hides the fixture's. It is made directly and not through
    // MakeShooter, which is enough for taking damage.
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
    MissionHudController::get_OverlayOption().SetValue(false);
    ASSERT_FALSE(MissionHudController::IsHudShown());
    shooter->TakeDamage(nullptr, 20.0f);
    EXPECT_FALSE(hud->damageRoot->get_activeSelf());
    // Turns the option back on for the second half and leaves it that way for later tests. The
    // same hit of 20 now has to reach the HUD.
    MissionHudController::get_OverlayOption().SetValue(true);
    shooter->TakeDamage(nullptr, 20.0f);
    EXPECT_TRUE(hud->damageRoot->get_activeSelf());
}

TEST_F(MissionHudControllerTest, DamageBelowTheThresholdShowsNoTint) {
    Arm();
    auto settings = std::make_shared<game::GlobalSettings>();
    // The threshold is in percent of the full health. It is compared with all the health missing,
    // not with the last hit.
    settings->set_DamageFeedbackThreshold(30);
    hud->damageRoot = engine::GameObject::Create("Damage");
    hud->damageRoot->SetActive(false);
    hud->damageTint = engine::GameObject::Create("Tint")->AddComponent<game::VromiWidget>();
    game::GameDatabase::get_Instance().set_GlobalSettings(settings);
    hud->OnPlayerDamaged(nullptr, 70.5f, 100.0f, 29.5f);  // 29.5 % lost
    EXPECT_FALSE(hud->damageRoot->get_activeSelf());
    // The hit itself is only 0.5, but 100 - 70 = 30 points are now missing, which is exactly the
    // threshold and already counts.
    hud->OnPlayerDamaged(nullptr, 70.0f, 100.0f, 0.5f);  // 30 %
    EXPECT_TRUE(hud->damageRoot->get_activeSelf());
    // The settings belong to the whole process, so they are taken out again before the test ends.
    game::GameDatabase::get_Instance().set_GlobalSettings(nullptr);
}

TEST_F(MissionHudControllerTest, ASilentShotRaisesTheDangerAlertOnceForTheWorstAnimal) {
    Arm();
    hud->alertText = engine::GameObject::Create("Alert")->AddComponent<game::VromiText>();
    hud->alertIconKind1 = engine::GameObject::Create("IconKind1");
    hud->alertIconOther = engine::GameObject::Create("IconOther");
    // The alert's text is found by a key that ends in the animal's kind, so the text shown below
    // also tells which kind was chosen.
    game::UiHelpers::SetText("hud_danger_1", "Deer about");
    game::UiHelpers::SetText("hud_danger_4", "Wolves about");
    auto deer = std::make_shared<game::AnimalDefinition>();
    deer->set_Kind(1);
    auto wolf = std::make_shared<game::AnimalDefinition>();
    wolf->set_Kind(4);
    wolf->set_IsDangerous(true);
    auto* deerActor = engine::GameObject::Create("Deer")->AddComponent<game::AnimalActor>();
    // The actor gets a bare pointer to the definition. The shared pointers above keep the
    // definitions alive for the length of the test.
    deerActor->set_Definition(deer.get());
    engine::GameObject::Create("Wolf")->AddComponent<game::AnimalActor>()->set_Definition(wolf.get());
    // Kind 1 is chosen while it lives, although the other animal is the one marked dangerous. Once
    // it is dead the search passes over it and finds kind 4.
    EXPECT_EQ(hud->FindDangerKind(), 1);
    deerActor->Die(false, nullptr);
    EXPECT_EQ(hud->FindDangerKind(), 4);

    // Only a loudness of exactly 0 counts as silent, so even 0.0001 raises no alert.
    hud->OnShotFired(0.0001f);
    EXPECT_FALSE(hud->get_AlertShown());
    hud->OnShotFired(0.0f);
    EXPECT_TRUE(hud->get_AlertShown());
    EXPECT_EQ(hud->alertText->get_Text(), "Wolves about");
    EXPECT_TRUE(hud->alertIconOther->get_activeSelf());
    EXPECT_FALSE(hud->alertIconKind1->get_activeSelf());
    // With the alert up the search reports no danger, which is what keeps a further silent shot
    // from raising it a second time.
    EXPECT_EQ(hud->FindDangerKind(), MissionHudController::NoDanger);
    // The texts are shared by all tests, so the two made up here are removed.
    game::UiHelpers::ClearTexts();
}

}  // namespace

// The whole way of a touch: the engine's touches, the input manager, the trace
// through the interface camera, the router and the button's press actions.
TEST_F(MissionHudControllerTest, ATouchOnTheFireButtonFiresTheGun) {
    Arm();
    (void)MakeInputRig();
    engine::Camera* camera = MakeInterfaceCamera();
    Step(1);

    auto* collider = hud->fireButton->get_gameObject()->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    // The finger is aimed at the middle of the button's collider, because the trace hits colliders
    // and not the drawn picture.
    const engine::Vector3 point = camera->WorldToScreenPoint(collider->get_bounds().get_center());
    ASSERT_EQ(Loaded(), 5);
    engine::Input::BeginTouch(0, engine::Vector2(point.x, point.y));
    Step(1);
    EXPECT_EQ(hud->fireButton->get_VisualState(), VromiButton::Pressed);
    engine::Input::EndTouch(0);
    // The shot may come some frames after the finger is lifted, so the loop waits for the magazine
    // to change, at most 60 steps.
    for (int i = 0; i < 60 && Loaded() == 5; ++i) Step(1);
    EXPECT_EQ(Loaded(), 4);

    // a touch beside the button fires nothing
    Step(30);
    // 300 pixels to the left and 300 up lies clear of the button. The 30 steps that follow leave
    // time for a shot to show, had the touch caused one.
    engine::Input::BeginTouch(1, engine::Vector2(point.x - 300.0f, point.y + 300.0f));
    Step(1);
    engine::Input::EndTouch(1);
    Step(30);
    EXPECT_EQ(Loaded(), 4);
}

// The shipped HUD's zoom panel: its scope button, touched as a finger would,
// takes a fixed-scope gun into the scope view and out again; the aim
// controller keeps the panel's controls up to date every frame.
TEST_F(MissionHudControllerTest, ATouchOnTheZoomPanelsScopeButtonEntersAndLeavesTheScopeView) {
    Arm(0, 1, true);
    (void)MakeInputRig();
    engine::Camera* camera = MakeInterfaceCamera();
    Step(1);
    // the panel works in a mission only; the boot's end may have left the menu mode
    root->SetMode(game::AppRoot::kModeMission);
    Step(1);

    ASSERT_TRUE(game::ZoomPanel::get_Exists());
    game::ZoomPanel* panel = game::ZoomPanel::get_Instance();
    // The panel has to belong to this HUD, so that it is shown and hidden along with it.
    ASSERT_EQ(panel->get_transform()->get_parent(), hud->get_transform());
    VromiButton* scopeButton = panel->scopeButton.get();
    ASSERT_NE(scopeButton, nullptr);
    // a fixed scope: the button shows and, with the gun ready, is enabled; the slider is hidden
    EXPECT_TRUE(scopeButton->get_gameObject()->get_activeInHierarchy());
    EXPECT_FALSE(Disabled(scopeButton));
    ASSERT_NE(panel->zoomSlider.get(), nullptr);
    // A scope with only one power has nothing to slide.
    EXPECT_FALSE(panel->zoomSlider->get_gameObject()->get_activeSelf());

    auto* collider = scopeButton->get_gameObject()->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    const engine::Vector3 point = camera->WorldToScreenPoint(collider->get_bounds().get_center());
    // A frame runs after the touch begins and another after it ends, so that the press and the
    // release are seen as two separate events.
    const auto tap = [&] {
        engine::Input::BeginTouch(0, engine::Vector2(point.x, point.y));
        Step(1);
        engine::Input::EndTouch(0);
        Step(1);
    };
    tap();
    for (int i = 0; i < 240 && AimState() != 3; ++i) Step(1);
    ASSERT_EQ(AimState(), 3);
    EXPECT_FALSE(hud->zoomInButton->get_gameObject()->get_activeSelf());
    // The zoom buttons vanish in the scope view but this one may not, since the player would have
    // no means of closing the view.
    EXPECT_TRUE(scopeButton->get_gameObject()->get_activeInHierarchy()) << "the way out stays on screen";
    EXPECT_FALSE(Disabled(scopeButton));

    // The same screen point works again because the button keeps its place in the scope view.
    tap();
    for (int i = 0; i < 240 && AimState() != 1; ++i) Step(1);
    EXPECT_EQ(AimState(), 1);

    // a scripted sequence that takes the aim input leaves the button as it is
    aim->set_InputEnabled(false);
    // The frame lets the aim controller refresh the panel while its input is off; the button must
    // come out of that still enabled.
    Step(1);
    EXPECT_FALSE(Disabled(scopeButton));
    aim->set_InputEnabled(true);
    // while the view zooms along its track the button is disabled
    aim->get_ZoomMachine().ChangeState(1);
    // The panel is refreshed directly, because a whole frame could take the zoom machine out of
    // the state just set.
    game::ZoomPanel::Refresh();
    EXPECT_TRUE(Disabled(scopeButton));
}

// A timed mission's timer reads the running countdown, and warns only while it counts down.
TEST_F(MissionHudControllerTest, TheTimerShowsTheCountdownsTimeLeftAndWarnsOnlyWhileItCounts) {
    Arm(0, 7);
    auto* countdown = engine::GameObject::Create("Countdown")->AddComponent<game::MissionCountdown>();
    // With the session's own time at 0, the text "0:14.75" can come from nowhere but the
    // countdown.
    Session()->set_TimeLeft(0.0f);
    ASSERT_TRUE(countdown->Start(0, 14.75f));
    Step(1);
    // The states are ordered, and those before the first countdown are the lead-in, during which
    // the time stands still.
    ASSERT_LT(countdown->get_State(), game::MissionCountdown::kStateFirstCountdown);
    EXPECT_EQ(hud->timerText->get_Text(), "0:14.75");
    // in the lead-in, below the warning threshold: no warning yet
    EXPECT_EQ(hud->timerText->get_Color(), engine::Color(1, 1, 1, 1));

    // Skips the rest of the lead-in instead of waiting for it.
    countdown->set_State(game::MissionCountdown::kStateFirstCountdown);
    Step(1);
    // the HUD reads the time left as the frame finds it
    const float before = countdown->get_Remaining();
    Step(1);
    ASSERT_TRUE(countdown->get_IsCountingDown());
    ASSERT_LT(before, 14.75f);
    const std::string shown = hud->timerText->get_Text();
    // The HUD may update before or after the countdown within a frame, so the text may hold the
    // time from either side of that frame.
    EXPECT_TRUE(shown == MissionHudController::FormatTimer(before) ||
                shown == MissionHudController::FormatTimer(countdown->get_Remaining()))
        << shown;
    // Just below 14.75 the green would be near 0.5. The loose limit of 0.9 is enough to tell a
    // warning from plain white.
    EXPECT_LT(hud->timerText->get_Color().g, 0.9f) << "warning while it counts";
}

// With a variable scope the shipped panel shows its slider instead of the
// button: a finger dragging it past the dead zone opens the scope view and
// sets the scope; dragging it back into the dead zone closes the view.
TEST_F(MissionHudControllerTest, DraggingTheZoomPanelsSliderOpensTheScopeAndSetsIt) {
    Arm(0, 1, true, true);
    (void)MakeInputRig();
    engine::Camera* camera = MakeInterfaceCamera();
    Step(1);
    root->SetMode(game::AppRoot::kModeMission);
    Step(1);

    game::ZoomPanel* panel = game::ZoomPanel::get_Instance();
    ASSERT_NE(panel, nullptr);
    game::VromiSlider* slider = panel->zoomSlider.get();
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->get_gameObject()->get_activeInHierarchy());
    EXPECT_FALSE(panel->scopeButton->get_gameObject()->get_activeSelf());
    // Taken from the slider instead of being written as a number, so the test still fits when the
    // panel's layout changes.
    const float length = slider->GetTrackLength();
    ASSERT_GT(length, 0.0f);
    const engine::Vector3 middle = camera->WorldToScreenPoint(slider->get_transform()->get_position());
    // the screen point of a slider value along its vertical track
    const auto at = [&](float value) { return engine::Vector2(middle.x, middle.y + (value - 0.5f) * length); };

    engine::Input::BeginTouch(0, at(0.5f));
    Step(1);
    engine::Input::MoveTouch(0, at(0.82f));
    Step(1);
    engine::Input::EndTouch(0);
    for (int i = 0; i < 240 && AimState() != 3; ++i) Step(1);
    ASSERT_EQ(AimState(), 3);
    // These numbers fit a dead zone of the lowest tenth: (0.82 - 0.1) / 0.9 = 0.8. The slider
    // itself keeps 0.82, so it must not be overwritten with the scope's setting.
    EXPECT_NEAR(shooter->get_CurrentWeapon()->get_Scope()->get_Setting(), 0.8f, 1e-3f);
    EXPECT_NEAR(slider->get_Value(), 0.82f, 1e-3f) << "the slider keeps its place once the scope follows";

    engine::Input::BeginTouch(0, at(0.5f));
    Step(1);
    // At 0.05 the finger is inside the dead zone, which closes the view instead of setting the
    // lowest power.
    engine::Input::MoveTouch(0, at(0.05f));
    Step(1);
    engine::Input::EndTouch(0);
    for (int i = 0; i < 240 && AimState() != 1; ++i) Step(1);
    EXPECT_EQ(AimState(), 1);
}

namespace {

// Meterless mode (the option's default): no noise meter, and the phase clock
// stands in for the timer except in a counted mission.
TEST_F(MissionHudControllerTest, InMeterlessModeOnlyACountedMissionShowsTheTimerAndTheNoiseMeterStaysHidden) {
    struct Case {
        int missionKind;
        bool timer;
    };
    // Kind 7 is the timed mission whose timer shows in the metered mode; here it must stay hidden.
    // Kind 12 is the counted one.
    for (const Case& c : {Case{1, false}, Case{7, false}, Case{12, true}}) {
        SCOPED_TRACE(c.missionKind);
        // Set again in each round, because the SetUp at the end of the loop switches back to the
        // metered mode.
        game::AppRoot::get_MeterlessModeOption().SetValue(true, false);
        Arm(0, c.missionKind);
        // A HUD made with time on the clock.
        Session()->set_TimeLeft(30.0f);
        // What the HUD shows is settled when it is made, so the one from Arm is replaced now that
        // there is time on the clock.
        MissionHudController::DestroyHud();
        Step(1);
        MissionHudController::MissionOverlayToggle(true);
        Step(1);
        ASSERT_TRUE(MissionHudController::get_Exists());
        hud = MissionHudController::get_Instance();
        EXPECT_EQ(hud->timerText->get_gameObject()->get_activeSelf(), c.timer);
        EXPECT_FALSE(hud->noiseMeter->get_transform()->get_parent()->get_gameObject()->get_activeSelf());
        // The row is optional in the HUD. When it is there it has to be hidden along with the
        // meter.
        if (game::TargetIconRow* row = hud->actorIconRow.get()) {
            EXPECT_FALSE(row->get_gameObject()->get_activeSelf());
        }
        // Each case needs a fresh world. The loop must end with SetUp, because the test framework
        // calls TearDown once more after the last round.
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

// The HUD drives the actor markers' edge indicators only in a frame in which
// the shooter and its weapon exist; otherwise nothing of its frame runs.
TEST_F(MissionHudControllerTest, AFrameWithoutTheShooterLeavesTheEdgeIndicatorsAlone) {
    Arm();
    auto* anchor = engine::GameObject::Create("MarkerAnchor")->get_transform();
    auto* indicator = engine::GameObject::Create("MarkerIndicator")->get_transform();
    // Moved away from its anchor on purpose: any frame that drives the indicator would set it
    // elsewhere, so the unchanged 5 proves that nothing ran.
    indicator->set_localPosition({5.0f, 0.0f, 0.0f});
    game::OffscreenIndicatorSet::get_Instance().Add(anchor, indicator);

    root->set_Shooter(nullptr);
    Step(1);
    EXPECT_EQ(indicator->get_localPosition(), engine::Vector3(5.0f, 0.0f, 0.0f));

    root->set_Shooter(shooter);
    Step(1);
    EXPECT_EQ(indicator->get_localPosition(), engine::Vector3::zero) << "not aiming: the indicator rests at its anchor";
    // The set outlives this test and would keep the addresses of two destroyed transforms.
    game::OffscreenIndicatorSet::get_Instance().Remove(anchor);
}

}  // namespace

// Which options exist depends on what ran before, so this runs in a fresh process.
TEST(MissionHudDebugOptions, BothOptionsAreOnTheDebugPageFromTheStart) {
    // The threadsafe style starts the test program anew for the child and runs only this test in
    // it, so nothing that ran earlier can have created the options.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child, and its exit code is the only result that comes back: 0 when
    // everything holds, 1 otherwise.
    EXPECT_EXIT(
        {
            game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
            const game::DebugOption* overlay = nullptr;
            const game::DebugOption* health = nullptr;
            for (int i = 0; i < page.get_Count(); ++i) {
                // The page is searched before either option is asked for through the HUD class. An
                // option created only on first request would not be found here.
                const game::DebugOption& option = page.GetOption(i);
                // The names are matched as exact text. The addresses are compared afterwards, so a
                // different option with the same name would not pass.
                if (option.get_Name() == "HUD: mission overlay") overlay = &option;
                if (option.get_Name() == "HUD: health panel") health = &option;
            }
            const bool ok = overlay != nullptr && health != nullptr &&
                            overlay == &game::MissionHudController::get_OverlayOption() &&
                            health == &game::MissionHudController::get_HealthPanelOption() &&
                            game::MissionHudController::get_OverlayOption().get_BoolValue() &&
                            !game::MissionHudController::get_HealthPanelOption().get_BoolValue();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

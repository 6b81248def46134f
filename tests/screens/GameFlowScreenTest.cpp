/*
 * Drives the game flow screen through its life over a prepared session: opening on a location and
 * area, offering missions as bubbles, taking a tap, and playing the return from a mission. A test
 * sets the session, the profile, the scene's placements and the screen's static flags first,
 * because the screen makes its selection while its object is being activated; Step and StepSeconds
 * then run frames. Results are read from the screen, from the calls the scene recorded and from
 * the actions that were sent. Static state such as LastAreaId, ReturningFromMission and
 * InputLocked outlives a screen, so tests that loop over cases put back what they changed before
 * the next one. The later fixtures build on the earlier ones, ending with the shipped screen under
 * real touches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <unordered_map>

#include "common/RecordFields.h"
#include "common/ViewRay.h"
#include "content/ContentStore.h"
#include "core/InputCrawler.h"
#include "core/InputManager.h"
#include "core/InputRouter.h"
#include "core/InputTrace.h"
#include "core/TutorialDirector.h"
#include "debug/DebugOptionBool.h"
#include "missions/LocationContent.h"
#include "missions/MissionLocation.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Vector3.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/KillBonusDefinition.h"
#include "gamedata/KillTypeRecord.h"
#include "gamedata/MissionDefinition.h"
#include "presentation/OverviewCamera.h"
#include "presentation/TargetViewCamera.h"
#include "weapons/PlayerShooter.h"
#include "gamedata/MissionRewardSettings.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionProgress.h"
#include "screens/flow/OfferConditions.h"
#include "store/CarrouselScreen.h"
#include "store/UiHelpers.h"
#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"
#include "presentation/SoundEventQueue.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"
#include "screens/FlowFixture.h"
#include "screens/GameFlowScreenMaker.h"
#include "screens/GameFlowScreen.h"
#include "screens/MissionBubbleContent.h"
#include "screens/LocationEntry.h"
#include "screens/LocationListScreen.h"
#include "screens/MissionEndFlow.h"
#include "screens/RegionListPager.h"
#include "screens/TetheredBubble.h"
#include "screens/UiFrame.h"
#include "screens/menus/MissionRewardSequence.h"
#include "screens/menus/StateButton.h"
#include "services/PlayerActionRouter.h"
#include "vromi/VromiActivatable.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiProcessBase.h"
#include "vromi/VromiText.h"
#include "weapons/GameHelpers.h"

namespace {

// The director the start-up makes while the tutorial is pending, for as long as the scope lasts.
class TutorialDirectorScope {
public:
    // The object carries the director's own name constant, so code that looks for the director by
    // name or by component finds it from here on. Create the scope before the screen, since the
    // mission filter is applied while the screen opens.
    TutorialDirectorScope() : object(engine::GameObject::Create(game::TutorialDirector::kObjectName)) {
        object->AddComponent<game::TutorialDirector>();
    }
    // Removal is immediate and not left to the end of a frame: in the looped tests a case without
    // a director can follow one that had it, with no frame run in between.
    ~TutorialDirectorScope() { engine::Object::DestroyImmediate(object); }
    // Two copies would hold the same object and destroy it twice, so the scope cannot be copied;
    // tests that need it conditionally build it in place inside a std::optional.
    TutorialDirectorScope(const TutorialDirectorScope&) = delete;
    TutorialDirectorScope& operator=(const TutorialDirectorScope&) = delete;

private:
    // Owned by the scope from the constructor to the destructor; nothing else in these tests
    // destroys it.
    engine::GameObject* object;
};

// Supplies what most of the selection and bubble tests need: a screen opened over a given location
// and area, and target positions for the forest's two missions. The helpers have an order:
// UnlockArea and PlaceForestTargets come before MakeScreen, because the bubbles are already there
// when MakeScreen returns.
class GameFlowScreenTest : public FlowFixture {
protected:
    // The screen over the session's location and area, with a bubble layer and two blockers.
    game::GameFlowScreen* MakeScreen(const std::string& location = "forest", const std::string& area = "forest") {
        // The session must name the location and area before the screen exists. MakeGameFlowScreen
        // ends by activating the object, and tests read the selected ids straight after it without
        // running a frame.
        Session().SetLocationSceneName(location);
        Session().set_AreaId(area);
        // The blockers are created inactive, so a test that finds them active knows that the
        // screen switched them on.
        return MakeGameFlowScreen({"BlockerA", "BlockerB"});
    }

    // The forest's two missions stand at these points of the level.
    void PlaceForestTargets() {
        // Placements are keyed by mission id. The deer hunt lies at x -4 and the high score at x
        // 5, on opposite sides of the view, which lets a test tell the two projected bubbles apart
        // by sign.
        scene->placements["forest_deer_hunt"] = engine::Vector3(-4.0f, 2.0f, 0.0f);
        scene->placements["forest_high_score"] = engine::Vector3(5.0f, 3.0f, -10.0f);
    }

    // Reads the object's own flag and not its parents', so an object that is switched on under a
    // hidden parent still counts as active here.
    static bool Active(const engine::Ref<engine::GameObject>& object) { return object->get_activeSelf(); }
};

// Opened in the menu, the screen plays its menu sound's event once and asks its
// ambience to play every frame.
TEST_F(GameFlowScreenTest, TheMenuSoundPlaysOnOpeningAndTheAmbienceEveryFrame) {
    // Themes and events are named by content paths, so the store is up before the players are made
    // and is shut down again at the end of the test.
    game::ContentStore::Init(true, false);
    const auto player = [](const char* name) {
        auto* made = engine::GameObject::Create(name)->AddComponent<game::TSoundThemePlayer>();
        made->Theme = game::ContentPath("Sounds.UI");
        made->Event = game::ContentPath("UIEvents.ButtonClick");
        // With the disable trigger the player does not sound by itself on starting, so the single
        // instance counted after the first step is the one the screen asked for.
        made->Trigger = game::TSoundThemePlayer::kTriggerDisable;
        return made;
    };
    game::TSoundThemePlayer* menu = player("MenuSound");
    game::TSoundThemePlayer* ambience = player("Ambience");
    game::GameFlowScreen* screen = MakeScreen();
    // The players are attached after activation but before the first Step. That is early enough
    // because the screen plays the menu sound in its first frame; attached after that frame, the
    // sound would not be heard.
    screen->menuSoundPlayer = menu;
    screen->ambienceSoundPlayer = ambience;
    Step();
    EXPECT_EQ(menu->get_Instances().size(), 1u);
    // Kept as a baseline because one request may leave more than one instance. The later check
    // asks for growth over this number and not for an exact count.
    const std::size_t first = ambience->get_Instances().size();
    EXPECT_GE(first, 1u);
    Step(2);
    EXPECT_EQ(menu->get_Instances().size(), 1u) << "once, at start";
    EXPECT_GT(ambience->get_Instances().size(), first) << "asked again each frame";
    game::ContentStore::Shutdown();
}

// A mission tap silences both players' own events and announces the choice.
TEST_F(GameFlowScreenTest, AMissionTapStopsTheMenuSoundAndTheAmbienceAndQueuesTheSelectSound) {
    game::ContentStore::Init(true, false);
    const auto player = [](const char* name, const char* event) {
        auto* made = engine::GameObject::Create(name)->AddComponent<game::TSoundThemePlayer>();
        made->Theme = game::ContentPath("Sounds.UI");
        made->Event = game::ContentPath(event);
        made->Trigger = -1;
        return made;
    };
    // Counts the instances that are sounding and not the length of the list, so a stopped sound
    // that is still listed counts as zero.
    const auto playing = [](const game::TSoundThemePlayer& made) {
        int count = 0;
        for (const auto& sound : made.get_Instances()) count += sound->get_IsPlaying() ? 1 : 0;
        return count;
    };
    game::TSoundThemePlayer* menu = player("MenuSound", "UIEvents.MenuOpen");
    game::TSoundThemePlayer* ambience = player("Ambience", "UIEvents.MenuAmbience");
    UnlockArea("forest");
    PlaceForestTargets();
    game::GameFlowScreen* screen = MakeScreen();
    screen->menuSoundPlayer = menu;
    screen->ambienceSoundPlayer = ambience;
    Step();
    // Both sounds must be running before the tap; otherwise the zeros expected afterwards would
    // hold even if the tap stopped nothing.
    ASSERT_EQ(playing(*menu), 1);
    ASSERT_EQ(playing(*ambience), 1);
    // The action is the select prefix followed by the mission id, the same string a bubble's
    // button sends. Calling HandleAction directly leaves out the button and the dispatch, so this
    // test depends on neither.
    EXPECT_TRUE(screen->HandleAction(std::string(game::MissionEndFlow::kSelectMissionPrefix) + "forest_high_score",
                                     nullptr, {}));
    EXPECT_EQ(scene->Count("FocusMissionTarget forest_high_score"), 1);
    EXPECT_EQ(playing(*menu), 0);
    EXPECT_EQ(playing(*ambience), 0);
    // A forest mission is chosen at a location of kind 1: its choice is announced.
    ASSERT_TRUE(game::GameDatabase::get_Instance().GetMission("forest_high_score")->get_IsLocationKind1());
    // The announcement is looked up in the helper's queue of pending sound events by event name.
    // Other events may be queued beside it, so the test counts the matches and expects exactly
    // one.
    const auto& pending = root->GetHelperComponent()->get_Pending();
    EXPECT_EQ(std::count_if(pending.begin(), pending.end(),
                            [](const game::SoundEventQueue::QueuedSoundEvent& event) {
                                return event.EventName == game::MissionEndFlow::kMissionSelectSound;
                            }),
              1);
    game::ContentStore::Shutdown();
}

// The forest offers two missions, so two bubbles appear and the canyon's mission gets none. Each
// bubble is matched to its target by mission id, which makes the check independent of the order in
// which the field holds them.
TEST_F(GameFlowScreenTest, AnUnlockedAreaShowsOneBubbleOverEachOfferedMissionsTarget) {
    UnlockArea("forest");
    PlaceForestTargets();
    game::GameFlowScreen* screen = MakeScreen();
    ASSERT_EQ(screen->get_SelectedLocationId(), "forest");
    ASSERT_EQ(screen->get_SelectedAreaId(), "forest");
    // Opening must show the area exactly once; a second ShowArea would mean that the selection ran
    // twice during activation.
    EXPECT_EQ(scene->Count("ShowArea forest forest"), 1);

    game::MissionBubbleField& field = screen->get_BubbleField();
    ASSERT_EQ(field.get_Count(), 2u);
    EXPECT_TRUE(screen->HasBubbleForMission("forest_deer_hunt"));
    EXPECT_TRUE(screen->HasBubbleForMission("forest_high_score"));
    EXPECT_FALSE(screen->HasBubbleForMission("canyon_wolf_time_trial"));
    EXPECT_TRUE(screen->bubbleRoot->get_gameObject()->get_activeSelf());
    // Anchors are compared after a frame has run, so that the field has had its chance to move the
    // bubbles over their targets.
    Step();
    for (std::size_t i = 0; i < field.get_Count(); ++i) {
        const engine::GameObject* target = scene->FindActor(field.GetMissionIdAt(i));
        ASSERT_NE(target, nullptr);
        // The expected point comes from the field's own WorldToUi on the target's current
        // position. This ties bubble and target together without fixing any screen numbers; only x
        // and y are compared, so the depth of the anchor stays free.
        const engine::Vector3 expected = field.WorldToUi(target->get_transform()->get_position());
        const engine::Vector3 anchor = field.GetBubbleAt(i)->anchor->get_position();
        EXPECT_NEAR(anchor.x, expected.x, 1e-3f) << field.GetMissionIdAt(i);
        EXPECT_NEAR(anchor.y, expected.y, 1e-3f) << field.GetMissionIdAt(i);
    }
    // The left target projects to the left of the view, the right one to the right.
    const engine::Vector3 deer = field.WorldToUi(engine::Vector3(-4.0f, 2.0f, 0.0f));
    // UI coordinates have their zero in the middle of the view: a target at x -4 gives a negative
    // x and one at x 5 a positive x. The check would catch a projection that is mirrored, which
    // the comparison above, using the same function on both sides, would not.
    EXPECT_LT(deer.x, 0.0f);
    EXPECT_GT(field.WorldToUi(engine::Vector3(5.0f, 3.0f, -10.0f)).x, 0.0f);
}

// Here the screen is assembled by hand instead of through MakeScreen, because the lock, title and
// preview parent have to be in place before activation, when the locked state is first shown.
TEST_F(GameFlowScreenTest, ALockedAreaShowsItsLockAndNoBubbles) {
    // The title is a text key that is looked up when the screen opens, so its text is registered
    // first.
    game::UiHelpers::SetText(game::GameFlowScreen::kAreaLockedTitle, "Locked");
    // The targets are placed although no bubble is expected, so that the absence of spawned actors
    // below is owed to the lock and not to missions without a position.
    PlaceForestTargets();
    engine::GameObject* lock = engine::GameObject::Create("Lock");
    Session().SetLocationSceneName("forest");
    Session().set_AreaId("forest");
    engine::GameObject* object = engine::GameObject::Create("GameFlow");
    object->SetActive(false);
    auto* screen = object->AddComponent<game::GameFlowScreen>();
    screen->lockedPanel = lock;
    auto* title = engine::GameObject::Create("Title")->AddComponent<game::VromiText>();
    screen->statusTitleText = title;
    screen->previewParent = engine::GameObject::Create("PreviewParent")->get_transform();
    object->SetActive(true);
    EXPECT_TRUE(lock->get_activeSelf());
    // A locked area shows the shared preview of the location.
    ASSERT_NE(screen->get_PreviewInstance(), nullptr);
    EXPECT_EQ(screen->get_PreviewInstance()->get_transform()->get_parent(), screen->previewParent.get());
    EXPECT_EQ(title->get_Text(), "Locked");
    EXPECT_EQ(screen->get_BubbleField().get_Count(), 0u);
    EXPECT_EQ(scene->Count("SpawnActor forest_deer_hunt"), 0);
    // Unlocked, the preview goes.
    UnlockArea("forest");
    // Unlocking changes the profile but does not redraw the screen by itself. RefreshSelection
    // reads the state again for the same selection and takes the preview down.
    screen->RefreshSelection();
    EXPECT_EQ(screen->get_PreviewInstance(), nullptr);
    // The preview's parent is hidden together with the removed instance, so nothing else that
    // hangs under it stays visible over the open area.
    EXPECT_FALSE(screen->previewParent->get_gameObject()->get_activeSelf());
}

// Built-in content is always on the device: the download button stays hidden.
TEST_F(GameFlowScreenTest, TheDownloadButtonIsHiddenWhileTheLocationsContentIsReady) {
    engine::GameObject* object = engine::GameObject::Create("GameFlow");
    object->SetActive(false);
    Session().SetLocationSceneName("forest");
    Session().set_AreaId("forest");
    auto* screen = object->AddComponent<game::GameFlowScreen>();
    auto* download = engine::GameObject::Create("Download")->AddComponent<game::StateButton>();
    // The state button wraps an inner button, and it is the inner button's object that the screen
    // shows or hides. The test therefore looks at that object and not at the wrapper's.
    download->button = engine::GameObject::Create("DownloadButton")->AddComponent<game::VromiButton>();
    screen->downloadButton = download;
    object->SetActive(true);
    // States the precondition: content is ready. Without it a hidden button would say nothing
    // about the rule under test.
    ASSERT_TRUE(Session().IsContentReady("forest"));
    EXPECT_FALSE(download->button->get_gameObject()->get_activeSelf());
}

// A locked area of a placeholder location shows its badge and lock, but no
// status texts and no download offer.
TEST_F(GameFlowScreenTest, APlaceholderLocationShowsItsBadgeButNoStatusOrDownload) {
    game::UiHelpers::SetText(game::GameFlowScreen::kAreaLockedTitle, "Locked");
    // The plain location runs first and the placeholder second, over the same forest definition,
    // so the one difference between the passes is the flag.
    for (const bool placeholder : {false, true}) {
        SCOPED_TRACE(placeholder ? "placeholder" : "plain location");
        game::LocationDefinition* forest = game::GameDatabase::get_Instance().FindLocation("forest");
        ASSERT_NE(forest, nullptr);
        // The definition belongs to the shared database and not to the screen. The flag has to be
        // set before the screen is activated and is cleared at the end of the pass.
        forest->set_Flag1(placeholder);
        Session().SetLocationSceneName("forest");
        Session().set_AreaId("forest");
        engine::GameObject* object = engine::GameObject::Create("GameFlow");
        object->SetActive(false);
        auto* screen = object->AddComponent<game::GameFlowScreen>();
        engine::GameObject* lock = engine::GameObject::Create("Lock");
        engine::GameObject* badge = engine::GameObject::Create("Badge");
        // The badge starts in the opposite of the state expected, shown for a plain location and
        // hidden for a placeholder. Either way the screen has to act for the check to pass.
        badge->SetActive(!placeholder);
        screen->lockedPanel = lock;
        screen->placeholderBadge = badge;
        auto* title = engine::GameObject::Create("Title")->AddComponent<game::VromiText>();
        screen->statusTitleText = title;
        object->SetActive(true);
        EXPECT_TRUE(lock->get_activeSelf());
        EXPECT_EQ(badge->get_activeSelf(), placeholder);
        // A placeholder leaves the title empty and hides its object, while a plain locked location
        // shows "Locked" on a visible one. The text and the object are checked separately because
        // either could be left over from before.
        EXPECT_EQ(title->get_Text(), placeholder ? "" : "Locked");
        EXPECT_EQ(title->get_gameObject()->get_activeSelf(), !placeholder);
        // The loading panels hide the badge until the area is shown again.
        screen->OnAreaLoadingStarted();
        EXPECT_FALSE(badge->get_activeSelf());
        forest->set_Flag1(false);
        // The screen goes at once, so the second pass does not run beside a first screen that
        // still reacts to the same session.
        engine::Object::DestroyImmediate(object);
    }
}

// An area whose content is not on the device: locked, it tells that it is
// locked (a placeholder tells nothing and offers no download); open, it asks
// for the download.
TEST_F(GameFlowScreenTest, AnAreaNotOnTheDeviceShowsTheLockOrTheDownloadAndAPlaceholderNeither) {
    game::UiHelpers::SetText(game::GameFlowScreen::kAreaLockedTitle, "Locked");
    game::UiHelpers::SetText(game::GameFlowScreen::kDownloadNeededTitle, "Download");
    game::LocationDefinition* canyon = game::GameDatabase::get_Instance().FindLocation("canyon");
    ASSERT_NE(canyon, nullptr);
    // Only the start location counts as on the device; put back however the test ends.
    struct Simulated {
        game::LocationDefinition* location;
        // Content for the canyon would otherwise count as ready, and the download cases could not
        // arise. The option is switched on with the object's construction, so its destructor is
        // sure to run even when an ASSERT leaves the test early.
        Simulated(game::LocationDefinition* l) : location(l) {
            game::LocationContent::get_SimulateContentOption().SetValue(true, false);
        }
        // Clears both the option and the placeholder flag, since the loop may stop in the middle
        // of a case that had set the flag. Both are shared with other tests.
        ~Simulated() {
            location->set_Flag1(false);
            game::LocationContent::get_SimulateContentOption().SetValue(false, false);
        }
    } simulated(canyon);
    // One row gives the flags that go in and the two results expected: the title, where an empty
    // string also means a hidden title object, and whether the download button shows.
    struct Case {
        const char* name;
        bool placeholder;
        bool unlocked;
        const char* title;
        bool download;
    };
    // The order of the rows matters. UnlockArea is not undone between them, so the one open row
    // must stay last; placed earlier, it would leave the area unlocked for the locked rows.
    for (const Case& c : {Case{"locked", false, false, "Locked", true}, Case{"locked placeholder", true, false, "", false},
                          Case{"open", false, true, "Download", true}}) {
        SCOPED_TRACE(c.name);
        canyon->set_Flag1(c.placeholder);
        if (c.unlocked) UnlockArea("north");
        Session().SetLocationSceneName("canyon");
        Session().set_AreaId("north");
        // Confirms that the simulation took hold: the canyon is not on the device. If it were
        // ready, the rows that expect a download button would fail for an unrelated reason.
        ASSERT_FALSE(Session().IsContentReady("canyon"));
        engine::GameObject* object = engine::GameObject::Create("GameFlow");
        object->SetActive(false);
        auto* screen = object->AddComponent<game::GameFlowScreen>();
        auto* title = engine::GameObject::Create("Title")->AddComponent<game::VromiText>();
        screen->statusTitleText = title;
        auto* download = engine::GameObject::Create("Download")->AddComponent<game::StateButton>();
        download->button = engine::GameObject::Create("DownloadButton")->AddComponent<game::VromiButton>();
        screen->downloadButton = download;
        object->SetActive(true);
        EXPECT_EQ(title->get_Text(), c.title);
        // The title object is active exactly when there is a text to show, so the placeholder row
        // expects it hidden.
        EXPECT_EQ(title->get_gameObject()->get_activeSelf(), std::string(c.title) != "");
        EXPECT_EQ(download->button->get_gameObject()->get_activeSelf(), c.download);
        engine::Object::DestroyImmediate(object);
    }
}

// The names line shows the location's localized group; the refresh hides its
// object each time it runs.
TEST_F(GameFlowScreenTest, TheGroupNameShowsAndTheRefreshHidesItsObject) {
    // The group's name is looked up under the enum key prefix followed by the group's number, here
    // 0. Registering that key shows that the screen builds it the same way.
    game::UiHelpers::SetText(std::string(game::GameHelpers::kEnumKeyPrefix) + "0", "Woodlands");
    Session().SetLocationSceneName("forest");
    Session().set_AreaId("forest");
    engine::GameObject* object = engine::GameObject::Create("GameFlow");
    object->SetActive(false);
    auto* screen = object->AddComponent<game::GameFlowScreen>();
    auto* group = engine::GameObject::Create("Group")->AddComponent<game::VromiText>();
    screen->locationGroupText = group;
    engine::GameObject* hidden = engine::GameObject::Create("HiddenOnRefresh");
    screen->refreshHideObject = hidden->get_transform();
    object->SetActive(true);
    EXPECT_EQ(group->get_Text(), "Woodlands");
    EXPECT_FALSE(hidden->get_activeSelf());
    // Switched on again by hand: the first check could be passed by hiding the object once on
    // opening, and this second round proves that a refresh does it too.
    hidden->SetActive(true);
    screen->RefreshSelection();
    EXPECT_FALSE(hidden->get_activeSelf());
}

// The download meter follows the session's progress while it is active and enabled.
TEST_F(GameFlowScreenTest, TheDownloadMeterFollowsTheSessionsProgressOnlyWhileShown) {
    game::GameFlowScreen* screen = MakeScreen();
    auto* meter = engine::GameObject::Create("Meter")->AddComponent<game::VromiMeter>();
    // Starts at 0, so the 0.4 read after the first step can only have come from the session.
    meter->set_Value(0.0f);
    screen->downloadMeter = meter;
    Session().set_LoadingProgress(0.4f);
    Step();
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.4f);
    // Of the two ways to take the meter out of use this is the first: the component is disabled
    // while its object stays active. The session moves to 0.9 and the meter keeps 0.4.
    meter->set_enabled(false);
    Session().set_LoadingProgress(0.9f);
    Step();
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.4f);
    meter->set_enabled(true);
    // The second way: the component is enabled again but its object is inactive. The value still
    // stays at 0.4, so both conditions are needed for an update.
    meter->get_gameObject()->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.4f);
    // Shown again, the meter catches up to 0.9 in the next frame although the progress was not set
    // anew. The screen reads the current value and does not wait for a change.
    meter->get_gameObject()->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.9f);
}

// A process that runs until it is told to finish.
class HeldProcess : public game::VromiSinglePhaseProcess {
public:
    // Counts the start and reports success without finishing, so the process stays under way until
    // the test calls Finish. This lets the test look at the state in the middle of a transition.
    bool Begin(int) override {
        ++begun;
        return true;
    }
    int begun = 0;
};

// A tap starts the transition, whose end clears the bubbles and frees their
// input; a location change resets it, dropping the pending handler.
TEST_F(GameFlowScreenTest, TheTransitionStartedByATapClearsTheBubblesWhenItEnds) {
    UnlockArea("forest");
    PlaceForestTargets();
    game::GameFlowScreen* screen = MakeScreen();
    auto* process = engine::GameObject::Create("Transition")->AddComponent<HeldProcess>();
    // Disabled to begin with, so that the process does not start on its own; the tap is expected
    // to enable it and begin it exactly once.
    process->set_enabled(false);
    screen->transitionProcess = process;
    Step();
    ASSERT_EQ(screen->get_BubbleField().get_Count(), 2u);
    // The field hands out its contents as plain components. The cast gives access to the mission
    // bubble's button, and a null result would mean that the field holds some other content.
    auto* content = dynamic_cast<game::MissionBubbleContent*>(screen->get_BubbleField().GetContentAt(0));
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(screen->HandleAction(content->visualA.button->clickActions[0], nullptr, {}));
    EXPECT_EQ(process->begun, 1);
    EXPECT_TRUE(process->get_enabled());
    EXPECT_EQ(screen->get_BubbleField().get_Count(), 2u) << "the bubbles stay until the transition ends";
    EXPECT_TRUE(game::MissionBubbleField::InputLocked);
    // Finishing runs the screen's completion handler within the call, which is why the bubbles are
    // gone and the lock is released without a frame in between.
    process->Finish();
    EXPECT_EQ(screen->get_BubbleField().get_Count(), 0u);
    EXPECT_FALSE(game::MissionBubbleField::InputLocked);

    (void)process->add_Completed([](game::VromiProcessBase*) {});
    // A handler that does nothing was added just before, so there is one for the reset to drop.
    // The count of 0 shows that a change of location removes what still waits on the old
    // transition, and a late end cannot clear the new location's bubbles.
    screen->SelectLocation("canyon", "north");
    EXPECT_EQ(process->get_CompletedListenerCount(), 0);
}

// The shipped screen shows the location's preview while its area is locked, and its
// own transition, started by a mission tap, clears the bubbles once it has run.
TEST_F(GameFlowScreenTest, TheShippedScreenPreviewsALockedAreaAndItsTransitionClearsTheBubbles) {
    // The caption is a format whose {0} takes the area id, so for the forest area it must read
    // "Area forest".
    game::UiHelpers::SetText(game::GameFlowScreen::kPreviewCaptionFormat, "Area {0}");
    PlaceForestTargets();
    Session().SetLocationSceneName("forest");
    Session().set_AreaId("forest");
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/GameFlowScreen");
    ASSERT_NE(prefab, nullptr);
    // Instantiating the prefab opens the screen straight away, so the session's location and area
    // are set above and the preview can be checked without a Step.
    auto* object = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(object, nullptr);
    auto* screen = object->GetComponent<game::GameFlowScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->previewParent.get(), nullptr);
    ASSERT_NE(screen->get_PreviewInstance(), nullptr) << "a locked area shows the shared preview";
    EXPECT_EQ(screen->get_PreviewInstance()->get_transform()->get_parent(), screen->previewParent.get());
    // Checks the whole chain of parents and not just the object's own flag: a preview under a
    // hidden parent would exist but not be seen.
    EXPECT_TRUE(screen->previewParent->get_gameObject()->get_activeInHierarchy());
    EXPECT_FALSE(Active(screen->previewPlaceholder));
    EXPECT_EQ(screen->previewCaptionText->get_Text(), "Area forest");
    EXPECT_EQ(screen->get_BubbleField().get_Count(), 0u);

    UnlockArea("forest");
    screen->RefreshSelection();
    EXPECT_EQ(screen->get_PreviewInstance(), nullptr);
    EXPECT_FALSE(screen->previewParent->get_gameObject()->get_activeSelf());
    Step();
    ASSERT_EQ(screen->get_BubbleField().get_Count(), 2u);
    auto* content = dynamic_cast<game::MissionBubbleContent*>(screen->get_BubbleField().GetContentAt(0));
    ASSERT_NE(content, nullptr);
    // The action is taken from the bubble's own button, so the shipped screen is driven by the
    // string it gave the button and not by one the test put together.
    ASSERT_TRUE(screen->HandleAction(content->visualA.button->clickActions[0], nullptr, {}));
    EXPECT_TRUE(game::MissionBubbleField::InputLocked);
    EXPECT_EQ(screen->get_BubbleField().get_Count(), 2u) << "the bubbles stay while the transition runs";
    // The shipped transition has to run to its end by itself here, with no Finish from the test;
    // one second is enough for it.
    StepSeconds(1.0f);
    EXPECT_EQ(screen->get_BubbleField().get_Count(), 0u);
    EXPECT_FALSE(game::MissionBubbleField::InputLocked);
    engine::Object::DestroyImmediate(object);
}

// The selection is compared by pointer: the same entry object must survive a repeated choice. A
// new entry with equal ids would mean that the area was set up again and its bubbles rebuilt.
TEST_F(GameFlowScreenTest, SelectingTheSameLocationAndAreaAgainKeepsTheSelectionAndItsBubbles) {
    UnlockArea("forest");
    PlaceForestTargets();
    game::GameFlowScreen* screen = MakeScreen();
    game::LocationEntry* first = screen->get_Selection();
    screen->SelectLocation("forest", "forest");
    screen->SelectLocation("forest", "");  // the default area behaves as none: the kept one
    EXPECT_EQ(screen->get_Selection(), first);
    EXPECT_EQ(screen->get_BubbleField().get_Count(), 2u);
    screen->SelectLocation("atlantis", "");  // unknown: nothing changes
    EXPECT_EQ(screen->get_Selection(), first);
    // A real change, for contrast: it replaces the area and also records it in the static
    // LastAreaId, which a screen opened later reads.
    screen->SelectLocation("canyon", "north");
    EXPECT_EQ(screen->get_SelectedAreaId(), "north");
    EXPECT_EQ(game::GameFlowScreen::LastAreaId, "north");
}

// Follows one tap from the button to the departure. The tap locks the choice and starts the flight
// to the target; the screen sends its leaving actions only when the flight reports its end.
TEST_F(GameFlowScreenTest, ATapLocksTheChoiceFliesToTheTargetAndLeavesForTheMenuOnce) {
    UnlockArea("forest");
    PlaceForestTargets();
    game::GameFlowScreen* screen = MakeScreen();
    SentActions sent;
    Step();
    auto* content = dynamic_cast<game::MissionBubbleContent*>(screen->get_BubbleField().GetContentAt(0));
    ASSERT_NE(content, nullptr);
    game::VromiButton* button = content->visualA.button.get();
    ASSERT_EQ(button->clickActions.size(), 1u);
    // The id is taken from the bubble itself, because either of the forest's missions may come
    // first. It is copied, so the later checks do not depend on the bubble still being there.
    const std::string missionId = content->get_Mission()->get_Id();
    EXPECT_EQ(button->clickActions[0], std::string(game::MissionEndFlow::kSelectMissionPrefix) + missionId);

    // Sent through the button, so that the action travels the dispatch route and reaches the
    // screen as a real click would.
    button->SendActions(button->clickActions);
    EXPECT_TRUE(game::MissionBubbleField::InputLocked);
    EXPECT_EQ(Session().get_CurrentMissionId(), missionId);
    EXPECT_EQ(scene->Count("FocusMissionTarget " + missionId), 1);
    // The blockers close the rest of the screen for the flight, while InputLocked stops the other
    // bubbles; the two are separate and both have to be set.
    for (const auto& blocker : screen->inputBlockers) EXPECT_TRUE(blocker->get_activeSelf());
    // A second tap during the flight is not taken.
    EXPECT_FALSE(screen->HandleAction(button->clickActions[0], nullptr, {}));
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 0);

    // The scene keeps the callback it was handed with the focus request and does not call it by
    // itself. Running it by hand is the moment the flight ends, so everything before it is the
    // state during the flight.
    ASSERT_TRUE(scene->pendingFocus);
    scene->pendingFocus();
    EXPECT_TRUE(screen->get_IsLeaving());
    EXPECT_EQ(sent.Count(game::GameFlowScreen::kResultsLocationContinueAction), 1);
    // Exactly one return is sent, even though a second tap was tried during the flight.
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 1);
}

TEST_F(GameFlowScreenTest, AKindTwelveMissionRestartsAtOnceInsteadOfReturningToTheMenu) {
    UnlockArea("forest");
    game::GameFlowScreen* screen = MakeScreen();
    game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(mission, nullptr);
    // The definition is shared through the database, so its kind is remembered and put back right
    // after the flight's end, before the checks.
    const std::int32_t kind = mission->get_Kind();
    mission->set_Kind(12);
    SentActions sent;
    ASSERT_TRUE(screen->HandleAction(std::string(game::MissionEndFlow::kSelectMissionPrefix) + "forest_deer_hunt",
                                     nullptr, {}));
    // The branch on the mission's kind is taken when the flight ends, so the changed kind has to
    // last until after this call.
    scene->pendingFocus();
    mission->set_Kind(kind);
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 0);
    // Accepts two situations: where there is no input manager there is nothing to block, and where
    // there is one its input must be blocked.
    EXPECT_TRUE(game::InputManager::get_Exists() == false || game::InputManager::get_Instance()->inputBlocked);
}

// Checks both decisions made on opening, which area is chosen and which missions get a bubble,
// over combinations of the given area, the remembered area, the return flag and the tutorial.
TEST_F(GameFlowScreenTest, AreaChoiceRulesAndBubbleFiltersFollowTheSelectionState) {
    struct Case {
        const char* name;
        const char* areaGiven;
        const char* lastArea;
        bool returning;
        const char* tutorialMission;
        bool director;
        const char* expectedArea;
        std::size_t expectedBubbles;
    };
    const Case cases[] = {
        {"no area and nothing remembered: the first area", "", "", false, "", false, "forest", 2},
        {"the remembered area when none is given", "", "forest", false, "", false, "forest", 2},
        {"returning from a mission offers no bubble", "forest", "", true, "", false, "forest", 0},
        {"a pending tutorial offers only its mission", "forest", "", false, "forest_high_score", true, "forest", 1},
        {"a played tutorial filters nothing", "forest", "", false, "canyon_wolf_time_trial", true, "forest", 2},
        {"a tutorial mission without its director filters nothing", "forest", "", false, "forest_high_score", false,
         "forest", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so the last row, which names a tutorial mission but
        // wants no director, does not inherit the one from the row before.
        std::optional<TutorialDirectorScope> director;
        if (c.director) director.emplace();
        UnlockArea("forest");
        PlaceForestTargets();
        // These statics are read while the screen opens and so must be set before MakeScreen.
        // Setting them afterwards would affect later refreshes but not the area already chosen.
        game::GameFlowScreen::LastAreaId = c.lastArea;
        game::GameFlowScreen::ReturningFromMission = c.returning;
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_TutorialMissionId(c.tutorialMission);
        // A tutorial counts as played when the profile holds its mission id. In this row the id is
        // added, so although a director exists nothing is filtered and both forest bubbles remain.
        if (std::string(c.tutorialMission) == "canyon_wolf_time_trial") root->get_Profile()->AddId(c.tutorialMission);
        game::GameFlowScreen* screen = MakeScreen("forest", c.areaGiven);
        Step();
        EXPECT_EQ(screen->get_SelectedAreaId(), c.expectedArea);
        // For the pending tutorial the field goes from two offered missions to one:
        // forest_high_score passes and forest_deer_hunt is held back.
        EXPECT_EQ(screen->get_BubbleField().get_Count(), c.expectedBubbles);
        if (c.returning) {
            // While returning, the targets are not even spawned; the empty field is not just a
            // matter of hidden bubbles.
            EXPECT_EQ(scene->Count("SpawnActor forest_deer_hunt"), 0);
        }
        engine::Object::DestroyImmediate(screen->get_gameObject());
        game::GameFlowScreen::ReturningFromMission = false;
        game::GameFlowScreen::LastAreaId.clear();
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_TutorialMissionId("");
        // The recorded calls are cleared so that the next row's counts see only its own screen.
        scene->calls.clear();
    }
}

TEST_F(GameFlowScreenTest, AnAreaRememberedFromAnotherLocationGivesWayToTheLocationsOwn) {
    struct Case {
        const char* name;
        const char* lastArea;
        const char* expectedArea;
    };
    const Case cases[] = {
        {"the forest's area is not the canyon's: the canyon's first area", "forest", "canyon"},
        {"a remembered area of the canyon itself is kept", "north", "north"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameFlowScreen::LastAreaId = c.lastArea;
        // An area named like its location is the default one and counts as none given, so the
        // remembered area decides. With "forest" remembered, which the canyon does not have, the
        // canyon's first area is used; with "north" remembered, "north" wins although the session
        // said "canyon".
        game::GameFlowScreen* screen = MakeScreen("canyon", "canyon");
        Step();
        EXPECT_EQ(screen->get_SelectedLocationId(), "canyon");
        EXPECT_EQ(screen->get_SelectedAreaId(), c.expectedArea);
        // The area that was chosen replaces the remembered one, so an area of another location
        // does not linger for the next screen.
        EXPECT_EQ(game::GameFlowScreen::LastAreaId, c.expectedArea);
        engine::Object::DestroyImmediate(screen->get_gameObject());
        game::GameFlowScreen::LastAreaId.clear();
    }
}

// Needs all three conditions of a pending tutorial: its mission id in the settings, a director in
// place, and a profile that does not hold the id. The tap then opens the mission overlay, and
// neither the flight nor the return to the menu takes place.
TEST_F(GameFlowScreenTest, ThePendingTutorialsBubbleStartsItsMissionInPlaceWithoutAFlight) {
    UnlockArea("forest");
    PlaceForestTargets();
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_TutorialMissionId("forest_high_score");
    TutorialDirectorScope director;
    game::GameFlowScreen* screen = MakeScreen();
    SentActions sent;
    EXPECT_TRUE(screen->HandleAction(std::string(game::MissionEndFlow::kSelectMissionPrefix) + "forest_high_score",
                                     nullptr, {}));
    EXPECT_EQ(sent.Count(game::GameFlowScreen::kMissionOverlayOpenedAction), 1);
    EXPECT_EQ(scene->Count("FocusMissionTarget forest_high_score"), 0);
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 0);
}

// Once the tutorial is played, or without its director, its mission starts as any other:
// started in place, no director would ever show its HUD.
TEST_F(GameFlowScreenTest, TheTutorialsMissionOnceNoTutorialIsPendingFliesToItsTargetAsAnyOther) {
    // The two ways in which the tutorial is not pending: nobody to direct it, or its mission
    // already in the profile. Either one is enough to give the mission the ordinary start.
    struct Case {
        const char* name;
        bool director;
        bool played;
    };
    const Case cases[] = {
        {"no director", false, false},
        {"the tutorial played", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnlockArea("forest");
        PlaceForestTargets();
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_TutorialMissionId("forest_high_score");
        std::optional<TutorialDirectorScope> director;
        if (c.director) director.emplace();
        // Added before the screen opens, so the bubbles and the later tap both see the tutorial as
        // played.
        if (c.played) root->get_Profile()->AddId("forest_high_score");
        game::GameFlowScreen* screen = MakeScreen();
        SentActions sent;
        EXPECT_TRUE(screen->HandleAction(
            std::string(game::MissionEndFlow::kSelectMissionPrefix) + "forest_high_score", nullptr, {}));
        EXPECT_EQ(sent.Count(game::GameFlowScreen::kMissionOverlayOpenedAction), 0);
        EXPECT_EQ(scene->Count("FocusMissionTarget forest_high_score"), 1);
        engine::Object::DestroyImmediate(screen->get_gameObject());
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_TutorialMissionId("");
        // The tap locked bubble input, and the flight that would lead to its release is never
        // finished in this test. As the lock is static, the next row's tap would be refused
        // without this reset.
        game::MissionBubbleField::InputLocked = false;
        scene->calls.clear();
    }
}

TEST_F(GameFlowScreenTest, FirstVisitEventsRunOnceAndTheNoticeHandsBackTheOverview) {
    UnlockArea("forest");
    PlaceForestTargets();
    // Set before the screen is made because the first visit's events are played during opening;
    // the count is read right after it with no frame run.
    scene->hasFirstVisitEvents = true;
    game::GameFlowScreen* screen = MakeScreen();
    const int firstVisits = scene->Count("PlayFirstVisitEvent forest_deer_hunt");
    EXPECT_EQ(firstVisits, 1);
    // While the notice of a first visit is open, the blockers are on and the whole bubble layer is
    // hidden. Closing the notice has to undo both.
    EXPECT_TRUE(screen->get_FirstVisitPending());
    for (const auto& blocker : screen->inputBlockers) EXPECT_TRUE(blocker->get_activeSelf());
    EXPECT_FALSE(screen->bubbleRoot->get_gameObject()->get_activeSelf());

    // Closing is an action like any other and is handled by the screen itself, hence the true
    // result. It ends the pending state at once and not in a later frame.
    EXPECT_TRUE(screen->HandleAction(game::GameFlowScreen::kCloseNoticeAction, nullptr, {}));
    EXPECT_FALSE(screen->get_FirstVisitPending());
    EXPECT_TRUE(screen->bubbleRoot->get_gameObject()->get_activeSelf());
    for (const auto& blocker : screen->inputBlockers) EXPECT_FALSE(blocker->get_activeSelf());

    // Goes away and comes back, so the forest is selected a second time. The count must not grow,
    // which shows that the visit was remembered beyond the selection that played it.
    screen->SelectLocation("canyon", "canyon");
    screen->SelectLocation("forest", "forest");
    EXPECT_EQ(scene->Count("PlayFirstVisitEvent forest_deer_hunt"), firstVisits);
}

// A bubble's own effect; counts its restarts.

// Once the first visit's notice is closed, each bubble content plays the clip of
// its mission's location kind and each bubble's own effect starts over; not before.
TEST_F(GameFlowScreenTest, TheEndOfAFirstVisitPlaysEachBubblesClipAndRestartsItsEffect) {
    UnlockArea("forest");
    PlaceForestTargets();
    scene->hasFirstVisitEvents = true;
    game::GameFlowScreen* screen = MakeScreen();
    // The two clips differ in length, 2 and 3 seconds, so the length found on a bubble later tells
    // which one it was given. The local pointers own the clips and must outlive their use, because
    // the screen is handed plain pointers.
    const std::shared_ptr<engine::AnimationClip> kindOne = engine::AnimationClip::Create("KindOne", 2.0f);
    const std::shared_ptr<engine::AnimationClip> other = engine::AnimationClip::Create("Other", 3.0f);
    screen->bubbleClipKind1 = kindOne.get();
    screen->bubbleClipDefault = other.get();
    game::MissionBubbleField& field = screen->get_BubbleField();
    ASSERT_EQ(field.get_Count(), 2u);
    // the shipped bubble's own effect, a one-shot pulse that waits for its restart
    std::vector<game::VromiActivatable*> effects;
    for (std::size_t i = 0; i < field.get_Count(); ++i) {
        effects.push_back(field.GetBubbleAt(i)->get_gameObject()->GetComponent<game::VromiActivatable>());
        ASSERT_NE(effects.back(), nullptr);
        // The effect is idle before the notice is closed; an effect that was already running would
        // make the later restart check meaningless.
        EXPECT_FALSE(effects.back()->get_IsActive());
    }
    // Passes true to search inactive objects too, since the bubble layer is hidden while the first
    // visit is pending and the contents could not be found otherwise.
    const auto contentOf = [&](std::size_t i) {
        return field.GetBubbleAt(i)->get_gameObject()->GetComponentInChildren<game::MissionBubbleContent>(true);
    };
    for (std::size_t i = 0; i < field.get_Count(); ++i) {
        ASSERT_NE(contentOf(i), nullptr);
        // No Animation component exists yet, so the one found after closing was added by the
        // screen at that moment.
        EXPECT_EQ(contentOf(i)->GetComponent<engine::Animation>(), nullptr);
    }

    ASSERT_TRUE(screen->HandleAction(game::GameFlowScreen::kCloseNoticeAction, nullptr, {}));
    for (std::size_t i = 0; i < field.get_Count(); ++i) {
        const auto* animation = contentOf(i)->GetComponent<engine::Animation>();
        ASSERT_NE(animation, nullptr) << field.GetMissionIdAt(i);
        EXPECT_TRUE(animation->IsPlaying(game::GameFlowScreen::kBubbleClipName));
        // Both forest missions stand at a kind-1 location: the kind-1 clip, never the default.
        ASSERT_TRUE(contentOf(i)->get_Mission()->get_IsLocationKind1());
        // A length of 2 seconds identifies the kind-1 clip. The name alone would not, because the
        // screen plays whichever clip it chose under the one name kBubbleClipName.
        EXPECT_FLOAT_EQ(animation->GetState(game::GameFlowScreen::kBubbleClipName)->get_length(), 2.0f)
            << field.GetMissionIdAt(i);
        EXPECT_TRUE(effects[i]->get_IsActive()) << "restarted";
    }
}

// Opening the screen drops the loaded assets that nothing holds any more.
TEST_F(GameFlowScreenTest, OpeningTheScreenUnloadsUnusedAssets) {
    // Kept in a Ref, so this asset counts as in use and has to survive the unloading.
    engine::Ref<engine::Object> held = engine::Resources::Load("UI/RewardEffects");
    ASSERT_TRUE(held);
    const int heldId = held->GetInstanceID();
    // A plain pointer does not hold the asset. After the screen opens it must not be followed any
    // more, which is why the instance id is noted beforehand.
    engine::Object* loose = engine::Resources::Load("Vromi/Fonts/DejaVu-LICENSE");
    ASSERT_NE(loose, nullptr);
    const int looseId = loose->GetInstanceID();
    ASSERT_EQ(engine::Resources::Load("Vromi/Fonts/DejaVu-LICENSE")->GetInstanceID(), looseId) << "cached until unloaded";
    (void)MakeScreen();
    EXPECT_EQ(engine::Resources::Load("UI/RewardEffects")->GetInstanceID(), heldId);
    // A different instance id means that the asset was loaded afresh, so the earlier object was
    // dropped. The held asset above keeps its id and shows that the unloading was selective.
    EXPECT_NE(engine::Resources::Load("Vromi/Fonts/DejaVu-LICENSE")->GetInstanceID(), looseId);
}

// The selected location group is the default group; without a selection it is
// -1 and logged.
TEST_F(GameFlowScreenTest, TheSelectedLocationGroupIsTheDefaultGroupOnceSelected) {
    // An unknown location leaves the screen without a selection, which is the state this first
    // half needs.
    game::GameFlowScreen* screen = MakeScreen("no_such_location", "");
    ASSERT_EQ(screen->get_Selection(), nullptr);
    // Capturing starts after the screen is opened, so the error found in the log comes from the
    // call below and not from opening on an unknown location.
    LogCapture log;
    EXPECT_EQ(screen->get_SelectedLocationGroup(), -1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no location is selected")) << log.Dump();
    screen->SelectLocation("forest", "forest");
    ASSERT_NE(screen->get_Selection(), nullptr);
    EXPECT_EQ(screen->get_SelectedLocationGroup(), game::LocationDefinition::GetDefaultGroup());
}

// The location list pages to the selected location and area.
TEST_F(GameFlowScreenTest, TheLocationListsPagerMovesToTheSelection) {
    // The list and its pager must exist and be filled before the screen opens, because the
    // selection made on opening is what moves the pager.
    engine::GameObject* listObject = engine::GameObject::Create("Regions");
    auto* list = listObject->AddComponent<game::LocationListScreen>();
    auto* pager = listObject->AddComponent<game::RegionListPager>();
    list->set_Pager(pager);
    list->Rebuild();
    const std::vector<game::RegionEntry> items = list->get_Items();
    ASSERT_GT(items.size(), 1u) << "the shipped locations list several areas";
    // The last entry is taken so that the pager really has to move; with the first one, an
    // untouched pager could already be in the right place. This is why the list must hold more
    // than one entry.
    const game::RegionEntry& last = items.back();
    ASSERT_NE(last.get_Location(), nullptr);
    game::GameFlowScreen* screen = MakeScreen(last.get_Location()->get_Id(), last.get_RegionId());
    ASSERT_NE(screen->get_Selection(), nullptr);
    ASSERT_EQ(screen->get_SelectedAreaId(), last.get_RegionId());
    // The selection's list index, the entry's index and the pager's position must be the same
    // number, as the screen and the list each arrive at it on their own.
    EXPECT_EQ(screen->get_Selection()->get_ListIndex(), last.get_Index());
    EXPECT_EQ(pager->get_Index(), last.get_Index());
    EXPECT_EQ(pager->get_StartIndex(), last.get_Index());
}

// Equipping a gun refreshes the bubbles: their buttons take the action names
// that hold at that moment.
TEST_F(GameFlowScreenTest, EquippingAGunRefreshesTheBubbles) {
    UnlockArea("forest");
    PlaceForestTargets();
    game::PlayerProfile* profile = root->get_Profile();
    (void)profile->get_OwnedWeapons().AddWeapon("rifle");
    // A rifle that already sits in a slot is taken out first, by equipping -1 there, so that the
    // later EquipWeapon makes a real change. A result of -1 here means it is in no slot and
    // nothing needs emptying.
    const int slot = profile->GetSlotOfWeapon("rifle");
    if (slot != -1) {
        ASSERT_TRUE(profile->SetEquipped(-1, slot));
    }
    game::GameFlowScreen* screen = MakeScreen();
    game::MissionBubbleField& field = screen->get_BubbleField();
    ASSERT_EQ(field.get_Count(), 2u);
    // The buttons are kept by pointer and read again after the refresh, so the test also relies on
    // the refresh updating the existing bubbles and not replacing them.
    std::vector<game::VromiButton*> buttons;
    for (std::size_t i = 0; i < field.get_Count(); ++i) {
        auto* content = dynamic_cast<game::MissionBubbleContent*>(field.GetContentAt(i));
        ASSERT_NE(content, nullptr);
        ASSERT_TRUE(content->visualA.button);
        EXPECT_EQ(content->visualA.button->clickActions,
                  std::vector<std::string>{game::GameFlowScreen::GetMissionActionName(field.GetMissionIdAt(i))});
        buttons.push_back(content->visualA.button.get());
    }
    game::GameFlowScreen::ReturningFromMission = true;  // bubbles refreshed now send nothing
    // Equipping is done while the returning flag is on. GetMissionActionName then gives an empty
    // string, so a refreshed button changes visibly from its select action to an empty one. The
    // result is checked only after the flag is cleared, so a failure does not leave it set.
    const bool equipped = profile->EquipWeapon("rifle");
    game::GameFlowScreen::ReturningFromMission = false;
    ASSERT_TRUE(equipped);
    for (game::VromiButton* button : buttons) EXPECT_EQ(button->clickActions, std::vector<std::string>{""});
}

// With no area given or remembered, a location opens on the area visited last
// when that area is one of its own, else on its first area.
TEST_F(GameFlowScreenTest, AFreshSelectionOpensOnTheAreaVisitedLast) {
    // All the areas are unlocked, so the lock plays no part in which one is chosen.
    for (const char* area : {"forest", "canyon", "north"}) UnlockArea(area);
    const struct {
        const char* visitLocation;
        const char* visitArea;
        const char* expectedCanyonArea;
    } cases[] = {
        {"forest", "forest", "canyon"},
        {"canyon", "north", "north"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visitArea);
        game::GameFlowScreen* visit = MakeScreen(c.visitLocation, c.visitArea);
        ASSERT_EQ(visit->get_SelectedAreaId(), c.visitArea);
        // The profile keeps the area id of the last visit under its current location, here
        // "forest" or "north". That stored value is what the second screen goes by.
        EXPECT_EQ(root->get_Profile()->get_LocationProgress().get_CurrentLocationId(), c.visitArea);
        engine::Object::DestroyImmediate(visit->get_gameObject());
        // With the static cleared, the choice on the fresh screen rests on the profile alone;
        // otherwise LastAreaId would answer first.
        game::GameFlowScreen::LastAreaId.clear();
        game::GameFlowScreen* fresh = MakeScreen("canyon", "");
        // After a visit to the forest the canyon opens on "canyon", its first area, because
        // "forest" is not one of its own. After a visit to "north" it opens on "north".
        EXPECT_EQ(fresh->get_SelectedAreaId(), c.expectedCanyonArea);
        engine::Object::DestroyImmediate(fresh->get_gameObject());
        game::GameFlowScreen::LastAreaId.clear();
    }
}

// An area that becomes ready while the target view camera is out at a target
// ends the shooter's mission-end sequence; with the camera at rest it stays.
TEST_F(GameFlowScreenTest, AnAreaReadyWithTheTargetViewOutClearsTheEndSequence) {
    UnlockArea("forest");
    engine::GameObject* viewObject = engine::GameObject::Create("TargetView");
    viewObject->AddComponent<engine::Camera>();
    auto* view = viewObject->AddComponent<game::TargetViewCamera>();
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
    root->set_Shooter(shooter);
    // The resting camera comes first. Its pass leaves the end sequence in place, so the test
    // clears it by hand at the bottom before the next pass starts one again.
    for (const bool engaged : {false, true}) {
        SCOPED_TRACE(engaged ? "camera out" : "camera at rest");
        view->ResetState();
        if (engaged) {
            // Begin sends the camera out to a target, and get_IsEngaged then stays true while the
            // screen opens. It has to happen before MakeScreen, as the area becomes ready during
            // opening.
            ASSERT_TRUE(view->Begin(uiCamera, nullptr, engine::Vector3(0.0f, 0.0f, 0.0f),
                                    engine::Vector3(0.0f, 1.0f, -5.0f), 60.0f, 2.0f));
            ASSERT_TRUE(view->get_IsEngaged());
        }
        (void)shooter->Die(nullptr);
        // The death must really have started a sequence, or its absence in the engaged pass would
        // prove nothing.
        ASSERT_TRUE(shooter->get_HasEndSequence());
        game::GameFlowScreen* screen = MakeScreen();
        ASSERT_EQ(scene->Count("ShowArea forest forest"), 1);
        EXPECT_EQ(shooter->get_HasEndSequence(), !engaged);
        // The overview is shown once in both passes, so the camera's state affects the end
        // sequence and not the overview itself.
        EXPECT_EQ(scene->Count("ShowOverview"), 1);
        shooter->ClearEndSequence();
        engine::Object::DestroyImmediate(screen->get_gameObject());
        game::GameFlowScreen::LastAreaId.clear();
        scene->calls.clear();
    }
    view->ResetState();
    // The root is shared by the fixture, so it gives up the shooter before the test ends.
    root->set_Shooter(nullptr);
}

TEST_F(GameFlowScreenTest, InputBlockersAreActiveExactlyWhileInputIsBlocked) {
    game::GameFlowScreen* screen = MakeScreen();
    screen->SetInputBlocked(true);
    for (const auto& blocker : screen->inputBlockers) EXPECT_TRUE(blocker->get_activeSelf());
    screen->SetInputBlocked(false);
    for (const auto& blocker : screen->inputBlockers) EXPECT_FALSE(blocker->get_activeSelf());
}

// The overview hint of a playable area waits for the profile to hold its id, shows the
// area's number, and stays away once a hint was suppressed.
TEST_F(GameFlowScreenTest, TheOverviewHintShowsOnceTheProfileHoldsItsIdUntilSuppressed) {
    UnlockArea("forest");
    game::UiHelpers::SetText(game::GameFlowScreen::kHintTextFormat, "Area {0}");
    game::GameFlowScreen* screen = MakeScreen();
    engine::GameObject* hint = engine::GameObject::Create("Hint");
    engine::GameObject* label = engine::GameObject::Create("HintText");
    label->AddComponent<engine::MeshFilter>();
    label->AddComponent<engine::MeshRenderer>();
    screen->hintObject = hint;
    screen->hintText = label->AddComponent<game::VromiText>();
    // A pending first visit would hide the overview's parts and the hint with them, so this
    // condition is ruled out before the hint is judged.
    ASSERT_FALSE(screen->get_FirstVisitPending());

    // The hint objects were attached after opening, so a refresh is needed for the screen to apply
    // its rule to them. Without the profile id the hint goes from active to hidden.
    screen->RefreshSelection();
    EXPECT_FALSE(hint->get_activeSelf());

    root->get_Profile()->AddId(game::GameFlowScreen::kHintProfileId);
    screen->RefreshSelection();
    EXPECT_TRUE(hint->get_activeSelf());
    // List indices count from 0 and the number shown counts from 1, so an entry with index 0 reads
    // "Area 1".
    EXPECT_EQ(screen->hintText->get_Text(), "Area " + std::to_string(screen->get_Selection()->get_ListIndex() + 1));

    // False means that the action is passed on to others, not that it had no effect: the refresh
    // after it shows that the suppression was noted.
    EXPECT_FALSE(screen->HandleAction(game::GameFlowScreen::kSuppressHintAction, nullptr, {}));
    screen->RefreshSelection();
    EXPECT_FALSE(hint->get_activeSelf());
}

// The return value tells the dispatch whether to go on. Closing the intro panel, suppressing the
// hint and unknown actions are let through, while the return panel, the notice and playing the
// selected area end with the screen.
TEST_F(GameFlowScreenTest, ActionsPassedOnAreReportedAsNotHandled) {
    game::GameFlowScreen* screen = MakeScreen();
    SentActions sent;
    EXPECT_FALSE(screen->HandleAction(game::GameFlowScreen::kCloseIntroPanelAction, nullptr, {}));
    EXPECT_FALSE(screen->HandleAction(game::GameFlowScreen::kSuppressHintAction, nullptr, {}));
    EXPECT_FALSE(screen->HandleAction("SomethingElse", nullptr, {}));
    EXPECT_TRUE(screen->HandleAction(game::GameFlowScreen::kRequestReturnPanelAction, nullptr, {}));
    EXPECT_TRUE(screen->HandleAction(game::GameFlowScreen::kCloseNoticeAction, nullptr, {}));
    EXPECT_TRUE(screen->HandleAction(game::GameFlowScreen::kPlaySelectedAreaAction, nullptr, {}));
    EXPECT_EQ(sent.Count(game::GameFlowScreen::kStartAreaFlowAction), 1);
    // Playing the selected area leaves the selected location and area in the session, where the
    // flow that is started reads them.
    EXPECT_EQ(Session().get_LocationSceneName(), "forest");
    EXPECT_EQ(Session().get_AreaId(), "forest");
}

// The action name is worked out from the static flag at the time of the call, so no screen is
// needed. An empty name is what makes a bubble's button do nothing during the return.
TEST_F(GameFlowScreenTest, ReturningFromAMissionGivesBubblesNoAction) {
    game::GameFlowScreen::ReturningFromMission = true;
    EXPECT_EQ(game::GameFlowScreen::GetMissionActionName("forest_deer_hunt"), "");
    game::GameFlowScreen::ReturningFromMission = false;
    EXPECT_EQ(game::GameFlowScreen::GetMissionActionName("forest_deer_hunt"),
              std::string(game::MissionEndFlow::kSelectMissionPrefix) + "forest_deer_hunt");
}

}  // namespace

namespace {

// With no frame to freeze, or a frame that has not started, the return cannot
// be set up; its delay still runs, so the screen leaves its returning state and
// runs the completion once.
TEST_F(GameFlowScreenTest, WithoutAStartedFrameTheReturnEndsAfterItsDelay) {
    for (const bool withFrame : {false, true}) {
        SCOPED_TRACE(withFrame ? "a frame that has not started" : "no frame");
        engine::GameObject* frameObject = nullptr;
        if (withFrame) {
            frameObject = engine::GameObject::Create("Frame");
            frameObject->AddComponent<game::UiFrame>()->set_enabled(false);  // awake, never started
        }
        int finished = 0;
        // The callback is static and used once: the screen runs it when the return ends and then
        // empties it, which the check for an empty function below confirms.
        game::GameFlowScreen::OnReturnFinished = [&finished] { ++finished; };
        game::GameFlowScreen::ReturningFromMission = true;
        game::GameFlowScreen* screen = MakeScreen();
        // One frame is well within the delay, so the return is neither begun nor finished, and the
        // returning flag still stands.
        Step();
        EXPECT_FALSE(screen->get_ReturnBegun());
        EXPECT_TRUE(game::GameFlowScreen::ReturningFromMission);
        EXPECT_FALSE(screen->get_ReturnFinished());
        // A tenth of a second past the delay makes sure the delay has run out, whatever the length
        // of a single frame.
        StepSeconds(game::GameFlowScreen::kReturnStartDelay + 0.1f);
        // Begun stays false although finished is true: the set-up was not possible, and the end
        // was reached by the delay alone.
        EXPECT_FALSE(screen->get_ReturnBegun());
        EXPECT_TRUE(screen->get_ReturnFinished());
        EXPECT_FALSE(game::GameFlowScreen::ReturningFromMission);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(game::GameFlowScreen::OnReturnFinished);
        EXPECT_TRUE(screen->get_IsIdle());
        engine::Object::DestroyImmediate(screen->get_gameObject());
        if (frameObject != nullptr) engine::Object::DestroyImmediate(frameObject);
        game::GameFlowScreen::ReturningFromMission = false;
        game::GameFlowScreen::OnReturnFinished = nullptr;
    }
}

// The completed badge shows for a playable area whose missions are all done
// (a progress of exactly 1), and is left as it was while returning from a mission.
TEST_F(GameFlowScreenTest, TheCompletedBadgeNeedsAPlayableAreaWithEveryMissionDone) {
    struct Case {
        const char* name;
        bool unlocked;
        bool allDone;
        bool returning;
        bool shownBefore;
        bool expectedShown;
    };
    const Case cases[] = {
        {"playable and all done", true, true, false, false, true},
        {"playable and partly done", true, false, false, true, false},
        {"all done but locked", false, true, false, true, false},
        {"returning: left shown", true, false, true, true, true},
        {"returning: left hidden", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.unlocked) UnlockArea("forest");
        // Every mission of the area is played, or all but one.
        std::vector<std::string> area;
        // Collects the ids of the area's missions from the database, so the test follows the
        // shipped data and does not rely on a fixed number of missions.
        for (const game::MissionDefinition* mission : game::GameDatabase::get_Instance().GetAllMissions().ToVector())
            if (const game::MissionLocation* location = mission->get_Location();
                location != nullptr && location->MatchesScene("forest", "forest"))
                area.push_back(mission->get_Id());
        ASSERT_GT(area.size(), 1u);
        // Leaving out one mission brings the progress below 1. This is why the area needs at least
        // two missions: with one, "partly done" would be the same as nothing done.
        if (!c.allDone) area.pop_back();
        for (const std::string& id : area) root->get_Profile()->AddId(id);
        const float progress = Session().GetLocationProgress("forest", "forest");
        // Compares exactly with 1, as the rule for the badge does; the progress must reach the
        // full value and not merely come near it.
        ASSERT_EQ(progress == 1.0f, c.allDone) << progress;
        game::GameFlowScreen* screen = MakeScreen();
        engine::GameObject* badge = engine::GameObject::Create("CompletedBadge");
        screen->completedBadge = badge;
        // In the three rows without a return the badge starts opposite to what is expected, so a
        // refresh that did nothing would fail. In the two returning rows the start equals the
        // expectation, because there nothing may change.
        badge->SetActive(c.shownBefore);
        // Set after the screen has opened, so that opening runs as usual and just the refresh
        // below sees the returning state.
        game::GameFlowScreen::ReturningFromMission = c.returning;
        screen->RefreshSelection();
        EXPECT_EQ(badge->get_activeSelf(), c.expectedShown);
        game::GameFlowScreen::ReturningFromMission = false;
        engine::Object::DestroyImmediate(screen->get_gameObject());
        engine::Object::DestroyImmediate(badge);
        // The unlocked area and the played missions are in the profile and cannot be taken back
        // one by one, so the whole fixture is rebuilt for the next row. The framework's own
        // TearDown then closes the SetUp of the last one.
        TearDown();
        SetUp();
    }
}

class GameFlowTutorialTest : public FlowFixture {};

// The overview camera is moved on opening when a tutorial is pending, so the settings, the
// director, the anchor and the camera's start angle all have to be in place before the component
// is added.
TEST_F(GameFlowTutorialTest, APendingTutorialTurnsTheOverviewToItsTarget) {
    UnlockArea("forest");
    scene->placements["forest_high_score"] = engine::Vector3(10.0f, 0.0f, 30.0f);
    game::GameDatabase::get_Instance().get_GlobalSettings()->set_TutorialMissionId("forest_high_score");
    TutorialDirectorScope director;
    engine::GameObject* anchor = engine::GameObject::Create("TutorialAnchor");
    anchor->get_transform()->set_position(engine::Vector3(10.0f, 0.0f, 30.0f));
    scene->sceneObjects["forest_high_score"] = anchor;
    Session().SetLocationSceneName("forest");
    Session().set_AreaId("forest");
    game::OverviewCamera* camera = game::OverviewCamera::get_Instance();
    camera->get_transform()->set_eulerAngles(engine::Vector3(20.0f, 0.0f, 0.0f));
    // The object is active, so adding the component opens the screen at once and the camera can be
    // checked directly afterwards.
    engine::GameObject::Create("GameFlow")->AddComponent<game::GameFlowScreen>();
    // The camera keeps its height and looks through a point 4 units from the
    // anchor on the ground, toward where the camera stood at (0, 5, -20).
    const engine::Vector3 anchorAt = anchor->get_transform()->get_position();
    // Worked through: from the anchor (10, 0, 30) to the camera's ground point (0, 0, -20) is
    // (-10, 0, -50), about 51 units long. Scaled to 4 units that is about (-0.78, 0, -3.92), so
    // the point looked at is near (9.22, 0, 26.08).
    const engine::Vector3 focus =
        anchorAt + (engine::Vector3(0.0f, 0.0f, -20.0f) - anchorAt).get_normalized() * 4.0f;
    EXPECT_NEAR(DistanceFromViewLine(*camera->get_transform(), focus), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->get_transform()->get_position().y, 5.0f);
    // The distance to the view line would also be zero with the camera beyond the point and facing
    // away, so its z must be smaller than the point's.
    EXPECT_LT(camera->get_transform()->get_position().z, focus.z);
}

}  // namespace

namespace {

// What the player-action listeners heard of debug-completed missions.
std::vector<std::string>* heardCompletions = nullptr;

// Adds an ear for completed missions to the flow fixture. One process-wide listener writes through
// the pointer heardCompletions, which SetUp aims at this test's own list and TearDown takes away
// again.
class GameFlowDebugTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The listener stays for the process; it records only while a test listens.
        (void)game::PlayerActionRouter::get_Instance().AddGlobalHandlerOnce(
            &heardCompletions, [](const game::IPlayerAction& action, const std::any& argument) {
                // The router passes every kind of action to a global listener, so the cast picks
                // out the mission completions. The null check on the pointer covers the time when
                // no test is listening.
                const auto* context = dynamic_cast<const game::MissionRuleContext*>(&action);
                if (heardCompletions == nullptr || context == nullptr) return;
                // The pointer form of any_cast gives null for an argument of another type instead
                // of throwing. The result points to a profile pointer, so both levels are tested
                // below before the profile is counted as present.
                const auto* profile = std::any_cast<game::PlayerProfile*>(&argument);
                heardCompletions->push_back(context->mission.missionId + (context->succeeded ? " won" : " lost") +
                                            (profile != nullptr && *profile != nullptr ? " with profile" : ""));
            });
        heardCompletions = &heard;
    }
    void TearDown() override {
        // Cleared first, because the listener outlives the test: a completion heard later would
        // otherwise be written to a list that no longer exists.
        heardCompletions = nullptr;
        // Both options are shared by the whole process, and one left on would complete and pay
        // missions in the tests that follow.
        game::GameFlowScreen::get_CompleteMissionOption().SetValue(false);
        game::GameFlowScreen::get_KillBonusOption().SetValue(false);
        FlowFixture::TearDown();
    }
    std::vector<std::string> heard;
};

// The completion option carries its help text; the kill bonus option none.
TEST_F(GameFlowDebugTest, TheCompletionOptionCarriesItsHelpText) {
    const game::DebugOptionBool& complete = game::GameFlowScreen::get_CompleteMissionOption();
    ASSERT_TRUE(complete.get_Unit().has_value());
    std::string help = game::GameFlowScreen::kCompleteMissionOptionHelp;
    // The option keeps its help in lower case, so the expected text is lowered in the same way.
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(help.begin(), help.end(), help.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(*complete.get_Unit(), help);
    EXPECT_NE(complete.get_Name().find(help), std::string::npos) << complete.get_Name();
    EXPECT_FALSE(game::GameFlowScreen::get_KillBonusOption().get_Unit().has_value());
    EXPECT_FALSE(complete.get_BoolValue());
}

TEST_F(GameFlowDebugTest, WithTheCompletionOptionAChosenMissionIsCompletedAndPaidAtOnce) {
    UnlockArea("forest");
    scene->placements["forest_deer_hunt"] = engine::Vector3(-4.0f, 2.0f, 0.0f);
    scene->placements["forest_high_score"] = engine::Vector3(5.0f, 3.0f, -10.0f);
    Session().SetLocationSceneName("forest");
    Session().set_AreaId("forest");
    auto* screen = engine::GameObject::Create("GameFlow")->AddComponent<game::GameFlowScreen>();
    // Switched on after the screen has opened, which works because the option is read when a
    // mission is chosen.
    game::GameFlowScreen::get_CompleteMissionOption().SetValue(true);
    game::PlayerProfile* profile = root->get_Profile();
    const std::int64_t before = profile->get_Wallet().GetBalance("coins");
    SentActions sent;
    EXPECT_TRUE(screen->HandleAction(std::string(game::MissionEndFlow::kSelectMissionPrefix) + "forest_deer_hunt",
                                     nullptr, {}));
    EXPECT_TRUE(profile->ContainsId("forest_deer_hunt"));
    // Payment is measured as a difference, so the profile's starting coins do not matter: the deer
    // hunt adds exactly 150.
    EXPECT_EQ(profile->get_Wallet().GetBalance("coins"), before + 150);
    // The mission is settled on the spot. There is no flight, no bubble lock and no return to the
    // menu, so the player can pick the next mission straight away.
    EXPECT_EQ(scene->Count("FocusMissionTarget forest_deer_hunt"), 0);
    EXPECT_FALSE(game::MissionBubbleField::InputLocked);
    EXPECT_EQ(sent.Count(game::MissionEndFlow::kReturnToMenuAction), 0);
    // the mission's number is reached (its location is of kind 0 or 1) and the rules hear a won mission
    const game::MissionDefinition* deer = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_LE(deer->GetLocationKind(), 1);
    EXPECT_EQ(profile->get_LastMissionNumber(), deer->get_Number());
    // One entry in all: the rules hear of the completion once, as won, and with the profile as the
    // argument.
    EXPECT_EQ(heard, std::vector<std::string>{"forest_deer_hunt won with profile"});
}

// With the kill bonus option the completion also pays the targets' kill bonus
// and kill value in the reward settings' item.
TEST_F(GameFlowDebugTest, TheKillBonusOptionPaysTheTargetsBonusAndValue) {
    UnlockArea("forest");
    Session().SetLocationSceneName("forest");
    Session().set_AreaId("forest");
    auto* screen = engine::GameObject::Create("GameFlow")->AddComponent<game::GameFlowScreen>();
    game::GameFlowScreen::get_CompleteMissionOption().SetValue(true);
    game::GameFlowScreen::get_KillBonusOption().SetValue(true);
    const game::GameDatabase& database = game::GameDatabase::get_Instance();
    const game::MissionDefinition* deer = database.GetMission("forest_deer_hunt");
    const game::MissionRewardSettings* settings = database.get_MissionRewardSettings();
    ASSERT_NE(settings, nullptr);
    game::AnimalDefinition* animal = database.GetAnimal(deer->get_TargetId());
    ASSERT_NE(animal, nullptr);
    // a known kill value for the target (the game data is reloaded by the next test)
    SetRecordField(*animal, "killValue", std::int32_t{40});
    // Confirms that the field was really set by name. With a known 40 the expected value below
    // cannot shrink to zero and hide a payment that was left out.
    ASSERT_EQ(animal->get_KillValue(), 40);
    const std::string& item = settings->get_RewardItemId();
    // Reward, bonus and kill value must land in the same item, because the test compares a single
    // balance with their sum.
    ASSERT_EQ(item, deer->get_RewardCurrencyId()) << "the shipped reward and the kill payments share one item";
    const std::int32_t killType = deer->get_KillType();
    // Repeats the rule that picks the kill value entry from the mission's kill type: 11 gives
    // entry 7, 12 gives 6, 2 gives 2, and the rest use entry 0.
    const std::int32_t entryIndex = killType == 11 ? 7 : killType == 12 ? 6 : killType == 2 ? 2 : 0;
    const std::int32_t targets = deer->GetRequiredTargetCount();
    // The bonus per kill is multiplied by the number of targets the mission asks for, then cut to
    // a whole number.
    const std::int32_t bonus = static_cast<std::int32_t>(
        static_cast<float>(game::KillBonusDefinition::GetBonusForLocation("forest", killType)) * targets);
    // The health part is cut to a whole number before it is added to the kill value, so the order
    // of steps affects the result. With a factor of 0.5, for example, 40 gives 20, and two targets
    // then count (20 + 40) * 2 = 120 before the size factor.
    const auto value = static_cast<std::int32_t>(static_cast<float>(animal->get_KillValue()) *
                                                 database.GetKillValueEntry(entryIndex)->get_HealthFactor());
    // The limit itself belongs to the large side: a size of exactly 3 takes the large factor, and
    // anything below it the small one.
    const float factor =
        animal->get_SizeValue() < 3.0f ? settings->get_SmallTargetFactor() : settings->get_LargeTargetFactor();
    const auto killValue =
        static_cast<std::int32_t>(static_cast<float>((value + animal->get_KillValue()) * targets) * factor);
    // If the settings made this amount zero, the sum below would also hold without the kill value
    // being paid.
    ASSERT_GT(killValue, 0);
    game::PlayerProfile* profile = root->get_Profile();
    const std::int64_t before = profile->get_Wallet().GetBalance(item);
    EXPECT_TRUE(screen->HandleAction(std::string(game::MissionEndFlow::kSelectMissionPrefix) + "forest_deer_hunt",
                                     nullptr, {}));
    EXPECT_EQ(profile->get_Wallet().GetBalance(item), before + deer->get_Reward() + bonus + killValue);
}

}  // namespace

namespace {

// The return from a mission over a started frame: the reward summary opens on
// its action, as its UI state would open it.
class GameFlowReturnTest : public GameFlowScreenTest {
protected:
    // Stands in for the interface states that answer the screen's actions. It is entered as a
    // filter for as long as it lives, records the actions in order, and opens a reward summary
    // when the screen asks for one.
    class SummaryState : public game::IVromiActionHandler {
    public:
        SummaryState() { game::VromiActionDispatch::AddFilter(this); }
        ~SummaryState() override { (void)game::VromiActionDispatch::RemoveFilter(this); }
        bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
            actions.push_back(action);
            // A summary is made only when none exists, so a repeated request does not put a second
            // one beside the first.
            if (action == game::GameFlowScreen::kShowRewardSummaryAction && !game::MissionRewardSequence::get_Exists())
                engine::GameObject::Create("RewardSummary")->AddComponent<game::MissionRewardSequence>();
            // Returns false so that the action goes on to its other listeners; true would keep it
            // from them.
            return false;
        }
        std::vector<std::string> actions;
    };

    void SetUp() override {
        GameFlowScreenTest::SetUp();
        UnlockArea("forest");
        engine::GameObject::Create("Frame")->AddComponent<game::UiFrame>();
        // The frame has to have started before a return can be set up, and this step lets it
        // start. Without it the return would end after its delay with no reward summary.
        Step();
        // The callback counts into this fixture and so holds a pointer to it. TearDown empties it,
        // as it is static and would otherwise outlive the fixture.
        game::GameFlowScreen::OnReturnFinished = [this] { ++finished; };
    }
    void TearDown() override {
        game::GameFlowScreen::OnReturnFinished = nullptr;
        GameFlowScreenTest::TearDown();
    }

    // Sets the values the return counts up from. The level equals the present one, so no level-up
    // is due unless a test raises the level afterwards. With balances the coins start from 0;
    // without them there is nothing to count and the return ends without a summary.
    void SetSnapshot(bool withBalances) {
        game::ProgressSnapshot snapshot;
        snapshot.level = root->get_Profile()->get_Level();
        if (withBalances)
            snapshot.balances = std::make_shared<std::unordered_map<std::string, std::int64_t>>(
                std::unordered_map<std::string, std::int64_t>{{"coins", 0}});
        root->get_Profile()->set_ProgressSnapshot(snapshot);
    }

    // True as soon as one blocker is active, so a false result means that all of them are off.
    static bool Blocked(const game::GameFlowScreen& screen) {
        for (const auto& blocker : screen.inputBlockers)
            if (blocker->get_activeSelf()) return true;
        return false;
    }

    int finished = 0;
};

TEST_F(GameFlowReturnTest, TheReturnPlaysTheRewardSummaryThenLeavesTheMenuWorking) {
    SetSnapshot(true);
    SummaryState states;
    // The flag must be up before the screen opens, so that the bubbles are held back and the
    // return begins in the first frame.
    game::GameFlowScreen::ReturningFromMission = true;
    game::GameFlowScreen* screen = MakeScreen();
    Step();
    EXPECT_TRUE(screen->get_ReturnBegun());
    EXPECT_TRUE(Blocked(*screen)) << "the menu is frozen while the return plays";
    // Finished and ready are two different points: the rewards may have ended while later steps
    // still hold the menu. The loop waits for both, with a limit of 600 frames so that a stuck
    // return fails instead of hanging.
    for (int frame = 0; frame < 600 && !(screen->get_IsReady() && screen->get_ReturnFinished()); ++frame) Step();
    EXPECT_TRUE(screen->get_ReturnFinished());
    EXPECT_TRUE(screen->get_IsReady());
    EXPECT_FALSE(game::GameFlowScreen::ReturningFromMission);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Blocked(*screen));
    // Other actions are sent along the way, so the three that mark the return are filtered out and
    // compared as an ordered list: open the summary, close it, enter the menu.
    std::vector<std::string> steps;
    for (const std::string& action : states.actions)
        if (action == game::GameFlowScreen::kShowRewardSummaryAction ||
            action == game::GameFlowScreen::kCloseDialogAction || action == game::GameFlowScreen::kBeginMenuReturnAction)
            steps.push_back(action);
    EXPECT_EQ(steps, (std::vector<std::string>{game::GameFlowScreen::kShowRewardSummaryAction,
                                               game::GameFlowScreen::kCloseDialogAction,
                                               game::GameFlowScreen::kBeginMenuReturnAction}));
}

// A level gained in the mission: once the frame has counted up to it, the
// level-up display follows the summary and holds the menu until it closes.
TEST_F(GameFlowReturnTest, AGainedLevelIsShownAfterTheSummaryAndHoldsTheMenuUntilItCloses) {
    SetSnapshot(true);
    game::PlayerProfile* profile = root->get_Profile();
    const std::int32_t oldLevel = profile->get_Level();
    // Raised after the snapshot was taken, which leaves a gap of one level between the two; that
    // gap is what the return notices.
    profile->set_Level(oldLevel + 1);
    SummaryState states;
    game::GameFlowScreen::ReturningFromMission = true;
    game::GameFlowScreen* screen = MakeScreen();
    Step();
    EXPECT_TRUE(screen->get_LevelUpPending());
    // Searches the whole record since the test began, so it tells that an action was sent but not
    // when; the order is checked at the end.
    const auto sent = [&states](const std::string& action) {
        return std::find(states.actions.begin(), states.actions.end(), action) != states.actions.end();
    };
    for (int frame = 0; frame < 600 && !sent(game::GameFlowScreen::kShowLevelUpAction); ++frame) Step();
    ASSERT_TRUE(sent(game::GameFlowScreen::kShowLevelUpAction));
    EXPECT_TRUE(sent(game::GameFlowScreen::kShowRewardSummaryAction));
    EXPECT_FALSE(screen->get_LevelUpPending());
    // The snapshot moves up to the level just shown, so the same gain is not announced again on
    // the next return. The balances must still be in the snapshot after this update.
    EXPECT_EQ(profile->get_ProgressSnapshot().level, oldLevel + 1) << "the shown level becomes the start value";
    ASSERT_TRUE(profile->get_ProgressSnapshot().balances);
    // A further 60 frames without any closing call: the menu must not open by itself, however long
    // the display stays.
    for (int frame = 0; frame < 60; ++frame) Step();
    EXPECT_FALSE(screen->get_IsReady()) << "the menu waits while the level-up shows";
    EXPECT_FALSE(sent(game::GameFlowScreen::kBeginMenuReturnAction));
    // Closing is reported by the display calling the screen. This is what lets the rest of the
    // return go on.
    screen->OnLevelUpClosed();
    for (int frame = 0; frame < 600 && !screen->get_IsReady(); ++frame) Step();
    EXPECT_TRUE(screen->get_IsReady());
    const auto levelUp = std::find(states.actions.begin(), states.actions.end(), game::GameFlowScreen::kShowLevelUpAction);
    // The search starts from the level-up entry, so it finds the menu's action only if that was
    // sent later.
    EXPECT_NE(std::find(levelUp, states.actions.end(), game::GameFlowScreen::kBeginMenuReturnAction),
              states.actions.end());
}

// An area the mission unlocked is announced after the rewards, on a summary of
// its own (its UI state makes a fresh one): the fixed reward's line and one
// entry; the announced area is then cleared.
TEST_F(GameFlowReturnTest, TheReturnAnnouncesANewlyUnlockedAreaOnAFreshSummaryAndClearsIt) {
    SetSnapshot(true);
    // A second filter beside SummaryState, answering the one action that the other does not. It
    // always makes a new summary, where SummaryState leaves an existing one in place.
    class AreaUnlockState : public game::IVromiActionHandler {
    public:
        AreaUnlockState() { game::VromiActionDispatch::AddFilter(this); }
        ~AreaUnlockState() override { (void)game::VromiActionDispatch::RemoveFilter(this); }
        bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
            if (action != game::GameFlowScreen::kShowAreaUnlockAction) return false;
            ++shown;
            // The previous summary is removed first, because the screen reaches the summary
            // through its single instance and would otherwise go on with the one that has already
            // played.
            if (game::MissionRewardSequence::get_Exists())
                engine::Object::DestroyImmediate(game::MissionRewardSequence::get_Instance()->get_gameObject());
            fresh = engine::GameObject::Create("AreaUnlock")->AddComponent<game::MissionRewardSequence>();
            return false;
        }
        int shown = 0;
        // A Ref and not a plain pointer, so the test can ask whether the summary still exists
        // before reading from it.
        engine::Ref<game::MissionRewardSequence> fresh;
    };
    SummaryState states;
    AreaUnlockState unlock;
    root->get_Profile()->set_NewlyUnlockedRecordId("2");
    game::GameFlowScreen::ReturningFromMission = true;
    game::GameFlowScreen* screen = MakeScreen();
    // Waits for the first line to be shown and not just for the summary to exist; the tap that
    // follows is meant for a line that is already there.
    for (int frame = 0; frame < 600 && !(unlock.fresh && !unlock.fresh->get_ShownMessages().empty()); ++frame) Step();
    ASSERT_TRUE(unlock.fresh);
    EXPECT_EQ(root->get_Profile()->get_NewlyUnlockedRecordId(), "2") << "kept until the announcement is over";
    // The player taps on once the line has shown.
    EXPECT_TRUE(unlock.fresh->HandleAction(game::MissionRewardSequence::RewardNextGroup, nullptr, {}));
    // The menu being ready is not enough: the record id must be empty too, as it is cleared when
    // the announcement is over.
    const auto settled = [&] {
        return screen->get_IsReady() && root->get_Profile()->get_NewlyUnlockedRecordId().empty();
    };
    for (int frame = 0; frame < 600 && !settled(); ++frame) Step();
    EXPECT_TRUE(screen->get_ReturnFinished());
    EXPECT_EQ(unlock.shown, 1);
    EXPECT_TRUE(unlock.fresh->get_Finished());
    EXPECT_EQ(unlock.fresh->get_Total(), 1);
    EXPECT_EQ(unlock.fresh->get_ShownMessages(),
              (std::vector<std::string>{"A new region awaits"}))
        << "the shipped line of the interface table";
    EXPECT_EQ(root->get_Profile()->get_NewlyUnlockedRecordId(), "");
    const auto summary = std::find(states.actions.begin(), states.actions.end(),
                                   std::string(game::GameFlowScreen::kShowRewardSummaryAction));
    const auto area = std::find(states.actions.begin(), states.actions.end(),
                                std::string(game::GameFlowScreen::kShowAreaUnlockAction));
    // Both iterators point into the same list, so comparing them compares the order in which the
    // actions were sent.
    EXPECT_LT(summary, area) << "the area is announced after the rewards";
}

// Without a newly unlocked area the return announces none.
TEST_F(GameFlowReturnTest, TheReturnAnnouncesNoAreaWithoutANewlyUnlockedOne) {
    SetSnapshot(true);
    SummaryState states;
    root->get_Profile()->set_NewlyUnlockedRecordId({});
    game::GameFlowScreen::ReturningFromMission = true;
    game::GameFlowScreen* screen = MakeScreen();
    // The full return is played to its end before the count, so the zero covers the stage at which
    // an area would have been announced.
    for (int frame = 0; frame < 600 && !(screen->get_IsReady() && screen->get_ReturnFinished()); ++frame) Step();
    EXPECT_TRUE(screen->get_ReturnFinished());
    EXPECT_EQ(std::count(states.actions.begin(), states.actions.end(),
                         std::string(game::GameFlowScreen::kShowAreaUnlockAction)),
              0);
}

// The menu camera stands still and takes no touches while the return plays;
// the return plays the menu's sound once its summary delay is over.
TEST_F(GameFlowReturnTest, TheReturnHoldsTheMenuCameraAndPlaysTheMenuSound) {
    game::ContentStore::Init(true, false);
    auto* menu = engine::GameObject::Create("MenuSound")->AddComponent<game::TSoundThemePlayer>();
    menu->Theme = game::ContentPath("Sounds.UI");
    menu->Event = game::ContentPath("UIEvents.ButtonClick");
    menu->Trigger = game::TSoundThemePlayer::kTriggerDisable;
    game::OverviewCamera* camera = game::OverviewCamera::get_Instance();
    ASSERT_NE(camera, nullptr);
    // Both camera switches must be on beforehand, so that finding them off shows that the return
    // turned them off.
    ASSERT_TRUE(camera->get_WanderEnabled());
    ASSERT_TRUE(camera->get_InputEnabled());
    SetSnapshot(true);
    SummaryState states;
    game::GameFlowScreen::ReturningFromMission = true;
    int menuSounds = 0;
    // Counts by listening to the player and not by its list of instances, so a sound that has
    // already ended is still counted. The listener writes to a local variable and is therefore
    // removed by its token before the test ends.
    const int token = menu->AddSoundPlayed([&](game::TSoundThemePlayer&, game::TSoundThemeEventClip&) { ++menuSounds; });
    game::GameFlowScreen* screen = MakeScreen();
    // Attached before the first step. In an ordinary opening that step would play the sound at
    // once; during a return it has to stay silent until later.
    screen->menuSoundPlayer = menu;
    Step();
    ASSERT_TRUE(screen->get_ReturnBegun());
    EXPECT_FALSE(camera->get_WanderEnabled());
    EXPECT_FALSE(camera->get_InputEnabled());
    EXPECT_EQ(menuSounds, 0) << "not at the start of a return";
    for (int frame = 0; frame < 600 && !(screen->get_IsReady() && screen->get_ReturnFinished()); ++frame) Step();
    ASSERT_TRUE(screen->get_IsReady());
    EXPECT_EQ(menuSounds, 1);
    menu->RemoveSoundPlayed(token);
    EXPECT_TRUE(camera->get_WanderEnabled());
    EXPECT_TRUE(camera->get_InputEnabled());
    game::ContentStore::Shutdown();
}

// The return's start delay runs only while no currency flies in.
TEST_F(GameFlowReturnTest, TheReturnWaitsForACurrencyFlightToEndBeforeItsDelayRuns) {
    game::UiFrame* frame = game::UiFrame::get_Instance();
    ASSERT_NE(frame, nullptr);
    frame->flyEffectPrefab = engine::Resources::Load<engine::GameObject>("UI/RewardEffects");
    ASSERT_TRUE(frame->flyEffectPrefab);
    frame->rewardTargets.push_back({"coins", engine::GameObject::Create("CoinsCounter"), nullptr});
    // Ten coins are sent flying without callbacks. The flight stays active until it ends or is
    // cleared, which gives the test control over when the wait is over.
    ASSERT_TRUE(frame->SpawnCurrencyFly("coins", 10, false, engine::Vector3(), engine::Vector3(1, 1, 0), {}, {}));
    ASSERT_TRUE(frame->IsAnyFlyEffectActive());
    SetSnapshot(false);  // nothing to count: the return ends as soon as it starts
    game::GameFlowScreen::ReturningFromMission = true;
    game::GameFlowScreen* screen = MakeScreen();
    // More than the whole delay passes while the flight is active. The return has begun but not
    // finished, so the delay was not counting during this time.
    StepSeconds(game::GameFlowScreen::kReturnStartDelay + 1.0f);
    ASSERT_TRUE(screen->get_ReturnBegun());
    EXPECT_FALSE(screen->get_ReturnFinished()) << "the flight holds the return";
    frame->ClearFlyEffects();
    ASSERT_FALSE(frame->IsAnyFlyEffectActive());
    // Half a delay after the flight has ended is not enough, which shows that the time spent
    // waiting was not credited. The next full delay brings the total to one and a half, and the
    // return finishes.
    StepSeconds(game::GameFlowScreen::kReturnStartDelay * 0.5f);
    EXPECT_FALSE(screen->get_ReturnFinished());
    StepSeconds(game::GameFlowScreen::kReturnStartDelay);
    EXPECT_TRUE(screen->get_ReturnFinished());
}

// While returning, after its delay the pointer rides on the first bubble's content.
TEST_F(GameFlowReturnTest, ThePointerIsAttachedToTheFirstBubbleAfterItsDelay) {
    PlaceForestTargets();
    SetSnapshot(false);
    // The screen is opened before the returning flag is set, because a screen that opens while
    // returning makes no bubbles and there would be none to point at.
    game::GameFlowScreen* screen = MakeScreen();
    engine::GameObject* pointer = engine::GameObject::Create("Pointer");
    screen->pointerObject = pointer;
    Step();
    ASSERT_GT(screen->get_BubbleField().get_Count(), 0u);
    engine::Component* first = screen->get_BubbleField().GetContentAt(0);
    pointer->SetActive(false);
    // Turned on for a screen that is already running, with its bubbles in place; the next frame
    // picks the first one and starts the pointer's delay.
    game::GameFlowScreen::ReturningFromMission = true;
    Step();
    EXPECT_EQ(screen->get_PointedContent(), first);
    EXPECT_FALSE(pointer->get_activeSelf()) << "not before its delay";
    StepSeconds(game::GameFlowScreen::kPointerDelay);
    EXPECT_TRUE(pointer->get_activeSelf());
    // The pointer becomes a child of the bubble's content and so moves with it without being
    // placed anew in each frame.
    EXPECT_EQ(pointer->get_transform()->get_parent(), first->get_transform());
}

// Scene data sets both of the return's delays; each runs for the time it was given.
TEST_F(GameFlowReturnTest, SceneDataSetsTheReturnAndPointerDelays) {
    PlaceForestTargets();
    SetSnapshot(false);
    game::GameFlowScreen* screen = MakeScreen();
    // The two delays are made clearly different, 2 seconds for the return and 1 for the pointer.
    // At 0.8 seconds neither is over, at 1.2 the pointer shows but the return still waits, and at
    // 2.2 both are done.
    SetRecordField(*screen, "returnStartDelay", 2.0f);
    SetRecordField(*screen, "pointerDelay", 1.0f);
    engine::GameObject* pointer = engine::GameObject::Create("Pointer");
    pointer->SetActive(false);
    screen->pointerObject = pointer;
    Step();
    ASSERT_GT(screen->get_BubbleField().get_Count(), 0u);
    game::GameFlowScreen::ReturningFromMission = true;
    StepSeconds(0.8f);
    EXPECT_FALSE(pointer->get_activeSelf()) << "the pointer waits its own delay";
    StepSeconds(0.4f);
    EXPECT_TRUE(pointer->get_activeSelf());
    EXPECT_FALSE(screen->get_ReturnFinished()) << "the return has not started after the default delay";
    StepSeconds(1.0f);
    EXPECT_TRUE(screen->get_ReturnFinished());
}

TEST_F(GameFlowReturnTest, ASnapshotWithoutBalancesEndsTheReturnAtOnceAndUnfreezesTheMenu) {
    SetSnapshot(false);
    SummaryState states;
    game::GameFlowScreen::ReturningFromMission = true;
    game::GameFlowScreen* screen = MakeScreen();
    Step();
    // Input is held even though there will be nothing to show, because the start delay has to pass
    // before the return finds that out.
    EXPECT_TRUE(Blocked(*screen));
    StepSeconds(game::GameFlowScreen::kReturnStartDelay + 0.1f);
    EXPECT_TRUE(screen->get_ReturnFinished());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Blocked(*screen));
    EXPECT_FALSE(game::GameFlowScreen::ReturningFromMission);
    EXPECT_EQ(std::count(states.actions.begin(), states.actions.end(),
                         std::string(game::GameFlowScreen::kShowRewardSummaryAction)), 0);
}

// A sale offer for the mission just played opens the store carousel on it and
// ends the menu entry there: no rate prompt, no placement, the menu stays held.
TEST_F(GameFlowReturnTest, ASaleOfferForTheMissionOpensTheCarouselWithItsRequestAndPendingOffer) {
    // The carousel keeps its request and offer in statics. They are cleared before the test, so
    // that leftovers cannot pass for results, and after it through the destructor, also when an
    // ASSERT ends the test early.
    struct ResetCarousel {
        ResetCarousel() { game::CarrouselScreen::ResetStatics(); }
        ~ResetCarousel() { game::CarrouselScreen::ResetStatics(); }
    } resetCarousel;
    game::MissionSession* session = root->get_MissionSession();
    session->set_CurrentMissionId("forest_deer_hunt");
    session->set_Progress(std::make_unique<game::MissionProgress>());
    // The offer depends on the mission just played, so the session is given what a won mission
    // leaves behind: its id and a progress marked as successful.
    session->get_Progress()->success = true;
    game::MissionProgress::ProfileDatedEntry* entry = root->get_Profile()->GetOrAddDatedEntry("forest_deer_hunt");
    entry->set_FirstCount(3);
    entry->set_SecondCount(3);
    // The starting rifle would keep the shipped offer and its bundle away.
    for (game::SaleOfferDefinition* shipped : game::GameDatabase::get_Instance().GetAllSaleOffers())
        if (shipped != nullptr && shipped->get_MissionId() == "forest_deer_hunt") {
            shipped->set_WeaponIdList("");
            if (game::StoreItemDefinition* sold = game::GameDatabase::get_Instance().GetStoreItem(shipped->get_StoreItemId()))
                sold->set_OwnedWithWeapon(false);
        }
    // Asks the same helper that sorts the current mission's entries for the offer, so the test
    // does not fix which shipped offer is chosen. A null result means that the conditions set up
    // above were not met.
    game::SaleOfferDefinition* offer = game::CurrentMissionEntries::GetLastSorted();
    ASSERT_NE(offer, nullptr);
    game::StoreItemDefinition* item = game::GameDatabase::get_Instance().GetStoreItem(offer->get_StoreItemId());
    ASSERT_NE(item, nullptr);
    const std::int32_t rateCount = root->get_Profile()->get_RateCounter();

    SetSnapshot(true);
    SummaryState states;
    game::GameFlowScreen::ReturningFromMission = true;
    game::GameFlowScreen* screen = MakeScreen();
    // A notice would hold the return until someone closes it, so the loop closes the screen's own
    // notices as they appear.
    for (int frame = 0; frame < 600 && !(screen->get_IsReady() && screen->get_ReturnFinished()); ++frame) {
        if (screen->get_NoticeShowing())
            (void)screen->HandleAction(game::GameFlowScreen::kCloseNoticeAction, nullptr, {});
        Step();
    }
    ASSERT_TRUE(screen->get_IsReady());
    Step();

    EXPECT_EQ(std::count(states.actions.begin(), states.actions.end(),
                         std::string(game::GameFlowScreen::kShowCarrouselScreenAction)), 1);
    const std::optional<game::CarrouselRequest>& request = game::CarrouselScreen::get_PendingRequest();
    ASSERT_TRUE(request.has_value());
    const game::WeaponDefinition* weapon = item->GetWeaponDefinition();
    // The item need not be a weapon; in that case the request carries an empty weapon id.
    EXPECT_EQ(request->weaponId, weapon != nullptr ? weapon->get_Id() : std::string());
    EXPECT_EQ(request->slotId, 0);
    EXPECT_FALSE(request->slotIsDefault);
    EXPECT_EQ(request->mission.get(), session->get_CurrentDefinition());
    EXPECT_EQ(request->saleItem.get(), item);
    EXPECT_EQ(request->priceOverride, 0);
    EXPECT_EQ(game::CarrouselScreen::get_SaleOfferItem(), item);
    EXPECT_EQ(game::CarrouselScreen::get_SaleOfferPrice(), 0);
    // An unchanged counter shows that the steps after the offer, among them the rate prompt, were
    // not reached.
    EXPECT_EQ(root->get_Profile()->get_RateCounter(), rateCount) << "the menu entry ended at the offer";
    EXPECT_TRUE(Blocked(*screen)) << "the carousel takes over from the held menu";
}

}  // namespace

namespace {

// The shipped screen and summaries over the start-up's input: a crawler with its
// trace and a router that hands a touch to the input handlers of whatever lies
// under it, and the UI camera drawing the UI layer over the location.
class ShippedFlowInputTest : public GameFlowReturnTest {
protected:
    // The dialog states of the return: each summary state makes a fresh
    // shipped summary, closing the dialog removes it.
    class ShippedDialogs : public game::IVromiActionHandler {
    public:
        ShippedDialogs() { game::VromiActionDispatch::AddFilter(this); }
        ~ShippedDialogs() override { (void)game::VromiActionDispatch::RemoveFilter(this); }
        bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
            const bool opens = action == game::GameFlowScreen::kShowRewardSummaryAction ||
                               action == game::GameFlowScreen::kShowAreaUnlockAction;
            // Closing is let through to the lines below as well as opening, because both begin by
            // removing the summary that is open.
            if (!opens && action != game::GameFlowScreen::kCloseDialogAction) return false;
            // Going through the Ref gives null if the summary was destroyed elsewhere in the
            // meantime, so it is not destroyed twice.
            if (engine::GameObject* open = shown.get()) engine::Object::DestroyImmediate(open);
            shown = nullptr;
            if (opens) {
                shown = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("UI/RewardSummary"));
                // Records openings in order and leaves out closings, so the last entry tells which
                // kind of summary was opened most recently.
                opened.push_back(action);
            }
            return false;
        }
        [[nodiscard]] game::MissionRewardSequence* Summary() const {
            return shown ? shown->GetComponent<game::MissionRewardSequence>() : nullptr;
        }
        engine::Ref<engine::GameObject> shown;
        std::vector<std::string> opened;
    };

    void SetUp() override {
        GameFlowReturnTest::SetUp();
        engine::GameObject* input = engine::GameObject::Create("Input");
        // The object stays inactive while its parts are put together, so the crawler wakes with
        // its router already entered as a walker.
        input->SetActive(false);
        auto* crawler = input->AddComponent<game::InputCrawler>();
        input->AddComponent<game::InputTrace>();
        auto* router = input->AddComponent<game::InputRouter>();
        // A mask of -1 has all bits set, so the router considers objects on every layer.
        router->set_layerMask(-1);
        crawler->set_walkers({engine::Ref<engine::Component>(router)});
        input->AddComponent<game::InputManager>();
        input->SetActive(true);
        // The UI camera is drawn after cameras of lower depth and clears depth but not colour, so
        // the UI lies over the location's picture. The mask 1 << 8 limits it to layer 8.
        uiCamera->set_depth(10.0f);
        uiCamera->set_clearFlags(engine::CameraClearFlags::Depth);
        uiCamera->set_cullingMask(1 << 8);
    }

    // Keeps the instance in flowObject, which FlowChild reads, so this has to be called first. A
    // prefab that cannot be loaded gives null, and the tests assert on that.
    game::GameFlowScreen* InstantiateShippedScreen() {
        auto* prefab = engine::Resources::Load<engine::GameObject>("UI/GameFlowScreen");
        if (prefab == nullptr) return nullptr;
        flowObject = engine::Object::Instantiate(prefab);
        return flowObject->GetComponent<game::GameFlowScreen>();
    }

    [[nodiscard]] engine::GameObject* FlowChild(std::string_view name) const {
        engine::Transform* found = flowObject->get_transform()->Find(name);
        return found != nullptr ? found->get_gameObject() : nullptr;
    }

    // A finger down and up again on the middle of the object's collider.
    void Tap(const engine::GameObject& object) {
        // An ASSERT in a helper leaves just the helper and not the test, so an object without a
        // collider is reported by name and the touch is not sent.
        const auto* collider = object.GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr) << object.get_name();
        // The collider lies in world space and touches are given in screen points. The centre is
        // converted through the UI camera, the one that draws these buttons.
        const engine::Vector3 point = uiCamera->WorldToScreenPoint(collider->get_bounds().get_center());
        engine::Input::BeginTouch(0, engine::Vector2(point.x, point.y));
        // Finger down and finger up each get a frame of their own, so the input code sees a press
        // followed by a release.
        Step();
        engine::Input::EndTouch(0);
        Step();
    }

    engine::Ref<engine::GameObject> flowObject;
};

// The return holds input from its start until the menu is entered, also through
// the steps after the rewards have reported it finished (here the newly
// unlocked area's summary): a tap on the screen's own buttons then does nothing,
// while the summaries the return opens over it take their taps. Once the menu
// is entered the same tap opens the bounty board.
TEST_F(ShippedFlowInputTest, TheBlockersHoldTheScreensButtonsUntilTheMenuIsEnteredButNotTheSummaries) {
    SetSnapshot(true);
    ShippedDialogs dialogs;
    SentActions sent;
    root->get_Profile()->set_NewlyUnlockedRecordId("2");
    game::GameFlowScreen::ReturningFromMission = true;
    game::GameFlowScreen* screen = InstantiateShippedScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->inputBlockers.empty()) << "the shipped screen names its blockers";
    engine::GameObject* bounties = FlowChild("BountiesButton");
    engine::GameObject* locations = FlowChild("LocationsButton");
    ASSERT_NE(bounties, nullptr);
    ASSERT_NE(locations, nullptr);
    Step();
    ASSERT_TRUE(screen->get_ReturnBegun());
    EXPECT_TRUE(screen->get_IsInputBlocked());
    for (const auto& blocker : screen->inputBlockers) EXPECT_TRUE(blocker->get_activeSelf());
    // The first of three taps on the same button: at the start of the return, after the rewards
    // have finished, and after the menu is entered. Only the last may send the action.
    Tap(*bounties);
    EXPECT_EQ(sent.Count("ShowBounties"), 0) << "held from the start of the return";

    // Looks at the last opened dialog as well as its lines, since the reward summary that comes
    // before is of the same type and shows messages too.
    const auto areaShown = [&] {
        const game::MissionRewardSequence* summary = dialogs.Summary();
        return !dialogs.opened.empty() && dialogs.opened.back() == game::GameFlowScreen::kShowAreaUnlockAction &&
               summary != nullptr && !summary->get_ShownMessages().empty();
    };
    for (int frame = 0; frame < 900 && !areaShown(); ++frame) Step();
    ASSERT_TRUE(areaShown());
    // This is the stretch that matters: the return already counts as finished, yet the menu is not
    // ready. Blockers lifted at the finish would let the two taps below through.
    ASSERT_TRUE(screen->get_ReturnFinished()) << "the rewards have reported the return finished";
    EXPECT_FALSE(screen->get_IsReady());
    EXPECT_TRUE(screen->get_IsInputBlocked());
    Tap(*bounties);
    Tap(*locations);
    EXPECT_EQ(sent.Count("ShowBounties"), 0);
    EXPECT_EQ(sent.Count("ShowLocationList"), 0);
    // The taps on the screen's buttons must not reach the summary lying over them either, so it is
    // still waiting for its own tap.
    EXPECT_FALSE(dialogs.Summary()->get_Finished());

    engine::Transform* next = dialogs.shown->get_transform()->Find("NextButton");
    ASSERT_NE(next, nullptr);
    // The blockers are still active at this point, so a tap that arrives proves that the summary
    // lies in front of them.
    Tap(*next->get_gameObject());
    EXPECT_EQ(sent.Count(game::MissionRewardSequence::RewardNextGroup), 1) << "the summary takes its tap";
    // Checks the input block as a third condition, because the tap at the end is worth nothing
    // until the blockers have been lifted.
    const auto settled = [&] {
        return screen->get_IsReady() && root->get_Profile()->get_NewlyUnlockedRecordId().empty() &&
               !screen->get_IsInputBlocked();
    };
    for (int frame = 0; frame < 900 && !settled(); ++frame) {
        if (screen->get_NoticeShowing()) (void)screen->HandleAction(game::GameFlowScreen::kCloseNoticeAction, nullptr, {});
        Step();
    }
    ASSERT_TRUE(settled());
    for (const auto& blocker : screen->inputBlockers) EXPECT_FALSE(blocker->get_activeSelf());
    StepSeconds(1.0f);
    Tap(*bounties);
    EXPECT_EQ(sent.Count("ShowBounties"), 1) << "the menu answers once it is entered";
}

// A notice of the screen itself shows while input is still held (a first
// visit's notice, or a mission's completion text): its button lies over the
// blockers and takes the tap.
TEST_F(ShippedFlowInputTest, TheScreensNoticeTakesItsTapOverTheBlockers) {
    SentActions sent;
    game::GameFlowScreen* screen = InstantiateShippedScreen();
    ASSERT_NE(screen, nullptr);
    Step();
    // Input is blocked by hand before the notice is shown, which puts the screen into the state of
    // a held menu without playing a whole return.
    screen->SetInputBlocked(true);
    screen->ShowAreaIntroNotice();
    engine::GameObject* close = FlowChild("NoticePanel");
    ASSERT_NE(close, nullptr);
    close = close->get_transform()->Find("CloseButton")->get_gameObject();
    // One frame between showing the notice and tapping, so the panel and its collider are in place
    // when the touch is traced.
    Step();
    // A counter-check that the blockers really hold: the same kind of tap beside the notice gets
    // nothing through, so the close button's success is owed to its place in front of them.
    Tap(*FlowChild("BountiesButton"));
    EXPECT_EQ(sent.Count("ShowBounties"), 0);
    Tap(*close);
    EXPECT_EQ(sent.Count(game::GameFlowScreen::kCloseNoticeAction), 1);
    // The panel is gone after the tap, so the action was not just sent but also handled by the
    // screen.
    EXPECT_FALSE(FlowChild("NoticePanel")->get_activeSelf());
}

}  // namespace

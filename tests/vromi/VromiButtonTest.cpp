/*
 * Checks buttons, radio groups and the state tracker by the order of what they send out. Action
 * handler, sound player, state listeners and reactions write lines to one shared journal, and the
 * tests compare it with an expected list, so a missing, extra or misplaced step fails. Deliver
 * hands events straight to HandleInput, and actions travel to a recorder on the screen object
 * above the buttons. The journal outlives a test, so it is cleared before the part that counts. A
 * group selects when a Step starts it, while a tracker acts as soon as its object is activated.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/InputFixture.h"
#include "core/InputEvent.h"
#include "core/InputTrackingRecord.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiButtonContainerGroup.h"
#include "vromi/VromiButtonContainerStateTracker.h"
#include "vromi/VromiButtonStateReaction.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiPersistentDataCache.h"

namespace {

using engine::GameObject;
using game::InputEvent;
using game::InputResponse;
using game::InputTrackingRecord;
using game::VromiButton;
namespace Kind = game::InputEventKind;

// State lines do not say which button wrote them, so where two buttons change state, their order
// in the list has to tell them apart.
std::vector<std::string> journal;

// Takes every action that reaches it and writes it down with its data, when the data is an object.
class ActionRecorder : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    bool HandleAction(const std::string& action, GameObject*, const std::any& data) override {
        std::string line = "action " + action;
        // The pointer form of any_cast gives null for an empty any or another type and does not
        // throw, so other data leaves the bare action name. A GameObject pointer passed as data
        // must not be null, since its name is read.
        if (const auto* object = std::any_cast<GameObject*>(&data)) line += " " + (*object)->get_name();
        if (const auto* number = std::any_cast<int>(&data)) line += " " + std::to_string(*number);
        journal.push_back(line);
        return true;
    }
};

// Returns what the button wrote into the response; Unhandled as the starting value would show that
// it wrote nothing.
InputResponse Deliver(VromiButton& button, int kind) {
    InputTrackingRecord record(InputEvent(kind, 0, 10.0f, 10.0f), {});
    InputResponse response = InputResponse::Unhandled;
    button.HandleInput(record, response);
    return response;
}

void AddSoundHandler() {
    auto* sounds = GameObject::Create("Sounds")->AddComponent<game::VromiGlobalSoundHandler>();
    // Sound names go into the same journal as states and actions, so their place in the sequence
    // can be checked too.
    sounds->set_ThemePlayer([](const std::string& name) {
        journal.push_back("sound " + name);
        return std::any(1);
    });
}

// Each list gets one action named after its event, so a journal line tells which list was sent. A
// button made without a parent has no recorder above it: its actions leave no line, while its
// state changes and clicks still do.
VromiButton* MakeButton(const std::string& name, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name);
    if (parent != nullptr) object->get_transform()->SetParent(parent->get_transform(), false);
    auto* button = object->AddComponent<VromiButton>();
    button->pressActions = {"press"};
    button->clickActions = {"click"};
    button->releaseActions = {"release"};
    button->cancelActions = {"cancel"};
    button->clickSound = "Click";
    button->disabledClickSound = "Denied";
    (void)button->StateChanged.Add([](const std::string& state) { journal.push_back("state " + state); });
    button->Clicked = [] { journal.push_back("clicked"); };
    return button;
}

class VromiButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
        // This handler is set on the class and would outlast a test. Emptying it leaves the
        // recorder on the screen as the one to take the actions.
        game::VromiActionDispatch::set_GlobalHandler({});
        AddSoundHandler();
        screen = GameObject::Create("Screen");
        screen->AddComponent<ActionRecorder>();
    }
    GameObject* screen = nullptr;
};

// On Up the release actions go out while the button still shows Pressed; then come the state
// change, the sound, the click actions and Clicked. Release is the router's cancel: it sends the
// cancel actions in place of the release ones and makes no click.
TEST_F(VromiButtonTest, TouchSequencesSendTheirActionsSoundsStatesAndClicks) {
    struct Case {
        const char* name;
        bool disabled;
        bool actionsWhenDisabled;
        bool pressOnDragIn;
        std::vector<int> events;
        std::vector<std::string> journal;
        int finalState;
    };
    // In the drag-in case two Moved events give a single new press. Two Downs repeat the press
    // action but not the state line, because the state is the same. The disabled cases have no
    // state lines, since the button shows Disabled throughout, and they swap the click sound for
    // the disabled one.
    const Case cases[] = {
        {"press and release inside",
         false,
         false,
         false,
         {Kind::Down, Kind::Up},
         {"state Pressed", "action press", "action release", "state Normal", "sound Click", "action click", "clicked"},
         VromiButton::Normal},
        {"press, drag out and release outside (the router cancels; no up reaches it)",
         false,
         false,
         false,
         {Kind::Down, Kind::Release},
         {"state Pressed", "action press", "action cancel", "state Normal"},
         VromiButton::Normal},
        {"release without a press", false, false, false, {Kind::Up}, {"action release"}, VromiButton::Normal},
        {"drag out and back in presses again with pressOnDragIn",
         false,
         false,
         true,
         {Kind::Down, Kind::Release, Kind::Moved, Kind::Moved, Kind::Up},
         {"state Pressed", "action press", "action cancel", "state Normal", "state Pressed", "action press",
          "action release", "state Normal", "sound Click", "action click", "clicked"},
         VromiButton::Normal},
        {"drag out and back in without pressOnDragIn does not click",
         false,
         false,
         false,
         {Kind::Down, Kind::Release, Kind::Moved, Kind::Up},
         {"state Pressed", "action press", "action cancel", "state Normal", "action release"},
         VromiButton::Normal},
        {"every touch down sends the press actions",
         false,
         false,
         false,
         {Kind::Down, Kind::Down},
         {"state Pressed", "action press", "action press"},
         VromiButton::Pressed},
        {"disabled: release actions and the disabled sound only",
         true,
         false,
         false,
         {Kind::Down, Kind::Up},
         {"action release", "sound Denied"},
         VromiButton::Disabled},
        {"disabled with actionsWhenDisabled",
         true,
         true,
         false,
         {Kind::Down, Kind::Up},
         {"action press", "action release", "sound Denied", "action click", "clicked"},
         VromiButton::Disabled},
        {"other kinds change nothing", false, false, false, {Kind::Tap, Kind::Press}, {}, VromiButton::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiButton* button = MakeButton("Button", screen);
        button->actionsWhenDisabled = c.actionsWhenDisabled;
        button->pressOnDragIn = c.pressOnDragIn;
        if (c.disabled) button->set_Disabled(true);
        // Drops anything the setup wrote, such as a state change from set_Disabled, so the
        // comparison covers just the delivered events.
        journal.clear();
        // Handled is expected even for events the button does nothing with, such as Tap, or Moved
        // without pressOnDragIn.
        for (int kind : c.events) EXPECT_EQ(Deliver(*button, kind), InputResponse::Handled);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(button->get_VisualState(), c.finalState);
        // This binds just the sequences that end in Up, after which no touch may remain. For the
        // others it passes whatever the flag is.
        EXPECT_FALSE(button->get_Touching() && c.events.back() == Kind::Up);
        // Destroyed at once, so the next case starts without an older button under the screen.
        engine::Object::DestroyImmediate(button->get_gameObject());
    }
}

TEST_F(VromiButtonTest, AButtonHasNoImagesOfItsOwnWhileAPlainWidgetHasItsTextureReference) {
    VromiButton* button = MakeButton("Button", screen);
    EXPECT_TRUE(button->GetTextureRefs().empty());
    const game::VromiWidget* plain = GameObject::Create("Plain")->AddComponent<game::VromiWidget>();
    const auto refs = plain->GetTextureRefs();
    // An assertion that stops the test, because refs[0] must not be read from an empty list.
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0], plain->get_TextureRef());
}

TEST_F(VromiButtonTest, AnInactiveButtonRefusesInputWithoutChangingState) {
    VromiButton* button = MakeButton("Button", screen);
    button->set_Active(false);
    // The button does answer while inactive, and with Blocked, where an inactive hotspot in
    // VromiBoundaryTest answers Progressed to the same event.
    EXPECT_EQ(Deliver(*button, Kind::Down), InputResponse::Blocked);
    EXPECT_EQ(button->get_PressState(), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(VromiButtonTest, CaptureTouchAsksTheRouterToKeepTrackingTheButton) {
    VromiButton* button = MakeButton("Button", screen);
    button->captureTouch = true;
    // Passed takes the place of the Handled that the table test expects for a Down without
    // captureTouch.
    EXPECT_EQ(Deliver(*button, Kind::Down), InputResponse::Passed);
}

// Disabling hides the press without ending it, so enabling again shows Pressed. Selection ranks
// below a press: set while the button is held it stays unseen, and it appears once Release ends
// the press, where an unselected button would go to Normal.
TEST_F(VromiButtonTest, ClearingDisabledWhileHeldReturnsToPressedAndSelectionShowsWhenIdle) {
    VromiButton* button = MakeButton("Button", screen);
    (void)Deliver(*button, Kind::Down);
    button->set_Disabled(true);
    button->set_Disabled(false);
    EXPECT_EQ(button->get_VisualState(), VromiButton::Pressed);
    button->set_Selected(true);
    EXPECT_EQ(button->get_VisualState(), VromiButton::Pressed);
    (void)Deliver(*button, Kind::Release);
    EXPECT_EQ(button->get_VisualState(), VromiButton::Selected);
    EXPECT_EQ(button->get_StateName(), "Selected");
}

// One getter call serves a whole list. The counter gives press 1, release 2 and click 3, and both
// click actions carry the 3. The release names are empty, so the 2 reaches no journal line, yet
// the call has to happen or the click actions would carry 2.
TEST_F(VromiButtonTest, TheDataGetterRunsOncePerActionListEvenWhenEveryNameIsEmpty) {
    VromiButton* button = MakeButton("Button", screen);
    int calls = 0;
    button->set_ActionDataGetter([&calls] { return std::any(++calls); });
    button->releaseActions = {"", ""};
    button->clickActions = {"click", "again"};
    (void)Deliver(*button, Kind::Down);
    (void)Deliver(*button, Kind::Up);
    EXPECT_EQ(calls, 3);  // press, release (all empty), click
    EXPECT_EQ(journal, (std::vector<std::string>{"state Pressed", "action press 1", "state Normal", "sound Click",
                                                 "action click 3", "action again 3", "clicked"}));
}

TEST_F(VromiButtonTest, TheContainerIsAnInvisibleWidgetOfInputModeTwo) {
    VromiButton* button = MakeButton("Button", screen);
    EXPECT_FALSE(button->get_Visible());
    EXPECT_EQ(button->GetInputMode(), 2);
    EXPECT_EQ(VromiButton::get_StateNames()[3], "Disabled");
}

// Built on InputFixture and not on VromiButtonTest, so it has no screen, recorder or sound
// handler, and the test clears the journal itself.
class VromiButtonInputTest : public InputFixture {};

TEST_F(VromiButtonInputTest, APressWhoseTouchVanishedIsReleasedWithoutActions) {
    journal.clear();
    VromiButton* button = MakeButton("Button");
    engine::Input::BeginTouch(0, engine::Vector2(5.0f, 5.0f));
    Step();
    (void)Deliver(*button, Kind::Down);
    Step();
    EXPECT_EQ(button->get_PressState(), 1);  // the finger is still down
    // Takes the finger away without an Up or Release reaching the button, so the button has to
    // notice the loss itself during the following Steps. The press then ends with a state change
    // and no click.
    engine::Input::SetTouches({});
    Step(2);
    EXPECT_EQ(button->get_PressState(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"state Pressed", "state Normal"}));
}

// Radio groups.
class VromiButtonGroupTest : public VromiButtonTest {
protected:
    // The settings and both buttons are in place before the group is activated. It starts only
    // with the next Step, so a test can still set fields such as allowNone after this returns.
    // Each call points first and second at the new group's buttons.
    game::VromiButtonContainerGroup* MakeGroup(int mode, const std::string& key = "") {
        GameObject* object = GameObject::Create("Tabs");
        object->get_transform()->SetParent(screen->get_transform(), false);
        object->SetActive(false);  // configured before it starts
        auto* group = object->AddComponent<game::VromiButtonContainerGroup>();
        group->actionName = "tab";
        group->selectionMode = mode;
        group->selectionKey = key;
        first = MakeButton("First", object);
        second = MakeButton("Second", object);
        object->SetActive(true);
        return group;
    }
    VromiButton* first = nullptr;
    VromiButton* second = nullptr;
};

// Starting the group selects First without any click. The Down and Up on Second then make an
// ordinary click, after which the group's own action, with the chosen button as its data, is the
// last line in the journal.
TEST_F(VromiButtonGroupTest, ModeOneSelectsTheFirstButtonAtStartAndAClickMovesTheSelection) {
    auto* group = MakeGroup(game::VromiButtonContainerGroup::SelectFirst);
    Step();
    EXPECT_EQ(group->GetSelected(), first);
    EXPECT_TRUE(first->get_Selected());
    journal.clear();
    (void)Deliver(*second, Kind::Down);
    (void)Deliver(*second, Kind::Up);
    EXPECT_EQ(group->GetSelected(), second);
    EXPECT_FALSE(first->get_Selected());
    EXPECT_EQ(journal.back(), "action tab Second");
    EXPECT_EQ(second->get_VisualState(), VromiButton::Selected);
}

TEST_F(VromiButtonGroupTest, SelectingAButtonRegisteredLateSelectsItInRegisterAndAgainInSelect) {
    // A group that selects its first button, started with none below it.
    GameObject* object = GameObject::Create("Tabs");
    object->get_transform()->SetParent(screen->get_transform(), false);
    // No selectionMode is set, so the default applies, and with no button below the group its
    // start finds nothing to select.
    auto* group = object->AddComponent<game::VromiButtonContainerGroup>();
    group->actionName = "tab";
    Step();
    ASSERT_EQ(group->GetSelected(), nullptr);

    VromiButton* late = MakeButton("Late", object);
    journal.clear();
    // Two action lines come with a single state line, because the button already shows Selected
    // when the second one is sent.
    group->Select(late);
    EXPECT_EQ(group->GetSelected(), late);
    // Register selects the first button (one action), then Select goes on and announces it again.
    EXPECT_EQ(journal, (std::vector<std::string>{"state Selected", "action tab Late", "action tab Late"}));

    // A second late button moves the selection, again with one action.
    VromiButton* later = MakeButton("Later", object);
    journal.clear();
    // There is a selection by now, so registering Later does not select it by itself. The Normal
    // line is written by Late and the Selected line by Later: the old button is cleared before the
    // new one is set.
    group->Select(later);
    EXPECT_EQ(group->GetSelected(), later);
    EXPECT_FALSE(late->get_Selected());
    EXPECT_EQ(journal, (std::vector<std::string>{"state Normal", "state Selected", "action tab Later"}));
}

// Selecting the current button works as a toggle only with allowNone. Without it the call leaves
// no trace, not even a repeated action.
TEST_F(VromiButtonGroupTest, ClickingTheSelectedButtonAgainDeselectsOnlyWithAllowNone) {
    struct Case {
        bool allowNone;
        bool stillSelected;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.allowNone ? "allowNone" : "no allowNone");
        auto* group = MakeGroup(game::VromiButtonContainerGroup::SelectByName, "First");
        group->allowNone = c.allowNone;
        Step();
        ASSERT_EQ(group->GetSelected(), first);
        journal.clear();
        group->Select(first);
        EXPECT_EQ(group->GetSelected() == first, c.stillSelected);
        // A deselection sends the action without an object as its data, so the line stops at the
        // action name.
        const std::vector<std::string> expected =
            c.stillSelected ? std::vector<std::string>{} : std::vector<std::string>{"state Normal", "action tab"};
        EXPECT_EQ(journal, expected);
        // The buttons are children of the group and go with it, so the next case builds its own
        // pair.
        engine::Object::DestroyImmediate(group->get_gameObject());
    }
}

TEST_F(VromiButtonGroupTest, ModeThreeRestoresFromTheCacheAndWritesEveryChange) {
    auto* cache = game::VromiPersistentDataCache::get_Instance();
    // A stored name that matches no button selects nothing; the group does not fall back to its
    // first button.
    cache->SetValue("tab", game::VromiPersistentDataCache::Box(std::string("Nobody")));
    auto* group = MakeGroup(game::VromiButtonContainerGroup::SelectFromCache, "tab");
    Step();
    EXPECT_EQ(group->GetSelected(), nullptr);
    group->Select(second);
    EXPECT_EQ(std::any_cast<std::string>(*cache->GetValue("tab")), "Second");

    // Replaces the Second that the first group has just written, so the new group can get First
    // only by reading the cache.
    cache->SetValue("tab", game::VromiPersistentDataCache::Box(std::string("First")));
    auto* restored = MakeGroup(game::VromiButtonContainerGroup::SelectFromCache, "tab");
    Step();
    // MakeGroup has replaced first by now, so this is the new group's button and not the one of
    // the same name in the older group.
    EXPECT_EQ(restored->GetSelected(), first);
}

// State tracker and reactions.
class JournalReaction : public game::VromiButtonStateReaction {
public:
    std::string label;
    [[nodiscard]] std::string GetDisplayName() const override { return "Journal"; }
    void OnStateEnter() override { journal.push_back("enter " + label); }
    void OnStateExit() override { journal.push_back("exit " + label); }
};

// Reactions enter in the order their components were added and exit in reverse, so a later one is
// undone before the earlier ones it may build on. The one with an empty stateName matches no state
// and stays out of the journal.
TEST_F(VromiButtonTest, TheTrackerExitsTheOldStateLastToFirstThenEntersTheNewFirstToLast) {
    GameObject* object = GameObject::Create("Tracked");
    // Inactive until the reactions and the tracker are all in place, so that activation finds the
    // complete set.
    object->SetActive(false);
    auto* button = object->AddComponent<VromiButton>();
    const std::pair<const char*, const char*> reactions[] = {
        {"Normal", "n1"}, {"Pressed", "p1"}, {"Normal", "n2"}, {"", "never"}, {"Pressed", "p2"}};
    for (const auto& [state, label] : reactions) {
        auto* reaction = object->AddComponent<JournalReaction>();
        reaction->stateName = state;
        reaction->label = label;
    }
    auto* tracker = object->AddComponent<game::VromiButtonContainerStateTracker>();
    object->SetActive(true);
    // No Step has run: activation alone enters the current state. The button was not made by
    // MakeButton and has no state listener, so the journal holds reaction lines only.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter n1", "enter n2"}));
    journal.clear();
    (void)Deliver(*button, Kind::Down);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit n2", "exit n1", "enter p1", "enter p2"}));
    journal.clear();
    // The tracker is already in this state, so nothing may exit or enter. A repeated entry would
    // do harm: as the move test in VromiButtonReactionsTest shows, it saves the changed value over
    // the original.
    tracker->SetState("Pressed");
    EXPECT_TRUE(journal.empty());
}

}  // namespace

/*
 * Drives the input manager frame by frame with simulated touches and checks what it queues, where
 * the events go and what state is left behind. Most tests begin, move or end a touch on
 * engine::Input and call Step() so that the manager sees it. Events then show up in one of two
 * places: in the probe log under the focus object's name, or in `unhandled` when no target took
 * them. Others call the manager's touch methods directly, or look only at how it is built and
 * registered. A manager holds a single global slot, so a test that needs a new one must destroy
 * the current one first.
 */
#include "core/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/InputFixture.h"
#include "common/LogCapture.h"
#include "core/InputCrawler.h"
#include "core/InputGestureCircle.h"
#include "core/InputGestureFlick.h"
#include "core/InputGestureMove.h"
#include "core/InputGesturePinch.h"
#include "core/InputGestureScribble.h"
#include "core/InputGestureTapAndPress.h"
#include "core/InputRouter.h"
#include "core/InputTrace.h"
#include "core/MouseInputSource.h"
#include "core/TouchInputSource.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/Input.h"

using game::InputEvent;
using game::InputResponse;
namespace Kind = game::InputEventKind;

namespace {

// No focus object is set here, so events that find no target end up in the fixture's `unhandled`
// list, which these tests read.
class InputManagerTest : public InputFixture {};

// Records every event the manager queues, by making the crawler route it to
// one handling focus object.
class InputManagerFocusTest : public InputFixture {
protected:
    // The base SetUp has to run first, because MakeTarget and Manager() belong to the fixture it
    // prepares.
    void SetUp() override {
        InputFixture::SetUp();
        focus = MakeTarget("Focus");
        Manager().SetFocusObject(focus);
    }
    // The log is looked up by object name, so this has to match the name given to MakeTarget in
    // SetUp. Kinds are turned into decimal text; a new touch, for example, gives "2" for the down
    // and "8" for the move.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const InputEvent& event : InputProbeLog::EventsOf("Focus")) kinds.push_back(std::to_string(event.get_Kind()));
        return kinds;
    }
    engine::GameObject* focus = nullptr;
};

}  // namespace

TEST_F(InputManagerTest, TheManagersObjectCarriesItsWholePipeline) {
    engine::GameObject* object = Manager().get_gameObject();
    // A fatal assertion, so that a missing crawler ends the test here; the source is checked the
    // same way before it is dereferenced.
    ASSERT_NE(Manager().get_Crawler(), nullptr);
    EXPECT_EQ(Manager().get_Crawler(), object->GetComponent<game::InputCrawler>());
    EXPECT_EQ(Crawler().get_trace(), object->GetComponent<game::InputTrace>());
    EXPECT_NE(object->GetComponent<game::InputRouter>(), nullptr);
    ASSERT_NE(Manager().get_Source(), nullptr);
    EXPECT_EQ(Manager().get_Source()->get_manager(), &Manager());
    EXPECT_EQ(game::InputManager::get_Instance(), &Manager());
}

// The source is chosen while the component is being added, so the platform has to be set before
// AddComponent.
TEST_F(InputManagerTest, ThePlatformChoosesTheSource) {
    struct Case {
        engine::RuntimePlatform platform;
        bool touch;
    };
    const Case cases[] = {{engine::RuntimePlatform::IPhonePlayer, true},
                          {engine::RuntimePlatform::Android, true},
                          {engine::RuntimePlatform::OSXEditor, false},
                          {engine::RuntimePlatform::LinuxPlayer, false},
                          {engine::RuntimePlatform::WindowsPlayer, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // The slot must be free before the next manager is added, as a second one is refused while
        // the first lives. From the second pass on, this destroys the manager made by the pass
        // before.
        engine::Object::DestroyImmediate(game::InputManager::get_Instance()->get_gameObject());
        engine::Application::set_platform(c.platform);
        auto* manager = engine::GameObject::Create("Input")->AddComponent<game::InputManager>();
        // The two casts are checked as opposites, so each platform must give one kind of source
        // and not the other.
        EXPECT_EQ(dynamic_cast<game::TouchInputSource*>(manager->get_Source()) != nullptr, c.touch);
        EXPECT_EQ(dynamic_cast<game::MouseInputSource*>(manager->get_Source()) != nullptr, !c.touch);
    }
}

// Works on the record by reference and calls the manager without stepping a frame, so the values
// set here are exactly the ones it reads. TouchBegan replaces the stale previous position (3, 3)
// with (10, 10) and clears the delta.
TEST_F(InputManagerTest, DownAndUpResetTheDeltaWhileAMoveMeasuresIt) {
    game::TouchRecord& record = Manager().get_TouchRecords().Get(1);
    record.fingerId = 1;
    record.position = {10, 10};
    record.previousPosition = {3, 3};
    record.delta = {9, 9};
    Manager().TouchBegan(1);
    EXPECT_EQ(record.previousPosition, engine::Vector2(10, 10));
    EXPECT_EQ(record.delta, engine::Vector2::zero);

    record.position = {14, 13};
    Manager().TouchMoved(1);
    // The delta is the current position minus the previous one: (14, 13) - (10, 10) = (4, 3).
    EXPECT_EQ(record.delta, engine::Vector2(4, 3));
    EXPECT_EQ(record.previousPosition, engine::Vector2(10, 10));  // a move leaves it

    Manager().TouchEnded(1);
    EXPECT_EQ(record.previousPosition, engine::Vector2(14, 13));
    EXPECT_EQ(record.delta, engine::Vector2::zero);

    // Every call queued one event with the record's finger id and current position.
    ASSERT_EQ(unhandled.size(), 3u);
    EXPECT_EQ(unhandled[0].get_Kind(), Kind::Down);
    EXPECT_EQ(unhandled[1].get_Kind(), Kind::Moved);
    EXPECT_EQ(unhandled[1].get_Position(), engine::Vector2(14, 13));
    EXPECT_EQ(unhandled[2].get_Kind(), Kind::Up);
    for (const InputEvent& event : unhandled) EXPECT_EQ(event.get_Id(), 1);

    // Ids that have no record throw, both above the range and below zero.
    EXPECT_THROW(Manager().TouchBegan(3), engine::IndexOutOfRangeException);
    EXPECT_THROW(Manager().TouchMoved(-1), engine::IndexOutOfRangeException);
}

// Two fingers go down and up entirely while input is blocked, with a pinch recogniser attached
// that would otherwise have something to recognise. Neither events, nor the pinch, nor the touch
// record may react.
TEST_F(InputManagerFocusTest, NothingRunsWhileInputIsBlocked) {
    auto* pinch = Manager().get_gameObject()->AddComponent<game::InputGesturePinch>();
    Manager().inputBlocked = true;
    engine::Input::BeginTouch(0, {100, 100});
    engine::Input::BeginTouch(1, {200, 100});
    Step();
    engine::Input::EndTouch(0);
    engine::Input::EndTouch(1);
    Step(2);
    EXPECT_TRUE(Kinds().empty());
    EXPECT_TRUE(unhandled.empty());
    EXPECT_FALSE(pinch->pinching);
    EXPECT_FALSE(Manager().get_TouchRecords().Get(0).tracking);

    Manager().inputBlocked = false;
    engine::Input::BeginTouch(0, {100, 100});
    Step();
    // The exact list also proves that nothing from the blocked frames was held back and delivered
    // later: only the new touch's own down and move arrive, both in its first frame.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"2", "8"}));
}

TEST_F(InputManagerFocusTest, ThePrimaryPositionFollowsRecordZeroOnlyWithOneTouch) {
    engine::Input::BeginTouch(0, {100, 100});
    Step();
    EXPECT_EQ(Manager().get_TrackingState().primaryPosition, engine::Vector2(100, 100));
    engine::Input::BeginTouch(1, {300, 300});
    engine::Input::MoveTouch(0, {120, 100});
    Step();
    // Record 0 has moved to (120, 100), but with two touches the primary position stays at its
    // last single-touch value, (100, 100).
    EXPECT_EQ(Manager().get_TrackingState().primaryPosition, engine::Vector2(100, 100));
    engine::Input::EndTouch(1);
    Step();  // finger 1 is reported Ended this frame: two touches still
    Step();
    EXPECT_EQ(Manager().get_TrackingState().primaryPosition, engine::Vector2(120, 100));
}

// The lock is set by hand and has to survive a frame with a finger down. After the lift two frames
// are run, since the frame that reports a finger as ended still counts it as a touch.
TEST_F(InputManagerFocusTest, TheGestureLockIsClearedWhenNoTouchIsDown) {
    Manager().get_TrackingState().gestureLock = true;
    engine::Input::BeginTouch(0, {100, 100});
    Step();
    EXPECT_TRUE(Manager().get_TrackingState().gestureLock);
    engine::Input::EndTouch(0);
    Step(2);
    EXPECT_FALSE(Manager().get_TrackingState().gestureLock);
}

// The recogniser is found simply by being on the manager's object; nothing registers it.
TEST_F(InputManagerFocusTest, RecognisersOnTheManagersObjectQueueTheirEvents) {
    Manager().get_gameObject()->AddComponent<game::InputGesturePinch>();
    engine::Input::BeginTouch(0, {100, 100});
    engine::Input::BeginTouch(1, {200, 100});
    Step(3);
    engine::Input::EndTouch(1);
    Step(2);
    const std::vector<std::string> kinds = Kinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "128"), 4);  // three still frames and the ending frame
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "256"), 1);
    // Finger 0 is still down here, so this also checks that its touch queues nothing after the
    // pinch's closing event.
    EXPECT_EQ(kinds.back(), "256");
}

// The id returned on subscribing is the only handle for unsubscribing. The listener captures
// `heard` by reference, so it must not be called once this test body has returned.
TEST_F(InputManagerTest, UnhandledListenersHearWhatNoTargetTookUntilTheyUnsubscribe) {
    std::vector<int> heard;
    const auto id = Manager().add_UnhandledInput([&](const InputEvent& event) { heard.push_back(event.get_Kind()); });
    engine::Input::BeginTouch(0, {100, 100});
    Step();
    EXPECT_EQ(heard, (std::vector<int>{Kind::Down, Kind::Moved}));
    EXPECT_TRUE(Manager().remove_UnhandledInput(id));
    engine::Input::EndTouch(0);
    Step();
    // The up is not heard, so the count stays at the down and the move, while the fixture's list
    // grows to three.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(unhandled.size(), 3u);  // the fixture's listener still hears the up
}

// The refusal arrives as a logged exception and not as one thrown to the caller, so the capture is
// opened before the second manager is added.
TEST_F(InputManagerTest, ASecondManagerIsRefusedAndTheFirstKeepsTheSlot) {
    LogCapture log;
    game::InputManager* first = &Manager();
    engine::GameObject::Create("Second")->AddComponent<game::InputManager>();
    EXPECT_EQ(game::InputManager::get_Instance(), first);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "InputManager")) << log.Dump();
}

// Needs no fixture, since it reads only static constants. Holding both sides as std::string makes
// the comparison one of text, whatever type the constants have.
TEST(InputComponents, EachCarriesItsMenuPath) {
    const std::vector<std::pair<std::string, std::string>> paths = {
        {game::InputManager::kMenuPath, "Input/Input Manager"},
        {game::InputCrawler::kMenuPath, "Input/Input Crawler"},
        {game::InputTrace::kMenuPath, "Input/Input Trace"},
        {game::InputRouter::kMenuPath, "Input/Input Router"},
        {game::InputGestureMove::kMenuPath, "Input Gesture/Input Gesture Move"},
        {game::InputGestureTapAndPress::kMenuPath, "Input Gesture/Input Gesture Tap and Press"},
        {game::InputGesturePinch::kMenuPath, "Input Gesture/Input Gesture Pinch"},
        {game::InputGestureScribbleHorizontal::kMenuPath, "Input Gesture/Input Gesture Scribble Horizontal"},
        {game::InputGestureScribbleVertical::kMenuPath, "Input Gesture/Input Gesture Scribble Vertical"},
        {game::InputGestureCircle::kMenuPath, "Input Gesture/Input Gesture Circle"},
        {game::InputGestureFlickDown::kMenuPath, "Input Gesture/Input Gesture Flick Down"},
        {game::InputGestureFlickUp::kMenuPath, "Input Gesture/Input Gesture Flick Up"},
        {game::InputGestureFlickLeft::kMenuPath, "Input Gesture/Input Gesture Flick Left"},
        {game::InputGestureFlickRight::kMenuPath, "Input Gesture/Input Gesture Flick Right"},
        {game::InputGestureFlickUpLeft::kMenuPath, "Input Gesture/Input Gesture Flick Diagonal UpLeft"},
        {game::InputGestureFlickUpRight::kMenuPath, "Input Gesture/Input Gesture Flick Diagonal UpRight"},
        {game::InputGestureFlickDownLeft::kMenuPath, "Input Gesture/Input Gesture Flick Diagonal DownLeft"},
        {game::InputGestureFlickDownRight::kMenuPath, "Input Gesture/Input Gesture Flick Diagonal DownRight"},
    };
    for (const auto& [path, expected] : paths) EXPECT_EQ(path, expected);
}

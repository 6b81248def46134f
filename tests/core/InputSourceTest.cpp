/*
 * Drives the mouse and touch input sources through simulated engine input and checks the events,
 * touch records and pinch values that result. A test sets the input state, runs one or more frames
 * with Step(), then compares what arrived at a single focus object with the manager's records. The
 * platform given to the fixture decides which source is under test. Expected events are written as
 * kind@id, where 2 is a down, 8 a move and 4 an up. Input state persists between frames, so the
 * steps within a test depend on their order.
 */
#include "core/MouseInputSource.h"
#include "core/TouchInputSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/InputFixture.h"
#include "core/InputGesturePinch.h"
#include "engine/Input.h"

using game::InputEvent;
namespace Kind = game::InputEventKind;

namespace {

// Every event of the frame reaches one focus object that handles it.
template <engine::RuntimePlatform Platform>
class SourceFixture : public InputFixture {
protected:
    // The platform is a template argument because the base fixture takes it in its constructor,
    // before SetUp() runs.
    SourceFixture() : InputFixture(Platform) {}
    void SetUp() override {
        InputFixture::SetUp();
        Manager().SetFocusObject(MakeTarget("Focus"));
    }
    // "<kind>@<id>" of the events since the last call.
    std::vector<std::string> TakeEvents() {
        // Reads the whole log of the focus object but returns just the part from index `seen`
        // onwards, then advances `seen`. A test that skips a call gets the older events mixed into
        // its next expectation.
        std::vector<std::string> events;
        const std::vector<InputEvent> all = InputProbeLog::EventsOf("Focus");
        for (std::size_t i = seen; i < all.size(); ++i)
            events.push_back(std::to_string(all[i].get_Kind()) + "@" + std::to_string(all[i].get_Id()));
        seen = all.size();
        return events;
    }
    game::TouchRecord& Record(int index) { return Manager().get_TouchRecords().Get(index); }
    game::InputGesturePinch* AddPinch() {
        return Manager().get_gameObject()->template AddComponent<game::InputGesturePinch>();
    }
    // Number of logged events already handed out by TakeEvents().
    std::size_t seen = 0;
};

using MouseSourceTest = SourceFixture<engine::RuntimePlatform::LinuxPlayer>;
using TouchSourceTest = SourceFixture<engine::RuntimePlatform::IPhonePlayer>;

using Events = std::vector<std::string>;

}  // namespace

TEST_F(MouseSourceTest, AClickHeldForThreeFramesReportsDownMovesAndUpOnRecordZero) {
    engine::Input::SetMousePosition({50, 60, 0});
    engine::Input::SetMouseButton(0, true);
    Step();
    // The frame of the press reports a move as well as the down, though the pointer has not moved
    // since.
    EXPECT_EQ(TakeEvents(), (Events{"2@0", "8@0"}));
    EXPECT_EQ(Record(0).delta, engine::Vector2::zero);
    EXPECT_EQ(Record(0).pressPosition, engine::Vector2(50, 60));

    engine::Input::SetMousePosition({53, 64, 0});
    Step();
    EXPECT_EQ(TakeEvents(), (Events{"8@0"}));
    // The delta is per frame: (53, 64) minus (50, 60) is (3, 4), and the drag distance from the
    // press position is its length, 5.
    EXPECT_EQ(Record(0).delta, engine::Vector2(3, 4));
    EXPECT_FLOAT_EQ(Record(0).DragDistance(), 5.0f);
    Step();
    EXPECT_EQ(TakeEvents(), (Events{"8@0"}));
    // A held button keeps sending moves while the pointer rests; the delta falls back to zero.
    EXPECT_EQ(Record(0).delta, engine::Vector2::zero);
    EXPECT_GT(Record(0).heldTime, 0.0f);

    engine::Input::SetMouseButton(0, false);
    Step();
    EXPECT_EQ(TakeEvents(), (Events{"4@0"}));
    EXPECT_FALSE(Record(0).active);
    EXPECT_EQ(Record(0).heldTime, 0.0f);
    // (-1, -1) marks a record without a press, so (0, 0) stays usable as a real position.
    EXPECT_EQ(Record(0).pressPosition, engine::Vector2(-1, -1));
    EXPECT_EQ(Manager().get_Source()->GetTouchCount(), 0);
}

TEST_F(MouseSourceTest, OtherButtonsUseTheirOwnRecordsAndStillCarryIdZero) {
    engine::Input::SetMouseButton(2, true);
    Step();
    // The button number selects the record, not the event id: button 2 fills record 2 while its
    // events still carry id 0.
    EXPECT_EQ(TakeEvents(), (Events{"2@0", "8@0"}));
    EXPECT_TRUE(Record(2).active);
    EXPECT_FALSE(Record(0).active);
    EXPECT_EQ(Manager().get_Source()->GetTouchCount(), 1);
}

TEST_F(MouseSourceTest, TwoButtonsEmulateAPinchByTheVerticalDragOfButtonZero) {
    game::InputGesturePinch* pinch = AddPinch();
    struct Frame {
        const char* name;
        float y;
        bool rightHeld;
        float delta;
        bool active;
    };
    // The rows are consecutive frames, and each delta is y minus the y of the row before: 105 -
    // 100 = 5, 116 - 120 = -4. The row after the release would give 120 - 110 = 10 if the old
    // pinch went on; 0 shows that a new one began.
    const Frame frames[] = {
        {"first two-button frame", 100, true, 0, true},
        {"dragged up 5", 105, true, 5, true},
        {"dragged up 5 more", 110, true, 5, true},
        {"right button released", 110, false, 0, false},
        {"both again: a new pinch starts at 0", 120, true, 0, true},
        {"dragged down 4", 116, true, -4, true},
    };
    // Button 0 goes down a frame before the table starts, so the first row is the frame in which
    // the second button joins.
    engine::Input::SetMouseButton(0, true);
    engine::Input::SetMousePosition({10, 100, 0});
    Step();  // button 0 alone
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        engine::Input::SetMousePosition({10, frame.y, 0});
        engine::Input::SetMouseButton(1, frame.rightHeld);
        Step();
        EXPECT_FLOAT_EQ(pinch->pinchDelta, frame.delta);
        EXPECT_EQ(pinch->pinchActive, frame.active);
    }
}

TEST_F(TouchSourceTest, OnlyFingerIdsZeroToTwoAreTracked) {
    engine::Input::BeginTouch(0, {100, 100});
    // Finger 4 is outside the tracked range, so it gives no event and takes no free record, here
    // or in the later frame where it is still down.
    engine::Input::BeginTouch(4, {300, 300});
    Step();
    EXPECT_EQ(TakeEvents(), (Events{"2@0", "8@0"}));
    EXPECT_TRUE(Record(0).active);
    EXPECT_FALSE(Record(1).active || Record(2).active);

    engine::Input::BeginTouch(2, {200, 200});
    Step();
    // Events come in record order: the resting finger 0 sends its move before finger 2 sends its
    // down and first move.
    EXPECT_EQ(TakeEvents(), (Events{"8@0", "2@2", "8@2"}));
    EXPECT_EQ(Record(2).fingerId, 2);
    EXPECT_EQ(Record(2).position, engine::Vector2(200, 200));
}

TEST_F(TouchSourceTest, EndedAndCanceledTouchesBothEndTheirRecords) {
    struct Case {
        const char* name;
        void (*lift)(int);
    };
    const Case cases[] = {{"ended", &engine::Input::EndTouch}, {"canceled", &engine::Input::CancelTouch}};
    // Both cases use finger 1 in the same scene, so the second also shows that an ended record can
    // be pressed again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Input::BeginTouch(1, {100, 100});
        Step();
        engine::Input::MoveTouch(1, {110, 100});
        Step();
        (void)TakeEvents();
        c.lift(1);
        Step();
        EXPECT_EQ(TakeEvents(), (Events{"4@1"}));
        EXPECT_FALSE(Record(1).active);
        EXPECT_FALSE(Record(1).tracking);
        EXPECT_EQ(Record(1).pressPosition, engine::Vector2(-1, -1));
        // One more frame proves that the up is sent once and not repeated.
        Step();
        EXPECT_TRUE(TakeEvents().empty());
    }
}

TEST_F(TouchSourceTest, WhenTheEngineReportsNoTouchEveryPressedRecordEndsAtOnce) {
    engine::Input::BeginTouch(0, {100, 100});
    engine::Input::BeginTouch(1, {200, 100});
    Step(3);
    EXPECT_GT(Record(0).heldTime, 0.0f);
    (void)TakeEvents();
    // Empties the touch list without an ended or canceled phase, so the source has to notice that
    // the fingers are gone.
    engine::Input::SetTouches({});
    Step();
    EXPECT_EQ(TakeEvents(), (Events{"4@0", "4@1"}));
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Record(i).pressed);
        EXPECT_FALSE(Record(i).active);
        EXPECT_EQ(Record(i).heldTime, 0.0f);
    }
}

TEST_F(TouchSourceTest, APinchMeasuresTheChangeOfTheFingerDistance) {
    game::InputGesturePinch* pinch = AddPinch();
    engine::Input::BeginTouch(0, {100, 100});
    engine::Input::BeginTouch(1, {200, 100});
    Step();
    EXPECT_EQ(pinch->startPosition, engine::Vector2(200, 100));  // the latest down sets it
    Step();
    EXPECT_TRUE(pinch->pinchActive);
    EXPECT_FLOAT_EQ(pinch->pinchDelta, 0.0f);  // still fingers
    engine::Input::MoveTouch(0, {90, 100});
    engine::Input::MoveTouch(1, {210, 100});
    Step();
    // The fingers were 200 - 100 = 100 apart and are now 210 - 90 = 120 apart, a change of 20.
    EXPECT_FLOAT_EQ(pinch->pinchDelta, 20.0f);
    engine::Input::MoveTouch(0, {95, 100});
    Step();
    // Moving one finger is enough: 210 - 95 = 115, which is 5 less than 120.
    EXPECT_FLOAT_EQ(pinch->pinchDelta, -5.0f);
    engine::Input::EndTouch(0);
    Step(2);
    EXPECT_FALSE(pinch->pinchActive);
    EXPECT_FLOAT_EQ(pinch->pinchDelta, 0.0f);
    EXPECT_FALSE(pinch->pinching);
}

/*
 * Checks a knob that is dragged along an arc between two markers. The fixture sets up a camera
 * with one unit a pixel, so finger positions can be given as angles and turned into screen points.
 * Press hands an event directly to the control, which then tracks that finger; Send passes later
 * events through the input manager, as real moves and lifts would come. A drag therefore needs a
 * Press first, and an Up to release the finger. The tests read the knob's angle, its value from 0
 * to 1 and the responses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/InputFixture.h"
#include "common/SentActions.h"
#include "core/InputTrackingRecord.h"
#include "core/MathUtil.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/ArcDragButton.h"
#include "vromi/VromiCamera.h"

namespace {

using game::ArcDragButton;
using game::InputEvent;
using game::InputResponse;
namespace Kind = game::InputEventKind;

constexpr float kRadius = 100.0f;
// The default screen is 1334 x 750 and the UI camera shows it one unit a pixel.
constexpr float kHalfWidth = 667.0f;
// Also the camera's orthographic size, which is half the view's height: 2 * 375 units over 750
// pixels gives one unit a pixel.
constexpr float kHalfHeight = 375.0f;

// Angles run clockwise from straight up, hence sine for x and cosine for y: 0 degrees is (0, 100)
// and 90 degrees is (100, 0).
engine::Vector3 OnCircle(float degrees, float radius = kRadius) {
    const float r = degrees * game::MathUtil::kDegToRad;
    return {std::sin(r) * radius, std::cos(r) * radius, 0.0f};
}

// The screen point (y from the top) over a plane point.
engine::Vector2 ScreenAt(float degrees, float radius = kRadius) {
    // Moves the origin to the screen's centre and flips y. The top of the circle, plane point (0,
    // 100), becomes screen point (667, 275).
    const engine::Vector3 p = OnCircle(degrees, radius);
    return {p.x + kHalfWidth, kHalfHeight - p.y};
}

// A knob at angle 0 on a circle of radius 100 around the origin, between
// markers at the given angles.
class ArcDragButtonTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        engine::GameObject* cameraObject = engine::GameObject::Create("UiCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<game::VromiCamera>();
        camera->set_orthographicSize(kHalfHeight);
        // Fixed to the ratio of the assumed screen, so that the scale is the same across and down.
        camera->set_aspect(kHalfWidth / kHalfHeight);
    }

    ArcDragButton* MakeArc(float startAngle, float endAngle) {
        auto place = [](const char* name, const engine::Vector3& at) {
            engine::GameObject* object = engine::GameObject::Create(name);
            object->get_transform()->set_position(at);
            return object;
        };
        engine::GameObject* knob = place("Knob", OnCircle(0.0f));
        // The knob stays inactive until its centre and markers are assigned.
        knob->SetActive(false);
        auto* arc = knob->AddComponent<ArcDragButton>();
        arc->centreObject = place("Centre", engine::Vector3());
        arc->startObject = place("Start", OnCircle(startAngle));
        arc->endObject = place("End", OnCircle(endAngle));
        arc->firstDragAction = "ArcFirstDrag";
        knob->SetActive(true);
        // Measured at once: the test steps no frames.
        arc->Start();
        return arc;
    }

    static InputResponse Press(ArcDragButton& arc, const engine::Vector2& at, int kind = Kind::Down, int id = 0) {
        game::InputTrackingRecord record(InputEvent(kind, id, at.x, at.y), {});
        // Starts as a response that no test expects, so a control that leaves it unset is noticed.
        InputResponse response = InputResponse::Progressed;
        arc.HandleInput(record, response);
        return response;
    }
    // A tracked event through the input manager; true when something took it.
    bool Send(int kind, const engine::Vector2& at, int id = 0) {
        // No result at all counts as not taken, just like a list without a Handled response.
        const auto responses = Manager().FilterEvent(InputEvent(kind, id, at.x, at.y));
        return responses.has_value() &&
               std::find(responses->begin(), responses->end(), InputResponse::Handled) != responses->end();
    }
    static float KnobAngle(const ArcDragButton& arc) {
        const engine::Vector3 p = arc.get_transform()->get_position();
        // The arguments are swapped from the usual order to undo OnCircle, which measures from the
        // y axis.
        return std::atan2(p.x, p.y) * game::MathUtil::kRadToDeg;
    }
};

TEST_F(ArcDragButtonTest, ScreenPointsCountYFromTheTop) {
    ArcDragButton* arc = MakeArc(-60.0f, 60.0f);
    // Screen point (717, 275) is 50 right of the centre and 100 above it.
    const engine::Vector2 plane = arc->ScreenToPlane({kHalfWidth + 50.0f, kHalfHeight - 100.0f});
    EXPECT_NEAR(plane.x, 50.0f, 1e-3f);
    EXPECT_NEAR(plane.y, 100.0f, 1e-3f);
}

TEST_F(ArcDragButtonTest, ADragClampsToTheArcInEitherDirection) {
    struct Case {
        float start, end, finger, knob, value;
    };
    // The value is (knob - start) / (end - start) after clamping. From -60 to 60 a knob at 30
    // gives 90 / 120 = 0.75; with the markers swapped it gives -30 / -120 = 0.25.
    const Case cases[] = {
        {-60.0f, 60.0f, 30.0f, 30.0f, 0.75f},  {-60.0f, 60.0f, 100.0f, 60.0f, 1.0f},
        {-60.0f, 60.0f, -95.0f, -60.0f, 0.0f}, {60.0f, -60.0f, 30.0f, 30.0f, 0.25f},
        {60.0f, -60.0f, 100.0f, 60.0f, 0.0f},  {60.0f, -60.0f, -95.0f, -60.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << ", finger at " << c.finger);
        ArcDragButton* arc = MakeArc(c.start, c.end);
        ASSERT_EQ(Press(*arc, ScreenAt(0.0f)), InputResponse::Handled);
        EXPECT_TRUE(Send(Kind::Moved, ScreenAt(c.finger)));
        EXPECT_NEAR(KnobAngle(*arc), c.knob, 1e-2f);
        EXPECT_NEAR(arc->GetValue(), c.value, 1e-3f);
        const engine::Vector3 knob = arc->get_transform()->get_position();
        EXPECT_NEAR(std::hypot(knob.x, knob.y), kRadius, 1e-2f);
        // The knob turns against the arc: z = its starting z minus the angle.
        EXPECT_NEAR(game::MathUtil::WrapAngle(arc->get_transform()->get_eulerAngles().z + c.knob), 0.0f, 1e-2f);
        // Releases touch 0 before the next case, which builds a new arc and drags it with the same
        // id.
        Send(Kind::Up, ScreenAt(c.finger));
    }
}

TEST_F(ArcDragButtonTest, TheKnobKeepsItsOffsetToTheFingerAndIgnoresOtherFingers) {
    ArcDragButton* arc = MakeArc(-60.0f, 60.0f);
    // Grabbed 10 degrees beside its centre, at another distance.
    ASSERT_EQ(Press(*arc, ScreenAt(10.0f, 80.0f)), InputResponse::Handled);
    EXPECT_EQ(arc->get_TrackedTouchId(), 0);
    EXPECT_NEAR(arc->get_GrabOffset(), 10.0f, 1e-2f);
    // The knob goes to 40 - 10 = 30 degrees. The finger's distance from the centre, 120 here and
    // 80 at the grab, plays no part.
    Send(Kind::Moved, ScreenAt(40.0f, 120.0f));
    EXPECT_NEAR(KnobAngle(*arc), 30.0f, 1e-2f);
    // Touch 1 never pressed the knob, so its move is neither taken nor followed.
    EXPECT_FALSE(Send(Kind::Moved, ScreenAt(-40.0f), 1));
    EXPECT_NEAR(KnobAngle(*arc), 30.0f, 1e-2f);
    // Lifted: later moves are not the control's.
    Send(Kind::Up, ScreenAt(40.0f));
    EXPECT_EQ(arc->get_TrackedTouchId(), -1);
    EXPECT_FALSE(Send(Kind::Moved, ScreenAt(-40.0f)));
    EXPECT_NEAR(KnobAngle(*arc), 30.0f, 1e-2f);
}

TEST_F(ArcDragButtonTest, SetValuePlacesTheKnobOnTheArcWhateverTheLastGrab) {
    ArcDragButton* arc = MakeArc(-60.0f, 60.0f);
    Press(*arc, ScreenAt(20.0f));
    Send(Kind::Moved, ScreenAt(50.0f));
    Send(Kind::Up, ScreenAt(50.0f));
    // The offset outlasts the release. SetValue must ignore it: 0.5 means 0 degrees on this arc,
    // not -20.
    ASSERT_NEAR(arc->get_GrabOffset(), 20.0f, 1e-2f);
    for (const float t : {0.0f, 0.5f, 1.0f, 1.5f}) {
        SCOPED_TRACE(t);
        arc->SetValue(t);
        EXPECT_NEAR(arc->GetValue(), std::min(t, 1.0f), 1e-3f);
    }
}

TEST_F(ArcDragButtonTest, AnArcWithoutLengthHasValueZero) {
    // With both markers at one angle the span is zero, so the value has to be a plain 0 and not
    // the result of a division by it.
    ArcDragButton* arc = MakeArc(45.0f, 45.0f);
    EXPECT_EQ(arc->GetValue(), 0.0f);
    arc->SetValue(0.5f);
    EXPECT_EQ(arc->GetValue(), 0.0f);
}

TEST_F(ArcDragButtonTest, TheFirstDragActionIsSentOnceOnTheFirstMove) {
    SentActions actions;
    ArcDragButton* arc = MakeArc(-60.0f, 60.0f);
    Press(*arc, ScreenAt(0.0f));
    EXPECT_TRUE(actions.actions.empty());
    Send(Kind::Moved, ScreenAt(10.0f));
    Send(Kind::Moved, ScreenAt(20.0f));
    Send(Kind::Up, ScreenAt(20.0f));
    // The knob was left at 20 degrees, so it is grabbed there. This second drag must not send the
    // action again.
    Press(*arc, ScreenAt(20.0f));
    Send(Kind::Moved, ScreenAt(30.0f));
    EXPECT_EQ(actions.actions, std::vector<std::string>{"ArcFirstDrag"});
}

TEST_F(ArcDragButtonTest, AnInactiveControlRefusesAndOtherKindsAreNotTaken) {
    ArcDragButton* arc = MakeArc(-60.0f, 60.0f);
    // Only the press kind starts a grab, so a lift is passed over as Unhandled, while an inactive
    // control answers a press with Blocked.
    EXPECT_EQ(Press(*arc, ScreenAt(0.0f), Kind::Up), InputResponse::Unhandled);
    arc->set_Active(false);
    EXPECT_EQ(Press(*arc, ScreenAt(0.0f)), InputResponse::Blocked);
    EXPECT_EQ(arc->get_TrackedTouchId(), -1);
    // The blocked press tracked no finger, so the move finds no taker.
    EXPECT_FALSE(Send(Kind::Moved, ScreenAt(30.0f)));
    EXPECT_NEAR(KnobAngle(*arc), 0.0f, 1e-2f);
}

TEST_F(ArcDragButtonTest, DestroyingADraggedControlStopsItsTracking) {
    ArcDragButton* arc = MakeArc(-60.0f, 60.0f);
    Press(*arc, ScreenAt(0.0f));
    // Destroyed in mid-drag: the tracking must end with the control, or the next move would be
    // delivered to an object that is gone.
    engine::Object::DestroyImmediate(arc->get_gameObject());
    EXPECT_FALSE(Send(Kind::Moved, ScreenAt(30.0f)));
}

}  // namespace

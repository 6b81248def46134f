/*
 * Plays scripted finger movements through the simulated touch input, one engine frame at a time,
 * and checks which gesture events come out and in which frame. Run applies each touch change and
 * then steps frames; StepFrame picks the new gesture kinds out of the fixture's unhandled events
 * and stamps them with the frame number. Helpers generate swipes, zigzags and circles as lists of
 * points, and Stroke plays such a list at one point a frame. The recognisers live on the manager's
 * object and keep their state from one Run to the next. Some tests skip the frames and call the
 * segmenting and scoring methods directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <string>
#include <vector>

#include "common/InputFixture.h"
#include "core/InputGestureCircle.h"
#include "core/InputGestureFlick.h"
#include "core/InputGestureMove.h"
#include "core/InputGesturePinch.h"
#include "core/InputGestureScribble.h"
#include "core/InputGestureTapAndPress.h"
#include "engine/Input.h"
#include "engine/Mathf.h"

using engine::Vector2;
using game::InputEvent;
namespace Kind = game::InputEventKind;

namespace {

// One scripted change of finger 0 (or `finger`), then `frames` frames.
struct Touch {
    enum Op { Down, Move, Up, Idle } op = Idle;
    Vector2 at;
    int frames = 1;
    int finger = 0;
};

struct Fired {
    int frame;
    int kind;
    // Comparing vectors of Fired in EXPECT_EQ needs this operator. The stream operator below makes
    // a failure print as kind@frame.
    bool operator==(const Fired&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fired& fired) {
    return out << fired.kind << "@" << fired.frame;
}

// Frames of 1/64 s, so that timer sums are exact. Gesture events are the
// unhandled events of the gesture kinds (the touch events themselves are
// Down, Up and Moved).
class InputGestureTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        GetEngine().set_frameStep(1.0f / 64.0f);
    }

    template <class T>
    T* Add() {
        // Recognisers go on the manager's own object and stay there until the test destroys them,
        // so adding the same type twice would leave two of them firing.
        return Manager().get_gameObject()->AddComponent<T>();
    }
    void AddFlicks() {
        (void)Add<game::InputGestureFlickDown>();
        (void)Add<game::InputGestureFlickUp>();
        (void)Add<game::InputGestureFlickLeft>();
        (void)Add<game::InputGestureFlickRight>();
        (void)Add<game::InputGestureFlickUpLeft>();
        (void)Add<game::InputGestureFlickUpRight>();
        (void)Add<game::InputGestureFlickDownLeft>();
        (void)Add<game::InputGestureFlickDownRight>();
    }

    // Runs the script; the frame of its first step is frame 0.
    std::vector<Fired> Run(const std::vector<Touch>& script) {
        // Frame numbers restart with each Run, but seen does not: it marks how much of the
        // unhandled list has been read, so events of an earlier Run are not reported twice.
        frame = 0;
        for (const Touch& touch : script) {
            // The touch changes before the first of its frames is stepped, so that frame already
            // sees it. An Up has no use for its position, because the finger ends where it last
            // was.
            if (touch.op == Touch::Down) engine::Input::BeginTouch(touch.finger, touch.at);
            if (touch.op == Touch::Move) engine::Input::MoveTouch(touch.finger, touch.at);
            if (touch.op == Touch::Up) engine::Input::EndTouch(touch.finger);
            for (int i = 0; i < touch.frames; ++i) StepFrame();
        }
        return TakeFired();
    }
    // A one-finger path through `points`, one sample a frame, then the lift.
    std::vector<Fired> Stroke(const std::vector<Vector2>& points, bool lift = true) {
        // Point i is played in frame i, so a path of 65 points has its last sample in frame 64.
        // The path must hold at least one point.
        std::vector<Touch> script{{Touch::Down, points.front()}};
        for (std::size_t i = 1; i < points.size(); ++i) script.push_back({Touch::Move, points[i]});
        // Two frames, because the touch is reported as ended in the first and is gone in the
        // second. The recognisers can then start the next stroke with no finger down.
        if (lift) script.push_back({Touch::Up, {}, 2});
        return Run(script);
    }
    void StepFrame() {
        Step();
        // Relies on the unhandled list growing and not being cleared during a test. Kinds below
        // Tap are skipped, which leaves out Down, Up and Moved, so the Moved events of the move
        // gesture do not show up here either.
        for (std::size_t i = seen; i < unhandled.size(); ++i)
            if (unhandled[i].get_Kind() >= Kind::Tap) fired.push_back({frame, unhandled[i].get_Kind()});
        seen = unhandled.size();
        ++frame;
    }
    std::vector<Fired> TakeFired() {
        std::vector<Fired> result;
        result.swap(fired);
        return result;
    }
    int frame = 0;
    std::size_t seen = 0;
    std::vector<Fired> fired;
};

std::vector<int> KindsOf(const std::vector<Fired>& fired) {
    std::vector<int> kinds;
    for (const Fired& f : fired) kinds.push_back(f.kind);
    return kinds;
}

// A straight swipe from `from`, `length` pixels at `degrees` (counter-clockwise
// from +x), over `frames` moves.
std::vector<Vector2> Swipe(Vector2 from, float degrees, float length, int frames) {
    const float radians = degrees * engine::Mathf::Deg2Rad;
    // The result has one point more than there are moves, the first being the start itself. With
    // 100 px over 10 frames each step is 10 px.
    const Vector2 step = Vector2(std::cos(radians), std::sin(radians)) * (length / static_cast<float>(frames));
    std::vector<Vector2> points{from};
    for (int i = 1; i <= frames; ++i) points.push_back(from + step * static_cast<float>(i));
    return points;
}

// A zigzag that sweeps along `axis` and drifts slowly across it, as a hand
// scribbles: `strokes` strokes of `length` pixels, `perStroke` samples each.
std::vector<Vector2> Scribble(Vector2 from, Vector2 axis, int strokes, int perStroke = 8, float length = 100.0f) {
    // Swapping the components turns (1, 0) into (0, 1) and back, which gives the cross direction
    // for the two axes used here.
    const Vector2 across(axis.y, axis.x);
    std::vector<Vector2> points{from};
    Vector2 at = from;
    for (int s = 0; s < strokes; ++s) {
        const float sign = s % 2 == 0 ? 1.0f : -1.0f;
        // With the defaults a sample moves 12.5 px along the axis and 1 px across it. Odd strokes
        // flip the sign of the long part alone, so the zigzag drifts steadily to one side and does
        // not retrace itself.
        const Vector2 step = axis * (sign * length / static_cast<float>(perStroke)) + across * 1.0f;
        for (int i = 0; i < perStroke; ++i) points.push_back(at += step);
    }
    return points;
}

// `samples` samples around a circle of `radius`, clockwise, one turn per 64.
std::vector<Vector2> Circle(Vector2 centre, float radius, int samples) {
    std::vector<Vector2> points;
    for (int i = 0; i < samples; ++i) {
        const float a = static_cast<float>(i) * 2.0f * engine::Mathf::PI / 64.0f;
        // The minus sign makes the path clockwise where y points up. Sample 64 falls back on the
        // starting point, so 65 samples close the circle.
        points.push_back(centre + Vector2(std::cos(a), -std::sin(a)) * radius);
    }
    return points;
}

}  // namespace

// --- tap and press

TEST_F(InputGestureTest, TapsAndPressesFireOneWindowAfterTheLatestPress) {
    struct Case {
        const char* name;
        std::vector<Touch> script;
        std::vector<Fired> expected;
    };
    const Vector2 p(100, 100);
    // The window counts from the latest press and ends 20 frames after it. In the double tap the
    // second press comes in frame 4 (0, then three frames of Up), so the event falls in 24, and a
    // third press in frame 8 moves it to 28. In the two-tap case the second press comes in frame
    // 25, after the first tap has fired in 20, and gives its own tap in 45.
    const std::vector<Case> cases = {
        // down at frame 0, ended frame 1, released frame 2; 0.3 s = 19.2 frames
        {"tap", {{Touch::Down, p}, {Touch::Up, p, 40}}, {{20, Kind::Tap}}},
        {"release 9 px away is a tap",
         {{Touch::Down, p}, {Touch::Move, p + Vector2(9, 0)}, {Touch::Up, p, 40}},
         {{20, Kind::Tap}}},
        {"release 10 px away is a press",
         {{Touch::Down, p}, {Touch::Move, p + Vector2(0, 10)}, {Touch::Up, p, 40}},
         {{20, Kind::Press}}},
        {"second tap inside the window: one double tap a window after the second press",
         {{Touch::Down, p}, {Touch::Up, p, 3}, {Touch::Down, p}, {Touch::Up, p, 40}},
         {{24, Kind::DoubleTap}}},
        {"three taps are still a double tap",
         {{Touch::Down, p}, {Touch::Up, p, 3}, {Touch::Down, p}, {Touch::Up, p, 3}, {Touch::Down, p}, {Touch::Up, p, 40}},
         {{28, Kind::DoubleTap}}},
        {"second tap after the window: two taps",
         {{Touch::Down, p}, {Touch::Up, p, 24}, {Touch::Down, p}, {Touch::Up, p, 40}},
         {{20, Kind::Tap}, {45, Kind::Tap}}},
        {"a held finger presses, its late lift gives nothing",
         {{Touch::Down, p, 30}, {Touch::Up, p, 40}},
         {{20, Kind::Press}}},
        {"after a press a new run needs the finger lifted",
         {{Touch::Down, p, 30}, {Touch::Up, p, 3}, {Touch::Down, p}, {Touch::Up, p, 40}},
         {{20, Kind::Press}, {53, Kind::Tap}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tap = Add<game::InputGestureTapAndPress>();
        EXPECT_EQ(Run(c.script), c.expected);
        // The next case adds a new recogniser. If this one stayed, both would fire and the
        // expected events would appear twice.
        engine::Object::DestroyImmediate(tap);
    }
}

TEST_F(InputGestureTest, ATapEventCarriesTheReleasePositionAndTheRecordIndex) {
    (void)Add<game::InputGestureTapAndPress>();
    // The finger moves by (4, 3), which is 5 px and close enough for a tap. The lift names no
    // position, so the event must carry the last one the finger had, and not the press position of
    // (200, 150).
    Run({{Touch::Down, {200, 150}}, {Touch::Move, {204, 153}}, {Touch::Up, {}, 30}});
    const InputEvent* tap = nullptr;
    for (const InputEvent& event : unhandled)
        if (event.get_Kind() == Kind::Tap) tap = &event;
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->get_Position(), Vector2(204, 153));
    EXPECT_EQ(tap->get_Id(), 0);
}

TEST_F(InputGestureTest, RestartRunsAWindowWithoutAFingerAndEndsInAPress) {
    auto* tap = Add<game::InputGestureTapAndPress>();
    Step();  // starts the component
    tap->Restart();
    EXPECT_TRUE(tap->IsRunning());
    EXPECT_EQ(KindsOf(Run({{Touch::Idle, {}, 30}})), (std::vector<int>{Kind::Press}));

    // This time a finger presses and lifts while the restarted window is running. The result is a
    // single Tap, not a Press from the restart followed by a Tap.
    tap->Restart();
    EXPECT_EQ(KindsOf(Run({{Touch::Down, {50, 50}}, {Touch::Up, {}, 30}})), (std::vector<int>{Kind::Tap}));
}

// --- flicks

TEST_F(InputGestureTest, EachFlickAcceptsItsToleranceAndNotJustBeyond) {
    struct Case {
        int kind;
        float degrees;  // the flick's direction
        float tolerance;
    };
    // The straight flicks accept 20 degrees to either side and the diagonal ones about 14.
    // Together that is 34 of the 45 degrees between neighbours, so a band of about 11 degrees
    // belongs to no flick, and a swipe just outside one range does not fall into the next.
    const float diagonal = std::asin(std::sin(20.0f * engine::Mathf::Deg2Rad) / std::sqrt(2.0f)) *
                           engine::Mathf::Rad2Deg;  // about 14.0
    const Case cases[] = {
        {Kind::FlickRight, 0, 20},         {Kind::FlickUp, 90, 20},          {Kind::FlickLeft, 180, 20},
        {Kind::FlickDown, 270, 20},        {Kind::FlickUpRight, 45, diagonal}, {Kind::FlickUpLeft, 135, diagonal},
        {Kind::FlickDownLeft, 225, diagonal}, {Kind::FlickDownRight, 315, diagonal},
    };
    AddFlicks();
    for (const Case& c : cases) {
        for (const float side : {1.0f, -1.0f}) {
            for (const float beyond : {-0.5f, 0.5f}) {
                // Tests half a degree inside and outside both edges: for the right flick 19.5 and
                // -19.5 must fire while 20.5 and -20.5 must not. All eight recognisers are
                // attached, so a wrong neighbour firing would also fail the case.
                const float degrees = c.degrees + side * (c.tolerance + beyond);
                SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(degrees));
                const std::vector<Fired> fired = Stroke(Swipe({500, 400}, degrees, 100, 10));
                const std::vector<int> expected = beyond < 0 ? std::vector<int>{c.kind} : std::vector<int>{};
                EXPECT_EQ(KindsOf(fired), expected);
            }
        }
    }
}

TEST_F(InputGestureTest, AFlickNeedsDistanceSpeedAndTravel) {
    AddFlicks();
    struct Case {
        const char* name;
        std::vector<Vector2> path;
        std::vector<int> expected;
    };
    // The first two rows differ in duration alone: 18 moves at 64 frames a second take 0.28 s and
    // 36 take 0.56 s. A 62 degree swipe is 17 degrees from up-right, more than the 14 allowed
    // there, and 28 from straight up, more than 20, so nothing fires; 17 degrees from right is
    // still inside.
    const Case cases[] = {
        {"40 px up in 0.28 s", Swipe({300, 300}, 90, 40, 18), {Kind::FlickUp}},
        {"40 px up in 0.56 s", Swipe({300, 300}, 90, 40, 36), {}},
        {"25 px up", Swipe({300, 300}, 90, 25, 5), {}},
        {"30 px right is enough", Swipe({300, 300}, 0, 30, 5), {Kind::FlickRight}},
        {"a finger that never moves", {{300, 300}, {300, 300}, {300, 300}}, {}},
        {"17 degrees off up-right", Swipe({300, 300}, 62, 100, 8), {}},
        {"17 degrees off right", Swipe({300, 300}, 17, 100, 8), {Kind::FlickRight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KindsOf(Stroke(c.path)), c.expected);
    }
}

TEST_F(InputGestureTest, ASecondFingerEndsTheStrokeAndMayFlick) {
    AddFlicks();
    std::vector<Touch> script{{Touch::Down, {300, 300}}};
    // Swipe returns its starting point as well, so six steps give seven moves, in frames 1 to 7.
    // The second finger lands in frame 8, and that is where the flick is expected, with the first
    // finger still down.
    for (const Vector2& p : Swipe({300, 300}, 90, 60, 6)) script.push_back({Touch::Move, p});
    script.push_back({Touch::Down, {500, 500}, 1, 1});
    const std::vector<Fired> fired = Run(script);
    EXPECT_EQ(fired, (std::vector<Fired>{{8, Kind::FlickUp}}));
    // The stroke has ended: the lifts give no second flick.
    EXPECT_TRUE(Run({{Touch::Up, {}, 2, 1}, {Touch::Up, {}, 3}}).empty());
}

// --- move and pinch

TEST_F(InputGestureTest, MoveFiresOnlyInFramesWhereTheOnlyFingerMoved) {
    (void)Add<game::InputGestureMove>();
    // Counts Moved events itself because StepFrame filters that kind out. The manager raises one
    // Moved for each touch record in each frame, so a count of two with one finger means that the
    // gesture added its own.
    auto movedEvents = [&] {
        int count = 0;
        for (std::size_t i = seen; i < unhandled.size(); ++i) count += unhandled[i].get_Kind() == Kind::Moved;
        seen = unhandled.size();
        return count;
    };
    engine::Input::BeginTouch(0, {100, 100});
    Step();
    EXPECT_EQ(movedEvents(), 1);  // the manager's own; nothing moved yet
    engine::Input::MoveTouch(0, {104, 97});
    Step();
    EXPECT_EQ(movedEvents(), 2);
    EXPECT_EQ(unhandled.back().get_Position(), Vector2(104, 97));
    // The record's delta is the change since the previous frame: 104 - 100 = 4 and 97 - 100 = -3.
    EXPECT_EQ(Manager().get_TouchRecords().Get(0).delta, Vector2(4, -3));
    Step();
    EXPECT_EQ(movedEvents(), 1);

    engine::Input::BeginTouch(1, {300, 300});
    Step();
    (void)movedEvents();
    engine::Input::MoveTouch(0, {120, 100});
    Step();
    EXPECT_EQ(movedEvents(), 2);  // one per record from the manager; two fingers give no move gesture
}

TEST_F(InputGestureTest, APinchReportsTheChangeOfFingerDistanceEachFrame) {
    auto* pinch = Add<game::InputGesturePinch>();
    Run({{Touch::Down, {100, 100}}, {Touch::Down, {200, 100}, 1, 1}});
    std::vector<float> deltas;
    // Both fingers stay at y = 100 with the first at x = 100, so the distance is x - 100. It
    // starts at 100 and goes to 110, 130 and 125, and the deltas are the differences 10, 20 and
    // -5, relative to the previous frame and not to the start.
    for (const float x : {210.0f, 230.0f, 225.0f}) {
        engine::Input::MoveTouch(1, {x, 100});
        StepFrame();
        deltas.push_back(pinch->pinchDelta);
    }
    EXPECT_EQ(deltas, (std::vector<float>{10, 20, -5}));
    const std::vector<int> kinds = KindsOf(Run({{Touch::Up, {}, 3, 1}}));
    // Checks for one PinchEnded at the very end and does not compare the whole list, so other
    // pinch events may come before it. Lifting one of the two fingers is enough to end the pinch.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::PinchEnded), 1);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.back(), Kind::PinchEnded);
    EXPECT_FALSE(pinch->pinchActive);
    EXPECT_EQ(pinch->pinchDelta, 0.0f);
}

// --- strokes

TEST_F(InputGestureTest, ScribblesAndCirclesFireOneIntervalAfterTheFingerWentDown) {
    (void)Add<game::InputGestureScribbleHorizontal>();
    (void)Add<game::InputGestureScribbleVertical>();
    (void)Add<game::InputGestureCircle>();
    struct Case {
        const char* name;
        std::vector<Vector2> path;
        std::vector<int> expected;
    };
    // 64 samples after the first are one interval: the evaluation falls on the last.
    const Case cases[] = {
        {"horizontal scribble", Scribble({100, 100}, {1, 0}, 8), {Kind::ScribbleHorizontal}},
        {"horizontal scribble elsewhere", Scribble({1500, 900}, {1, 0}, 8), {Kind::ScribbleHorizontal}},
        {"vertical scribble", Scribble({100, 100}, {0, 1}, 8), {Kind::ScribbleVertical}},
        {"vertical scribble elsewhere", Scribble({1700, 300}, {0, 1}, 8), {Kind::ScribbleVertical}},
        {"circle", Circle({200, 200}, 80, 65), {Kind::Circle}},
        {"circle elsewhere", Circle({1400, 1000}, 80, 65), {Kind::Circle}},
        {"too short for an interval", Scribble({100, 100}, {1, 0}, 7), {}},
        {"a finger held still", std::vector<Vector2>(70, Vector2(300, 300)), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Fired> fired = Stroke(c.path);
        EXPECT_EQ(KindsOf(fired), c.expected);
        if (!fired.empty()) {
            EXPECT_EQ(fired.front().frame, 64);
        }
    }
}

TEST_F(InputGestureTest, AStrokeScoresTheSameAnywhereOnTheScreen) {
    auto* horizontal = Add<game::InputGestureScribbleHorizontal>();
    auto* vertical = Add<game::InputGestureScribbleVertical>();
    auto* circle = Add<game::InputGestureCircle>();
    struct Case {
        const char* name;
        game::InputGestureStroke* judge;
        std::vector<Vector2> path;
    };
    const Case cases[] = {
        {"horizontal", horizontal, Scribble({0, 0}, {1, 0}, 8)},
        {"vertical", vertical, Scribble({0, 0}, {0, 1}, 8)},
        {"circle", circle, Circle({0, 0}, 80, 65)},
    };
    const Vector2 places[] = {{150, 120}, {1800, 1100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> scores;
        std::vector<std::size_t> counts;
        for (const Vector2& place : places) {
            // No frames are run here: the test fills the points, calls Segment and then Score.
            // Segment uses the points up, but the segments must be cleared by hand, so that the
            // second place is scored on its own segments.
            c.judge->points.clear();
            for (const Vector2& p : c.path) c.judge->points.push_back(p + place);
            c.judge->Segment();
            EXPECT_TRUE(c.judge->points.empty());
            counts.push_back(c.judge->segments.size());
            scores.push_back(c.judge->Score());
            c.judge->segments.clear();
        }
        EXPECT_EQ(counts[0], counts[1]);
        // The larger coordinates are rounded differently in float, so the scores may differ
        // slightly, but the number of segments must be identical.
        EXPECT_NEAR(scores[0], scores[1], 1e-4f);
        EXPECT_GE(scores[0], c.judge->Threshold());
    }
}

TEST_F(InputGestureTest, SegmentsBreakWhereTheTravelTurnsOrReverses) {
    auto* horizontal = Add<game::InputGestureScribbleHorizontal>();
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        std::size_t segments;
        float score;
    };
    // A turn of 10 degrees starts a new segment and one of 5 degrees does not. Three rows end with
    // a jump back to (0, 0) that adds no segment, as the 5 degree row shows with its count of 1.
    // For the score, a segment along the axis and one across it cancel out to 0, while a segment
    // without length gives -1 and not a division by zero.
    const Case cases[] = {
        {"one point", {{10, 10}}, 0, 0.0f},
        {"two points", {{10, 10}, {20, 10}}, 1, 1.0f},
        {"still finger: one empty segment", std::vector<Vector2>(5, Vector2(40, 40)), 1, -1.0f},
        {"right then back left", {{0, 0}, {10, 0}, {20, 0}, {10, 0}, {0, 0}, {-5, 0}}, 2, 1.0f},
        {"right then 10 degrees up",
         {{0, 0}, {10, 0}, {20, 0}, {29.85f, 1.74f}, {39.7f, 3.48f}, {0, 0}},
         2,
         1.0f},
        {"right then 5 degrees up goes on", {{0, 0}, {10, 0}, {20, 0}, {29.96f, 0.87f}, {0, 0}}, 1, 1.0f},
        {"right then straight up", {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {20, 20}, {0, 0}}, 2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        horizontal->points = c.points;
        // The same recogniser serves all cases, so the segments of the previous one have to go
        // before Segment is called.
        horizontal->segments.clear();
        horizontal->Segment();
        EXPECT_EQ(horizontal->segments.size(), c.segments);
        EXPECT_NEAR(horizontal->Score(), c.score, 1e-5f);
    }
}

TEST_F(InputGestureTest, TheCircleScoresConsistentTurningEitherWayAndDiscountsShortSegments) {
    auto* circle = Add<game::InputGestureCircle>();
    using Segments = std::vector<game::StrokeSegment>;
    struct Case {
        const char* name;
        Segments segments;
        float score;
    };
    // Each inner pair is a segment's start and end point. In the last row the 10 px segments count
    // in full and the 2 px one a quarter, and the sum is still divided by all three segments: 2.25
    // / 3 = 0.75. Squares turning either way reach 1.
    const Case cases[] = {
        {"none", {}, 0.0f},
        {"one zero-length segment", {{{5, 5}, {5, 5}}}, 0.0f},
        {"left then down: counter-clockwise", {{{0, 0}, {-10, 0}}, {{-10, 0}, {-10, -10}}}, 0.0f},
        {"clockwise square from the left",
         {{{0, 0}, {-10, 0}}, {{-10, 0}, {-10, 10}}, {{-10, 10}, {0, 10}}, {{0, 10}, {0, 0}}},
         1.0f},
        {"counter-clockwise square from the right",
         {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}},
         1.0f},
        {"a 2 px segment counts a quarter",
         {{{0, 0}, {10, 0}}, {{10, 0}, {10, 2}}, {{10, 2}, {0, 2}}},
         (1.0f + 0.25f + 1.0f) / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        circle->segments = c.segments;
        EXPECT_NEAR(circle->Score(), c.score, 1e-5f);
    }
}

TEST_F(InputGestureTest, AFiredStrokeLocksTheStrokeRecognisersUntilEveryFingerLifts) {
    (void)Add<game::InputGestureScribbleHorizontal>();
    (void)Add<game::InputGestureCircle>();
    (void)Add<game::InputGestureTapAndPress>();
    AddFlicks();
    // Looks at the stroke gestures alone, because the tap recogniser on the same object also
    // reports a press while the finger stays down.
    auto strokeKinds = [](const std::vector<Fired>& fired) {
        std::vector<int> kinds;
        for (const Fired& f : fired)
            if (f.kind == Kind::ScribbleHorizontal || f.kind == Kind::Circle) kinds.push_back(f.kind);
        return kinds;
    };
    // A scribble of two intervals: one event; the second interval is locked.
    const std::vector<Vector2> scribble = Scribble({100, 100}, {1, 0}, 17);
    // Seventeen strokes make 136 moves, more than the 128 of two intervals. Passing false keeps
    // the finger down, which the rest of the test needs for the lock to last.
    const std::vector<Fired> fired = Stroke(scribble, false);
    EXPECT_EQ(strokeKinds(fired), (std::vector<int>{Kind::ScribbleHorizontal}));
    EXPECT_TRUE(Manager().get_TrackingState().gestureLock);

    // Finger 0 stays down. A second finger comes and goes; then finger 0 flicks
    // up and the second finger ends the stroke: the flick still fires.
    EXPECT_TRUE(Run({{Touch::Down, {900, 900}, 2, 1}, {Touch::Up, {}, 3, 1}}).empty());
    std::vector<Touch> flick;
    // The swipe starts where the scribble ended, so finger 0 does not jump. The second finger then
    // ends the stroke, and the flick can be judged while finger 0 is still down.
    for (const Vector2& p : Swipe(scribble.back(), 90, 60, 6)) flick.push_back({Touch::Move, p});
    flick.push_back({Touch::Down, {900, 900}, 1, 1});
    flick.push_back({Touch::Up, {}, 3, 1});
    std::vector<int> flicks = KindsOf(Run(flick));
    // Drops the kinds numbered below FlickDown, such as taps and presses, so that the flicks can
    // be compared on their own.
    std::erase_if(flicks, [](int kind) { return kind < Kind::FlickDown; });
    EXPECT_EQ(flicks, (std::vector<int>{Kind::FlickUp}));
    EXPECT_TRUE(Manager().get_TrackingState().gestureLock);

    // A circle with the lock held gives nothing; lifting clears the lock.
    std::vector<Touch> circle;
    // Seventy samples are more than an interval of 64, so without the lock this circle would be
    // long enough to be evaluated.
    for (const Vector2& p : Circle({400, 400}, 80, 70)) circle.push_back({Touch::Move, p});
    EXPECT_TRUE(strokeKinds(Run(circle)).empty());
    (void)Run({{Touch::Up, {}, 30}});
    EXPECT_FALSE(Manager().get_TrackingState().gestureLock);
    // The same circle with a fresh press now fires, so it was the lock and not the path that kept
    // it silent before.
    EXPECT_EQ(strokeKinds(Stroke(Circle({400, 400}, 80, 65))), (std::vector<int>{Kind::Circle}));
}

TEST_F(InputGestureTest, ASecondFingerRestartsStrokeSamplingFromScratch) {
    (void)Add<game::InputGestureScribbleHorizontal>();
    // Fourteen strokes give 113 points. After the interruption the moves run from frame 44 to 115,
    // enough to reach the expected evaluation in frame 107.
    const std::vector<Vector2> path = Scribble({100, 100}, {1, 0}, 14);
    std::vector<Touch> script{{Touch::Down, path.front()}};
    for (std::size_t i = 1; i <= 40; ++i) script.push_back({Touch::Move, path[i]});
    script.push_back({Touch::Down, {900, 900}, 1, 1});  // frame 41
    script.push_back({Touch::Up, {}, 2, 1});           // two fingers until frame 42, one again from 43
    // The path goes on from the point where it stopped, so the finger does not jump. Had the 40
    // samples before the second finger been kept, the event would have come earlier than frame
    // 107.
    for (std::size_t i = 41; i < path.size(); ++i) script.push_back({Touch::Move, path[i]});
    const std::vector<Fired> fired = Run(script);
    // Sampling starts again at frame 43: the first evaluation is one interval later.
    EXPECT_EQ(fired, (std::vector<Fired>{{43 + 64, Kind::ScribbleHorizontal}}));
}

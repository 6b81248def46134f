/*
 * Flies a TargetViewCamera frame by frame and checks where its view ends, how long that takes and
 * whether the caller is told. Begin and the target variants take over the reference camera's view
 * and start a flight, the step helpers advance it, and Return flies back to the reference. Timed
 * checks sit just before and just after an expected end, since flights advance with the stepped
 * frames. Complete jumps to the end pose and silences the callback. The turn tests use BeginTurn
 * instead, which waits for a store screen in the scene.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/WokenRoot.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "presentation/OverviewCamera.h"
#include "presentation/TargetViewCamera.h"
#include "store/CarrouselScreen.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector3;
using game::TargetViewCamera;

// A target view camera and a reference camera at (0, 10, -10) with a field of view of 40.
class TargetViewCameraTest : public EngineFixture {
protected:
    // The two fields of view differ, 40 and 60, so that a view taken over from the reference
    // shows: with equal values the checks for 40 after a Begin would pass on an untouched camera.
    // The turn tests never call Begin and so compute with the 60.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* referenceObject = GameObject::Create("Reference");
        reference = referenceObject->AddComponent<engine::Camera>();
        reference->set_fieldOfView(40.0f);
        referenceObject->get_transform()->set_position(Vector3(0.0f, 10.0f, -10.0f));
        GameObject* object = GameObject::Create("TargetView");
        object->AddComponent<engine::Camera>()->set_fieldOfView(60.0f);
        camera = object->AddComponent<TargetViewCamera>();
    }

    [[nodiscard]] Vector3 Position() const { return camera->get_transform()->get_position(); }
    // Seconds of frames until `done`, or -1 within 10 s.
    float SecondsUntilDone(const bool& done) {
        // The parameter refers to the flag that a flight's callback sets, so the loop sees the
        // change between two frames. A flight that does not call back in time gives -1, which
        // fails the comparison with a positive duration instead of hanging the test.
        float seconds = 0.0f;
        while (!done && seconds < 10.0f) {
            Step();
            seconds += engine::Time::get_deltaTime();
        }
        return done ? seconds : -1.0f;
    }

    engine::Camera* reference = nullptr;
    TargetViewCamera* camera = nullptr;
};

// The flight lasts 1 s and is looked at after 0.5 s and 1.1 s, so both a callback that comes too
// early and one that is missing are caught.
TEST_F(TargetViewCameraTest, AMoveEndsAtItsPoseAfterItsDurationAndCallsBackOnce) {
    int calls = 0;
    camera->Begin(reference, [&calls] { ++calls; }, Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 2.0f, 0.0f), 30.0f, 1.0f);
    EXPECT_EQ(Position(), Vector3(0.0f, 10.0f, -10.0f));  // takes over the reference's view
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 40.0f);
    StepSeconds(0.5f);
    EXPECT_TRUE(camera->get_IsMoving());
    EXPECT_EQ(calls, 0);
    // Halfway the camera is still on its way down from height 10 to height 2.
    EXPECT_GT(Position().y, 2.0f);
    StepSeconds(0.6f);
    EXPECT_FALSE(camera->get_IsMoving());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Position(), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 30.0f);
    const Vector3 forward = camera->get_transform()->get_forward();
    // From (0, 2, 0) to the look point (0, 0, 10) the direction is (0, -2, 10) with length 10.198,
    // so its z is 10 / 10.198 = 0.98.
    EXPECT_NEAR(forward.z, 0.98f, 0.01f);  // towards the look point
    // A further second of frames after the end shows that the finished flight does not call back
    // again.
    StepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
}

// The second Begin comes while the first flight is halfway. By the last check 1.6 s have passed
// since the first Begin, so a first flight that was still running would have ended and called back
// too.
TEST_F(TargetViewCameraTest, AReplacedMoveDoesNotCallBack) {
    int first = 0;
    int second = 0;
    camera->Begin(reference, [&first] { ++first; }, Vector3::zero, Vector3(5.0f, 0.0f, 0.0f), 30.0f, 1.0f);
    StepSeconds(0.5f);
    camera->Begin(reference, [&second] { ++second; }, Vector3::zero, Vector3(-5.0f, 0.0f, 0.0f), 30.0f, 1.0f);
    StepSeconds(1.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TargetViewCameraTest, SnappingEndsTheMoveAtOnceAndTheReturnGoesBackToTheReference) {
    int snapped = 0;
    int returned = 0;
    camera->Begin(reference, [&snapped] { ++snapped; }, Vector3::zero, Vector3(0.0f, 1.0f, 0.0f), 30.0f, 2.0f);
    // Called before a frame has run, so the pose can only come from the jump and not from a part
    // of the 2 s flight.
    camera->Complete();
    EXPECT_EQ(Position(), Vector3(0.0f, 1.0f, 0.0f));
    StepSeconds(0.5f);
    EXPECT_EQ(snapped, 0);  // a flight ended outside the update never calls back
    // The way back takes 2 s: no call after 1 s, one call after 2.1 s. Only the callback given to
    // Return is called; the one from Begin stays dropped.
    camera->Return([&returned] { ++returned; });
    StepSeconds(1.0f);
    EXPECT_EQ(returned, 0);
    StepSeconds(1.1f);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(snapped, 0);
    EXPECT_EQ(Position(), Vector3(0.0f, 10.0f, -10.0f));
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 40.0f);
}

// The target stands at (0, 0, 20) and its look point is 1.3 higher, at (0, 1.3, 20). Seen from the
// end position (0, 0, 10) that is the direction (0, 1.3, 10).
TEST_F(TargetViewCameraTest, AFramedTargetIsSeenWithTheReferenceFieldOfView) {
    GameObject* target = GameObject::Create("Target");
    target->get_transform()->set_position(Vector3(0.0f, 0.0f, 20.0f));
    bool done = false;
    ASSERT_TRUE(camera->BeginOnTargetAt(target, reference, [&done] { done = true; }, Vector3(0.0f, 0.0f, 10.0f)));
    EXPECT_EQ(camera->get_Target(), target);
    EXPECT_TRUE(camera->get_IsMoving());
    StepSeconds(camera->get_DefaultDuration() + 0.1f);
    EXPECT_TRUE(done);
    // Looking at the target raised to its look height.
    EXPECT_EQ(camera->get_transform()->get_forward(), Vector3(0.0f, 1.3f, 10.0f).get_normalized());
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 40.0f);  // the reference's
}

TEST_F(TargetViewCameraTest, TheStaticSwitchesActOnTheSceneCameraWhenThereIsOne) {
    TargetViewCamera::SetActive(false);
    EXPECT_FALSE(camera->get_gameObject()->get_activeSelf());
    // Switching on again has to find the camera while its object is inactive, so a lookup limited
    // to active objects would fail here.
    TargetViewCamera::SetActive(true);
    EXPECT_TRUE(camera->get_gameObject()->get_activeSelf());
    game::OverviewCamera::SetActive(false);  // none: nothing happens
    auto* overview = GameObject::Create("Overview")->AddComponent<game::OverviewCamera>();
    game::OverviewCamera::SetActive(false);
    EXPECT_FALSE(overview->get_gameObject()->get_activeSelf());
    // The overview camera still stands at the origin, so a point at (0, 0, 5) lies straight ahead
    // along z.
    overview->FocusOn(Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_NEAR(overview->get_transform()->get_forward().z, 1.0f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(TargetViewCameraTest, CompleteShowsTheEndOfEitherWayWithoutCallingBack) {
    int out = 0;
    int back = 0;
    EXPECT_EQ(camera->get_State(), TargetViewCamera::kIdle);
    camera->Begin(reference, [&out] { ++out; }, Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 2.0f, 0.0f), 30.0f, 4.0f);
    EXPECT_TRUE(camera->get_IsEngaged());
    camera->Complete();
    EXPECT_EQ(Position(), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 30.0f);
    EXPECT_EQ(out, 0);
    // A second Complete on a finished flight must change nothing, and the 5 s that follow outlast
    // the flight's 4 s, so a late callback would show.
    camera->Complete();
    StepSeconds(5.0f);
    EXPECT_EQ(out, 0);  // the update skips the finished flight
    // Return is accepted after a flight that Complete ended. On the way back the camera counts as
    // active but no longer as engaged, which callers can use to tell the two directions apart.
    camera->Return([&back] { ++back; });
    EXPECT_EQ(camera->get_State(), TargetViewCamera::kFlyingBack);
    EXPECT_FALSE(camera->get_IsEngaged());
    camera->Complete();
    EXPECT_EQ(Position(), Vector3(0.0f, 10.0f, -10.0f));  // the reference's view again
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 40.0f);
    StepSeconds(5.0f);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(camera->get_IsActive());  // the state stays until the caller resets it
    camera->ResetState();
    EXPECT_FALSE(camera->get_IsActive());
}

}  // namespace

namespace {

// Zero and negative durations fall back to 2 s. The two 4 s cases cover very different distances,
// 2 units and about 65 units from the reference, to show that the path's length has no effect on
// the time.
TEST_F(TargetViewCameraTest, AFlightLastsItsDurationOrTwoSecondsWhateverTheDistance) {
    struct Case {
        float duration;
        Vector3 end;
        float seconds;
    };
    const Case cases[] = {
        {0.0f, Vector3(0.0f, 0.0f, 30.0f), 2.0f},
        {-1.0f, Vector3(0.0f, 10.0f, -8.0f), 2.0f},
        {4.0f, Vector3(0.0f, 10.0f, -8.0f), 4.0f},
        {4.0f, Vector3(50.0f, 0.0f, 30.0f), 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        bool done = false;
        // Each pass begins again without a ResetState in between, so a Begin after a finished
        // flight must be accepted and must start from the reference, not from the last end.
        ASSERT_TRUE(camera->Begin(reference, [&done] { done = true; }, Vector3(0.0f, 0.0f, 100.0f), c.end, 40.0f,
                                  c.duration));
        EXPECT_NEAR(SecondsUntilDone(done), c.seconds, 0.05f);
        EXPECT_EQ(Position(), c.end);
    }
    // A flight without a duration: the target variants.
    GameObject* target = GameObject::Create("Target");
    bool done = false;
    // The target is at the origin, so the look point is (0, 1.3, 0). The approach point lies 10
    // units away along -z at the same height, and 3.5 of those units give (0, 1.3, -3.5).
    ASSERT_TRUE(camera->BeginOnTarget(target, reference, [&done] { done = true; }, Vector3(0.0f, 1.3f, -10.0f)));
    EXPECT_NEAR(SecondsUntilDone(done), TargetViewCamera::kDefaultDuration, 0.05f);
    // 3.5 units from the raised look point toward the approach point.
    EXPECT_EQ(Position(), Vector3(0.0f, 1.3f, -3.5f));
}

TEST_F(TargetViewCameraTest, AFlightCurvePastItsEndNeverZoomsPastTheEndFieldOfView) {
    // From the reference's 40 to 20; the curve overshoots to 1.5 halfway: the field of view stops at 20.
    camera->flightCurve = engine::AnimationCurve();
    camera->flightCurve.AddKey(0.0f, 0.0f);
    camera->flightCurve.AddKey(0.5f, 1.5f);
    camera->flightCurve.AddKey(1.0f, 1.0f);
    // Without a limit the value 1.5 would give 40 + 1.5 * (20 - 40) = 10. The null callback is
    // allowed: the flight still runs and ends.
    ASSERT_TRUE(camera->Begin(reference, nullptr, Vector3(0.0f, 0.0f, 100.0f), Vector3(0.0f, 10.0f, 0.0f), 20.0f, 2.0f));
    const engine::Camera* own = camera->get_gameObject()->GetComponent<engine::Camera>();
    float lowest = 90.0f;
    // The frame limit ends the loop if the camera never stops moving; the checks below then decide
    // the test.
    for (int frame = 0; frame < 200 && camera->get_IsMoving(); ++frame) {
        Step();
        lowest = std::min(lowest, own->get_fieldOfView());
    }
    EXPECT_FLOAT_EQ(lowest, 20.0f);
    EXPECT_FLOAT_EQ(own->get_fieldOfView(), 20.0f);
}

TEST_F(TargetViewCameraTest, ThePathBulgesOutTowardThePointBeyondTheEnd) {
    // From (0, 10, -10) to (0, 10, 0), looking at (0, 10, 10): the far point is 40 behind the end.
    camera->Begin(reference, nullptr, Vector3(0.0f, 10.0f, 10.0f), Vector3(0.0f, 10.0f, 0.0f), 40.0f, 2.0f);
    // Straight from z = -10 to z = 0 the lowest value would be -10, so a reading below -11 needs
    // the curved path.
    float lowestZ = 0.0f;
    for (int frame = 0; frame < 200 && camera->get_IsMoving(); ++frame) {
        Step();
        lowestZ = std::min(lowestZ, Position().z);
    }
    // A straight move would never pass behind its start.
    EXPECT_LT(lowestZ, -11.0f);
    EXPECT_EQ(Position(), Vector3(0.0f, 10.0f, 0.0f));
}

// The source's depth, clear flags, culling mask, background and layer must all be taken over in
// Begin itself; no frame is stepped before the checks.
TEST_F(TargetViewCameraTest, ABeginDrawsLikeTheSourceCamera) {
    reference->set_depth(3.0f);
    reference->set_clearFlags(engine::CameraClearFlags::Depth);
    reference->set_cullingMask(0x15);
    reference->set_backgroundColor(engine::Color(0.2f, 0.4f, 0.6f));
    reference->get_gameObject()->set_layer(9);
    engine::Camera* own = camera->get_Camera();
    // Guards the test: if the camera already had depth 3, the check after Begin would prove
    // nothing.
    ASSERT_NE(own->get_depth(), 3.0f);
    camera->Begin(reference, nullptr, Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 2.0f, 0.0f), 30.0f, 1.0f);
    EXPECT_EQ(own->get_depth(), 3.0f);
    EXPECT_EQ(own->get_clearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_EQ(own->get_cullingMask(), 0x15);
    EXPECT_EQ(own->get_backgroundColor(), engine::Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(camera->get_gameObject()->get_layer(), 9);
    // Still the reference's 40, not the end value 30, because the flight has not advanced yet.
    EXPECT_FLOAT_EQ(own->get_fieldOfView(), 40.0f);
}

// The alternate curve takes over the running flight and the orbit is dropped.
TEST_F(TargetViewCameraTest, TheAlternateFlightCurveDrivesTheFlightWithoutOrbit) {
    camera->orbitBlendCurve = engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
    camera->alternateFlightCurve = engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
    const Vector3 end(0.0f, 10.0f, 0.0f);
    // The orbit angle of 90 with a blend curve at 1 would turn the end view to +x, so a forward of
    // +z below proves that the orbit was dropped. The 4 s duration rules out that a normal flight
    // is at its end after one frame.
    camera->Begin(reference, nullptr, Vector3(0.0f, 10.0f, 10.0f), end, 30.0f, 4.0f, 90.0f);
    camera->UseAlternateFlightCurve();
    Step();  // a curve at 1 puts the camera at the end in the first frame
    EXPECT_EQ(Position(), end);
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 30.0f);
    EXPECT_EQ(camera->get_transform()->get_forward(), Vector3(0.0f, 0.0f, 1.0f));
}

// Complete shows the end view at once. There the look direction is +z, and a turn of 90 degrees
// about the up axis makes it +x; at angle 0 the blend curve has nothing to apply.
TEST_F(TargetViewCameraTest, TheOrbitTurnsTheEndViewAboutItsUpAxisOnlyWhenItsAngleIsSet) {
    // A blend curve that applies the whole orbit.
    camera->orbitBlendCurve = engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
    struct Case {
        float angle;
        Vector3 forward;
    };
    const Case cases[] = {
        {0.0f, Vector3(0.0f, 0.0f, 1.0f)},
        {90.0f, Vector3(1.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        camera->Begin(reference, nullptr, Vector3(0.0f, 10.0f, 10.0f), Vector3(0.0f, 10.0f, 0.0f), 40.0f, 1.0f,
                      c.angle);
        camera->Complete();
        EXPECT_EQ(camera->get_transform()->get_forward(), c.forward);
    }
}

// A refused Begin returns false, keeps no flight and drops its callback, so a caller has to look
// at the result instead of waiting for the call. A Return while idle drops its callback in the
// same way.
TEST_F(TargetViewCameraTest, ABeginWithoutSourceOrTargetIsRefusedAndAReturnWithoutFlightDoesNothing) {
    int calls = 0;
    camera->Return([&calls] { ++calls; });
    EXPECT_EQ(camera->get_State(), TargetViewCamera::kIdle);
    EXPECT_FALSE(camera->Begin(nullptr, [&calls] { ++calls; }, Vector3::zero, Vector3::one, 30.0f, 1.0f));
    EXPECT_FALSE(camera->BeginOnTarget(nullptr, reference, [&calls] { ++calls; }, Vector3::one));
    EXPECT_FALSE(camera->BeginOnTargetAt(GameObject::Create("T"), nullptr, [&calls] { ++calls; }, Vector3::one));
    EXPECT_EQ(camera->get_State(), TargetViewCamera::kIdle);
    EXPECT_EQ(camera->get_Flight(), nullptr);
    StepSeconds(1.0f);
    EXPECT_EQ(calls, 0);
}

// The end equals the reference's position, so the 3 s are skipped. The field of view still has to
// arrive at its end value of 30, and the callback still comes once.
TEST_F(TargetViewCameraTest, AFlightOfNoLengthEndsInTheFirstFrame) {
    int calls = 0;
    ASSERT_TRUE(camera->Begin(reference, [&calls] { ++calls; }, Vector3::zero, Vector3(0.0f, 10.0f, -10.0f), 30.0f,
                              3.0f));
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Position(), Vector3(0.0f, 10.0f, -10.0f));
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 30.0f);
}

TEST_F(TargetViewCameraTest, TheTurnWaitsForAScreenThenTurnsOverAsManySecondsAsItsCurveHasKeys) {
    camera->turnCurve = engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 1.0f}});
    camera->get_transform()->set_rotation(engine::Quaternion::identity);
    camera->BeginTurn();
    EXPECT_EQ(camera->get_State(), TargetViewCamera::kTurning);
    EXPECT_TRUE(camera->get_IsEngaged());
    StepSeconds(4.0f);
    EXPECT_FALSE(camera->get_Turn()->get_IsDone());  // no store or end screen: no turn
    EXPECT_EQ(camera->get_transform()->get_rotation(), engine::Quaternion::identity);

    GameObject::Create("Carrousel")->AddComponent<game::CarrouselScreen>();
    StepSeconds(2.5f);
    EXPECT_FALSE(camera->get_Turn()->get_IsDone());
    StepSeconds(0.6f);
    ASSERT_TRUE(camera->get_Turn()->get_IsDone());
    // Without an anchor the view turns right until the screen point 100 px from the right edge is centred.
    const float halfHeight = static_cast<float>(engine::Screen::get_height()) / 2.0f;
    // The pixel offset from the centre becomes an angle through the field of view: half the height
    // matches the tangent of half of it. On a 1920 by 1080 screen with 60 degrees the offset is
    // 860, and atan(860 / 540 * 0.577) is about 42.6 degrees.
    const float offset = static_cast<float>(engine::Screen::get_width()) / 2.0f - 100.0f;
    const float tanHalf = std::tan(camera->get_Camera()->get_fieldOfView() * 0.5f * engine::Mathf::Deg2Rad);
    const float expected = std::atan(offset / halfHeight * tanHalf) * engine::Mathf::Rad2Deg;
    const Vector3 forward = camera->get_transform()->get_forward();
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg, expected, 0.05f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

// The anchor's screen x in the root's view camera halves into the margin kept at the
// right: an anchor at the right edge leaves the view as it is.
TEST_F(TargetViewCameraTest, TheTurnKeepsHalfTheAnchorsScreenXFreeAtTheRight) {
    (void)CreateWokenRoot();
    game::AppRoot::get_Instance()->set_ViewCamera(reference);
    camera->turnCurve = engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
    auto* carrousel = GameObject::Create("Carrousel")->AddComponent<game::CarrouselScreen>();
    engine::Transform* anchor = GameObject::Create("Anchor")->get_transform();
    carrousel->set_DisplayAnchor(anchor);
    const float width = static_cast<float>(engine::Screen::get_width());
    const float halfHeight = static_cast<float>(engine::Screen::get_height()) / 2.0f;
    const float tanHalf = std::tan(camera->get_Camera()->get_fieldOfView() * 0.5f * engine::Mathf::Deg2Rad);
    for (const float anchorX : {width, width / 2.0f}) {
        SCOPED_TRACE(anchorX);
        // Places the anchor so that the reference camera sees it at exactly this screen x, 5 units
        // in front of it.
        anchor->set_position(reference->ScreenToWorldPoint(Vector3(anchorX, halfHeight, 5.0f)));
        // The expected angle is measured from +z, so the rotation left by the pass before has to
        // be removed first.
        camera->get_transform()->set_rotation(engine::Quaternion::identity);
        camera->BeginTurn();
        StepSeconds(2.5f);  // two keys: two seconds
        ASSERT_TRUE(camera->get_Turn()->get_IsDone());
        // With a width of 1920 an anchor at 1920 gives 960 - 960 = 0 and no turn. An anchor at 960
        // gives 960 - 480 = 480, which at a height of 1080 is about 27.2 degrees.
        const float offset = width / 2.0f - std::round(anchorX / 2.0f);
        const float expected = std::atan(offset / halfHeight * tanHalf) * engine::Mathf::Rad2Deg;
        const Vector3 forward = camera->get_transform()->get_forward();
        EXPECT_NEAR(std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg, expected, 0.05f);
    }
}

}  // namespace

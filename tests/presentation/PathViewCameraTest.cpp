/*
 * Tests a camera that travels along an animation clip: a swipe along the path scrubs the clip's
 * time, a swipe across it pans, a pinch zooms, and without input the clip plays to and fro. The
 * input and idle tests build a camera with MakeCamera, feed it through OnMove, OnPinch or
 * HandleInput, and step the world, because OnMove only stores a swipe and the next step applies
 * it. Two further tests load whole scenes, one shipped and one written on the spot, to check that
 * the camera finds and plays its clip there.
 */
#include "common/ProjectPaths.h"
#include "presentation/PathViewCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "common/EngineFixture.h"
#include "common/InputFixture.h"
#include "core/InputGesturePinch.h"
#include "core/InputManager.h"
#include "core/TouchRecord.h"
#include "common/MathAssertions.h"
#include "common/TempAssets.h"
#include "common/TempDataFolder.h"
#include "core/EngineUtils.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/AnimationState.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::PathViewCamera;

// A camera path of 10 s along +x, ten units long, pitched down 30 degrees
// (its right axis is +x, its up axis leans toward +z).
class PathViewCameraTest : public InputFixture {
protected:
    // The x curve runs from 0 to 10 in 10 seconds, so a clip time of 5 stands for x = 5. The pitch
    // curve is constant, which keeps the camera's right axis on the path at every time. Extents
    // and scales of 1 keep the inputs plain.
    PathViewCamera* MakeCamera(float playSpeed = 0.1f) {
        engine::GameObject* object = engine::GameObject::Create("PathCamera");
        object->get_transform()->set_rotation(engine::Quaternion::Euler(30.0f, 0.0f, 0.0f));
        auto* animation = object->AddComponent<engine::Animation>();
        auto clip = engine::AnimationClip::Create("path", 10.0f);
        clip->SetCurve("", "localPosition.x", engine::AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 10.0f));
        clip->SetCurve("", "localEulerAngles.x", engine::AnimationCurve::Linear(0.0f, 30.0f, 10.0f, 30.0f));
        animation->AddClip(clip, "path");
        // Left off so that each test decides whether the animation plays the clip or the camera
        // alone drives its time.
        animation->set_playAutomatically(false);
        auto* camera = object->AddComponent<PathViewCamera>();
        camera->playSpeed = playSpeed;
        camera->scrubScale = 1.0f;
        camera->basePanX = camera->basePanY = 1.0f;
        camera->targetPanX = camera->targetPanY = 1.0f;
        camera->targetDistance = 5.0f;
        return camera;
    }
};

TEST_F(PathViewCameraTest, ASwipeAlongThePathScrubsAndOneAcrossItPans) {
    PathViewCamera* camera = MakeCamera();
    camera->set_ClipTime(5.0f);
    Step();
    // Read after the step, not taken as 5, because a camera that is idle from the start may
    // already have played a little further.
    const float time = camera->get_ClipTime();
    // A move to the left: the swipe points right (+x), along the path.
    camera->OnMove({-100.0f, 0.0f});
    ASSERT_GT(camera->get_Swipe().x, 0.0f);
    Step();
    EXPECT_GT(camera->get_ClipTime(), time);
    EXPECT_NEAR(camera->get_PanX(), 0.0f, 1e-4f);
    EXPECT_NEAR(camera->get_PanY(), 0.0f, 1e-4f);

    // Across: a vertical move only pans.
    PathViewCamera* other = camera;
    // A zero move counts as input and restarts the idle time, yet adds nothing to the swipe.
    other->OnMove({0.0f, 0.0f});
    Step(240);  // the swipe dies away; the idle play is not yet due with input just now
    const float before = other->get_ClipTime();
    // This swipe follows the camera's up axis, which leans toward +z and has no x part, so nothing
    // of it falls along the path.
    other->OnMove({0.0f, -100.0f});
    Step();
    EXPECT_NEAR(other->get_ClipTime(), before, 1e-3f);
    EXPECT_GT(other->get_PanY(), 0.0f);
}

TEST_F(PathViewCameraTest, ThePanPairIsSoftlyLimitedBeyondTheUnitDisc) {
    // 0.6 and 0.8 give a length of exactly 1, the edge of the disc, where the limit does not bite
    // yet.
    const Vector2 inside = PathViewCamera::SoftLimit(0.6f, 0.8f);
    EXPECT_NEAR(inside.get_magnitude(), 1.0f, 1e-6f);
    const Vector2 corner = PathViewCamera::SoftLimit(1.0f, 1.0f);
    const float r = std::sqrt(2.0f) - 1.0f;
    // For (1, 1) the length is 1.414, so r = 0.414 and cos(0.828 rad) = 0.676. The excess shrinks
    // to 0.5 * 0.414 * 0.676 = 0.14, giving a length of 1.14, or about 0.806 on each axis.
    EXPECT_NEAR(corner.get_magnitude(), 1.0f + 0.5f * r * std::cos(2.0f * r), 1e-5f);
    EXPECT_NEAR(corner.get_magnitude(), 1.14f, 0.01f);
    EXPECT_NEAR(corner.x, corner.y, 1e-6f);
}

TEST_F(PathViewCameraTest, IdlePlayTurnsRoundAtBothEnds) {
    PathViewCamera* camera = MakeCamera(2.0f);
    camera->set_ClipTime(9.0f);
    // At 2 clip seconds a second, 9 reaches the end at 10 after half a second, and the rest of the
    // second runs backward.
    StepSeconds(1.0f);  // idle from the start: plays forward to the end
    EXPECT_LT(camera->get_PlaySpeed(), 0.0f);
    // Six seconds cover 12 clip seconds: about 9 down to the start, then some 3 forward again, so
    // the speed is positive once more.
    StepSeconds(6.0f);
    EXPECT_GT(camera->get_PlaySpeed(), 0.0f);
    EXPECT_GE(camera->get_ClipTime(), 0.0f);
}

TEST_F(PathViewCameraTest, TheClipMovesAtItsPlaySpeedWhetherOrNotTheAnimationPlaysIt) {
    for (const bool played : {false, true}) {
        PathViewCamera* camera = MakeCamera(1.0f);
        auto* animation = camera->get_gameObject()->GetComponent<engine::Animation>();
        if (played) {
            animation->set_wrapMode(engine::WrapMode::ClampForever);
            ASSERT_TRUE(animation->Play("path"));
        }
        // Set after Play, so that both rounds start from the same clip time.
        camera->set_ClipTime(1.0f);
        StepSeconds(2.0f);  // idle from the start: the clip plays at 1 s a second
        // 1 + 2 * 1 = 3. If the animation and the camera both advanced the time in the played
        // round, it would come out near 5.
        EXPECT_NEAR(camera->get_ClipTime(), 3.0f, 0.05f) << (played ? "played" : "driven by the camera");
        engine::Object::DestroyImmediate(camera->get_gameObject());
    }
}

TEST_F(PathViewCameraTest, WhileThePinchIsActiveMovesAreIgnored) {
    PathViewCamera* camera = MakeCamera();
    // The recogniser sits on the input manager's object, not on the camera's.
    auto* pinch = Manager().get_gameObject()->AddComponent<game::InputGesturePinch>();
    // The movement comes from this touch record's delta; the position in the events below stays
    // the same throughout.
    Manager().get_TouchRecords()[0].delta = Vector2(-80.0f, 0.0f);
    pinch->pinchActive = true;
    pinch->pinchDelta = 40.0f;
    camera->HandleInput(game::InputEvent(8, 0, 100.0f, 100.0f));
    EXPECT_EQ(camera->get_Swipe().get_magnitude(), 0.0f);
    camera->HandleInput(game::InputEvent(128, 0, 100.0f, 100.0f));
    EXPECT_GT(camera->get_Zoom(), 0.0f);
    EXPECT_EQ(camera->get_Swipe().get_magnitude(), 0.0f);
    // Without the pinch the same move swipes.
    pinch->pinchActive = false;
    // The delta is still the one set above, so the pinch flag alone makes the difference.
    camera->HandleInput(game::InputEvent(8, 0, 100.0f, 100.0f));
    EXPECT_GT(camera->get_Swipe().x, 0.0f);
}

TEST_F(PathViewCameraTest, APinchZoomsAndNeverAddsToTheSwipe) {
    PathViewCamera* camera = MakeCamera();
    const float dpi = static_cast<float>(game::EngineUtils::get_Dpi());
    // The zoom gains 0.5 per inch of pinch: dpi * 0.5 pixels are half an inch, hence 0.25.
    camera->OnPinch(dpi * 0.5f);
    EXPECT_NEAR(camera->get_Zoom(), 0.25f, 1e-5f);
    EXPECT_EQ(camera->get_Swipe().get_magnitude(), 0.0f);
    EXPECT_EQ(camera->get_IdleTime(), 0.0f);
    // A swipe of length 0 still counts as input.
    Step(30);
    // The steps before this let the idle time grow; otherwise the zero below could be left over
    // from the pinch.
    camera->OnMove({0.0f, 0.0f});
    EXPECT_EQ(camera->get_IdleTime(), 0.0f);
    EXPECT_EQ(camera->get_Swipe().get_magnitude(), 0.0f);
}

TEST_F(PathViewCameraTest, AZeroTargetExtentLeavesThatPanUnchanged) {
    PathViewCamera* camera = MakeCamera();
    camera->targetPanY = 0.0f;  // the base extent stays 1
    camera->set_ClipTime(5.0f);
    // The same vertical move pans when the extent is 1, as the scrub test shows, so a pan of 0
    // here is due to the extent.
    camera->OnMove({0.0f, -100.0f});
    Step();
    // Dividing by the zero extent would give an infinity or a NaN, and neither passes this
    // comparison; the next check makes sure that none has reached the position.
    EXPECT_EQ(camera->get_PanY(), 0.0f);
    EXPECT_TRUE(std::isfinite(camera->get_transform()->get_position().x));
}

TEST_F(PathViewCameraTest, TheShippedPathViewSceneFliesItsPathBackAndForth) {
    TempDataFolder shipped(ShippedAssetsDir());
    engine::SceneManager::Reset();
    engine::SceneManager::LoadLevelAdditive("PathView");
    Step();
    ASSERT_TRUE(PathViewCamera::get_Exists());
    PathViewCamera* camera = PathViewCamera::get_Instance();
    EXPECT_NEAR(camera->get_Zoom(), 0.2f, 1e-6f);  // starts at its rest zoom
    const float startX = camera->get_transform()->get_position().x;
    StepSeconds(4.0f);  // idle from the start: the clip plays along the path
    EXPECT_GT(camera->get_ClipTime(), 0.3f);
    EXPECT_GT(camera->get_transform()->get_position().x, startX);
    // Jumping close to the end saves flying the whole path to see the turn.
    camera->set_ClipTime(19.9f);
    StepSeconds(2.0f);
    EXPECT_LT(camera->get_PlaySpeed(), 0.0f);  // turned round at the end
    // Unloads the scene while the shipped data folder is still in place, since `shipped` goes only
    // at the end of the scope.
    engine::SceneManager::Reset();
}

// The camera's component may come before its animation: it still plays the default clip.
TEST_F(PathViewCameraTest, ACameraThatAwakesBeforeItsAnimationStillFindsTheDefaultClip) {
    std::ifstream shippedClip(std::string(ShippedAssetsDir()) + "/Resources/Cameras/MenuPath.anim.json");
    // Stops here if the clip cannot be opened, rather than failing later on an empty copy that
    // would look like a camera fault.
    ASSERT_TRUE(shippedClip.good());
    std::stringstream clip;
    clip << shippedClip.rdbuf();
    TempAssets assets;
    assets.Write("Resources/Cameras/MenuPath.anim.json", clip.str());
    assets.Write("BuildSettings.json", R"({"productName": "PathTests", "bundleIdentifier": "test.path",
                                           "version": "1.0", "scenes": ["CameraFirst"]})");
    // The order of the components is the point: the camera is listed before the animation, the
    // reverse of MakeCamera. With playAutomatically off, any motion has to come from the camera's
    // own idle play.
    assets.Write("Scenes/CameraFirst.json", R"({"objects": [
 {"id": 1, "name": "PathView", "components": [
   {"id": 2, "type": "engine.Transform"},
   {"id": 3, "type": "PathViewCamera", "fields": {"playSpeed": 0.5}},
   {"id": 4, "type": "engine.Animation", "fields": {"clips": [{"asset": "Cameras/MenuPath"}], "playAutomatically": false}}]}]})");
    engine::SceneManager::Reset();
    engine::SceneManager::LoadLevelAdditive("CameraFirst");
    Step();
    ASSERT_TRUE(PathViewCamera::get_Exists());
    PathViewCamera* camera = PathViewCamera::get_Instance();
    const Vector3 start = camera->get_transform()->get_position();
    StepSeconds(4.0f);  // idle from the start: the clip plays
    // Four seconds at a play speed of 0.5 make about 2 clip seconds, well clear of the threshold.
    EXPECT_GT(camera->get_ClipTime(), 0.3f);
    // Measured as a distance because the direction of travel belongs to the shipped clip.
    EXPECT_GT((camera->get_transform()->get_position() - start).get_magnitude(), 0.01f);
    engine::SceneManager::Reset();
}

}  // namespace

/*
 * Plays a two-clip camera path and checks when it moves from one clip to the next. MakeShot writes
 * a prefab, loads it and returns the shot on an instance; Run then advances real time frame by
 * frame and samples the pose. A clip gives way when it has ended and the flight progress has
 * reached its threshold, or at once when NextClip is called. The curves are simple ramps, so a
 * pose tells how much of a clip has played.
 */
#include "presentation/BulletCameraShot.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

using game::BulletCameraShot;

// A shot whose camera moves back along z over clip "Out" (1 s) and then up
// along y over clip "Up" (1 s).
class BulletCameraShotTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->Write("Resources/Shots/Out.anim.json",
                      R"({"length": 1, "curves": [{"property": "localPosition.z", "keys": [[0, 0], [1, -2]]}]})");
        assets->Write("Resources/Shots/Up.anim.json",
                      R"({"length": 1, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 3]]},
                                                  {"property": "fieldOfView", "keys": [[0, 30], [1, 30]]}]})");
    }
    void TearDown() override {
        // The time scale is global, so a slowed value would carry over into later tests.
        engine::Time::set_timeScale(1.0f);
        assets.reset();
        EngineFixture::TearDown();
    }
    BulletCameraShot* MakeShot(const std::string& extra) {
        // The extra text is pasted directly behind the timeScale value, so it must start with a
        // comma or be empty for the JSON to stay valid.
        assets->Write("Resources/Shots/Shot.prefab.json", R"({"objects": [{"id": 1, "name": "Shot", "components": [
            {"id": 2, "type": "engine.Camera", "fields": {"fieldOfView": 50}},
            {"id": 3, "type": "engine.Animation", "fields": {"clips": [{"asset": "Shots/Out"}, {"asset": "Shots/Up"}]}},
            {"id": 4, "type": "BulletCameraShot", "fields": {"timeScale": 0.1)" + extra + R"(}}]}]})");
        // The same prefab path is rewritten for each shot, so an earlier loaded copy has to be
        // forgotten or the new thresholds would not take effect.
        TempAssets::ForgetLoaded();
        auto* prefab = engine::Resources::Load<engine::GameObject>("Shots/Shot");
        if (prefab == nullptr) return nullptr;
        auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
        auto* shot = copy->GetComponent<BulletCameraShot>();
        // Returned switched off, so that a test can see Play switch it on.
        shot->set_enabled(false);
        return shot;
    }
    // Steps until `seconds` of real time have passed, sampling every frame.
    void Run(BulletCameraShot* shot, float seconds) {
        const float end = engine::Time::get_realtimeSinceStartup() + seconds;
        // The small margin keeps float rounding from adding one more frame at the end.
        while (engine::Time::get_realtimeSinceStartup() < end - 1e-4f) {
            Step(1);
            shot->SampleCurrentClip();
        }
    }
    std::unique_ptr<TempAssets> assets;
};

TEST_F(BulletCameraShotTest, TheSecondClipWaitsForTheFirstsEndAndTheThresholdOnRealTime) {
    BulletCameraShot* shot = MakeShot(R"(, "progressThresholds": [0.8])");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->get_ClipNames(), (std::vector<std::string>{"Out", "Up"}));
    EXPECT_FLOAT_EQ(shot->get_TimeScale(), 0.1f);
    EXPECT_EQ(shot->get_Camera()->get_clearFlags(), engine::CameraClearFlags::Nothing);
    EXPECT_EQ(shot->get_Camera()->get_cullingMask(), 0);
    // At this scale half a real second is only 0.05 s of game time. A path driven by game time
    // would have reached z = -0.1, not the -1 expected below.
    engine::Time::set_timeScale(0.1f);
    shot->Play();
    EXPECT_TRUE(shot->get_enabled());
    engine::Transform* camera = shot->get_transform();
    // The slowed game does not slow the path: half a second of real time is half the clip.
    Run(shot, 0.5f);
    EXPECT_NEAR(camera->get_localPosition().z, -1.0f, 0.05f);
    shot->SetProgress(0.5f);
    Run(shot, 1.0f);
    // Clip 0 is over but the flight is short of 0.8: it holds its end pose.
    EXPECT_EQ(shot->get_ClipIndex(), 0);
    // After 1.5 s the one-second clip is held at its last key, -2. The height is still 0, so the
    // second clip has not begun to play.
    EXPECT_FLOAT_EQ(camera->get_localPosition().z, -2.0f);
    EXPECT_FLOAT_EQ(camera->get_localPosition().y, 0.0f);
    // Exactly 0.8 is enough: the threshold is inclusive.
    shot->SetProgress(0.8f);
    Run(shot, 0.02f);
    EXPECT_EQ(shot->get_ClipIndex(), 1);
    Run(shot, 0.5f);
    // Half of the ramp from 0 to 3 is 1.5. The tolerance is wider here because the clip already
    // started during the short run before.
    EXPECT_NEAR(camera->get_localPosition().y, 1.5f, 0.1f);
    // The prefab sets 50, so 30 can only come from the second clip's curve.
    EXPECT_FLOAT_EQ(shot->get_Camera()->get_fieldOfView(), 30.0f);
    Run(shot, 1.0f);
    // Past the last clip sampling stops; the camera keeps its last pose.
    EXPECT_EQ(shot->get_ClipIndex(), 2);
    EXPECT_FLOAT_EQ(camera->get_localPosition().y, 3.0f);
}

TEST_F(BulletCameraShotTest, AZeroOrMissingThresholdNeverHoldsAClip) {
    for (const char* extra : {R"(, "progressThresholds": [0])", ""}) {
        SCOPED_TRACE(extra);
        BulletCameraShot* shot = MakeShot(extra);
        ASSERT_NE(shot, nullptr);
        shot->Play();
        // Just past the first clip's one second. No progress is ever reported here, so a threshold
        // that still counted would keep the index at 0.
        Run(shot, 1.05f);
        EXPECT_EQ(shot->get_ClipIndex(), 1);
    }
}

TEST_F(BulletCameraShotTest, WithoutAnAnimationTheCameraNeverMoves) {
    assets->Write("Resources/Shots/Still.prefab.json", R"({"objects": [{"id": 1, "name": "Still", "components": [
        {"id": 2, "type": "engine.Camera"}, {"id": 3, "type": "BulletCameraShot"}]}]})");
    auto* prefab = engine::Resources::Load<engine::GameObject>("Shots/Still");
    ASSERT_NE(prefab, nullptr);
    auto* shot = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab))->GetComponent<BulletCameraShot>();
    // A pose away from the origin, so that a reset to zero would be noticed as well as a movement.
    shot->get_transform()->set_localPosition({0, 1, -2});
    shot->Play();
    Run(shot, 0.5f);
    EXPECT_EQ(shot->get_transform()->get_localPosition(), engine::Vector3(0, 1, -2));
    EXPECT_TRUE(shot->get_ClipNames().empty());
}

TEST_F(BulletCameraShotTest, NextClipSkipsAheadByHandAndRestartsTheClipClock) {
    BulletCameraShot* shot = MakeShot(R"(, "progressThresholds": [0.8])");
    ASSERT_NE(shot, nullptr);
    shot->Play();
    Run(shot, 0.5f);
    engine::Transform* camera = shot->get_transform();
    EXPECT_NEAR(camera->get_localPosition().z, -1.0f, 0.05f);
    shot->NextClip();  // the threshold holds only a clip that played to its end
    EXPECT_EQ(shot->get_ClipIndex(), 1);
    // Had the clock run on from 0.5 s, this run would bring the second clip to its end at 3, not
    // to 1.5. The second clip has no z curve, so z stays where the first one left it.
    Run(shot, 0.5f);
    EXPECT_NEAR(camera->get_localPosition().y, 1.5f, 0.1f) << "the second clip starts from its beginning";
    EXPECT_NEAR(camera->get_localPosition().z, -1.0f, 0.05f) << "the first clip stopped where it was";
}

}  // namespace

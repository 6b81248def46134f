/*
 * Places markers and a rig in a stepped engine and checks where the rig stands, how far into its
 * pass it is, and how it answers a held mouse button. The tests create markers first and then the
 * rig, step frames, and read the outcome through the glide's getters. Input, screen, system and
 * markers keep static state, so the fixture resets it between tests.
 */
#include "presentation/RigMarkerGlide.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "core/EngineUtils.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "engine/iPhone.h"
#include "presentation/CameraMarker.h"

namespace {

using engine::Input;
using engine::Vector3;
using game::RigMarkerGlide;
using testing_math::Near;

// A desktop host (mouse) with a 1000-pixel-wide screen; the rig looks along +z
// and the markers lie along x.
class RigMarkerGlideTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SystemInfoSettings system;
        system.operatingSystem = "Mac OS X 10.9.5";
        engine::SystemInfo::Configure(system);
        engine::Screen::Configure(1000, 600, 163.0f);
        game::EngineUtils::ResetCache();
    }
    void TearDown() override {
        // The drag test ends with the button held. Input is static, so without this release the
        // next test would start in a drag.
        Input::SetMouseButton(0, false);
        engine::SystemInfo::Reset();
        engine::iPhone::Reset();
        engine::Screen::Reset();
        game::EngineUtils::ResetCache();
        EngineFixture::TearDown();
        game::CameraMarker::ResetInstances();
    }
    static engine::GameObject* Marker(const Vector3& position) {
        engine::GameObject* object = engine::GameObject::Create("Marker");
        object->get_transform()->set_position(position);
        object->AddComponent<game::CameraMarker>();
        return object;
    }
    static RigMarkerGlide* Rig() { return engine::GameObject::Create("Rig")->AddComponent<RigMarkerGlide>(); }
    // One call is one frame, so the x distance between two calls is the drag's speed: 540 to 600
    // is 60 pixels in a frame.
    void MouseTo(float x, bool held = true) {
        Input::SetMousePosition(Vector3(x, 300.0f, 0.0f));
        Input::SetMouseButton(0, held);
        Step();
    }
};

TEST_F(RigMarkerGlideTest, MarkersEightApartGiveTwentySecondPassesBackAndForth) {
    (void)Marker({0, 1, 0});
    (void)Marker({8, 1, 0});
    RigMarkerGlide* glide = Rig();
    Step();
    EXPECT_FLOAT_EQ(glide->get_Duration(), 20.0f);
    EXPECT_TRUE(Near(glide->get_transform()->get_position(), {0, 1, 0}, 1e-3f));
    StepSeconds(10.0f);
    EXPECT_NEAR(glide->get_transform()->get_position().x, 4.0f, 0.05f);  // halfway on the eased curve
    // Together with the steps before, this passes the 20-second end by about a tenth of a second,
    // so the reverse pass has barely left x = 8 and the tolerance covers it.
    StepSeconds(10.1f);
    // The pass ended: the reverse pass starts at the second marker.
    EXPECT_EQ(glide->get_FromIndex(), 1);
    EXPECT_EQ(glide->get_Direction(), -1);
    EXPECT_NEAR(glide->get_transform()->get_position().x, 8.0f, 0.05f);
}

TEST_F(RigMarkerGlideTest, OneMarkerOrTwoAtOnePointLeaveTheRigStanding) {
    engine::GameObject* only = Marker({3, 0, 2});
    RigMarkerGlide* glide = Rig();
    StepSeconds(2.0f);
    EXPECT_EQ(glide->get_MarkerCount(), 1u);
    EXPECT_TRUE(Near(glide->get_transform()->get_position(), {3, 0, 2}, 1e-5f));

    (void)Marker({3, 0, 2});
    // The second marker came after the rig had gathered the first, so the reset makes it gather
    // again. Both stand at one point, and a pass of zero length must still yield a valid position.
    glide->Reset();
    StepSeconds(2.0f);
    EXPECT_EQ(glide->get_MarkerCount(), 2u);
    EXPECT_TRUE(Near(glide->get_transform()->get_position(), only->get_transform()->get_position(), 1e-5f));
}

TEST_F(RigMarkerGlideTest, ADestroyedMarkerResetsAndTheMarkersAreFoundAgain) {
    (void)Marker({0, 0, 0});
    engine::GameObject* second = Marker({8, 0, 0});
    RigMarkerGlide* glide = Rig();
    StepSeconds(5.0f);
    EXPECT_GT(glide->get_Elapsed(), 4.0f);
    engine::Object::Destroy(second);
    Step();  // destroyed at the end of this frame
    Step();  // the glide sees it gone and resets
    EXPECT_FALSE(glide->get_HasMarkers());
    EXPECT_EQ(glide->get_Elapsed(), 0.0f);
    // Resetting and searching again take separate frames; this one finds the marker that is left.
    Step();
    EXPECT_TRUE(glide->get_HasMarkers());
    EXPECT_EQ(glide->get_MarkerCount(), 1u);
}

TEST_F(RigMarkerGlideTest, AHeldFingerStopsTheRigWithinFourFramesAndAFlingIsCapped) {
    (void)Marker({0, 0, 0});
    (void)Marker({8, 0, 0});
    RigMarkerGlide* glide = Rig();
    StepSeconds(5.0f);
    MouseTo(500.0f);
    for (float x = 540.0f; x <= 900.0f; x += 60.0f) MouseTo(x);  // a fast drag
    EXPECT_LE(std::fabs(glide->get_Fling()), RigMarkerGlide::kMaxFling);
    EXPECT_GT(std::fabs(glide->get_Fling()), 0.0f);
    // Held still: no travel after at most four frames.
    for (int frame = 0; frame < 4; ++frame) MouseTo(900.0f);
    const float held = glide->get_Elapsed();
    // Exact equality over ten frames shows that neither leftover fling nor the glide itself moves
    // the pass while the button is down.
    for (int frame = 0; frame < 10; ++frame) MouseTo(900.0f);
    EXPECT_EQ(glide->get_Elapsed(), held);
    EXPECT_GE(glide->get_Elapsed(), 0.0f);
    EXPECT_LE(glide->get_Elapsed(), glide->get_Duration());
}

}  // namespace

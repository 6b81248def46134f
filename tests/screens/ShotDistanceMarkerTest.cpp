/*
 * Checks the shot-distance marker at three levels: the profile's rule for a new best, the
 * arithmetic that places the marker on the overlay, and the marker at work in a small scene. The
 * scene tests share one course: seed the profile's best if needed, put the gun in state 2 so that
 * the rig holds a bullet camera, make the marker, then step. By the end of the first step the
 * record is decided and the root is placed; later steps follow the target and watch for the end of
 * the bullet's travel. The camera must be there before the marker's first step, or the marker logs
 * an error and stays where it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/LogCapture.h"
#include "common/WokenRoot.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "presentation/BulletCamera.h"
#include "profile/PlayerProfile.h"
#include "screens/ShotDistanceMarker.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::ShotDistanceMarker;

// Whole parts are compared, not the gap between the two: 121.0 is only 0.8 past 120.2 and counts,
// while 120.9 is 0.7 past it and does not, because both cut to 120. A NaN shot never beats a
// stored best.
TEST(ShotDistanceRecord, OnlyAWholeUnitMoreIsANewBest) {
    struct Case {
        float stored, shot;
        bool record;
    };
    for (const Case& c : {Case{120.2f, 120.9f, false}, Case{120.2f, 121.0f, true}, Case{0.0f, 0.5f, false},
                          Case{0.0f, 1.0f, true}, Case{50.0f, NAN, false}}) {
        SCOPED_TRACE(testing::Message() << c.stored << " then " << c.shot);
        game::PlayerProfile profile;
        // A stored value of 0 stands for a fresh profile. Raising it to 0 would be refused, and
        // the assertion would fail.
        if (c.stored > 0.0f) {
            ASSERT_TRUE(profile.RaiseBestResult(c.stored));
        }
        // Clears whatever the seeding left behind, so the flag checked below can come only from
        // the second raise.
        profile.set_IsDirty(false);
        EXPECT_EQ(profile.RaiseBestResult(c.shot), c.record);
        EXPECT_FALSE(profile.get_IsDirty()) << "a new best waits for the next save";
        // The cast cuts the fraction off, so 120.2 is expected as 120. Picking the stored value
        // when there is no record also keeps NaN out of the cast, where its result would be
        // undefined.
        EXPECT_EQ(profile.get_BestResultWhole(), static_cast<int>(c.record ? c.shot : c.stored));
    }
}

// The overlay is 768 units high at every aspect and 1024 wide at 4:3. At 16:9 the right edge is
// 512 * (16/9) / (4/3) = 682.67, while the top stays at 384. The resulting z is the last argument,
// 7, not the viewport point's 3.
TEST(ShotDistanceOverlay, WideScreensWidenXOnly) {
    const float aspect = 16.0f / 9.0f;
    const engine::Vector3 right = ShotDistanceMarker::OverlayPosition({1.0f, 1.0f, 3.0f}, aspect, 7.0f);
    EXPECT_NEAR(right.x, 682.67f, 0.01f);
    EXPECT_FLOAT_EQ(right.y, 384.0f);
    EXPECT_FLOAT_EQ(right.z, 7.0f);
    // viewport points off screen are held at the edges
    const engine::Vector3 off = ShotDistanceMarker::OverlayPosition({-0.5f, 1.5f, 3.0f}, 4.0f / 3.0f, 0.0f);
    // The viewport's -0.5 is held at 0, giving (0 - 0.5) * 1024 = -512, and 1.5 is held at 1,
    // giving 0.5 * 768 = 384.
    EXPECT_FLOAT_EQ(off.x, -512.0f);
    EXPECT_FLOAT_EQ(off.y, 384.0f);
}

// EdgeCorrection is given only the box's upper right corner, so it cannot know of an overrun on
// the left or at the bottom.
TEST(ShotDistanceOverlay, TheBoxIsPulledInAtTheTopAndRightOnly) {
    struct Case {
        const char* name;
        engine::Vector3 boxMax;
        engine::Vector3 move;
    };
    const float aspect = 4.0f / 3.0f;
    // At 4:3 the limits are 512 to the right and 384 at the top, and the move is the overrun
    // turned negative: 530 gives 512 - 530 = -18, and 390 gives 384 - 390 = -6.
    const Case cases[] = {
        {"inside", {100.0f, 100.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"over the top", {100.0f, 400.0f, 0.0f}, {0.0f, -16.0f, 0.0f}},
        {"past the right", {530.0f, 100.0f, 0.0f}, {-18.0f, 0.0f, 0.0f}},
        {"both", {600.0f, 390.0f, 0.0f}, {-88.0f, -6.0f, 0.0f}},
        // a box whose top and right are inside stays, however far it reaches left or down
        {"left and bottom", {-600.0f, -500.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vector3 move = ShotDistanceMarker::EdgeCorrection(c.boxMax, aspect);
        EXPECT_FLOAT_EQ(move.x, c.move.x);
        EXPECT_FLOAT_EQ(move.y, c.move.y);
    }
}

// A rig at the origin looking along +z with a world camera, a gun whose muzzle
// is 0.5 ahead and a target 10 ahead that one shot kills; the marker is made
// by hand as the kill camera starts. The shooter is the player's: the one an
// application root holds (woken only, and left inactive).
class ShotDistanceMarkerTest : public WeaponFixture {
protected:
    // The world camera is made and tagged before the rig, so it is there to be found, and the root
    // must be woken before it can be handed the shooter. The closing step gives everything a
    // frame, after which the rig has to hold its world camera.
    void SetUp() override {
        WeaponFixture::SetUp();
        engine::GameObject* world = engine::GameObject::Create("World camera");
        world->set_tag(game::ShooterRig::kWorldCameraTag);
        world->AddComponent<engine::Camera>();
        rig = MakeRig();
        gun = MakeGun(MakeRecord(MakeGunDefinition("rifle")), kClipLength, true);
        shooter = MakeShooter({gun});
        CreateWokenRoot();
        game::AppRoot::get_Instance()->set_Shooter(shooter);
        target = MakeActor({0, 0, 10});
        target->set_Health(50.0f);
        Step(1);
        ASSERT_NE(rig->get_WorldCamera(), nullptr);
    }
    // Marker and texts are static state that would outlast a test, so they go before the scene
    // does. DestroyMarker is also called when a test made no marker or has already destroyed it.
    void TearDown() override {
        ShotDistanceMarker::DestroyMarker();
        game::UiHelpers::ClearTexts();
        WeaponFixture::TearDown();
    }
    // The object stays inactive while its parts are attached, so the marker wakes at the final
    // SetActive with its fields filled in. Added to an active object, it would wake with them
    // empty.
    static ShotDistanceMarker* MakeMarker() {
        engine::GameObject* object = engine::GameObject::Create("Marker");
        object->SetActive(false);
        auto* marker = object->AddComponent<ShotDistanceMarker>();
        marker->markerRoot = engine::GameObject::Create("Root");
        marker->distanceText = engine::GameObject::Create("Distance")->AddComponent<game::VromiText>();
        marker->recordBadge = engine::GameObject::Create("Record");
        marker->blendDoneObject = engine::GameObject::Create("Done");
        object->SetActive(true);
        return marker;
    }
    // Null when the rig has no kill camera or one of another kind. It asks the rig on every call,
    // so a loop notices when the camera goes away.
    [[nodiscard]] game::BulletCamera* Camera() const { return dynamic_cast<game::BulletCamera*>(rig->get_KillCamera()); }

    game::ShooterRig* rig = nullptr;
    game::RangedWeapon* gun = nullptr;
    game::PlayerShooter* shooter = nullptr;
    game::AnimalActor* target = nullptr;
};

TEST_F(ShotDistanceMarkerTest, AKillShotRecordsItsDistanceAndTheMarkerFollowsTheTarget) {
    game::UiHelpers::SetText(ShotDistanceMarker::ShotDistanceFormat, "{0} m");
    // Changing the state directly brings up the bullet camera at once, without a step or a played
    // trigger pull.
    gun->get_Controller()->get_Machine()->ChangeState(2);
    ASSERT_NE(Camera(), nullptr);
    ShotDistanceMarker* marker = MakeMarker();
    // Root and badge are hidden as the marker wakes, before its first step, so neither shows at an
    // unplaced position.
    EXPECT_FALSE(marker->markerRoot->get_activeSelf());
    EXPECT_FALSE(marker->recordBadge->get_activeSelf());
    Step(1);
    const float shot = (Camera()->get_AimPoint() - Camera()->get_StartPoint()).get_magnitude();
    // On a fresh profile a shot below 1 is no record, and the checks that follow would then fail
    // for a reason unrelated to the marker.
    ASSERT_GE(shot, 1.0f);
    EXPECT_TRUE(marker->get_IsNewRecord());
    EXPECT_EQ(profile->get_BestResultWhole(), static_cast<int>(shot));
    EXPECT_TRUE(marker->markerRoot->get_activeSelf());
    EXPECT_TRUE(marker->recordBadge->get_activeSelf());
    // over the target as the world camera sees it, inside the overlay
    engine::Camera* world = rig->get_WorldCamera();
    const engine::Vector3 viewport = world->WorldToViewportPoint(target->get_transform()->get_position());
    const engine::Vector3 placed = marker->markerRoot->get_transform()->get_position();
    // The same mapping as OverlayPosition, written out: the viewport's centre, 0.5, lands on 0,
    // and x is scaled by how much wider the camera is than 4:3.
    EXPECT_NEAR(placed.x, (viewport.x - 0.5f) * 1024.0f * world->get_aspect() / (4.0f / 3.0f), 0.01f);
    EXPECT_NEAR(placed.y, (viewport.y - 0.5f) * 768.0f, 0.01f);
    EXPECT_LT(std::abs(placed.y), 384.0f);
    // from the muzzle to the target's centre, 9.5, in the localised format
    EXPECT_EQ(marker->distanceText->get_Text(), "9 m");
    // Changing the format under a running marker shows that the text is built again on later
    // frames, not just once at the start.
    game::UiHelpers::SetText(ShotDistanceMarker::ShotDistanceFormat, "{0} paces");
    Step(1);
    EXPECT_EQ(marker->distanceText->get_Text(), "9 paces");
    EXPECT_FALSE(marker->blendDoneObject->get_activeSelf());
    // The count keeps a bullet that never arrives from hanging the test, and the null check covers
    // a camera that ends early. The extra step afterwards gives the marker a frame in which to see
    // that the travel is done.
    for (int i = 0; i < 2000 && Camera() != nullptr && !Camera()->get_IsTravelDone(); ++i) Step(1);
    Step(1);
    EXPECT_TRUE(marker->blendDoneObject->get_activeSelf());
}

TEST_F(ShotDistanceMarkerTest, AShotShorterThanTheBestIsNoRecord) {
    // The shot here is about 9.5, far below 50, so the stored best must come through unchanged.
    ASSERT_TRUE(profile->RaiseBestResult(50.0f));
    gun->get_Controller()->get_Machine()->ChangeState(2);
    ShotDistanceMarker* marker = MakeMarker();
    Step(1);
    EXPECT_FALSE(marker->get_IsNewRecord());
    EXPECT_FLOAT_EQ(marker->get_PreviousBest(), 50.0f);
    EXPECT_EQ(profile->get_BestResultWhole(), 50);
    EXPECT_FALSE(marker->recordBadge->get_activeSelf());
}

TEST_F(ShotDistanceMarkerTest, ANewRecordsBadgeShowsOnlyWhileTheTargetIsFartherThanTheOldBest) {
    ASSERT_TRUE(profile->RaiseBestResult(3.0f));
    gun->get_Controller()->get_Machine()->ChangeState(2);
    ASSERT_NE(Camera(), nullptr);
    ShotDistanceMarker* marker = MakeMarker();
    Step(1);
    ASSERT_TRUE(marker->get_IsNewRecord()) << "a shot at a target 10 ahead beats 3";
    // This is the best from before the shot. The profile itself has been raised by now, so the
    // badge needs this kept value to compare with.
    EXPECT_FLOAT_EQ(marker->get_PreviousBest(), 3.0f);
    EXPECT_TRUE(marker->recordBadge->get_activeSelf());
    // the target now 3 ahead: 2.5 from the muzzle, not beyond the old best
    target->get_transform()->set_position({0.0f, 0.0f, 3.0f});
    Step(1);
    EXPECT_TRUE(marker->get_IsNewRecord()) << "the record was decided at the start";
    EXPECT_FALSE(marker->recordBadge->get_activeSelf());
    // Back at 10 the distance is 9.5 again, more than 3, so the badge returns: it is judged anew
    // on each step, unlike the record.
    target->get_transform()->set_position({0.0f, 0.0f, 10.0f});
    Step(1);
    EXPECT_TRUE(marker->recordBadge->get_activeSelf());
}

// Text, badge and done object are left unset, which is why the marker is built here and not by
// MakeMarker. Running to the end of the travel takes it past each point where it would use one of
// them.
TEST_F(ShotDistanceMarkerTest, AMarkerWithOnlyItsRootStillRecordsAndFollowsTheTarget) {
    gun->get_Controller()->get_Machine()->ChangeState(2);
    ASSERT_NE(Camera(), nullptr);
    LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("Marker");
    object->SetActive(false);
    auto* marker = object->AddComponent<ShotDistanceMarker>();
    marker->markerRoot = engine::GameObject::Create("Root");
    object->SetActive(true);
    EXPECT_FALSE(marker->markerRoot->get_activeSelf());
    for (int i = 0; i < 2000 && Camera() != nullptr && !Camera()->get_IsTravelDone(); ++i) Step(1);
    Step(1);
    EXPECT_TRUE(marker->get_IsNewRecord());
    EXPECT_TRUE(marker->markerRoot->get_activeSelf());
    EXPECT_LE(marker->markerRoot->get_transform()->get_position().y, ShotDistanceMarker::HalfHeight);
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "ShotDistanceMarker")) << log.Dump();
}

// The gun never changes state here, so the rig has no bullet camera when the marker looks for one.
TEST_F(ShotDistanceMarkerTest, WithoutABulletCameraNothingIsRecordedOrMovedAndOneErrorIsLogged) {
    LogCapture log;
    ShotDistanceMarker* marker = MakeMarker();
    // A position away from the origin tells a root that was left alone from one that was reset to
    // zero.
    marker->markerRoot->get_transform()->set_position({5.0f, 6.0f, 0.0f});
    Step(3);
    EXPECT_FALSE(marker->get_IsNewRecord());
    EXPECT_EQ(profile->get_BestResultWhole(), 0);
    EXPECT_EQ(marker->markerRoot->get_transform()->get_position(), engine::Vector3(5.0f, 6.0f, 0.0f));
    // Three steps but one error: the missing camera is reported once, not on each frame.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no bullet camera"));
}

// The rig ends its kill camera and destroys the marker in the same step: the
// marker, gone with the view it belongs to, follows nothing more and reports nothing.
TEST_F(ShotDistanceMarkerTest, AMarkerDestroyedAsTheKillCameraEndsTakesNoFurtherFrame) {
    LogCapture log;
    gun->get_Controller()->get_Machine()->ChangeState(2);
    ASSERT_NE(Camera(), nullptr);
    ShotDistanceMarker* marker = MakeMarker();
    Step(2);
    ASSERT_TRUE(marker->markerRoot->get_activeSelf());
    // No step may come between these two calls. A marker that lived through one without its camera
    // could log the error this test rules out.
    rig->RemoveKillCamera();
    ShotDistanceMarker::DestroyMarker();
    Step(2);
    EXPECT_FALSE(ShotDistanceMarker::get_Exists());
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "ShotDistanceMarker")) << log.Dump();
}

}  // namespace

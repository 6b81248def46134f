/*
 * Checks how the rig follows a camera shot: moving along its track, taking over its aim limits,
 * leaning the eye, and leaving the shot for a scripted move or a mount. LineShot stands in for a
 * real shot with a pose that is easy to compute, so positions can be compared with plain numbers.
 * The first fixture builds a rig and steps it; two others derive from it and add the lean settings
 * or a small mission database. Several tests use process-wide state such as the database and the
 * content loader, which has to be reset afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/AppRoot.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "actors/NavNode.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "missions/LocationCameraSettings.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::ShooterRig;

// A straight track from (0, 0, 0) to (0, 0, 10) looking along +z with a fixed pitch.
class LineShot : public game::RigCameraShot {
public:
    // One number records both how often and how the shot was set up: a special setup adds 10, a
    // plain one adds 1.
    void Setup(bool special) override { setups += special ? 10 : 1; }
    // The position is a fraction of the track from 0 to 1, so 0.5 puts the rest pose at z = 5.
    void Evaluate(float position, engine::Vector3& restPosition, engine::Quaternion& restRotation,
                  std::shared_ptr<const game::RigShotLimits>& out, float& speedMultiplier) override {
        restPosition = {0.0f, 0.0f, 10.0f * position};
        restRotation = engine::Quaternion::Euler(pitch, 0.0f, 0.0f);
        out = limits;
        speedMultiplier = 1.0f;
    }
    // An index outside the list gives 0, so a loop stop of 0 on a shot without stops means the
    // track's start.
    [[nodiscard]] float GetStopPosition(int index) const override {
        return index >= 0 && index < static_cast<int>(stops.size()) ? stops[index] : 0.0f;
    }
    [[nodiscard]] int get_ViewPointCount() const override { return 1; }
    [[nodiscard]] engine::Quaternion GetViewPointRotation(int) const override {
        // 350 degrees is the same pitch as -10, which lets a test see that the rig wraps it.
        return engine::Quaternion::Euler(350.0f, 0.0f, 0.0f);
    }
    [[nodiscard]] float get_TrackLength() const override { return length; }

    float pitch = 0.0f;
    // Used for the travel speed and not tied to the 10 units that Evaluate covers.
    float length = 2.0f;
    std::vector<float> stops;
    // Null by default, in which case the shot hands the rig no limits.
    std::shared_ptr<game::RigShotLimits> limits;
    int setups = 0;
};

// Returns the same object on each call. A rig that adjusted the limits in place would change them
// for the next frame too, and the drift test relies on exactly that.
class SharedLimits : public game::IShotLimitsProvider {
public:
    std::shared_ptr<const game::RigShotLimits> GetShotLimits() override { return limits; }
    std::shared_ptr<game::RigShotLimits> limits = std::make_shared<game::RigShotLimits>();
};

class RigCameraShotTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        rig = MakeRig();
        Step(1);
    }
    // Runs `frames` frames with the zoom input given before each.
    void Zoom(float input, int frames) {
        // The input is given again before every frame, as a player's held input would be.
        for (int i = 0; i < frames; ++i) {
            rig->SetZoomInput(input);
            Step(1);
        }
    }
    ShooterRig* rig = nullptr;
};

// The rows run on from each other: each starts at the velocity the row before left. Ten frames at
// 3 per second give 0.5, ten more reach the cap of 1, and five of reversed input at 12 per second
// bring 1 down to 0 before the motion turns round.
TEST_F(RigCameraShotTest, TheTrackVelocityRisesFallsAndReversesAtItsRates) {
    struct Case {
        float input;
        int frames;
        float velocity;
    };
    // 60 frames a second: 3 per second rises in 20 frames, 6 falls in 10, 12 against the motion stops in 5.
    for (const Case& c : {Case{1.0f, 10, 0.5f}, Case{1.0f, 10, 1.0f}, Case{1.0f, 5, 1.0f}, Case{0.0f, 5, 0.5f},
                          Case{0.0f, 5, 0.0f}, Case{1.0f, 20, 1.0f}, Case{-1.0f, 5, 0.0f}, Case{-1.0f, 20, -1.0f},
                          Case{1.0f, 5, 0.0f}}) {
        Zoom(c.input, c.frames);
        EXPECT_NEAR(rig->get_TrackVelocity(), c.velocity, 1e-4f) << c.input << " " << c.frames;
    }
    // Without a camera shot the track still moves at 1 per second, but there is nothing to zoom along.
    EXPECT_GT(rig->get_TrackPosition(), 0.0f);
    EXPECT_FALSE(rig->CanZoomIn());
    EXPECT_FALSE(rig->CanZoomOut());
}

TEST_F(RigCameraShotTest, ATravelledTrackMovesTheRestPoseAndLoopsBackAtItsEnd) {
    LineShot shot;
    shot.stops = {0.25f, 0.75f};
    rig->set_TrackSpeedBase(0.2f);  // 0.1 of the track per second on a track of length 2
    rig->set_LoopStopIndex(0);
    rig->SetCameraShot(&shot, true);
    EXPECT_EQ(shot.setups, 10);
    // The first view point's pitch, wrapped.
    EXPECT_NEAR(rig->get_AimAngles().x, -10.0f, 1e-3f);
    EXPECT_TRUE(rig->CanZoomIn());
    EXPECT_FALSE(rig->CanZoomOut());
    // Setting the position moves the transform within the call, without a frame. Away from both
    // ends, zooming out is now possible as well.
    rig->SetTrackPosition(0.5f);
    EXPECT_NEAR(rig->get_transform()->get_position().z, 5.0f, 1e-4f);
    EXPECT_TRUE(rig->CanZoomOut());

    rig->set_ForcedZoomInput(1.0f);
    Zoom(-1.0f, 20);  // a forced input wins over the player's
    // Twenty frames are just enough to reach full velocity, which the distance measured next
    // needs: one second at 0.2 / 2 gives 0.1 of the track.
    EXPECT_NEAR(rig->get_TrackVelocity(), 1.0f, 1e-4f);
    const float before = rig->get_TrackPosition();
    Step(60);
    EXPECT_NEAR(rig->get_TrackPosition() - before, 0.1f, 1e-3f);
    EXPECT_NEAR(rig->get_RestPosition().z, 10.0f * rig->get_TrackPosition(), 1e-3f);
    // Forward until the frame the end is reached, which jumps back.
    bool jumped = false;
    // The rest of the track takes about four seconds, so 600 frames leave ample room; the bound
    // keeps a rig that never loops from hanging the test.
    for (int i = 0; i < 600 && !jumped; ++i) {
        const float last = rig->get_TrackPosition();
        Step(1);
        jumped = rig->get_TrackPosition() < last;
    }
    EXPECT_TRUE(jumped);
    // Back at the loop stop in the frame the end was reached.
    EXPECT_FLOAT_EQ(rig->get_TrackPosition(), 0.25f);

    // A stop index of -1 turns looping off. From 0.99 the end is about six frames away, and the
    // remaining frames show that the position stays at 1 instead of running past it.
    rig->set_LoopStopIndex(-1);
    rig->SetTrackPosition(0.99f);
    Step(10);
    EXPECT_FLOAT_EQ(rig->get_TrackPosition(), 1.0f);
    EXPECT_FALSE(rig->CanZoomIn());
}

TEST_F(RigCameraShotTest, ShotLimitsBecomeAimLimitsAndSharedProviderLimitsDoNotDrift) {
    LineShot shot;
    // The last four values are left, right, up and down. Left and up turn into the negative
    // minimums: 40 gives -40 for yaw and 20 gives -20 for pitch.
    shot.limits = std::make_shared<game::RigShotLimits>(game::RigShotLimits{60.0f, 40.0f, 50.0f, 20.0f, 15.0f});
    rig->SetCameraShot(&shot, false);
    EXPECT_FLOAT_EQ(rig->get_YawMin(), -40.0f);
    EXPECT_FLOAT_EQ(rig->get_YawMax(), 50.0f);
    EXPECT_FLOAT_EQ(rig->get_PitchMin(), -20.0f);
    EXPECT_FLOAT_EQ(rig->get_PitchMax(), 15.0f);

    SharedLimits provider;
    *provider.limits = {30.0f, 10.0f, 10.0f, 20.0f, 15.0f};
    // The limits are measured from level, so a rest pose that already looks up by 10 leaves 20 -
    // 10 = 10 degrees upwards and 15 + 10 = 25 downwards.
    shot.pitch = -10.0f;  // the rest pose looks up by 10 degrees
    // The provider's limits win over the shot's own: the yaw is held to 10 below, not to the
    // shot's 50.
    rig->set_LimitsProvider(&provider);
    // Repeated frames expose an adjustment that piles up: writing the result back into the shared
    // limits would shift the pitch range by another 10 degrees each time.
    for (int frame = 0; frame < 5; ++frame) {
        Step(1);
        EXPECT_FLOAT_EQ(rig->get_PitchMin(), -10.0f) << frame;
        EXPECT_FLOAT_EQ(rig->get_PitchMax(), 25.0f) << frame;
    }
    // The provider's object must still hold its original values, since the rig may adjust only a
    // copy.
    EXPECT_FLOAT_EQ(provider.limits->pitchUp, 20.0f);
    EXPECT_FLOAT_EQ(provider.limits->pitchDown, 15.0f);
    rig->set_AimAngles({-30.0f, 30.0f, 0.0f});
    rig->ClampAim();
    EXPECT_FLOAT_EQ(rig->get_AimAngles().x, -10.0f);
    EXPECT_FLOAT_EQ(rig->get_AimAngles().y, 10.0f);
}

TEST_F(RigCameraShotTest, TheLocationsOverrideReplacesTheLowerPitchLimitOnlyWhileActive) {
    LineShot shot;
    shot.limits = std::make_shared<game::RigShotLimits>(game::RigShotLimits{60.0f, 40.0f, 50.0f, 20.0f, 15.0f});
    // The rig is never handed this component; it finds the location's settings on its own.
    auto* location = engine::GameObject::Create("LocationCamera")->AddComponent<game::LocationCameraSettings>();
    location->pitchLimitOverride = 45.0f;
    struct Case {
        bool active;
        float pitchMax;
    };
    for (const Case c : {Case{false, 15.0f}, Case{true, 45.0f}}) {
        location->overrideActive = c.active;
        // The shot is set again after the flag changes, so that the limits are taken over anew.
        // With the override active, 45 replaces 15 for looking down, and the upward limit stays at
        // 20.
        rig->SetCameraShot(&shot, false);
        EXPECT_FLOAT_EQ(rig->get_PitchMax(), c.pitchMax) << c.active;
        EXPECT_FLOAT_EQ(rig->get_PitchMin(), -20.0f) << c.active;
    }
}

// The eye at rest at (0, 0, 0) looking along +z, aimed fully down (to its limit)
// and fully right: the lean offset is at its largest.
class RigLeanTest : public RigCameraShotTest {
protected:
    void SetUp() override {
        RigCameraShotTest::SetUp();
        // The downward limit of 30 and the right limit of 70 are the angles that Eye aims at, so
        // the lean is at its full extent there.
        shot.limits = std::make_shared<game::RigShotLimits>(game::RigShotLimits{179.0f, 70.0f, 70.0f, 30.0f, 30.0f});
        rig->SetCameraShot(&shot, false);
        auto settings = engine::ScriptableObject::CreateInstance<game::GlobalSettings>();
        settings->set_LeanForward(1.0f);
        settings->set_LeanUp(0.0f);
        // The database is a process-wide instance, so these settings would reach later tests if
        // TearDown did not reset it.
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        node = engine::GameObject::Create("Edge")->AddComponent<game::NavNode>();
        rig->set_ViewPoint(node);
    }
    void TearDown() override {
        game::GameDatabase::ResetInstance();
        RigCameraShotTest::TearDown();
    }
    // Applies the pose directly and returns the eye's position, so changed settings show at once
    // without stepping a frame.
    engine::Vector3 Eye() {
        rig->set_AimAngles({30.0f, 70.0f, 0.0f});
        rig->ApplyPose();
        return rig->get_transform()->get_position();
    }
    LineShot shot;
    game::NavNode* node = nullptr;
};

TEST_F(RigLeanTest, AViewPointThatAllowsItLeansTheEyeByTheSettingsDistances) {
    // With this option on, the lean follows the rest direction, +z here, even though the aim
    // points down and right. The checks for zero x and y depend on it, so the test stops if it is
    // off.
    ASSERT_TRUE(static_cast<bool>(ShooterRig::get_LeanFromRestDirection()));
    node->allowCameraOffset = false;
    EXPECT_EQ(Eye(), engine::Vector3::zero) << "no lean where the view point forbids it";
    node->allowCameraOffset = true;
    const engine::Vector3 leaned = Eye();
    EXPECT_GT(leaned.z, 0.5f) << "forward along the rest direction";
    EXPECT_NEAR(leaned.x, 0.0f, 1e-4f);
    EXPECT_NEAR(leaned.y, 0.0f, 1e-4f) << "no upward distance in the settings";
    // The location's override replaces the distances; its side lean adds along the same direction.
    auto* location = engine::GameObject::Create("LocationCamera")->AddComponent<game::LocationCameraSettings>();
    // The component's fields are changed in place between calls to Eye, and each call uses their
    // current values.
    location->overrideActive = true;
    location->forwardLean = 2.0f;
    location->upLean = 0.0f;
    const engine::Vector3 overridden = Eye();
    // The override's forward distance of 2 stands in place of the settings' 1, not on top of it,
    // so the lean doubles rather than triples.
    EXPECT_NEAR(overridden.z, 2.0f * leaned.z, 1e-3f);
    location->rightLean = 1.5f;
    EXPECT_NEAR(Eye().z, overridden.z + 1.5f, 1e-3f) << "a full sideways aim takes the whole side lean";
    location->leftLean = 9.0f;
    EXPECT_NEAR(Eye().z, overridden.z + 1.5f, 1e-3f) << "aimed right: the left lean does not count";
}

TEST_F(RigCameraShotTest, AMoveTakesTheCameraAwayAndBlendsBackToAiming) {
    int finished = 0;
    // A path of one point starts from where the camera is, so the move runs from z = 0 to z = 10
    // in one second.
    rig->MoveAlongPath(1.0f, {{0.0f, 0.0f, 10.0f}}, std::nullopt, [&] { ++finished; }, false, engine::Vector3::zero,
                       engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    StepSeconds(0.5f);
    EXPECT_FALSE(rig->get_IsCameraMoveDone());
    // Ease-in-out: halfway in time is halfway along.
    EXPECT_NEAR(rig->get_transform()->get_position().z, 5.0f, 0.2f);
    StepSeconds(0.5f);
    EXPECT_TRUE(rig->get_IsCameraMoveDone());
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(rig->get_transform()->get_position().z, 10.0f, 1e-3f);
    // After the end the move's weight falls to 0 and the camera returns to the rest pose at the
    // origin. The callback is not called again on the way back.
    StepSeconds(0.6f);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(rig->get_MoveWeight(), 0.0f);
    EXPECT_NEAR(rig->get_transform()->get_position().z, 0.0f, 1e-4f);

    // No duration: there at once with weight 1; the jump stays the move's pose
    // (not the end of the move before), and the move then ends as the others do.
    rig->MoveAlongPath(0.0f, {{3.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}}, std::nullopt, [&] { ++finished; }, false,
                       engine::Vector3::zero, engine::Quaternion::identity);
    // A jump goes straight to the last point of the path, 6, passing over the 3.
    EXPECT_NEAR(rig->get_transform()->get_position().x, 6.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rig->get_MoveWeight(), 1.0f);
    // The callback does not run inside the call, even for a jump; the next frame makes it. Code
    // that starts a jump can therefore finish its own work before the callback is called.
    EXPECT_EQ(finished, 1);
    Step(1);
    EXPECT_EQ(finished, 2);
    // Checked again after the frame because ending the jump must not restore an older pose: the
    // move before ended at z = 10, and z is still 0 here.
    EXPECT_NEAR(rig->get_transform()->get_position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(rig->get_transform()->get_position().z, 0.0f, 1e-4f);
    StepSeconds(0.6f);
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(rig->get_MoveWeight(), 0.0f);
    EXPECT_NEAR(rig->get_transform()->get_position().x, 0.0f, 1e-4f);
}

TEST_F(RigCameraShotTest, AJumpWhoseCallbackStartsTheNextMoveRunsThatMove) {
    int jumps = 0;
    rig->MoveAlongPath(0.0f, {{0.0f, 0.0f, 4.0f}}, std::nullopt,
                       [&] {
                           // The callback starts another move while the first is being ended. If
                           // the rig finished its bookkeeping for the jump after the callback, it
                           // would start returning from a move that has only just begun.
                           ++jumps;
                           rig->MoveAlongPath(1.0f, {{0.0f, 0.0f, 8.0f}}, std::nullopt, nullptr, false,
                                              engine::Vector3::zero, engine::Quaternion::identity);
                       },
                       false, engine::Vector3::zero, engine::Quaternion::identity);
    Step(1);
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(rig->get_IsCameraMoveDone());
    StepSeconds(0.5f);
    // The new move keeps its weight: the jump's return is not applied to it.
    EXPECT_FLOAT_EQ(rig->get_MoveWeight(), 1.0f);
    // The second move starts where the jump landed, at 4, and halfway to 8 it is near 6.
    EXPECT_GT(rig->get_transform()->get_position().z, 4.5f);
    EXPECT_LT(rig->get_transform()->get_position().z, 7.5f);
    // Together with the half second above this passes the move's one second. The second move has
    // no callback, so the count of jumps stays at 1.
    StepSeconds(0.6f);
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(rig->get_IsCameraMoveDone());
    // Its own end returns the view to aiming.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(rig->get_MoveWeight(), 0.0f);
}

TEST_F(RigCameraShotTest, AOnePointMoveOntoTheCurrentPositionTurnsOnceToTheLookAtPoint) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->get_transform()->set_position({10.0f, 0.0f, 0.0f});
    // The only point is where the camera already stands, so there is no path to give a direction
    // and the turn comes from the look-at point alone.
    rig->MoveAlongPath(0.5f, {engine::Vector3::zero}, game::TrackedPosition(engine::Ref<engine::GameObject>(target)),
                       nullptr, false, engine::Vector3::zero, engine::Quaternion::identity);
    StepSeconds(0.25f);
    // The target moves behind the camera halfway through, yet the view still ends facing +x. The
    // look-at point is taken once at the start and not followed.
    target->get_transform()->set_position({0.0f, 0.0f, -10.0f});
    StepSeconds(0.25f);
    ASSERT_TRUE(rig->get_IsCameraMoveDone());
    const engine::Vector3 forward = rig->get_transform()->get_forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
}

TEST_F(RigCameraShotTest, AMountAnchorCarriesTheRestPoseAndTheMountObjectFollowsTheRig) {
    auto assets = std::make_unique<TempAssets>();
    game::ContentLoader::Initialize();
    assets->Write("Resources/Mounts/Boat.prefab.json", R"({"objects": [{"id": 1, "name": "Boat", "components": []}]})");
    // Called after the file is written and before the rig loads it, so that nothing remembered
    // from earlier hides the new prefab.
    TempAssets::ForgetLoaded();

    LineShot shot;
    rig->SetCameraShot(&shot, false);
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    anchor->get_transform()->set_position({5.0f, 2.0f, 1.0f});
    anchor->get_transform()->set_rotation(engine::Quaternion::Euler(-10.0f, 30.0f, 0.0f));
    rig->set_MountAnchor(anchor);
    // A path without a prefab is reported by the return value, and a later spawn still works.
    EXPECT_FALSE(rig->SpawnMountObject("Mounts/Missing"));
    ASSERT_TRUE(rig->SpawnMountObject("Mounts/Boat"));
    Step(1);
    EXPECT_NEAR(rig->get_RestPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(rig->get_transform()->get_position().y, 2.0f, 1e-4f);
    // The anchor is read again each frame, so moving it carries the rig and the mount object
    // along.
    anchor->get_transform()->set_position({6.0f, 2.0f, 1.0f});
    Step(1);
    EXPECT_NEAR(rig->get_transform()->get_position().x, 6.0f, 1e-4f);
    engine::GameObject* boat = rig->get_MountObject();
    ASSERT_NE(boat, nullptr);
    EXPECT_NEAR(boat->get_transform()->get_position().x, 6.0f, 1e-4f);
    // The mount object takes the anchor's yaw of 30 but not its pitch of -10, and so stays level.
    const engine::Vector3 euler = boat->get_transform()->get_eulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);

    // Both are held by Ref because the raw pointers would dangle after the reset. Resetting the
    // rig destroys the mount object and also the anchor, although the anchor was created outside
    // the rig, so an anchor handed over must not be used after a reset.
    engine::Ref<engine::GameObject> anchorRef = anchor;
    engine::Ref<engine::GameObject> boatRef = boat;
    rig->ResetRig();
    Step(1);
    EXPECT_EQ(anchorRef.get(), nullptr);
    EXPECT_EQ(boatRef.get(), nullptr);
    game::ContentLoader::Reset();
}

// The running mission decides at a travelled track's end: a track-end value of
// 0 or less ends it there (a failure with a short result delay), above 0 the
// camera loops on.
class RigTrackEndTest : public RigCameraShotTest {
protected:
    void SetUp() override {
        RigCameraShotTest::SetUp();
        // The order matters: the asset folder comes first, then the loader, then the tables.
        // LoadAllTables reads what was written, so the two documents must be in place before it
        // runs.
        assets = std::make_unique<TempAssets>();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Missions", "Missions"}}));
        assets->WriteResource("GameData/Missions",
                              DataAssetDocument("MissionDefinition", {{{"id", "rail_end"}, {"trackEndValue", "0"}},
                                                                      {{"id", "rail_loop"}, {"trackEndValue", "1"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        engine::GameObject* root = engine::GameObject::Create("Root");
        root->AddComponent<game::AppRoot>();
        session = game::AppRoot::get_Instance()->get_MissionSession();
        // The session needs a progress object, as the test reads the success flag from it after
        // the mission has ended.
        session->set_Progress(std::make_unique<game::MissionProgress>());
        session->set_IsMissionSetUp(true);
    }
    // The rig and the scene go first, while the database and loader still exist, and the temporary
    // assets are removed last.
    void TearDown() override {
        RigCameraShotTest::TearDown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        assets.reset();
    }
    // Travels a shot's track to its end on its own.
    void Travel() {
        // Speed 1 on a length of 0.5 covers two tracks per second at full velocity, so the end
        // comes in well under a second.
        shot.length = 0.5f;
        rig->set_TrackSpeedBase(1.0f);
        rig->SetCameraShot(&shot, true);
        rig->set_ForcedZoomInput(1.0f);
        // Stops at the track's end, when the mission ends or after 600 frames. On the looping
        // mission the position jumps back in the frame it reaches the end, so the loop uses up all
        // its frames.
        for (int i = 0; i < 600 && rig->get_TrackPosition() < 1.0f && !session->get_IsEnded(); ++i) Step(1);
    }

    LogCapture log;  // the small database lacks the tables a game needs
    std::unique_ptr<TempAssets> assets;
    game::MissionSession* session = nullptr;
    LineShot shot;
};

TEST_F(RigTrackEndTest, AZeroTrackEndValueEndsTheMissionAtTheEndAndAPositiveOneLoopsOn) {
    struct Case {
        const char* mission;
        bool ends;
    };
    // The looping mission has to come first: nothing here reopens an ended session, and Travel
    // stops at once when the session has ended.
    for (const Case c : {Case{"rail_loop", false}, Case{"rail_end", true}}) {
        session->set_CurrentMissionId(c.mission);
        // Index 0 loops to the track's start, since this shot has no stops of its own; -1 leaves
        // no stop to loop to.
        rig->set_LoopStopIndex(c.ends ? -1 : 0);
        // Puts the rig back at the start, because the case before leaves it somewhere along the
        // track.
        rig->SetTrackPosition(0.0f);
        Travel();
        if (!c.ends) {
            for (int i = 0; i < 60; ++i) Step(1);  // past the end and back to the loop stop, more than once
            EXPECT_FALSE(session->get_IsEnded()) << c.mission;
            continue;
        }
        ASSERT_TRUE(session->get_IsEnded()) << c.mission;
        EXPECT_FALSE(session->get_Progress()->success);
        EXPECT_FLOAT_EQ(session->get_ResultDelay(), ShooterRig::kTrackEndResultDelay);
    }
}

}  // namespace

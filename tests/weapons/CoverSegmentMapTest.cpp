/*
 * Scans for cover along walls in a small physics scene and checks the segments that result, how
 * they merge, how they are queried and how they move with their map. A segment comes about in
 * three ways here: by a scan from a spot near a wall, by a pair of probe clicks, or by a pair of
 * manual points. All of them end up in the one list that the queries read. The final test does the
 * same with a level from the project's assets. Scans and probes see only what the two layer masks
 * let through.
 */
#include "common/ProjectPaths.h"
#include "weapons/CoverSegmentMap.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/PhysicsFixture.h"
#include "engine/BoxCollider.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "profile/DelayedChildAnimation.h"

namespace {

using engine::Vector3;
using game::CoverSegment;
using game::CoverSegmentMap;

// Two separate layers let the map tell ground from wall by mask. Anything else in the scene is on
// neither, which the clearance test relies on.
constexpr int kGroundLayer = 8;
constexpr int kWallLayer = 9;

// A 40 x 40 ground with its top at y = 0 and a straight wall along x whose
// face toward the origin stands at z = 0.9 (open side -z).
class CoverSegmentMapTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Box("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, kGroundLayer);
        Box("Wall", {0.0f, 1.5f, 1.0f}, {10.0f, 3.0f, 0.2f}, kWallLayer);
        map = engine::GameObject::Create("Cover")->AddComponent<CoverSegmentMap>();
        // Masks hold one bit per layer, so the layer numbers 8 and 9 must be shifted before they
        // are assigned.
        map->groundMask = 1 << kGroundLayer;
        map->wallMask = 1 << kWallLayer;
    }
    void Box(const char* name, const Vector3& centre, const Vector3& size, int layer) {
        auto* box = Place<engine::BoxCollider>(name, centre);
        box->set_size(size);
        box->get_gameObject()->set_layer(layer);
    }

    CoverSegmentMap* map = nullptr;
};

// Each spot fails one requirement: y = -5 is below the ground, z = -5 is 5.9 from the wall's face,
// and x = 50 is past the ground's edge at 20. Probe then gives no result, and a scan leaves the
// list as it was.
TEST_F(CoverSegmentMapTest, ScansWithoutGroundOrWallChangeNothing) {
    struct Case {
        const char* name;
        Vector3 position;
    } cases[] = {{"no ground below", {0.0f, -5.0f, 0.0f}}, {"no wall in range", {0.0f, 0.0f, -5.0f}},
                 {"outside the ground", {50.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map->Scan(c.position);
        EXPECT_TRUE(map->get_Segments().empty());
        EXPECT_FALSE(map->Probe(CoverSegmentMap::kProbeRays, c.position).has_value());
    }
}

TEST_F(CoverSegmentMapTest, AScanNextToAWallAddsOneSegmentAndAScanAlongItMergesIn) {
    map->Scan({0.0f, 0.0f, 0.0f});
    ASSERT_EQ(map->get_Segments().size(), 1u);
    const CoverSegment& segment = map->get_Segments().front();
    EXPECT_LT(segment.get_Normal().z, -0.9f);  // away from the wall
    EXPECT_NEAR(segment.get_Origin().z, 0.9f, 1e-3f);
    // The segment lies at the height of the probes and not at the wall's foot, although the scan
    // started on the ground.
    EXPECT_NEAR(segment.get_Origin().y, map->probeHeight, 1e-3f);
    EXPECT_GE(segment.get_Length(), map->minLength);
    // Copied out before the second scan, since merging changes the list that the reference above
    // points into.
    const float first = segment.get_Length();
    // Half a unit further along the same wall, the new segment overlaps the first. It has to
    // extend that one rather than stand beside it.
    map->Scan({0.5f, 0.0f, 0.0f});
    ASSERT_EQ(map->get_Segments().size(), 1u);
    EXPECT_GT(map->get_Segments().front().get_Length(), first);
}

TEST_F(CoverSegmentMapTest, TwoWallsMeetingAtARightAngleGiveTwoSegments) {
    Box("Side", {1.5f, 1.5f, -4.0f}, {1.0f, 3.0f, 10.0f}, kWallLayer);  // face at x = 1, open -x
    // This spot is 0.9 - 0.2 = 0.7 from one wall and 1 - 0.4 = 0.6 from the other, so a single
    // scan reaches both.
    map->Scan({0.4f, 0.0f, 0.2f});
    ASSERT_EQ(map->get_Segments().size(), 2u);
    int alongX = 0;
    int alongZ = 0;
    for (const CoverSegment& segment : map->get_Segments()) {
        // Sorted by normal, because the order of the segments in the list is not part of what is
        // promised.
        if (segment.get_Normal().z < -0.9f) {
            ++alongX;
            EXPECT_NEAR(segment.get_Origin().z, 0.9f, 1e-3f);
        } else if (segment.get_Normal().x < -0.9f) {
            ++alongZ;
            EXPECT_NEAR(segment.get_Origin().x, 1.0f, 1e-3f);
        }
    }
    EXPECT_EQ(alongX, 1);
    EXPECT_EQ(alongZ, 1);
}

TEST_F(CoverSegmentMapTest, AWallPointNeedsFreeSpaceInFrontOfIt) {
    // A crate on no wall or ground layer, parallel to the wall's open face: the
    // probes pass through it, the clearance test does not.
    struct Case {
        const char* name;
        float gap;
        std::size_t segments;
    } cases[] = {{"0.8 in front", 0.8f, 0u}, {"1.2 in front", 1.2f, 1u}};
    // The two gaps bracket the free depth that a wall point needs: 0.8 is too little and 1.2 is
    // enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map->ClearSegments();
        // The crate's near face is to stand the gap away from the wall's face at 0.9. For a gap of
        // 0.8 the centre is 0.9 - 0.8 - 0.1 = 0, and half the thickness of 0.2 puts that face at z
        // = 0.1.
        auto* crate = Place<engine::BoxCollider>("Crate", {0.0f, 1.5f, 0.9f - c.gap - 0.1f});
        crate->set_size({10.0f, 3.0f, 0.2f});
        // At z = 0.4 the scan starts between crate and wall in both cases, as the crate's near
        // face is at 0.1 or -0.3.
        map->Scan({0.0f, 0.0f, 0.4f});
        EXPECT_EQ(map->get_Segments().size(), c.segments);
        // Removed at once, or the nearer crate would still block the wall in the second case.
        engine::Object::DestroyImmediate(crate->get_gameObject());
    }
}

// The first click stores its wall hits as pending and the second turns both sets into a segment. A
// click that finds no wall changes nothing, so the user can try the second click again without
// repeating the first.
TEST_F(CoverSegmentMapTest, AProbePairWithoutWallsReportsFalseAndKeepsItsFirstClick) {
    EXPECT_FALSE(map->PlaceProbePoint({0.0f, 0.0f, -5.0f}));  // no wall at the first click
    EXPECT_FALSE(map->get_HasPendingProbe());
    ASSERT_TRUE(map->PlaceProbePoint({0.0f, 0.0f, 0.0f}));
    const std::size_t pending = map->get_PendingProbeCount();
    ASSERT_GT(pending, 0u);
    EXPECT_FALSE(map->PlaceProbePoint({0.0f, 0.0f, -5.0f}));  // no wall at the second click
    EXPECT_EQ(map->get_PendingProbeCount(), pending);
    EXPECT_TRUE(map->get_Segments().empty());
    ASSERT_TRUE(map->PlaceProbePoint({3.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(map->get_HasPendingProbe());
    ASSERT_EQ(map->get_Segments().size(), 1u);
    const CoverSegment& across = map->get_Segments().front();
    EXPECT_LT(across.get_Normal().z, -0.99f);  // toward the second click's side
    // The clicks are 3 units apart, and the segment covers the hits around both of them, which
    // makes it longer than that.
    EXPECT_GT(across.get_Length(), 3.0f);
    EXPECT_FALSE(map->CompleteProbePair({0.0f, 0.0f, 0.0f}));  // nothing pending
}

TEST_F(CoverSegmentMapTest, QueriesFilterByFacingAndDistance) {
    map->PlaceManualPoint({0.0f, 0.0f, 0.9f});
    // The first manual point lies on the cover line, and the second only tells which side is open.
    map->PlaceManualPoint({0.0f, 0.0f, -3.0f});  // a wall at z = 0.9 open to -z
    ASSERT_EQ(map->get_Segments().size(), 1u);
    // With true, segments whose open side faces the given point are left out, as they give no
    // cover from it. The last argument is a minimum distance, so 0 leaves out nothing.
    EXPECT_TRUE(map->GetSegments(true, {0.0f, 0.0f, -3.0f}, 0.0f).empty());  // in front of its open side
    EXPECT_EQ(map->GetSegments(true, {0.0f, 0.0f, 4.0f}, 0.0f).size(), 1u);  // behind the wall
    // A segment whose normal is undefined faces away from nowhere.
    const float undefined = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with a NaN are false. The facing test must be written so that this drops the
    // segment when filtering, while the unfiltered query still returns it.
    map->get_Segments().emplace_back(0.66f, Vector3(5.0f, 0.66f, 0.9f), Vector3(undefined, 0.0f, undefined));
    EXPECT_EQ(map->GetSegments(true, {0.0f, 0.0f, 4.0f}, 0.0f).size(), 1u);
    EXPECT_EQ(map->GetSegments(false, {0.0f, 0.0f, 4.0f}, 0.0f).size(), 2u);
    // Taken out again so that the distance checks below see one segment.
    map->get_Segments().pop_back();
    const Vector3 centre = map->get_Segments().front().get_CentrePoint();
    // At 4.99 the segment is nearer than the minimum of 5 and is dropped. At exactly 5 it is kept,
    // so the bound is inclusive.
    EXPECT_TRUE(map->GetSegments(false, centre + Vector3(4.99f, 0.0f, 0.0f), 5.0f).empty());
    EXPECT_EQ(map->GetSegments(false, centre + Vector3(5.0f, 0.0f, 0.0f), 5.0f).size(), 1u);
    // This ray runs along the wall at z = 0.4, half a unit from the segment. The second one, at z
    // = -1, is 1.9 away and finds nothing.
    const engine::Ray near({-3.0f, 0.33f, 0.4f}, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(map->FindSegmentNearRay(near), &map->get_Segments().front());
    EXPECT_EQ(map->FindSegmentNearRay(engine::Ray({-3.0f, 0.33f, -1.0f}, {1.0f, 0.0f, 0.0f})), nullptr);
}

TEST_F(CoverSegmentMapTest, SegmentsFollowTheTransform) {
    // The first sync takes the current pose as the starting point, and later ones move the
    // segments by the change since the last sync.
    map->SyncWithTransform();
    map->PlaceManualPoint({2.0f, 0.0f, 0.0f});
    map->PlaceManualPoint({2.0f, 0.0f, -1.0f});
    engine::Transform* transform = map->get_transform();
    transform->set_position({1.0f, 0.0f, 0.0f});
    map->SyncWithTransform();
    // The reference is kept across the next sync, so the segments must be updated in place.
    const CoverSegment& segment = map->get_Segments().front();
    EXPECT_NEAR(segment.get_Origin().x, 3.0f, 1e-4f);
    // The origin is 2 along x from the map at (1, 0, 0). A yaw of 90 degrees turns +x into -z,
    // which gives (1, 0, -2), and the normal goes from -z to -x.
    transform->set_rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    map->SyncWithTransform();
    EXPECT_NEAR(segment.get_Origin().x, 1.0f, 1e-4f);
    EXPECT_NEAR(segment.get_Origin().z, -2.0f, 1e-4f);
    EXPECT_NEAR(segment.get_Normal().x, -1.0f, 1e-4f);
}

TEST_F(CoverSegmentMapTest, FlattenAndNearestRay) {
    // A vector that is already flat comes back unchanged with its length of 5. One with a height
    // loses it and is normalized, 3 / 5 and 4 / 5, so callers can't count on a unit vector.
    EXPECT_EQ(CoverSegmentMap::Flatten({3.0f, 0.0f, 4.0f}), Vector3(3.0f, 0.0f, 4.0f));  // kept, not normalized
    const Vector3 flat = CoverSegmentMap::Flatten({3.0f, 2.0f, 4.0f});
    EXPECT_NEAR(flat.x, 0.6f, 1e-5f);
    EXPECT_NEAR(flat.z, 0.8f, 1e-5f);
    EXPECT_EQ(flat.y, 0.0f);
    const std::vector<engine::Ray> rays = {engine::Ray({5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}),
                                           engine::Ray({1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f})};
    EXPECT_EQ(CoverSegmentMap::NearestRay(rays, Vector3::zero).get_origin(), Vector3(1.0f, 0.0f, 0.0f));
    // With no rays to choose from, the result is a ray at the origin. It can't be told from a real
    // one there, so callers check for an empty list themselves.
    EXPECT_EQ(CoverSegmentMap::NearestRay({}, Vector3::zero).get_origin(), Vector3::zero);
}

// A fixture without the ground and wall boxes of the one above, which would otherwise stand in the
// middle of the loaded level.
class SampleLevelCoverTest : public PhysicsFixture {};

TEST_F(SampleLevelCoverTest, TheSampleLevelsCoverMapScansItsWall) {
    const std::string scene = std::string(ProjectSourceDir()) + "/assets/Scenes/SampleLevel.json";
    const auto roots = engine::SceneBuilder::Build(engine::SceneDocument::Load(scene));
    CoverSegmentMap* map = nullptr;
    game::DelayedChildAnimation* prop = nullptr;
    for (engine::GameObject* root : roots) {
        // Keeps the first match of each kind and looks at root objects only, so both have to stay
        // at the top of the scene's hierarchy.
        if (map == nullptr) map = root->GetComponent<CoverSegmentMap>();
        if (prop == nullptr) prop = root->GetComponent<game::DelayedChildAnimation>();
    }
    ASSERT_NE(map, nullptr);
    ASSERT_NE(prop, nullptr);
    EXPECT_NE(prop->get_ChildAnimation(), nullptr);
    // The map ships the segments baked from its cover points: both faces of the
    // wall and the rock's face toward the wall.
    ASSERT_EQ(map->get_Segments().size(), 4u);
    for (const game::CoverSegment& segment : map->get_Segments()) {
        EXPECT_GE(segment.get_Length(), map->minLength);
        EXPECT_GT(segment.get_PointCount(), 0);
    }
    // The baked segments go first, so that the one counted below can only come from the scan.
    map->ClearSegments();
    map->Scan({-1.2f, 0.0f, 0.0f});  // beside the wall along z at x = 0
    ASSERT_EQ(map->get_Segments().size(), 1u);
    EXPECT_LT(map->get_Segments().front().get_Normal().x, -0.9f);
    EXPECT_NEAR(map->get_Segments().front().get_GroundPoint().y, 0.0f, 1e-3f);
}

}  // namespace

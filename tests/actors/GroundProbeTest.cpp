/*
 * Checks the ground queries of GroundProbe against box slabs set up in a physics fixture. A
 * downward ray finds the ground by layer, while a given list of colliders is compared by height
 * whatever the layers are. The slabs are placed by the height of their top face, so expected
 * points can be read straight from the setup. The last tests cover a box lying on its side and
 * calls on a component that is null or destroyed.
 */
#include <gtest/gtest.h>

#include "actors/GroundProbe.h"
#include "common/MathAssertions.h"
#include "common/PhysicsFixture.h"
#include "engine/BoxCollider.h"
#include "engine/Object.h"
#include "engine/RaycastHit.h"

using engine::BoxCollider;
using engine::Quaternion;
using engine::Vector3;
using game::GroundProbe;
using game::GroundSample;
using game::PlanarVector;
using testing_math::Near;

namespace {

class GroundProbeTest : public PhysicsFixture {
protected:
    // The height of center is ignored: the box is 1 high and centred half a unit below top, so top
    // 0.8 gives a slab from -0.2 to 0.8. It reaches 2 units from the centre along x and z.
    BoxCollider* Slab(const char* name, const Vector3& center, float top, int layer) {
        auto* box = Place<BoxCollider>(name, Vector3(center.x, top - 0.5f, center.z));
        box->set_size(Vector3(4, 1, 4));
        box->get_gameObject()->set_layer(layer);
        return box;
    }
};

TEST_F(GroundProbeTest, SampleGroundSeesOnlyTheGroundLayerWithinTheRay) {
    BoxCollider* ground = Slab("Ground", Vector3(0, 0, 0), 0.0f, GroundProbe::GroundLayer);
    // Its top at 0.8 lies inside the first ray's span, so without the layer filter that ray would
    // stop here instead of at 0.
    Slab("Roof", Vector3(0, 0, 0), 0.8f, 0);  // another layer, above: not seen
    const struct {
        Vector3 position;
        float height;
        bool hit;
    } cases[] = {
        {{1, 0.5f, 1}, 2.0f, true},    // the ray runs from 1.5 down to -0.5
        {{1, 3.0f, 1}, 2.0f, false},   // from 4 down to 2: above the ground
        {{10, 0.5f, 1}, 2.0f, false},  // beside the slab
    };
    for (const auto& c : cases) {
        const GroundSample sample = GroundProbe::SampleGround(c.position, c.height);
        EXPECT_EQ(sample.collider != nullptr, c.hit);
        if (c.hit) {
            EXPECT_EQ(sample.collider, ground);
            EXPECT_TRUE(Near(sample.point, Vector3(1, 0, 1), 1e-4f));
            EXPECT_TRUE(Near(sample.normal, Vector3(0, 1, 0), 1e-4f));
        } else {
            // A ray that misses reports a zero normal, unlike SampleColliders below, whose miss
            // still faces up.
            EXPECT_TRUE(Near(sample.point, Vector3::zero));
            EXPECT_TRUE(Near(sample.normal, Vector3::zero));
        }
    }
}

TEST_F(GroundProbeTest, SampleCollidersTakesTheHighestAndTheEarlierOfEqualHeights) {
    BoxCollider* low = Slab("Low", Vector3(0, 0, 0), 0.0f, 0);
    BoxCollider* high = Slab("High", Vector3(1, 0, 0), 2.0f, 0);
    BoxCollider* twin = Slab("Twin", Vector3(1, 0, 1), 2.0f, 0);
    // The point (1, 1) lies over all three slabs. High and Twin tie at height 2, so list order
    // decides, and the second call swaps them to show it.
    GroundSample sample = GroundProbe::SampleColliders(PlanarVector(1, 1), {low, twin, high});
    EXPECT_EQ(sample.collider, twin);
    EXPECT_NEAR(sample.point.y, 2.0f, 1e-4f);
    sample = GroundProbe::SampleColliders(PlanarVector(1, 1), {low, high, twin});
    EXPECT_EQ(sample.collider, high);
    // Nothing under the point: no collider, at height 0, facing up.
    sample = GroundProbe::SampleColliders(PlanarVector(30, 30), {low, high});
    EXPECT_EQ(sample.collider, nullptr);
    EXPECT_TRUE(Near(sample.point, Vector3(30, 0, 30)));
    EXPECT_TRUE(Near(sample.normal, Vector3(0, 1, 0)));
}

TEST_F(GroundProbeTest, BoxFootprintFallsBackWhenTheBoxStandsOnItsSide) {
    auto* box = Place<BoxCollider>("Crate", Vector3(5, 1, 5), Quaternion::Euler(0, 0, 90));  // x axis vertical
    box->set_size(Vector3(2, 4, 6));
    PlanarVector center;
    // Also fills center. A PlanarVector keeps world z in its y, hence the mixed names below.
    const auto corners = GroundProbe::BoxFootprint(*box, center);
    EXPECT_NEAR(center.x, 5.0f, 1e-4f);
    EXPECT_NEAR(center.y, 5.0f, 1e-4f);
    // The ground footprint spans the box's y (now along world x) and z sizes.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const PlanarVector& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minZ = std::min(minZ, corner.y);
        maxZ = std::max(maxZ, corner.y);
    }
    EXPECT_NEAR(maxX - minX, 4.0f, 1e-3f);
    EXPECT_NEAR(maxZ - minZ, 6.0f, 1e-3f);
    // The extents alone would pass with a repeated corner, so the first two must also lie apart.
    EXPECT_GT(std::fabs(corners[0].x - corners[1].x) + std::fabs(corners[0].y - corners[1].y), 0.1f);
}

TEST_F(GroundProbeTest, SetGameObjectActiveSkipsAMissingComponent) {
    auto* box = Place<BoxCollider>("Crate", Vector3::zero);
    GroundProbe::SetGameObjectActive(box, false);
    EXPECT_FALSE(box->get_gameObject()->get_activeSelf());
    GroundProbe::SetGameObjectActive(nullptr, true);
    // After this the pointer is stale but not null, so a plain null test would let it through.
    engine::Object::DestroyImmediate(box);
    GroundProbe::SetGameObjectActive(box, true);  // destroyed this frame: nothing happens
    engine::RaycastHit hit;
    EXPECT_FALSE(GroundProbe::RaycastColliderDown(box, PlanarVector(0, 0), hit));
}

}  // namespace

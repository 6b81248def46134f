/*
 * Checks the plane mirroring, clip plane and oblique projection arithmetic against hand-worked
 * numbers. The pure matrix tests need no engine, while the camera tests run on a fixture whose
 * unrotated camera stands at height 5, so expected view-space planes can be read off directly. The
 * last test chains the steps: the plane from ViewSpaceClipPlane feeds ObliqueNearPlaneProjection,
 * and points are then projected to see which depth they get.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "presentation/PlanarReflectionMath.h"

namespace {

using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;
using game::PlanarReflectionMath;

// The reference to a 4x4 array keeps both dimensions in the type, so a table of another size
// doesn't compile. EXPECT_FLOAT_EQ allows a few units in the last place, which entries such as 1 -
// 0.72f need.
void ExpectMatrix(const Matrix4x4& actual, const float (&rows)[4][4]) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_FLOAT_EQ(actual(row, column), rows[row][column]) << "element (" << row << ", " << column << ")";
}

TEST(PlanarReflectionMath, TheMirrorOfTheGroundPlaneNegatesY) {
    const float rows[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    ExpectMatrix(PlanarReflectionMath::MirrorMatrix(Vector4(0.0f, 1.0f, 0.0f, 0.0f)), rows);
}

TEST(PlanarReflectionMath, TheMirrorOfAPlaneAtHeightHMapsYTo2HMinusY) {
    // A plane is (normal, d) with dot(normal, p) + d = 0, so height 3 is written as d = -3.
    // Mirroring takes y to y - 2(y - 3) = 6 - y, which is where the 6 in the last column comes
    // from.
    const Matrix4x4 mirror = PlanarReflectionMath::MirrorMatrix(Vector4(0.0f, 1.0f, 0.0f, -3.0f));
    const float rows[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 6}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    ExpectMatrix(mirror, rows);
    // y = 3 lies on the plane and must stay put; the others check both sides, for example 10 goes
    // to -4 and -4.5 goes to 10.5.
    for (float y : {0.0f, 3.0f, 10.0f, -4.5f}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(testing_math::Near(mirror.MultiplyPoint(Vector3(2.0f, y, -7.0f)), Vector3(2.0f, 6.0f - y, -7.0f),
                                       1e-5f));
    }
}

TEST(PlanarReflectionMath, ATiltedPlaneGivesTheHandComputedMirror) {
    // Normal (0.6, 0.8, 0), d = -1: the plane 0.6x + 0.8y = 1.
    const float rows[4][4] = {{1 - 0.72f, -0.96f, 0, 1.2f},
                              {-0.96f, 1 - 1.28f, 0, 1.6f},
                              {0, 0, 1, 0},
                              {0, 0, 0, 1}};
    // The normal has length 1 (0.36 + 0.64). The entries follow from p - 2(dot(n, p) + d)n: -2 *
    // 0.6 * 0.8 = -0.96 off the diagonal, and -2 * -1 * 0.6 = 1.2 in the last column.
    const Matrix4x4 mirror = PlanarReflectionMath::MirrorMatrix(Vector4(0.6f, 0.8f, 0.0f, -1.0f));
    ExpectMatrix(mirror, rows);
    // A point on the plane stays; the origin goes to twice its foot point.
    EXPECT_TRUE(testing_math::Near(mirror.MultiplyPoint(Vector3(0.6f, 0.8f, 5.0f)), Vector3(0.6f, 0.8f, 5.0f), 1e-5f));
    EXPECT_TRUE(testing_math::Near(mirror.MultiplyPoint(Vector3(0.0f, 0.0f, 0.0f)), Vector3(1.2f, 1.6f, 0.0f), 1e-5f));
}

TEST(PlanarReflectionMath, SignOfIsThreeValued) {
    struct Case {
        float x;
        float sign;
    };
    // There is no dead zone around zero: -1e-30 still counts as negative. NaN gives 0, as it
    // compares neither greater nor less than zero.
    for (const Case c : {Case{2.5f, 1.0f}, Case{-1e-30f, -1.0f}, Case{0.0f, 0.0f}, Case{-0.0f, 0.0f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                         Case{-std::numeric_limits<float>::infinity(), -1.0f}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(PlanarReflectionMath::SignOf(c.x), c.sign);
    }
}

class PlanarReflectionCameraMath : public EngineFixture {
protected:
    // The base set-up runs first, before any engine object is created.
    void SetUp() override {
        EngineFixture::SetUp();
        camera = engine::GameObject::Create("View")->AddComponent<engine::Camera>();
        camera->get_transform()->set_position(Vector3(0.0f, 5.0f, 0.0f));
    }
    engine::Camera* camera = nullptr;
};

TEST_F(PlanarReflectionCameraMath, TheClipPlaneIsTheWaterPlaneInViewSpace) {
    // The offset 0.07 lifts the plane along its normal to y = 0.07. Seen from height 5 it lies at
    // y = -4.93, so the view-space equation is y + 4.93 = 0.
    const Vector4 kept = PlanarReflectionMath::ViewSpaceClipPlane(*camera, Vector3(0.0f, 0.0f, 0.0f),
                                                                 Vector3(0.0f, 1.0f, 0.0f), 1.0f, 0.07f);
    EXPECT_TRUE(testing_math::Near(kept, Vector4(0.0f, 1.0f, 0.0f, 4.93f), 1e-5f));
    // The sign turns the whole plane round but leaves the offset along the original normal; were
    // the offset flipped too, the last component would be -5.07.
    const Vector4 other = PlanarReflectionMath::ViewSpaceClipPlane(*camera, Vector3(0.0f, 0.0f, 0.0f),
                                                                  Vector3(0.0f, 1.0f, 0.0f), -1.0f, 0.07f);
    EXPECT_TRUE(testing_math::Near(other, Vector4(0.0f, -1.0f, 0.0f, -4.93f), 1e-5f));
    const Vector4 none = PlanarReflectionMath::ViewSpaceClipPlane(*camera, Vector3(1.0f, 2.0f, 3.0f),
                                                                 Vector3(0.0f, 0.0f, 0.0f), 1.0f, 0.07f);
    EXPECT_EQ(none, Vector4(0.0f, 0.0f, 0.0f, 0.0f)) << "a zero normal";
    // Normalising so short a normal would give an arbitrary direction, so the whole plane,
    // distance included, comes back as zero, just as for a zero normal.
    const Vector4 tiny = PlanarReflectionMath::ViewSpaceClipPlane(*camera, Vector3(1.0f, 2.0f, 3.0f),
                                                                 Vector3(0.0f, 1e-6f, 0.0f), 1.0f, 0.07f);
    EXPECT_EQ(tiny, Vector4(0.0f, 0.0f, 0.0f, 0.0f)) << "a normal of length 1e-5 or less counts as none";
}

TEST_F(PlanarReflectionCameraMath, TheObliqueProjectionPutsTheWaterOnTheNearPlane) {
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 1000.0f);
    const Vector4 clip = PlanarReflectionMath::ViewSpaceClipPlane(*camera, Vector3(0.0f, 0.0f, 0.0f),
                                                                 Vector3(0.0f, 1.0f, 0.0f), 1.0f, 0.07f);
    const Matrix4x4 oblique = PlanarReflectionMath::ObliqueNearPlaneProjection(projection, clip);
    // Exact equality is intended here: rows 0, 1 and 3 are carried over untouched, so screen
    // position and w stay those of the plain projection.
    for (int row : {0, 1, 3})
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(oblique(row, column), projection(row, column)) << "row " << row << " column " << column;

    // Row 2 is 2 / dot(C, Q) times C minus row 3, Q from the inverse projection.
    const Vector4 q = projection.get_inverse() * Vector4(0.0f, 1.0f, 1.0f, 1.0f);
    // The vector (0, 1, 1, 1) above holds the signs of the clip plane's x and y, which are 0 and
    // 1. Here q is about (0, 0.577, -1, 0.001), the dot product about 0.582 and s about 3.43.
    const float s = 2.0f / Vector4::Dot(clip, q);
    for (int column = 0; column < 4; ++column)
        EXPECT_FLOAT_EQ(oblique(2, column), clip[column] * s - projection(3, column)) << "column " << column;

    // Yields depth after the perspective divide, where -1 is the near plane and 1 the far plane.
    auto depthOf = [&](const Vector3& world) {
        const Vector3 view = camera->get_worldToCameraMatrix().MultiplyPoint(world);
        const Vector4 clipped = oblique * Vector4(view.x, view.y, view.z, 1.0f);
        return clipped.z / clipped.w;
    };
    // For a point on the plane dot(clip, view) is 0, so row 2 leaves z = -w and the depth is -1
    // whatever the distance. Two distances show that it doesn't vary.
    for (const Vector3& onWater : {Vector3(1.0f, 0.07f, 10.0f), Vector3(-4.0f, 0.07f, 30.0f)}) {
        SCOPED_TRACE(onWater.z);
        EXPECT_NEAR(depthOf(onWater), -1.0f, 1e-4f) << "on the near plane";
    }
    // The view-space height is -2, so dot(clip, view) = 2.93; with w = 20 the depth is about 3.43
    // * 2.93 / 20 - 1, or -0.5.
    const float above = depthOf(Vector3(0.0f, 3.0f, 20.0f));
    EXPECT_GT(above, -1.0f);
    EXPECT_LT(above, 1.0f) << "what lies above the water stays in view";
}

}  // namespace

/*
 * Checks Matrix4x4 from its storage layout up to the projection and look-at builders. A shared
 * table of poses drives the TRS tests, which compare the matrix with the same steps done by
 * quaternion and vector arithmetic, invert it, and take it apart again. The projection tests push
 * known corner points through the matrix and compare them with the edges of clip space, from -1 to
 * 1.
 */
#include "engine/Matrix4x4.h"

#include <gtest/gtest.h>

#include "common/MathAssertions.h"
#include "engine/Exceptions.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using testing_math::Near;
using testing_math::SameRotation;

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The poses go from the identity through even and uneven scale to a mirrored one with negative x.
// The last axis is not of unit length. A new entry is picked up by each test that loops over the
// table.
const Pose kPoses[] = {
    {{0.0f, 0.0f, 0.0f}, Quaternion::identity, {1.0f, 1.0f, 1.0f}},
    {{1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), {2.0f, 2.0f, 2.0f}},
    {{-5.0f, 0.5f, 10.0f}, Quaternion::Euler(30.0f, -45.0f, 170.0f), {1.0f, 3.0f, 0.5f}},
    {{0.0f, -1.0f, 0.0f}, Quaternion::AngleAxis(200.0f, Vector3(1.0f, 1.0f, 0.0f)), {-1.0f, 1.0f, 2.0f}},
};

}  // namespace

// The flat index is row + column * 4, so m(1, 2) is element 1 + 2 * 4 = 9. The row check also
// relies on a new matrix starting out as all zeros.
TEST(Matrix4x4, StorageIsColumnMajorByRowAndColumn) {
    Matrix4x4 m;
    m(1, 2) = 5.0f;
    EXPECT_FLOAT_EQ(m.m12, 5.0f);
    EXPECT_FLOAT_EQ(m[1 + 2 * 4], 5.0f);
    m(0, 3) = 7.0f;
    m(1, 3) = 8.0f;
    m(2, 3) = 9.0f;
    m(3, 3) = 1.0f;
    EXPECT_FLOAT_EQ(m.m23, 9.0f);
    EXPECT_EQ(m.GetRow(2), Vector4(0.0f, 0.0f, 0.0f, 9.0f));
    m.SetRow(0, Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_FLOAT_EQ(m.m01, 2.0f);
    // The first entry is 4 and no longer 7, because SetRow(0) has just overwritten the end of that
    // row.
    EXPECT_EQ(m.GetColumn(3), Vector4(4.0f, 8.0f, 9.0f, 1.0f));
    // Row 4 with column 0 would work out as flat index 4, which exists, so the row has to be
    // checked on its own.
    EXPECT_THROW((void)m(4, 0), engine::IndexOutOfRangeException);
    EXPECT_THROW((void)m[16], engine::IndexOutOfRangeException);
}

// The order matters as soon as the scale is uneven: scaling after rotating would stretch along the
// wrong axes. The expected point is built in the same order by hand.
TEST(Matrix4x4, TrsTransformsAPointAsScaleThenRotationThenTranslation) {
    const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {-2.0f, 3.0f, 0.5f}};
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.rotation);
        const Matrix4x4 trs = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        for (const Vector3& p : points) {
            const Vector3 expected = pose.position + pose.rotation * Vector3::Scale(pose.scale, p);
            EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, 1e-5f));
            // The last row of a TRS matrix is 0, 0, 0, 1, so the 3x4 shortcut must agree with the
            // full multiplication.
            EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected, 1e-5f));
            // A direction is scaled and rotated but not moved, hence no position in the expected
            // value.
            EXPECT_TRUE(Near(trs.MultiplyVector(p), pose.rotation * Vector3::Scale(pose.scale, p), 1e-5f));
        }
        // The rightmost factor acts on the point first, so Scale stands last.
        const Matrix4x4 composed =
            Matrix4x4::Translate(pose.position) * Matrix4x4::Rotate(pose.rotation) * Matrix4x4::Scale(pose.scale);
        EXPECT_EQ(composed, trs);
    }
}

TEST(Matrix4x4, InverseUndoesTrs) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.rotation);
        const Matrix4x4 trs = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        EXPECT_EQ(trs * trs.get_inverse(), Matrix4x4::identity);
        EXPECT_EQ(trs.get_inverse() * trs, Matrix4x4::identity);
        const Vector3 p(4.0f, -1.0f, 2.0f);
        EXPECT_TRUE(Near(trs.get_inverse().MultiplyPoint(trs.MultiplyPoint(p)), p, 1e-4f));
        // A rotation has determinant 1 and a translation adds nothing, which leaves the product of
        // the scales: 8 for the second pose and -2 for the mirrored one.
        EXPECT_NEAR(trs.get_determinant(), pose.scale.x * pose.scale.y * pose.scale.z, 1e-4f);
    }
}

// Flattening y loses information, so no inverse exists. The result is the zero matrix, not an
// exception or infinities, and callers can detect it by the zero determinant.
TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    const Matrix4x4 flat = Matrix4x4::Scale(Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(flat.get_determinant(), 0.0f);
    EXPECT_EQ(flat.get_inverse(), Matrix4x4::zero);
}

// The last row is not 0, 0, 0, 1, so this needs a full 4x4 inverse; one that assumes a TRS matrix
// would fail here.
TEST(Matrix4x4, GeneralInverseAndTranspose) {
    Matrix4x4 m;
    m.SetRow(0, Vector4(2.0f, 0.0f, 1.0f, 3.0f));
    m.SetRow(1, Vector4(1.0f, 1.0f, 0.0f, -1.0f));
    m.SetRow(2, Vector4(0.0f, 3.0f, 1.0f, 2.0f));
    m.SetRow(3, Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(m.get_determinant(), 7.0f, 1e-5f);
    EXPECT_EQ(m * m.get_inverse(), Matrix4x4::identity);
    const Matrix4x4 t = m.get_transpose();
    EXPECT_EQ(t.GetColumn(1), m.GetRow(1));
    EXPECT_EQ(t.get_transpose(), m);
    const Vector4 v(1.0f, 2.0f, 3.0f, 1.0f);
    // The first component is 2 * 1 + 0 * 2 + 1 * 3 + 3 * 1 = 8.
    EXPECT_EQ(m * v, Vector4(8.0f, 2.0f, 11.0f, 2.0f));
}

// Under a mirrored scale the split into rotation and scale is not unique, since a flip of one axis
// equals a flip of another combined with a turn. The test therefore compares the rebuilt matrix
// and not the separate parts.
TEST(Matrix4x4, RotationAndScaleComeBackOutOfTrs) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.rotation);
        const Matrix4x4 trs = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        const Matrix4x4 rebuilt = Matrix4x4::TRS(pose.position, trs.get_rotation(), trs.get_lossyScale());
        EXPECT_EQ(rebuilt, trs);
    }
    // Without any scale the rotation is unique and can be compared directly.
    EXPECT_TRUE(SameRotation(Matrix4x4::Rotate(kPoses[2].rotation).get_rotation(), kPoses[2].rotation));
}

// The camera looks down negative z, so depth is -z. At 90 degrees the half height equals the depth
// and the half width is twice that, which puts the corners at (2, 1) for depth 1 and (22, 11) for
// depth 11.
TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoClipSpace) {
    // 90 degrees vertical, twice as wide as high, near 1, far 11.
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 11.0f);
    struct Case {
        Vector3 view;
        Vector3 ndc;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, -11.0f}, {0.0f, 0.0f, 1.0f}},
        {{2.0f, 1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}},       // top-right corner on the near plane
        {{-22.0f, -11.0f, -11.0f}, {-1.0f, -1.0f, 1.0f}},  // bottom-left corner on the far plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.ndc, 1e-5f));
    }
    const Vector4 clip = p * Vector4(0.0f, 0.0f, -5.0f, 1.0f);
    // The w of a clip-space point is its depth, 5 here, and dividing by it is what makes distant
    // things smaller.
    EXPECT_FLOAT_EQ(clip.w, 5.0f);
    // The near rectangle of 4 by 2 at distance 1 describes the same frustum, so the column applied
    // to z must match.
    EXPECT_TRUE(Near(Matrix4x4::Frustum(-2.0f, 2.0f, -1.0f, 1.0f, 1.0f, 11.0f).GetColumn(2), p.GetColumn(2)));
}

// Depth maps linearly, so the middle of 0.5 and 10.5, at z = -5.5, lands on 0.
TEST(Matrix4x4, OrthoMapsTheBoxOntoClipSpace) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4.0f, 4.0f, -3.0f, 3.0f, 0.5f, 10.5f);
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-4.0f, 3.0f, -0.5f)), Vector3(-1.0f, 1.0f, -1.0f)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(4.0f, -3.0f, -10.5f)), Vector3(1.0f, -1.0f, 1.0f)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(0.0f, 0.0f, -5.5f)), Vector3::zero));
}

// The result places an object and is not a view matrix: the origin goes to the eye position, and
// positive z turns towards the target.
TEST(Matrix4x4, LookAtPlacesForwardTowardsTheTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt(Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 5.0f), Vector3::up);
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::zero), Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3::forward));
    const Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero, Vector3(-3.0f, 0.0f, 0.0f), Vector3::up);
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward), Vector3::left));
}

// Rows are printed in reading order although storage runs by columns, with tabs between the values
// and a newline after the last row as well.
TEST(Matrix4x4, ToStringPrintsTheRows) {
    EXPECT_EQ(Matrix4x4::Translate(Vector3(1.0f, 2.0f, 3.0f)).ToString(),
              "1.00000\t0.00000\t0.00000\t1.00000\n"
              "0.00000\t1.00000\t0.00000\t2.00000\n"
              "0.00000\t0.00000\t1.00000\t3.00000\n"
              "0.00000\t0.00000\t0.00000\t1.00000\n");
}

#pragma once

#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace game {

// Static geometry and interpolation helpers in 3D space, in 32-bit floats. Pure functions:
// no state, no allocation. Degree angles for the field-of-view and angle helpers, radians for
// the quaternion parts. Input is not validated: a zero-length direction normalizes to the zero
// vector (the engine's rule), and a division by a zero length (a zero-length segment or
// edge, a degenerate triangle, a plane parallel to the segment, equal SmoothStep bounds)
// yields that division's float result (infinity or NaN).
class GeometryMath {
public:
    GeometryMath() = delete;

    // points, lines and planes
    // p moved along the unit normal onto the plane through planePoint.
    [[nodiscard]] static engine::Vector3 ProjectOnPlane(const engine::Vector3& planePoint,
                                                        const engine::Vector3& normal, const engine::Vector3& p);
    // The point of the segment a–b nearest to p.
    [[nodiscard]] static engine::Vector3 NearestPointOnEdge(const engine::Vector3& a, const engine::Vector3& b,
                                                            const engine::Vector3& p);
    // The foot of p on the infinite line through a and b.
    [[nodiscard]] static engine::Vector3 NearestPointOnLine(const engine::Vector3& a, const engine::Vector3& b,
                                                            const engine::Vector3& p);
    // The foot of p on the line, its distance along the line from a clamped to [0, ‖b − a‖].
    [[nodiscard]] static engine::Vector3 NearestPointOnSegment(const engine::Vector3& a, const engine::Vector3& b,
                                                               const engine::Vector3& p);
    // The point `distance` from `from` towards `to`; direction receives the unit direction.
    [[nodiscard]] static engine::Vector3 PointTowards(const engine::Vector3& from, float distance,
                                                      const engine::Vector3& to, engine::Vector3& direction);
    [[nodiscard]] static engine::Vector3 PointTowards(const engine::Vector3& from, float distance,
                                                      const engine::Vector3& to);
    // ‖c − a‖² / ‖b − a‖².
    [[nodiscard]] static float SqrDistanceRatio(const engine::Vector3& a, const engine::Vector3& b,
                                                const engine::Vector3& c);
    // Strictly closer than range.
    [[nodiscard]] static bool Approximately(float a, float b, float range);
    [[nodiscard]] static bool Approximately(const engine::Vector3& a, const engine::Vector3& b, float range);

    // triangles
    // Unit normal by the left-hand rule of the engine's cross product; zero when degenerate.
    [[nodiscard]] static engine::Vector3 TriangleNormal(const engine::Vector3& a, const engine::Vector3& b,
                                                        const engine::Vector3& c);
    // Never negative; 0 for a degenerate triangle.
    [[nodiscard]] static float TriangleArea(const engine::Vector3& a, const engine::Vector3& b,
                                            const engine::Vector3& c);
    // The weights of a, b and c as ratios of unsigned sub-triangle areas, so a point outside the
    // triangle (in its plane) has weights adding up to more than 1.
    [[nodiscard]] static engine::Vector3 Barycentric(const engine::Vector3& a, const engine::Vector3& b,
                                                     const engine::Vector3& c, const engine::Vector3& p);
    // Weights adding up to at most 1, none negative. Compared exactly, without tolerance.
    [[nodiscard]] static bool InsideBarycentric(const engine::Vector3& w);
    [[nodiscard]] static bool InsideTriangle(const engine::Vector3& a, const engine::Vector3& b,
                                             const engine::Vector3& c, const engine::Vector3& p);
    [[nodiscard]] static engine::Vector3 FromBarycentric(const engine::Vector3& a, const engine::Vector3& b,
                                                         const engine::Vector3& c, const engine::Vector3& w);
    // The point of the triangle (its face or its edges) nearest to p.
    [[nodiscard]] static engine::Vector3 ClosestPointOnTriangle(const engine::Vector3& a, const engine::Vector3& b,
                                                                const engine::Vector3& c, const engine::Vector3& p);

    // intersections
    // hit always receives where the line through s0 and s1 meets the plane. True only when s0
    // and s1 lie strictly on opposite sides; an end point on the plane gives false.
    [[nodiscard]] static bool SegmentCrossesPlane(const engine::Vector3& planePoint, const engine::Vector3& normal,
                                                  const engine::Vector3& s0, const engine::Vector3& s1,
                                                  engine::Vector3& hit);
    // The first point at or ahead of origin (along direction) where the ray meets the sphere:
    // the entry point from outside, the exit point from inside. A sphere wholly behind the
    // origin, a miss, or a zero direction give false with hit = origin.
    [[nodiscard]] static bool RaySphere(const engine::Vector3& origin, const engine::Vector3& direction,
                                        const engine::Vector3& centre, float radius, engine::Vector3& hit);

    // camera field of view, degrees; only the ratio width / height counts
    [[nodiscard]] static float VerticalFov(float horizontalFov, float width, float height);
    [[nodiscard]] static float HorizontalFov(float verticalFov, float width, float height);

    // quaternion parts (radians)
    [[nodiscard]] static engine::Quaternion Conjugate(const engine::Quaternion& q);
    [[nodiscard]] static float QuaternionLength(const engine::Quaternion& q);
    [[nodiscard]] static engine::Quaternion InverseNormalized(const engine::Quaternion& q);
    // 2·acos(w); w is not clamped, so a slightly non-unit q can give NaN.
    [[nodiscard]] static float RotationAngle(const engine::Quaternion& q);
    // The unit axis; the zero vector for the identity (and for w = ±1 generally).
    [[nodiscard]] static engine::Vector3 RotationAxis(const engine::Quaternion& q);
    // The rotated unit axes of q, normalized first so a non-unit q still gives unit vectors.
    [[nodiscard]] static engine::Vector3 ForwardOf(const engine::Quaternion& q);
    [[nodiscard]] static engine::Vector3 RightOf(const engine::Quaternion& q);
    [[nodiscard]] static engine::Vector3 UpOf(const engine::Quaternion& q);

    // curves
    // The quadratic Bézier of p0, control k and p2 at t (not clamped), as two linear blends
    // and a blend of those.
    [[nodiscard]] static engine::Vector3 QuadraticBezier(const engine::Vector3& p0, const engine::Vector3& k,
                                                         const engine::Vector3& p2, float t);
    // The quadratic curve through p0 (t = 0), p1 (t = 0.5) and p2 (t = 1).
    [[nodiscard]] static engine::Vector3 CurvePoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                                    const engine::Vector3& p2, float t);
    // CurvePoint(t) − from.
    [[nodiscard]] static engine::Vector3 CurveOffset(const engine::Vector3& from, const engine::Vector3& p0,
                                                     const engine::Vector3& p1, const engine::Vector3& p2, float t);
    // The length of the polyline through the samples t = i / samples, i = 0 … samples (both
    // ends included); 0 when samples < 1.
    [[nodiscard]] static float CurveLength(const engine::Vector3& p0, const engine::Vector3& p1,
                                           const engine::Vector3& p2, int samples);
    // Among the samples t = i / samples, i = 0 … samples, the one nearest to target (the first
    // on equal distance): returns sample − target and sets t. With samples < 1 only the start
    // is sampled: p0 − target, t = 0.
    [[nodiscard]] static engine::Vector3 NearestCurveSample(const engine::Vector3& target, const engine::Vector3& p0,
                                                            const engine::Vector3& p1, const engine::Vector3& p2,
                                                            int samples, float& t);
    // 4u(1 − u) with u = x / π: a parabola that matches sin at 0, π/2 and π.
    [[nodiscard]] static float ParabolicSine(float x);

    // scalar interpolation and easing
    [[nodiscard]] static float Lerp(float start, float end, float t);  // not clamped
    [[nodiscard]] static engine::Vector3 LerpUnclamped(const engine::Vector3& a, const engine::Vector3& b, float t);
    [[nodiscard]] static engine::Vector2 LerpUnclamped(const engine::Vector2& a, const engine::Vector2& b, float t);
    // Quadratic ease-in-out from start by change; t clamped to [0, 1].
    [[nodiscard]] static float QuadInOut(float start, float change, float t);
    // Overshoots end and settles on it; t clamped to [0, 1].
    [[nodiscard]] static float SpringLerp(float start, float end, float t);
    // Hermite 3v² − 2v³ of where x lies in [min, max].
    [[nodiscard]] static float SmoothStep(float x, float min, float max);
    [[nodiscard]] static float Bounce(float x);
    // Between two angles of [0, 360] degrees, across the 0/360 seam when that is shorter; the
    // result is not wrapped back into [0, 360).
    [[nodiscard]] static float AngleLerp(float start, float end, float t);

    // cyclic indices (a single wrap: the step is expected to be below count)
    [[nodiscard]] static int NextIndexWrap(int i, int count);
    [[nodiscard]] static int StepIndexWrap(int i, int count, int step);
};

}  // namespace game

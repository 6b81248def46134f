/*
 * Solves ray and swept-sphere hits in closed form and finds closest points on a segment, box and
 * triangle. The sweeps shrink the moving sphere to its centre and cast that as a ray against the
 * shape grown by the radius, so they are built from the ray tests. Such a grown shape is a union
 * of simpler pieces, and the smallest distance over the pieces is the answer. Before looking at
 * the pieces, capsule and sweep tests use a closest-point function to turn away origins already
 * within the radius. No state is kept between calls.
 */
#include "engine/PhysicsGeometry.h"

#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

constexpr float kParallel = 1e-12f;

// Nearest of the two roots of a t^2 + b t + c = 0 that is not behind the origin.
bool FirstRoot(float a, float b, float c, float& t) {
    // Needs a > 0, which RayCapsule ensures by checking qa first; a zero would divide by zero
    // below and a negative value would swap the order of the roots.
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f) return false;
    const float root = (-b - std::sqrt(discriminant)) / (2.0f * a);
    // The larger root is not tried: a negative smaller root means the origin is already within the
    // infinite cylinder or past it.
    if (root < 0.0f) return false;
    t = root;
    return true;
}

}  // namespace

// Solves t^2 + 2bt + c = 0, where the leading factor is 1 only because the direction is unit
// length. From (0,0,-5) along +z at a unit sphere about zero, c = 24, b = -5, the discriminant is
// 1 and t = 5 - 1 = 4.
bool RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius, float& t) {
    const Vector3 m = origin - center;
    const float c = Vector3::Dot(m, m) - radius * radius;
    if (c <= 0.0f) return false;  // inside or on the surface
    const float b = Vector3::Dot(m, direction);
    if (b >= 0.0f) return false;  // moving away
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    t = -b - std::sqrt(discriminant);
    return t >= 0.0f;
}

// Slab method: the ray is inside the box while it is between all three pairs of faces, so the
// latest entry and the earliest exit bound the hit. With half-size 1, a ray from x = -3 along +x
// enters at 2 and leaves at 4. t and axis are written only on a hit.
bool RayBox(const Vector3& origin, const Vector3& direction, const Vector3& extents, float& t, int& axis) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    bool inside = true;
    int enterAxis = 0;
    for (int i = 0; i < 3; ++i) {
        const float o = origin[i], d = direction[i], h = extents[i];
        if (o <= -h || o >= h) inside = false;
        // A ray parallel to this pair of faces never crosses them, so it either misses outright or
        // leaves the interval as it is; this also avoids dividing by almost zero.
        if (std::fabs(d) < kParallel) {
            if (o < -h || o > h) return false;
            continue;
        }
        float near = (-h - o) / d, far = (h - o) / d;
        // A negative direction meets the +h face first.
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = i;
        }
        if (far < exit) exit = far;
        if (enter > exit) return false;
    }
    if (inside || enter < 0.0f || exit < 0.0f) return false;
    t = enter;
    axis = enterAxis;
    return true;
}

bool RayCapsule(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b, float radius,
                float& t) {
    // Needed because the pieces are tested separately: from the middle of a long capsule, a ray
    // along its axis would otherwise report the end sphere, whose surface lies inside the capsule.
    if ((ClosestPointOnSegment(origin, a, b) - origin).get_sqrMagnitude() <= radius * radius) return false;
    bool hit = false;
    float best = std::numeric_limits<float>::infinity();
    float candidate = 0.0f;
    if (RaySphere(origin, direction, a, radius, candidate) && candidate < best) {
        best = candidate;
        hit = true;
    }
    if (RaySphere(origin, direction, b, radius, candidate) && candidate < best) {
        best = candidate;
        hit = true;
    }
    const Vector3 axisVector = b - a;
    const float length = axisVector.get_magnitude();
    // When a and b coincide there is no axis to normalise, and the two spheres above are the whole
    // shape.
    if (length > 1e-6f) {
        const Vector3 u = axisVector / length;
        const Vector3 m = origin - a;
        // Removing the part along the axis from direction and offset leaves a ray against a circle
        // in the plane across the axis.
        const Vector3 dp = direction - u * Vector3::Dot(direction, u);
        const Vector3 mp = m - u * Vector3::Dot(m, u);
        const float qa = Vector3::Dot(dp, dp);
        // A ray along the axis has qa near zero and can only enter through an end sphere.
        if (qa > kParallel &&
            FirstRoot(qa, 2.0f * Vector3::Dot(mp, dp), Vector3::Dot(mp, mp) - radius * radius, candidate)) {
            // The root is for an endless cylinder, so the hit counts only if its distance along
            // the axis falls between a and b.
            const float s = Vector3::Dot(m + direction * candidate, u);
            if (s >= 0.0f && s <= length && candidate < best) {
                best = candidate;
                hit = true;
            }
        }
    }
    if (hit) t = best;
    return hit;
}

// Möller-Trumbore test: solves for the distance and the two weights together, without building the
// plane first. The outputs are written only once every check has passed.
bool RayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& v0, const Vector3& v1,
                 const Vector3& v2, bool twoSided, float& t, float& u, float& v) {
    const Vector3 e1 = v1 - v0, e2 = v2 - v0;
    const Vector3 p = Vector3::Cross(direction, e2);
    // det = -Dot(direction, Cross(e1, e2)): positive when the ray meets the front face.
    const float det = Vector3::Dot(e1, p);
    // One-sided triangles also drop a negative det, which is a ray arriving from behind.
    if (twoSided ? std::fabs(det) < kParallel : det < kParallel) return false;
    const float inverse = 1.0f / det;
    const Vector3 s = origin - v0;
    const float bu = Vector3::Dot(s, p) * inverse;
    if (bu < 0.0f || bu > 1.0f) return false;
    const Vector3 q = Vector3::Cross(s, e1);
    const float bv = Vector3::Dot(direction, q) * inverse;
    if (bv < 0.0f || bu + bv > 1.0f) return false;
    const float distance = Vector3::Dot(e2, q) * inverse;
    if (distance <= 0.0f) return false;
    t = distance;
    u = bu;
    v = bv;
    return true;
}

bool SweepSphereBox(const Vector3& origin, const Vector3& direction, const Vector3& extents, float radius, float& t) {
    // As in RayCapsule, an origin inside the grown box could still be outside one piece and hit it
    // from within.
    if ((ClosestPointOnBox(origin, extents) - origin).get_sqrMagnitude() <= radius * radius) return false;
    // The swept volume is the box grown by the radius: three slabs (the box grown
    // along one axis each) and a capsule round each of the twelve edges.
    bool hit = false;
    float best = std::numeric_limits<float>::infinity();
    float candidate = 0.0f;
    int axis = 0;
    for (int i = 0; i < 3; ++i) {
        Vector3 grown = extents;
        // Only one axis grows per pass; growing all three at once would give square corners that
        // the sphere does not reach.
        grown[i] += radius;
        if (RayBox(origin, direction, grown, candidate, axis) && candidate < best) {
            best = candidate;
            hit = true;
        }
    }
    for (int k = 0; k < 3; ++k) {
        // Edges run along axis k, and the two bits of corner pick the signs on the other two axes.
        // The capsules' end spheres cover the box corners too.
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            Vector3 a, b;
            a[i] = b[i] = (corner & 1) != 0 ? extents[i] : -extents[i];
            a[j] = b[j] = (corner & 2) != 0 ? extents[j] : -extents[j];
            a[k] = -extents[k];
            b[k] = extents[k];
            if (RayCapsule(origin, direction, a, b, radius, candidate) && candidate < best) {
                best = candidate;
                hit = true;
            }
        }
    }
    if (hit) t = best;
    return hit;
}

bool SweepSphereTriangle(const Vector3& origin, const Vector3& direction, float radius, const Vector3& v0,
                         const Vector3& v1, const Vector3& v2, bool twoSided, float& t) {
    const Vector3 normal = Vector3::Cross(v1 - v0, v2 - v0);
    // The length of the cross product is twice the triangle's area; it serves here as a degeneracy
    // check and to normalise.
    const float area = normal.get_magnitude();
    // A zero-area triangle has a zero normal, so one-sided it is rejected here, while two-sided it
    // is still tested through its edges.
    if (!twoSided && Vector3::Dot(direction, normal) >= 0.0f) return false;
    if ((ClosestPointOnTriangle(origin, v0, v1, v2) - origin).get_sqrMagnitude() <= radius * radius) return false;
    bool hit = false;
    float best = std::numeric_limits<float>::infinity();
    float candidate = 0.0f, u = 0.0f, v = 0.0f;
    if (area > 1e-12f) {
        // The face, moved towards the origin's side by the radius.
        const Vector3 n = normal / area;
        const Vector3 offset = n * (Vector3::Dot(origin - v0, n) >= 0.0f ? radius : -radius);
        // Two-sided, as facing has already been decided above and the offset depends on the
        // origin's side.
        if (RayTriangle(origin, direction, v0 + offset, v1 + offset, v2 + offset, true, candidate, u, v)) {
            best = candidate;
            hit = true;
        }
    }
    const Vector3* corners[3] = {&v0, &v1, &v2};
    for (int e = 0; e < 3; ++e)
        if (RayCapsule(origin, direction, *corners[e], *corners[(e + 1) % 3], radius, candidate) && candidate < best) {
            best = candidate;
            hit = true;
        }
    if (hit) t = best;
    return hit;
}

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float lengthSquared = Vector3::Dot(ab, ab);
    // A zero-length segment would divide by zero below.
    if (lengthSquared <= 0.0f) return a;
    float s = Vector3::Dot(point - a, ab) / lengthSquared;
    s = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
    return a + ab * s;
}

Vector3 ClosestPointOnBox(const Vector3& point, const Vector3& extents) {
    Vector3 result;
    for (int i = 0; i < 3; ++i) {
        const float value = point[i];
        result[i] = value < -extents[i] ? -extents[i] : (value > extents[i] ? extents[i] : value);
    }
    return result;
}

// Vertex regions are tested before the edges next to them, and the face is what remains, so the
// order of the returns matters.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // By the Voronoi region of p (vertices, edges, face).
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the quotient is the fraction along the edge. For
    // a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 = 4 and d3 = -12 give 4/16, the
    // point (1,0,0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are unscaled weights of a, b and c; dividing by their sum makes them add up to
    // 1.
    const float denominator = 1.0f / (va + vb + vc);
    const float v = vb * denominator, w = vc * denominator;
    if (!std::isfinite(v) || !std::isfinite(w)) return a;  // degenerate triangle
    return a + ab * v + ac * w;
}

}  // namespace engine::detail

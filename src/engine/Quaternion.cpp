/*
 * Builds rotations from angles, axes and directions, takes them apart again, and interpolates
 * between them. Slerp and Lerp clamp t and hand over to their unclamped forms, while RotateTowards
 * turns a limit in degrees into a t for SlerpUnclamped. Interpolation, FromBasis and ToAngleAxis
 * rely on the static Normalize to remove scale and rounding drift. Angles cross the interface in
 * degrees and are converted to radians just before the trigonometry. Inputs without a usable
 * length or axis are caught before a division.
 */
#include "engine/Quaternion.h"

#include <cmath>
#include <ostream>

#include "engine/Exceptions.h"
#include "engine/Mathf.h"
#include "engine/NumberFormat.h"

namespace engine {
namespace {

// Below this cos(x), yaw and roll cannot be told apart and the whole turn about the vertical
// goes to yaw; the rotation is then off by about 2 * cos(x) radians.
constexpr double kPoleCosine = 1e-7;

// An angle in degrees wrapped into [0, 360), without -0.
float Wrap360(double degrees) {
    // fmod keeps the sign of its argument, so -90 stays -90 here and becomes 270 on the next line.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    // Adding +0 turns -0 into +0. A tiny negative angle such as -1e-10 wraps to just under 360 and
    // rounds up to 360 as a float, which the return folds to 0.
    const float result = static_cast<float>(wrapped) + 0.0f;
    return result >= 360.0f ? 0.0f : result;
}

Vector3 AnyPerpendicular(const Vector3& direction) {
    // A direction along x makes this product vanish; up is then far from parallel and gives a
    // usable axis.
    Vector3 axis = Vector3::Cross(direction, Vector3::right);
    if (axis.get_sqrMagnitude() < 1e-6f) axis = Vector3::Cross(direction, Vector3::up);
    return axis.get_normalized();
}

// The rotation whose matrix has the orthonormal columns right, up and forward.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    // The trace equals 4w² - 1, so a positive one means w is above one half and can be divided by.
    // Otherwise the largest diagonal element picks the largest of x, y and z, which keeps s away
    // from zero. A half turn about y has the diagonal -1, 1, -1: the m11 branch gets s = 4, y = 1
    // and w = 0.
    const double trace = m00 + m11 + m22;
    double x, y, z, w;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    return Quaternion::Normalize(
        Quaternion(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)));
}

}  // namespace

float& Quaternion::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw IndexOutOfRangeException("Invalid Quaternion index " + std::to_string(index) + ".");
    }
}

// Shares the switch and its range check with the other overload. The cast is only used to read,
// and the result is returned by value.
float Quaternion::operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

Vector3 Quaternion::get_eulerAngles() const {
    const double qx = x, qy = y, qz = z, qw = w;
    const double norm = qx * qx + qy * qy + qz * qz + qw * qw;
    if (norm == 0.0) return Vector3::zero;
    // Dividing by the squared length gives a proper rotation matrix even when the quaternion is
    // not of unit length.
    const double s = 2.0 / norm;
    // Rotation matrix elements; the matrix is Ry * Rx * Rz.
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    const double m02 = s * (qx * qz + qw * qy);
    const double m10 = s * (qx * qy + qw * qz);
    const double m11 = 1.0 - s * (qx * qx + qz * qz);
    const double m12 = s * (qy * qz - qw * qx);
    const double m20 = s * (qx * qz - qw * qy);
    const double m22 = 1.0 - s * (qx * qx + qy * qy);
    // cos(x) from the row that holds it times sin/cos(z): better conditioned near the poles than asin.
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    // -m12 is sin(x) and cosX is not negative, so pitch lies in -90 to 90; a pitch of -30 is
    // returned as 330.
    const double pitch = std::atan2(-m12, cosX);
    double yaw, roll;
    if (cosX > kPoleCosine) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // At a pole m02 and m22 vanish with cos(x), so yaw is read from the first column, which
        // holds cos(y) and -sin(y) once roll is 0. With x = 90, y = 30 and z = 10 this branch
        // gives yaw 20, the same rotation.
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {Wrap360(pitch * toDegrees), Wrap360(yaw * toDegrees), Wrap360(roll * toDegrees)};
}

void Quaternion::set_eulerAngles(const Vector3& angles) { *this = Euler(angles); }

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    // Rounding can leave w slightly beyond 1, where acos would return NaN. A negative w gives an
    // angle above 180.
    const double qw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = static_cast<float>(2.0 * std::acos(qw) * 180.0 / 3.14159265358979323846);
    const double sine = std::sqrt(1.0 - qw * qw);
    // The sine is the length of the vector part. Near 0 or 360 degrees it vanishes and no axis is
    // defined, so right is reported instead of dividing.
    if (sine < 1e-6) {
        axis = Vector3::right;
    } else {
        axis = Vector3(static_cast<float>(q.x / sine), static_cast<float>(q.y / sine), static_cast<float>(q.z / sine));
    }
}

std::string Quaternion::ToString() const { return ToString("F1"); }

std::string Quaternion::ToString(std::string_view format) const {
    return "(" + FormatNumber(x, format) + ", " + FormatNumber(y, format) + ", " + FormatNumber(z, format) + ", " +
           FormatNumber(w, format) + ")";
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 unit = Vector3::Normalize(axis);
    if (unit == Vector3::zero) return identity;
    // A quaternion stores the sine and cosine of half the angle: 90 degrees about y gives (0,
    // 0.7071, 0, 0.7071).
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float sine = std::sin(half);
    return {unit.x * sine, unit.y * sine, unit.z * sine, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion aboutX(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion aboutY(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion aboutZ(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // The rightmost factor acts first. get_eulerAngles decomposes this same order, so changing it
    // here alone would break the round trip.
    return aboutY * aboutX * aboutZ;
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    const Vector3 from = Vector3::Normalize(fromDirection);
    const Vector3 to = Vector3::Normalize(toDirection);
    if (from == Vector3::zero || to == Vector3::zero) return identity;
    const float dot = Vector3::Dot(from, to);
    // Directions closer than about 0.08 degrees count as equal.
    if (dot >= 1.0f - kEpsilon) return identity;
    // For opposite directions both the cross product and 1 + dot vanish, and any perpendicular
    // axis gives a valid half turn.
    if (dot <= -1.0f + kEpsilon) return AngleAxis(180.0f, AnyPerpendicular(from));
    const Vector3 axis = Vector3::Cross(from, to);
    // The cross product has length sin(a) and w is 1 + cos(a), whose ratio is tan(a/2), so
    // normalizing yields the half angle without trigonometry. For perpendicular directions both
    // are 1 and become 0.7071.
    return Normalize(Quaternion(axis.x, axis.y, axis.z, 1.0f + dot));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = Vector3::Normalize(forward);
    if (f == Vector3::zero) return identity;
    // Up cross forward gives right in this left-handed frame; the order of the operands decides
    // the sign.
    const Vector3 r = Vector3::Cross(Vector3::Normalize(upwards), f);
    // Also catches zero upwards, which leaves no right axis to normalize.
    if (r.get_sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    const Vector3 right = r.get_normalized();
    // The second cross product rebuilds up at a right angle to the other two, as FromBasis needs.
    // Forward (0, 0, 1) with upwards (0, 1, 1) ends with up (0, 1, 0).
    return FromBasis(right, Vector3::Cross(f, right), f);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value; the minimum keeps rounding from
    // pushing acos out of its domain.
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Angles below about 0.16 degrees read as exactly 0, which RotateTowards tests for.
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
    const float norm = Dot(rotation, rotation);
    if (norm == 0.0f) return rotation;
    // The conjugate over the squared length is the inverse for any non-zero quaternion, not just
    // unit ones.
    return {-rotation.x / norm, -rotation.y / norm, -rotation.z / norm, rotation.w / norm};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < Mathf::Epsilon) return identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double dot = Dot(a, b);
    double sign = 1.0;
    // Negating b leaves its rotation unchanged but puts it on the same side as a, so the path is
    // the shorter one.
    if (dot < 0.0) {
        dot = -dot;
        sign = -1.0;
    }
    double weightA, weightB;
    if (dot > 0.9995) {
        // Nearly the same rotation: the arc is too short for its sine to divide by.
        weightA = 1.0 - t;
        weightB = t;
    } else {
        const double theta = std::acos(dot);
        const double sine = std::sin(theta);
        // The weights are 1 and 0 at t = 0 and swap at t = 1. With theta at 60 degrees and t = 0.5
        // both are 0.577. A t outside 0 to 1 continues along the same arc.
        weightA = std::sin((1.0 - t) * theta) / sine;
        weightB = std::sin(t * theta) / sine;
    }
    weightB *= sign;
    // The linear weights cut across the arc and give a length below 1, so the result must be
    // normalized.
    return Normalize(Quaternion(static_cast<float>(weightA * a.x + weightB * b.x),
                                static_cast<float>(weightA * a.y + weightB * b.y),
                                static_cast<float>(weightA * a.z + weightB * b.z),
                                static_cast<float>(weightA * a.w + weightB * b.w)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Flipping the weight has the same effect as negating b. The blend follows the chord, so the
    // turning speed is not constant over t as it is in SlerpUnclamped.
    const float weightB = Dot(a, b) < 0.0f ? -t : t;
    const float weightA = 1.0f - t;
    return Normalize(Quaternion(weightA * a.x + weightB * b.x, weightA * a.y + weightB * b.y,
                                weightA * a.z + weightB * b.z, weightA * a.w + weightB * b.w));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Returns the target itself and keeps the division below from dividing by zero.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshooting, while
    // a negative limit gives a negative t.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << '(' << FormatNumber(q.x, "G9") << ", " << FormatNumber(q.y, "G9") << ", "
               << FormatNumber(q.z, "G9") << ", " << FormatNumber(q.w, "G9") << ')';
}

}  // namespace engine

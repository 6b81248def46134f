/*
 * Builds a path by using the distance travelled so far as the key time in three per-axis curves,
 * then smooths the tangents and joins the ends of a closed path. Key count and key times are read
 * from the x curve, so keys have to go into all three curves together. The length is kept apart
 * from the keys: AddKey leaves it alone, while SetPoints and RecomputeLength set it.
 */
#include "core/Vector3Curve.h"

#include <cmath>
#include <string>

#include "engine/Exceptions.h"

namespace game {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::Vector3;

namespace {

// Ends closer than this on an axis count as meeting.
constexpr float kClosedTolerance = 0.01f;

const Keyframe& KeyAt(const AnimationCurve& curve, int i, const char* axis) {
    const std::vector<Keyframe>& keys = curve.get_keys();
    if (i < 0 || i >= static_cast<int>(keys.size())) {
        throw engine::IndexOutOfRangeException("Vector3Curve: the " + std::string(axis) + " curve has no key " +
                                               std::to_string(i) + " (it holds " + std::to_string(keys.size()) +
                                               ").");
    }
    return keys[static_cast<std::size_t>(i)];
}

// Needs at least one key, since front() and back() are undefined on an empty vector;
// SmoothTangents checks this first.
bool EndsMeet(const AnimationCurve& curve) {
    const std::vector<Keyframe>& keys = curve.get_keys();
    return std::fabs(keys.front().value - keys.back().value) < kClosedTolerance;
}

// Edits a copy of the first key, so the new tangent takes effect only through MoveKey.
void JoinEnds(AnimationCurve& curve) {
    Keyframe first = curve.get_keys().front();
    first.outTangent = curve.get_keys().back().inTangent;
    curve.MoveKey(0, first);
}

}  // namespace

void Vector3Curve::Clear() {
    x = AnimationCurve();
    y = AnimationCurve();
    z = AnimationCurve();
    length = 0.0f;
}

bool Vector3Curve::SetPoints(std::span<const Vector3> points) {
    Clear();
    if (points.empty()) return false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Points (0,0,0), (3,4,0) and (3,4,2) get the key times 0, 5 and 7, and length ends at 7.
        if (i > 0) length += Vector3::Distance(points[i], points[i - 1]);
        AddKey(length, points[i]);
    }
    SmoothTangents();
    return true;
}

float Vector3Curve::GetKeyTime(int i) const {
    if (i < 0 || i >= get_KeyCount()) return 0.0f;
    return x[i].time;
}

Vector3 Vector3Curve::GetKeyValue(int i) const {
    if (i < 0 || i >= get_KeyCount()) return Vector3::zero;
    return {x[i].value, KeyAt(y, i, "y").value, KeyAt(z, i, "z").value};
}

void Vector3Curve::AddKey(float time, const Vector3& value) {
    x.AddKey(time, value.x);
    y.AddKey(time, value.y);
    z.AddKey(time, value.z);
}

void Vector3Curve::SmoothTangents() {
    for (int i = 0; i < x.get_length(); ++i) {
        x.SmoothTangents(i, 0.0f);
        y.SmoothTangents(i, 0.0f);
        z.SmoothTangents(i, 0.0f);
    }
    // Nothing to join on an empty curve (filled key by key, it may be).
    if (x.get_length() == 0 || y.get_length() == 0 || z.get_length() == 0) return;
    // One open axis keeps the path open: from (0,0,0) to (0,0,5), x and y meet but z does not.
    // Joining comes after the smoothing loop, which would otherwise overwrite the joined tangent.
    if (!EndsMeet(x) || !EndsMeet(y) || !EndsMeet(z)) return;
    JoinEnds(x);
    JoinEnds(y);
    JoinEnds(z);
}

void Vector3Curve::RecomputeLength() {
    length = 0.0f;
    for (int i = 1; i < get_KeyCount(); ++i) length += (GetKeyValue(i) - GetKeyValue(i - 1)).get_magnitude();
}

Vector3 Vector3Curve::Evaluate(float time) const { return {x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)}; }

}  // namespace game

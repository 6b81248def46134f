#pragma once

#include <span>

#include "engine/AnimationCurve.h"
#include "engine/Vector3.h"

namespace game {

// A smooth 3D path of three engine curves, one per coordinate, keyed at the same times. Built
// from points it keys each point at the distance travelled along the polyline so far, so that
// Evaluate(d) is the point about d along a smooth curve through them. The x curve is the one
// whose keys are reported; the y and z curves must hold at least as many (always true when
// filled through this class). Main thread only, like the curves it wraps.
class Vector3Curve {
public:
    // lifecycle
    Vector3Curve() = default;
    // Empty curves and length 0.
    void Clear();
    // Rebuilds the curve through `points`, keyed by cumulative chord length, then smooths it.
    // False for no points (the curve is then empty). A point equal to its predecessor adds no key.
    bool SetPoints(std::span<const engine::Vector3> points);

    // keys
    [[nodiscard]] int get_KeyCount() const { return x.get_length(); }
    // 0 for an index out of range.
    [[nodiscard]] float GetKeyTime(int i) const;
    // Vector3::zero for an index out of range of the x curve; throws IndexOutOfRangeException
    // when the y or z curve is shorter.
    [[nodiscard]] engine::Vector3 GetKeyValue(int i) const;
    void AddKey(float time, const engine::Vector3& value);
    // Smooths every key's tangents; a closed path (first and last keys within 0.01 on every
    // axis) then leaves its start in the direction in which its end arrives.
    void SmoothTangents();
    // length = the sum of the distances between the values of successive keys.
    void RecomputeLength();

    // evaluation
    [[nodiscard]] engine::Vector3 Evaluate(float time) const;

    // The total distance along the points (the last key's time after SetPoints).
    float length = 0.0f;
    engine::AnimationCurve x;
    engine::AnimationCurve y;
    engine::AnimationCurve z;
};

}  // namespace game

#pragma once

#include <span>
#include <string>

#include "core/EasingKind.h"
#include "core/PlanarVector.h"
#include "engine/Bounds.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace game {

// Small numeric routines shared by actors, cameras, weapons and widgets. Pure functions of
// their arguments in 32-bit floats (WeightedRandomIndex alone draws from engine::Random), no
// allocation except the text forms. Angles are degrees unless a name says otherwise.
class MathUtil {
public:
    MathUtil() = default;

    // Degree/radian factors as the 32-bit floats the game's arithmetic rounds with.
    static constexpr float kDegToRad = 0.017453292f;
    static constexpr float kRadToDeg = 57.29578f;

    // angles and directions
    // Into one turn around 0: non-negative angles land in [-180, 180) and negative ones in
    // (-180, 180], so 180 gives -180 while -180 stays 180.
    [[nodiscard]] static float WrapAngle(float a);
    [[nodiscard]] static engine::Vector3 WrapEuler(const engine::Vector3& e);
    // The turn from a to b, WrapAngle(b - a).
    [[nodiscard]] static float DeltaAngle(float a, float b);
    // 0 along +z, +90 along +x; 0 for the zero vector.
    [[nodiscard]] static float YawDegrees(const engine::Vector3& v);
    [[nodiscard]] static float YawDegrees(const PlanarVector& v);
    // Positive upward; 0 for the zero vector.
    [[nodiscard]] static float PitchDegrees(const engine::Vector3& v);
    // The Euler yaw of q in [-180, 180).
    [[nodiscard]] static float SignedYaw(const engine::Quaternion& q);
    // The angle of the rotation q, 0 to 360.
    [[nodiscard]] static float RotationAngleDegrees(const engine::Quaternion& q);
    // The signed angle between v and the world up made perpendicular to axis; 0 when the axis
    // is (nearly) horizontal.
    [[nodiscard]] static float RollDegrees(const engine::Vector3& axis, const engine::Vector3& v);
    // (sin, cos) of a: 0 degrees is (0, 1), 90 is (1, 0).
    [[nodiscard]] static PlanarVector DegreesToVector(float a);
    [[nodiscard]] static engine::Vector3 DegreesToDirectionXZ(float a);
    [[nodiscard]] static engine::Vector3 ForwardOf(const engine::Quaternion& q);
    [[nodiscard]] static engine::Vector3 ForwardFromEuler(float x, float y, float z);
    // p rotated by q through a rotation matrix.
    [[nodiscard]] static engine::Vector3 RotatePoint(const engine::Quaternion& q, const engine::Vector3& p);
    // A gyroscope attitude as a view rotation: turned 90 degrees about the world x-axis with
    // its up reversed.
    [[nodiscard]] static engine::Quaternion ConvertAttitude(const engine::Quaternion& q);
    // Distance on the ground plane; y is ignored.
    [[nodiscard]] static float DistanceXZ(const engine::Vector3& a, const engine::Vector3& b);

    // easing curves; t is normally in [0, 1], p is the share of the curve run at constant speed
    [[nodiscard]] static float EaseInOut(float t, float p);
    [[nodiscard]] static float EaseOut(float t, float p);
    [[nodiscard]] static float EaseIn(float t, float p);
    [[nodiscard]] static float EaseInOutQuad(float t);
    [[nodiscard]] static float EaseInQuad(float t);
    [[nodiscard]] static float EaseOutQuad(float t);
    [[nodiscard]] static float Ease(EasingKind kind, float t, float p);

    // approach steps, called once per frame with the frame's delta time; none overshoots
    // Closes rate * dt of the gap plus minSpeed * dt (a negative minSpeed means 0.002), capped
    // by maxSpeed when it is positive.
    [[nodiscard]] static float Approach(float current, float target, float rate, float dt, float minSpeed,
                                        float maxSpeed);
    // minSpeed is used as given (no replacement of negative values).
    [[nodiscard]] static engine::Vector3 Approach(const engine::Vector3& current, const engine::Vector3& target,
                                                  float rate, float dt, float minSpeed);
    [[nodiscard]] static engine::Vector3 Approach(const engine::Vector3& current, const engine::Vector3& target,
                                                  float rate, float dt);
    // Turns the shorter way; the result is not wrapped, it stays next to current (or is target).
    [[nodiscard]] static float ApproachAngle(float current, float target, float rate, float dt, float minSpeed);
    [[nodiscard]] static float ApproachAngle(float current, float target, float rate, float dt);
    [[nodiscard]] static engine::Vector3 ApproachEuler(const engine::Vector3& current, const engine::Vector3& target,
                                                       float rate, float dt, float minSpeed);

    // ranges and shaping
    // Either range may be reversed; an empty input range gives outMax.
    [[nodiscard]] static float RemapClamped(float v, float inMin, float inMax, float outMin, float outMax);
    // first..last (both included) in equal shares of the input range.
    [[nodiscard]] static int RemapToIndex(float v, float inMin, float inMax, int first, int last);
    // max(x, floor) with the corner rounded over +-width (a negative width counts as 0).
    [[nodiscard]] static float SoftMax(float x, float floor, float width);

    // geometry
    // A zero-length segment gives a.
    [[nodiscard]] static engine::Vector3 ClosestPointOnSegment(const engine::Vector3& p, const engine::Vector3& a,
                                                               const engine::Vector3& b);
    // The launch velocity of the flatter arc from `from` to `to` under a downward acceleration
    // of `gravity`. A target out of reach at `speed` gets the least speed that reaches it.
    [[nodiscard]] static engine::Vector3 BallisticVelocity(const engine::Vector3& from, const engine::Vector3& to,
                                                           float speed, float gravity);
    // a's max edges touching b's min edges count as overlap; a's min edges on b's max do not.
    [[nodiscard]] static bool RectsOverlap(const engine::Rect& a, const engine::Rect& b);
    // r, given relative to origin, placed relative to target shifted back by offset, against target.
    [[nodiscard]] static bool RectsOverlapRelative(const engine::Rect& r, const engine::Rect& origin,
                                                   const engine::Rect& target, const engine::Vector2& offset);

    // index stepping
    [[nodiscard]] static int NextIndex(int i, int count);  // wraps to 0
    [[nodiscard]] static int NextIndex(int i, int count, int fallback);
    [[nodiscard]] static int PrevIndex(int i);  // stops at 0
    // Stops at floor; count takes no part.
    [[nodiscard]] static int PrevIndex(int i, int count, int floor);

    // random choice
    // An index drawn in proportion to its weight. An empty list throws ArgumentOutOfRangeException.
    [[nodiscard]] static int WeightedRandomIndex(std::span<const float> weights);

    // text forms, for logs and debug pages
    [[nodiscard]] static std::string FormatBounds(const engine::Bounds& b, bool minMax);
    [[nodiscard]] static std::string FormatBounds(const engine::Bounds& b);
    [[nodiscard]] static std::string FormatVector3(float x, float y, float z);
    [[nodiscard]] static std::string FormatVector4(float x, float y, float z, float w);
};

}  // namespace game

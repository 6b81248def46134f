#pragma once

#include <initializer_list>
#include <limits>

namespace engine {

// Scalar math on 32-bit floats. Angles are in radians for the trigonometric functions and in
// degrees for the *Angle helpers.
class Mathf {
public:
    Mathf() = delete;

    // constants
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    [[nodiscard]] static float Pow(float f, float p);
    [[nodiscard]] static float Log(float f);  // natural
    [[nodiscard]] static float Log(float f, float p);  // base p

    // rounding; Round and RoundToInt send halves to the even neighbour. The *ToInt forms give
    // int's minimum for NaN and values out of int's range.
    [[nodiscard]] static float Ceil(float f);
    [[nodiscard]] static float Floor(float f);
    [[nodiscard]] static float Round(float f);
    [[nodiscard]] static int CeilToInt(float f);
    [[nodiscard]] static int FloorToInt(float f);
    [[nodiscard]] static int RoundToInt(float f);

    // comparison and range
    [[nodiscard]] static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    [[nodiscard]] static constexpr int Abs(int value) { return value < 0 ? -value : value; }
    [[nodiscard]] static constexpr float Min(float a, float b) { return a < b ? a : b; }
    [[nodiscard]] static constexpr int Min(int a, int b) { return a < b ? a : b; }
    [[nodiscard]] static constexpr float Max(float a, float b) { return a > b ? a : b; }
    [[nodiscard]] static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // An empty list gives 0.
    [[nodiscard]] static float Min(std::initializer_list<float> values);
    [[nodiscard]] static int Min(std::initializer_list<int> values);
    [[nodiscard]] static float Max(std::initializer_list<float> values);
    [[nodiscard]] static int Max(std::initializer_list<int> values);
    // 1 for zero and positive values, -1 for negative ones.
    [[nodiscard]] static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    [[nodiscard]] static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    [[nodiscard]] static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    [[nodiscard]] static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    // |b - a| below a millionth of the larger magnitude, or below 8 * Epsilon near zero.
    [[nodiscard]] static bool Approximately(float a, float b);

    // interpolation
    [[nodiscard]] static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    [[nodiscard]] static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    [[nodiscard]] static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Hermite ease between from and to, t clamped to [0, 1].
    [[nodiscard]] static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Bends value (within [-absmax, absmax]) by the power gamma; values outside are returned as they are.
    [[nodiscard]] static float Gamma(float value, float absmax, float gamma);

    // motion
    [[nodiscard]] static float MoveTowards(float current, float target, float maxDelta);
    // A critically damped spring: reaches target in about smoothTime seconds, moving no faster
    // than maxSpeed (Infinity for no limit), and never passing it. currentVelocity carries the
    // spring's state between calls.
    [[nodiscard]] static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                                          float maxSpeed, float deltaTime);
    // SmoothDamp in degrees the short way round.
    [[nodiscard]] static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                               float maxSpeed, float deltaTime);
    // The same over this frame's Time::get_deltaTime().
    [[nodiscard]] static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                                          float maxSpeed = Infinity);
    [[nodiscard]] static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                               float maxSpeed = Infinity);

    // periodic values
    // t wrapped into [0, length], for negative t too.
    [[nodiscard]] static float Repeat(float t, float length);
    // t bounced between 0 and length.
    [[nodiscard]] static float PingPong(float t, float length);
    // The signed shortest turn from current to target, in (-180, 180].
    [[nodiscard]] static float DeltaAngle(float current, float target);

    // powers of two (for non-negative values)
    [[nodiscard]] static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    [[nodiscard]] static int NextPowerOfTwo(int value);     // 0 stays 0
};

}  // namespace engine

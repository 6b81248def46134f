/*
 * Implements the scalar helpers that are not defined inline in the class. The functions keep no
 * state: a spring's velocity lives in the caller's variable, and the two damping overloads without
 * a time step read it from Time. Larger helpers are built from smaller ones, so a change to Repeat
 * also reaches PingPong, DeltaAngle and, through that, SmoothDampAngle. The integer rounding forms
 * round as floats first and then share one guarded conversion.
 */
#include "engine/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Time.h"

namespace engine {
namespace {

// float -> int as the x86 conversion does: out of range and NaN give INT_MIN.
int ToInt(float value) {
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too.
    // The upper bound is exclusive because 2147483647 has no exact float. Without the guard the
    // cast would be undefined behaviour.
    if (!(value >= -2147483648.0f && value < 2147483648.0f)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

float Mathf::Pow(float f, float p) { return std::pow(f, p); }
float Mathf::Log(float f) { return std::log(f); }
float Mathf::Log(float f, float p) { return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p))); }

float Mathf::Ceil(float f) { return std::ceil(f); }
float Mathf::Floor(float f) { return std::floor(f); }

float Mathf::Round(float f) {
    // Independent of the floating-point environment's rounding mode.
    const float nearest = std::round(f);
    // Only exact halves get here. Halving, rounding and doubling lands on an even number: 2.5
    // gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(f - std::trunc(f)) == 0.5f) return 2.0f * std::round(f * 0.5f);
    return nearest;
}

int Mathf::CeilToInt(float f) { return ToInt(Ceil(f)); }
int Mathf::FloorToInt(float f) { return ToInt(Floor(f)); }
int Mathf::RoundToInt(float f) { return ToInt(Round(f)); }

float Mathf::Min(std::initializer_list<float> values) {
    // min_element returns the end iterator for an empty list, which must not be dereferenced.
    return values.size() == 0 ? 0.0f : *std::min_element(values.begin(), values.end());
}

int Mathf::Min(std::initializer_list<int> values) {
    return values.size() == 0 ? 0 : *std::min_element(values.begin(), values.end());
}

float Mathf::Max(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : *std::max_element(values.begin(), values.end());
}

int Mathf::Max(std::initializer_list<int> values) {
    return values.size() == 0 ? 0 : *std::max_element(values.begin(), values.end());
}

bool Mathf::Approximately(float a, float b) {
    // The comparison is strict, so the Epsilon term is what lets 0 equal 0.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::Gamma(float value, float absmax, float gamma) {
    const bool negative = value < 0.0f;
    const float magnitude = Abs(value);
    if (magnitude > absmax) return negative ? -magnitude : magnitude;
    // The power is taken of the magnitude because a negative base with a fractional exponent gives
    // NaN; the sign returns afterwards. With absmax 1 and gamma 2, -0.5 becomes -0.25.
    const float result = Pow(magnitude / absmax, gamma) * absmax;
    return negative ? -result : result;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by pulling the working target to within maxChange of current; the arrival test
    // below still needs the real one.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arriving at or passing the target stops there, at rest.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Moves the target next to current, so 350 to 10 becomes 350 to 370. The result can therefore
    // leave [0, 360].
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Floor makes negative t wrap upwards: -30 with length 360 gives 330. The clamp absorbs rounding
// error at both ends.
float Mathf::Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 folds back to 3 - |4 - 3| = 2.
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

int Mathf::NextPowerOfTwo(int value) {
    // Subtracting one first lets exact powers map to themselves. The shifts then fill every bit
    // below the highest: 5 gives 4, then 7, then 8. Zero wraps to all ones and back to 0.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::get_deltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, Time::get_deltaTime());
}

}  // namespace engine

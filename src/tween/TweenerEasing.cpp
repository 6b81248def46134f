/*
 * Maps a progress t, normally 0 to 1, onto a value running from s to e, with one formula per curve
 * shape. The curves keep no state and share one signature, so CurveOf can hand them out as
 * interchangeable function pointers chosen by TweenEaseKind. The InOut variants join two
 * half-height pieces at t = 0.5. Linear and Spring clamp t themselves; the other curves take it as
 * given, so the caller keeps it in range. PunchCurve and AngleLerp are separate helpers that
 * CurveOf does not offer.
 */
#include <cmath>

#include "tween/Tweener.h"

namespace game {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = 2.5949094f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = 0.075f;

float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

}  // namespace

float Tweener::Linear(float s, float e, float t) { return s + (e - s) * Clamp01(t); }

float Tweener::Spring(float s, float e, float t) {
    // Without the clamp, t above 1 would make 1 - u negative, and std::pow with the exponent 2.2
    // would return NaN. The factor f is 0 at u = 0 and exactly 1 at u = 1, but passes the end on
    // the way: at u = 0.6 it is about 1.08.
    const float u = Clamp01(t);
    const float f = (std::sin(u * kPi * (0.2f + 2.5f * u * u * u)) * std::pow(1.0f - u, 2.2f) + u) *
                    (1.0f + 1.2f * (1.0f - u));
    return s + (e - s) * f;
}

float Tweener::QuadIn(float s, float e, float t) { return s + (e - s) * t * t; }
float Tweener::QuadOut(float s, float e, float t) { return s - (e - s) * t * (t - 2.0f); }
float Tweener::QuadInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t * 2.0f;
    if (u < 1.0f) return s + c / 2.0f * u * u;
    // Second half: t = 0.75 gives u = 1.5, then 0.5, and the bracket is 0.5 * -1.5 - 1 = -1.75, so
    // the result is s + 0.875c.
    u -= 1.0f;
    return s - c / 2.0f * (u * (u - 2.0f) - 1.0f);
}

float Tweener::CubicIn(float s, float e, float t) { return s + (e - s) * t * t * t; }
float Tweener::CubicOut(float s, float e, float t) {
    const float v = t - 1.0f;
    return s + (e - s) * (v * v * v + 1.0f);
}
float Tweener::CubicInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t * 2.0f;
    if (u < 1.0f) return s + c / 2.0f * u * u * u;
    // Shifting by 2 makes u run from -1 to 0 over the second half, so the cube eases out towards
    // e. For t = 0.75, u = -0.5 and the result is s + 0.9375c.
    u -= 2.0f;
    return s + c / 2.0f * (u * u * u + 2.0f);
}

float Tweener::QuartIn(float s, float e, float t) { return s + (e - s) * t * t * t * t; }
float Tweener::QuartOut(float s, float e, float t) {
    const float v = t - 1.0f;
    // An even power loses the sign of v, hence the subtraction here where the cubic and quintic
    // versions add.
    return s - (e - s) * (v * v * v * v - 1.0f);
}
float Tweener::QuartInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t * 2.0f;
    if (u < 1.0f) return s + c / 2.0f * u * u * u * u;
    u -= 2.0f;
    return s - c / 2.0f * (u * u * u * u - 2.0f);
}

float Tweener::QuintIn(float s, float e, float t) { return s + (e - s) * t * t * t * t * t; }
float Tweener::QuintOut(float s, float e, float t) {
    const float v = t - 1.0f;
    return s + (e - s) * (v * v * v * v * v + 1.0f);
}
float Tweener::QuintInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t * 2.0f;
    if (u < 1.0f) return s + c / 2.0f * u * u * u * u * u;
    u -= 2.0f;
    return s + c / 2.0f * (u * u * u * u * u + 2.0f);
}

float Tweener::SineIn(float s, float e, float t) {
    const float c = e - s;
    return s + c - c * std::cos(t * kHalfPi);
}
float Tweener::SineOut(float s, float e, float t) { return s + (e - s) * std::sin(t * kHalfPi); }
float Tweener::SineInOut(float s, float e, float t) { return s - (e - s) / 2.0f * (std::cos(kPi * t) - 1.0f); }

// Does not start exactly at s: t = 0 still gives 2^-10, about 0.001 of the distance.
float Tweener::ExpoIn(float s, float e, float t) { return s + (e - s) * std::pow(2.0f, 10.0f * (t - 1.0f)); }
// Does not end exactly at e: t = 1 reaches about 0.999 of the distance, so a caller that needs the
// exact end has to set it.
float Tweener::ExpoOut(float s, float e, float t) { return s + (e - s) * (1.0f - std::pow(2.0f, -10.0f * t)); }
float Tweener::ExpoInOut(float s, float e, float t) {
    const float c = e - s;
    const float u = t * 2.0f;
    if (u < 1.0f) return s + c / 2.0f * std::pow(2.0f, 10.0f * (u - 1.0f));
    return s + c / 2.0f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
}

// A t beyond 1 makes the root's argument negative and the result NaN.
float Tweener::CircIn(float s, float e, float t) { return s - (e - s) * (std::sqrt(1.0f - t * t) - 1.0f); }
float Tweener::CircOut(float s, float e, float t) {
    const float v = t - 1.0f;
    return s + (e - s) * std::sqrt(1.0f - v * v);
}
float Tweener::CircInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t * 2.0f;
    if (u < 1.0f) return s - c / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f);
    u -= 2.0f;
    return s + c / 2.0f * (std::sqrt(1.0f - u * u) + 1.0f);
}

float Tweener::BounceOut(float s, float e, float t) {
    const float c = e - s;
    if (t < 0.36363637f) return s + c * (7.5625f * t * t);
    if (t < 0.72727275f) {
        const float v = t - 0.54545456f;
        return s + c * (7.5625f * v * v + 0.75f);
    }
    if (static_cast<double>(t) < 2.5 / 2.75) {
        const float v = t - 0.8181818f;
        return s + c * (7.5625f * v * v + 0.9375f);
    }
    const float v = t - 0.95454544f;
    return s + c * (7.5625f * v * v + 0.984375f);
}
float Tweener::BounceIn(float s, float e, float t) {
    const float c = e - s;
    // Plays BounceOut backwards and upside down. Passing 0 and c yields a bare offset, so s is
    // added just once.
    return s + c - BounceOut(0.0f, c, 1.0f - t);
}
float Tweener::BounceInOut(float s, float e, float t) {
    const float c = e - s;
    if (t < 0.5f) return s + (c - BounceOut(0.0f, c, 1.0f - t * 2.0f)) * 0.5f;
    return s + BounceOut(0.0f, c, t * 2.0f - 1.0f) * 0.5f + c * 0.5f;
}

// Goes below s first: the last factor is negative until t is about 0.63, and the deepest point,
// near t = 0.42, lies about 10% of the distance behind the start.
float Tweener::BackIn(float s, float e, float t) { return s + (e - s) * t * t * ((kBack + 1.0f) * t - kBack); }
float Tweener::BackOut(float s, float e, float t) {
    const float v = t - 1.0f;
    return s + (e - s) * (v * v * ((kBack + 1.0f) * v + kBack) + 1.0f);
}
float Tweener::BackInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t * 2.0f;
    if (u < 1.0f) return s + c / 2.0f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
    u -= 2.0f;
    return s + c / 2.0f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
}

float Tweener::ElasticIn(float s, float e, float t) {
    const float c = e - s;
    // The formula leaves a small remainder at t = 0, about 0.0005 of the distance, so the start is
    // returned directly.
    if (t == 0.0f) return s;
    if (t == 1.0f) return s + c;
    const float v = t - 1.0f;
    return s - c * std::pow(2.0f, 10.0f * v) * std::sin((v - kElasticPhase) * kTwoPi / kElasticPeriod);
}
float Tweener::ElasticOut(float s, float e, float t) {
    const float c = e - s;
    if (t == 0.0f) return s;
    // Here the end needs pinning: at t = 1 the decayed wave still adds about 0.0005 of the
    // distance.
    if (t == 1.0f) return s + c;
    return s + c + c * std::pow(2.0f, -10.0f * t) * std::sin((t - kElasticPhase) * kTwoPi / kElasticPeriod);
}
float Tweener::ElasticInOut(float s, float e, float t) {
    const float c = e - s;
    if (t == 0.0f) return s;
    const float u = t * 2.0f;
    if (u == 2.0f) return s + c;
    const float v = u - 1.0f;
    const float x = (v - kElasticPhase) * kTwoPi / kElasticPeriod;
    if (u < 1.0f) return s - c / 2.0f * std::pow(2.0f, 10.0f * v) * std::sin(x);
    return s + c + c / 2.0f * std::pow(2.0f, -10.0f * v) * std::sin(x);
}

float Tweener::PunchCurve(float amplitude, float t) {
    // Both ends must be exactly zero so that a punch leaves no offset behind; at t = 1 the decayed
    // sine alone would not be. In between it swings to both sides of zero, with a first peak of
    // roughly 0.6 * amplitude.
    if (t == 0.0f || t == 1.0f) return 0.0f;
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin(t * kTwoPi / kElasticPeriod);
}

// Goes the shorter way round for angles in degrees less than a full turn apart. From 350 to 10, d
// is -340, so the angle climbs by 20 and ends at 370; from 10 to 350 it falls to -10. The result
// is not wrapped back into 0 to 360.
float Tweener::AngleLerp(float start, float end, float t) {
    const float d = end - start;
    if (d < -180.0f) return start + (360.0f - start + end) * t;
    if (d > 180.0f) return start - (360.0f - end + start) * t;
    return start + d * t;
}

Tweener::EaseFunction Tweener::CurveOf(TweenEaseKind kind) {
    // The position in this table is the numeric value of TweenEaseKind, so both must keep the same
    // order: value 0 is QuadIn and 21 is Linear. An entry added here also needs the bound 32 below
    // raised. Values outside the table give nullptr, which the caller has to handle.
    static constexpr EaseFunction curves[] = {
        QuadIn,  QuadOut,  QuadInOut, CubicIn,  CubicOut,   CubicInOut, QuartIn,   QuartOut,
        QuartInOut, QuintIn, QuintOut, QuintInOut, SineIn, SineOut,  SineInOut, ExpoIn,
        ExpoOut, ExpoInOut, CircIn,   CircOut,  CircInOut, Linear,     Spring,    BounceIn,
        BounceOut, BounceInOut, BackIn, BackOut, BackInOut, ElasticIn, ElasticOut, ElasticInOut};
    const auto index = static_cast<int>(kind);
    return index >= 0 && index < 32 ? curves[index] : nullptr;
}

}  // namespace game

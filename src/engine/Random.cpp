/*
 * Runs one generator held in file-level state and shapes its 32-bit output into floats, ranges,
 * points and rotations. Each draw goes through Next and advances the shared state, so the number
 * and order of calls decide all later values. InitState replaces seed and state together;
 * set_state leaves the seed that get_seed reports as it was.
 */
#include "engine/Random.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine {
namespace {

// The + 1 keeps seed 0 from giving four zero words, a state xorshift can never leave: it starts 0,
// 1, 1812433254.
constexpr Random::State StateFromSeed(int seed) {
    // Spreads the seed over the four words as the Mersenne Twister's initialisation does.
    Random::State state;
    state.s0 = static_cast<std::uint32_t>(seed);
    state.s1 = state.s0 * 1812433253u + 1u;
    state.s2 = state.s1 * 1812433253u + 1u;
    state.s3 = state.s2 * 1812433253u + 1u;
    return state;
}

constinit Random::State g_state = StateFromSeed(0);
constinit int g_seed = 0;

constexpr float kTwoPi = Mathf::PI * 2.0f;

}  // namespace

void Random::InitState(int seed) {
    g_seed = seed;
    g_state = StateFromSeed(seed);
}

int Random::get_seed() { return g_seed; }

Random::State Random::get_state() { return g_state; }

void Random::set_state(const State& state) { g_state = state; }

std::uint32_t Random::Next() {
    // Must be taken before s0 is overwritten by the shift of the words.
    const std::uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

float Random::get_value() {
    // 23 random bits over 2^23 - 1 steps reaches both 0 and 1 exactly.
    return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    const float t = get_value();
    // The weighted form hits both ends exactly; the clamp keeps rounding inside them.
    return Mathf::Clamp((1.0f - t) * min + t * max, Mathf::Min(min, max), Mathf::Max(min, max));
}

int Random::Range(int min, int max) {
    // Draws nothing, so the sequence does not advance.
    if (min == max) return min;
    if (min < max) {
        // Unsigned arithmetic holds spans that would overflow int. Range(3, 7) has span 4 and
        // returns 3 to 6.
        const std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
        return static_cast<int>(static_cast<std::uint32_t>(min) + Next() % span);
    }
    const std::uint32_t span = static_cast<std::uint32_t>(min) - static_cast<std::uint32_t>(max);
    return static_cast<int>(static_cast<std::uint32_t>(min) - Next() % span);
}

// Volume grows with the cube of the radius, so the cube root spreads points evenly instead of
// crowding the centre.
Vector3 Random::get_insideUnitSphere() { return get_onUnitSphere() * std::cbrt(get_value()); }

Vector2 Random::get_insideUnitCircle() {
    const float angle = get_value() * kTwoPi;
    // Area grows with the square of the radius, so a quarter of the points fall within radius 0.5.
    const float radius = std::sqrt(get_value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::get_onUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so a uniform z is enough.
    const float z = Range(-1.0f, 1.0f);
    const float angle = get_value() * kTwoPi;
    const float radius = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

Quaternion Random::get_rotation() {
    // Shoemake's uniform sampling of unit quaternions.
    const float u1 = get_value();
    const float u2 = get_value() * kTwoPi;
    const float u3 = get_value() * kTwoPi;
    // a² + b² is 1, so the quaternion already has unit length apart from rounding.
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quaternion::Normalize(Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/Color.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// The process's one random number generator (xorshift128), seeded from an int. The same seed
// gives the same sequence on every run and machine. Main thread only. Until InitState is
// called the generator runs from seed 0.
class Random {
public:
    Random() = delete;

    // The generator's whole state, to save and restore a sequence.
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend constexpr bool operator==(const State& a, const State& b) = default;
    };

    // seeding
    static void InitState(int seed);
    [[nodiscard]] static int get_seed();  // the last seed given to InitState
    [[nodiscard]] static State get_state();
    static void set_state(const State& state);

    // numbers
    // [0, 1], both ends included.
    [[nodiscard]] static float get_value();
    // [min, max], both ends included (either order).
    [[nodiscard]] static float Range(float min, float max);
    // [min, max) for min < max; (max, min] for min > max; min when they are equal.
    [[nodiscard]] static int Range(int min, int max);
    // Mixed arguments pick the float range, as an int converts to float but not back.
    [[nodiscard]] static float Range(int min, float max) { return Range(static_cast<float>(min), max); }
    [[nodiscard]] static float Range(float min, int max) { return Range(min, static_cast<float>(max)); }

    // geometry, all uniformly distributed
    [[nodiscard]] static Vector3 get_insideUnitSphere();
    [[nodiscard]] static Vector2 get_insideUnitCircle();
    [[nodiscard]] static Vector3 get_onUnitSphere();
    [[nodiscard]] static Quaternion get_rotation();
    [[nodiscard]] static Quaternion get_rotationUniform() { return get_rotation(); }

private:
    [[nodiscard]] static std::uint32_t Next();
};

}  // namespace engine

#pragma once

#include <cstdint>

namespace game {

// Decides on which of its periodic ticks a new time query may start: the
// first two grants come 20 ticks apart, later ones ever more rarely, the gap
// approaching 5020 ticks (20, 20, 2520, 3353, 3770, 4020, 4186, ...).
class SyncPacer {
public:
    SyncPacer() = default;

    // True on the tick that grants a query; the next threshold is computed in
    // single precision as the clock always has, so the table above is exact.
    [[nodiscard]] bool Tick();
    void Reset();

    // queries
    [[nodiscard]] std::uint64_t get_Count() const { return count; }
    [[nodiscard]] std::uint64_t get_Threshold() const { return threshold; }
    [[nodiscard]] std::uint64_t get_Grants() const { return grants; }

private:
    std::uint64_t count = 0;
    std::uint64_t threshold = 20;
    std::uint64_t grants = 0;
};

}  // namespace game

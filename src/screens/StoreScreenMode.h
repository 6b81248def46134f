#pragma once

#include <cstdint>

namespace game {

// The mode the store screens open in, set by whoever opens them (the weapon
// advice: 2 for an owned gun's class listing, 0 for a missing gun's category).
class StoreScreenMode {
public:
    [[nodiscard]] static std::int32_t get_Value() { return value; }
    static void set_Value(std::int32_t mode) { value = mode; }

private:
    static inline std::int32_t value = 0;
};

}  // namespace game

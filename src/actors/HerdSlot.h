#pragma once

namespace game {

// A place in a herd's formation: x steps to the leader's right, z steps forward.
struct HerdSlot {
    int x = 0;
    int z = 0;

    // The leader's own place and the four places one step around it.
    static const HerdSlot zero;
    static const HerdSlot forward;
    static const HerdSlot back;
    static const HerdSlot left;
    static const HerdSlot right;

    friend bool operator==(const HerdSlot&, const HerdSlot&) = default;
    friend auto operator<=>(const HerdSlot&, const HerdSlot&) = default;
};

inline constexpr HerdSlot HerdSlot::zero{0, 0};
inline constexpr HerdSlot HerdSlot::forward{0, 1};
inline constexpr HerdSlot HerdSlot::back{0, -1};
inline constexpr HerdSlot HerdSlot::left{-1, 0};
inline constexpr HerdSlot HerdSlot::right{1, 0};

}  // namespace game

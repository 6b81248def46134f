#pragma once

namespace game {

// A place in a herd's formation: x steps to the leader's right, z steps forward.
struct HerdSlot {
    int x = 0;
    int z = 0;

    friend bool operator==(const HerdSlot&, const HerdSlot&) = default;
    friend auto operator<=>(const HerdSlot&, const HerdSlot&) = default;
};

}  // namespace game

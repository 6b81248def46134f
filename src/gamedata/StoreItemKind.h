#pragma once

#include <cstdint>
#include <string>

namespace game {

// What a store item is and what granting it does.
enum class StoreItemKind : std::int32_t {
    None = 0,
    Weapon = 1,          // the content id names a weapon
    Bundle = 2,          // the members are listed in the bundle ids
    WalletItem = 3,      // the content id names a wallet item; grants Count of it
    RefillMeter = 4,     // adds Count to the timed refill meter
    Goal = 5,            // the content id names a goal; completes it
    Inert = 6,           // grants nothing
    ProfileNumbers = 7,  // the content id is a comma-separated list of numbers
    ProfileEntry = 8,    // the content id names a profile entry list
};

// The kind's name ("Weapon", ...); the decimal text for a value without one.
[[nodiscard]] std::string StoreItemKindName(std::int32_t kind);

}  // namespace game

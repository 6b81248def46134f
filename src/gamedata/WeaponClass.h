#pragma once

#include <cstdint>

namespace game {

// The class of a whole weapon (0 for a part). Classes 1, 3, 5 and 6 select
// behaviours of the weapon, shooter and camera code.
enum class WeaponClass : std::int32_t {
    None = 0,
    Rifle = 1,
    Shotgun = 2,
    Handgun = 3,
    Bow = 4,
    Crossbow = 5,
    Marksman = 6,
    Dart = 7,
    Launcher = 8,
};

}  // namespace game

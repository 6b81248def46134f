#pragma once

#include <string>

namespace game {

class WeaponDefinition;

// One part upgrade the player could buy next: the weapon, the slot's option at
// the level that would be bought, the module slot (1 to 18) and that level.
struct UpgradeOption {
    std::string weaponId;
    WeaponDefinition* option = nullptr;  // owned by the game data's weapon record
    int slot = 0;
    int level = 0;
};

}  // namespace game

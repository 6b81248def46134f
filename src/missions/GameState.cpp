#include "missions/GameState.h"

#include <algorithm>

namespace game {

GameState& GameState::get_Instance() {
    static GameState instance;
    return instance;
}

bool GameState::IsWeaponInPlay(std::string_view weaponId, bool fallback) const {
    if (weaponId.empty()) return fallback;
    return std::find(weaponsInPlay.begin(), weaponsInPlay.end(), weaponId) != weaponsInPlay.end();
}

}  // namespace game

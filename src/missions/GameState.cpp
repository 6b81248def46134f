#include "missions/GameState.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace game {

GameState& GameState::get_Instance() {
    static GameState instance;
    return instance;
}

bool GameState::IsWeaponInPlay(std::string_view weaponId, bool fallback) const {
    if (weaponId.empty()) return fallback;
    return std::find(weaponsInPlay.begin(), weaponsInPlay.end(), weaponId) != weaponsInPlay.end();
}

void GameState::Tick() {
    const float now = engine::Time::get_time();
    // A clock that went back (a new engine in the same process) starts afresh.
    if (!ticking || now < lastTick) {
        ticking = true;
        lastTick = now;
        return;
    }
    const float elapsed = std::floor(now - lastTick);
    if (elapsed < 1.0f) return;
    lastTick += elapsed;
    chargedSeconds += static_cast<std::int64_t>(elapsed);
}

}  // namespace game

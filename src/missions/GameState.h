#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The game state: which weapons are in play now and which content theme is in
// force (chosen by the game settings and the content schedule). Created on first access.
class GameState {
public:
    [[nodiscard]] static GameState& get_Instance();

    // `fallback` for an empty id; else whether the current weapon set holds the id.
    [[nodiscard]] bool IsWeaponInPlay(std::string_view weaponId, bool fallback) const;
    void SetWeaponsInPlay(std::vector<std::string> weaponIds) { weaponsInPlay = std::move(weaponIds); }
    // The content theme in force (empty: none).
    [[nodiscard]] const std::string& get_ThemeName() const { return themeName; }
    void set_ThemeName(std::string value) { themeName = std::move(value); }

    // the charge clock, ticked by the application root every frame
    // Counts whole seconds of game time (Time.time): the first call starts the
    // clock; a later call that finds one second or more passed adds those whole
    // seconds and keeps the fraction for the next call.
    void Tick();
    // Whole seconds counted since the first Tick.
    [[nodiscard]] std::int64_t get_ChargedSeconds() const { return chargedSeconds; }

private:
    std::vector<std::string> weaponsInPlay;
    std::string themeName;
    bool ticking = false;
    float lastTick = 0.0f;
    std::int64_t chargedSeconds = 0;
};

}  // namespace game

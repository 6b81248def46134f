#pragma once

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

private:
    std::vector<std::string> weaponsInPlay;
    std::string themeName;
};

}  // namespace game

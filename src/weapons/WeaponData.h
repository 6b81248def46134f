#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"

namespace game {

class PlayerProfile;

// The application's view of the player's guns: the owned weapon ids, in the
// profile's order, filled at start-up on the application root's object.
class WeaponData : public engine::MonoBehaviour {
public:
    // Replaces the ids with the profile's owned weapons.
    void Fill(const PlayerProfile& profile);

    [[nodiscard]] const std::vector<std::string>& get_WeaponIds() const { return weaponIds; }
    [[nodiscard]] bool Contains(const std::string& weaponId) const;

private:
    static const bool registered;
    std::vector<std::string> weaponIds;
};

}  // namespace game

#include "weapons/WeaponData.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "profile/PlayerProfile.h"

namespace game {

const bool WeaponData::registered = [] {
    engine::TypeRegistry::Register<WeaponData, engine::MonoBehaviour>("WeaponData");
    return true;
}();

void WeaponData::Fill(const PlayerProfile& profile) { weaponIds = profile.get_OwnedWeapons().GetEnumerable(); }

bool WeaponData::Contains(const std::string& weaponId) const {
    return std::find(weaponIds.begin(), weaponIds.end(), weaponId) != weaponIds.end();
}

}  // namespace game

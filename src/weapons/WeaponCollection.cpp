#include "weapons/WeaponCollection.h"

#include <algorithm>

namespace game {

int WeaponCollection::AddWeapon(const std::string& weaponId) {
    auto it = std::find(weaponIds.begin(), weaponIds.end(), weaponId);
    if (it != weaponIds.end()) return static_cast<int>(it - weaponIds.begin());
    weaponIds.push_back(weaponId);
    return static_cast<int>(weaponIds.size()) - 1;
}

bool WeaponCollection::Contains(std::string_view weaponId) const {
    return std::find(weaponIds.begin(), weaponIds.end(), weaponId) != weaponIds.end();
}

int WeaponCollection::GetLocationCount(std::string_view key) const {
    const int* count = locationCounts.Find(key);
    return count == nullptr ? 0 : *count;
}

void WeaponCollection::SetLocationCount(const std::string& key, int count) { locationCounts.Set(key, count); }

}  // namespace game

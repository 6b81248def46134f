#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/OrderedMap.h"

namespace game {

// The weapons the player owns, in the order they were added, and counters the
// collection keeps by text key (owned counts per location, for instance).
class WeaponCollection {
public:
    // The index of the owned entry of the id, adding one at the end when absent.
    int AddWeapon(const std::string& weaponId);
    [[nodiscard]] bool Contains(std::string_view weaponId) const;
    // The owned weapon ids, in order.
    [[nodiscard]] const std::vector<std::string>& GetEnumerable() const { return weaponIds; }

    // The counter stored under the key; 0 when absent.
    [[nodiscard]] int GetLocationCount(std::string_view key) const;
    void SetLocationCount(const std::string& key, int count);

private:
    std::vector<std::string> weaponIds;
    OrderedMap<std::string, int> locationCounts;
};

}  // namespace game

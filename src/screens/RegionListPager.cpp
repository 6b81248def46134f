/*
 * Picks a list item's prefab from the group of the location behind it, and registers the two extra
 * prefabs on top of the base pager.
 */
#include "screens/RegionListPager.h"

#include "engine/TypeRegistry.h"
#include "gamedata/LocationDefinition.h"
#include "screens/LocationListScreen.h"

namespace game {

const bool RegionListPager::registered = [] {
    engine::TypeRegistry::Register<RegionListPager, IndexActionListPager>("RegionListPager")
        .Field("secondPrefab", &RegionListPager::secondPrefab)
        .Field("thirdPrefab", &RegionListPager::thirdPrefab);
    return true;
}();

engine::GameObject* RegionListPager::GetItemPrefab(int item) {
    if (item >= get_Count()) return nullptr;
    // Kept in a local because the cast below gives a pointer into it.
    const std::any value = GetItem(item);
    const auto* entry = std::any_cast<RegionEntry>(&value);
    // An entry without a location gets the default prefab too.
    if (entry == nullptr || entry->get_Location() == nullptr) return defaultPrefab.get();
    switch (entry->get_Location()->get_Group()) {
        case 3: return thirdPrefab.get();
        case 2: return secondPrefab.get();
        default: return defaultPrefab.get();
    }
}

}  // namespace game

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "screens/ListPager.h"
#include "vromi/IVromiItemProvider.h"

namespace game {

class LocationDefinition;

// One item of the location list: a location and one of its areas (the
// region, keyed by its id in the profile and the location progress).
struct RegionEntry {
    std::int32_t index = 0;
    engine::Ref<ListPager> pager;
    const LocationDefinition* location = nullptr;
    std::string definitionId;

    RegionEntry() = default;
    RegionEntry(const LocationDefinition* location_, std::string regionId, std::int32_t index_, ListPager* pager_)
        : index(index_), pager(pager_), location(location_), definitionId(std::move(regionId)) {}

    [[nodiscard]] std::int32_t get_Index() const { return index; }
    void set_Index(std::int32_t value) { index = value; }
    [[nodiscard]] ListPager* get_Pager() const { return pager.get(); }
    void set_Pager(ListPager* value) { pager = value; }
    [[nodiscard]] const LocationDefinition* get_Location() const { return location; }
    void set_Location(const LocationDefinition* value) { location = value; }
    [[nodiscard]] const std::string& get_RegionId() const { return definitionId; }
    void set_RegionId(std::string value) { definitionId = std::move(value); }
};

// Feeds the paged list of locations in the menus: one item per location and
// linked area, and the item positions other screens ask for.
class LocationListScreen : public MonoSingleton<LocationListScreen>, public IVromiItemProvider {
public:
    static constexpr std::size_t kLinkedRecordCount = 4;
    // The UI state that shows the list.
    static constexpr const char* OpenAction = "ShowLocationList";

    // The ids of the areas linked to a location (at most four): the mission
    // locations whose record keys it names, in its order; a key no area has is skipped.
    [[nodiscard]] static std::vector<std::string> GetLinkedRecords(const LocationDefinition& location);

    // items
    void Rebuild();
    [[nodiscard]] std::vector<RegionEntry> GetItems(std::vector<RegionEntry>& items);
    // The region list's items: the entries built anew, each a RegionEntry (key and range are not read).
    void GetItems(const std::optional<std::string>& key, int first, int count, std::vector<std::any>& items) override;
    [[nodiscard]] const std::vector<RegionEntry>& get_Items() const { return entries; }
    // Both rebuild first when there are no items; -1 when nothing matches.
    [[nodiscard]] std::int32_t IndexOf(const std::string& locationId, const std::string& definitionId);
    [[nodiscard]] std::int32_t IndexOfDefinition(const std::string& definitionId);

    // paging
    void ShiftPage(std::int32_t delta);
    // Each time the list shows: one page on when the schedule runs while no
    // scheduled location is listed, one back when one is listed but no longer
    // runs (unless the player is at a scheduled location).
    void CheckScheduledLocation();
    void OnEnable() override;
    [[nodiscard]] ListPager* get_Pager() const { return pager.get(); }
    void set_Pager(ListPager* value) { pager = value; }

    engine::Ref<ListPager> pager;

private:
    static const bool registered;
    std::vector<RegionEntry> entries;
};

}  // namespace game

/*
 * Turns the game's locations into a flat list of regions, one row for each linked area, and serves
 * it to the pager as an item provider. Rebuild fills entries, the index lookups search them, and
 * fetching items always rebuilds them first. When the screen is enabled, it compares the rows
 * built earlier with the scheduled content and moves the pager by one if a scheduled location has
 * come or gone.
 */
#include "screens/LocationListScreen.h"

#include <algorithm>

#include "app/AppRoot.h"
#include "app/ScheduledContent.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/MissionSession.h"
#include "screens/BouncyScrollList.h"
#include "screens/GameFlowScreen.h"
#include "screens/ListPager.h"

namespace game {

const bool LocationListScreen::registered = [] {
    engine::TypeRegistry::Register<LocationListScreen, engine::MonoBehaviour>("LocationListScreen")
        .Field("pager", &LocationListScreen::pager);
    return true;
}();

std::vector<std::string> LocationListScreen::GetLinkedRecords(const LocationDefinition& location) {
    // The location names its areas by their record keys; an area of its scene
    // that it does not name (a dated event's area) is no region of it.
    const std::vector<ContentDefinition*> records = GameDatabase::get_Instance().GetAllLocationRecords().ToVector();
    std::vector<std::string> ids;
    for (const std::string& key : location.GetLinkedRecords()) {
        if (key.empty()) continue;
        for (const ContentDefinition* record : records) {
            const auto* area = dynamic_cast<const MissionLocationDefinition*>(record);
            // Keys are compared as text, so "12" matches record key 12 but "012" does not. A key
            // without a matching area is skipped, and the ids keep the order in which the location
            // names them.
            if (area == nullptr || std::to_string(area->get_RecordKey()) != key) continue;
            ids.push_back(area->get_Id());
            break;
        }
    }
    return ids;
}

void LocationListScreen::Rebuild() {
    entries.clear();
    for (const LocationDefinition* location : GameDatabase::get_Instance().GetAllLocations().ToVector()) {
        if (location == nullptr || location->IsExcluded()) continue;
        for (const std::string& id : GetLinkedRecords(*location)) {
            if (id.empty()) continue;
            // The size before the insertion is the row's index: two areas of a first location get
            // 0 and 1, and the next location's first area gets 2. Excluded locations leave no gap.
            entries.emplace_back(location, id, static_cast<std::int32_t>(entries.size()), pager.get());
        }
    }
}

std::vector<RegionEntry> LocationListScreen::GetItems(std::vector<RegionEntry>& items) {
    Rebuild();
    items = entries;
    return entries;
}

// The key and the range are ignored and the whole list replaces the contents of items;
// ProviderListPager passes 0 and 0 for the range.
void LocationListScreen::GetItems(const std::optional<std::string>& /*key*/, int /*first*/, int /*count*/,
                                  std::vector<std::any>& items) {
    Rebuild();
    items.assign(entries.begin(), entries.end());
}

std::int32_t LocationListScreen::IndexOf(const std::string& locationId, const std::string& definitionId) {
    // A lookup may come before any list has asked for items, so the rows are built on demand.
    if (entries.empty()) Rebuild();
    for (const RegionEntry& item : entries)
        if (item.location != nullptr && item.location->get_Id() == locationId && item.definitionId == definitionId)
            return item.index;
    return -1;
}

std::int32_t LocationListScreen::IndexOfDefinition(const std::string& definitionId) {
    if (entries.empty()) Rebuild();
    // An area linked by two locations gives the row of the first.
    for (const RegionEntry& item : entries)
        if (item.definitionId == definitionId) return item.index;
    return -1;
}

void LocationListScreen::OnEnable() { CheckScheduledLocation(); }

void LocationListScreen::CheckScheduledLocation() {
    const ScheduledContentEntry* active = ScheduledContentManager::FindActiveEntry();
    // Looks at the rows as last built, without a rebuild, since the difference between them and
    // the schedule is what shows a change.
    const bool listed = std::any_of(entries.begin(), entries.end(), [](const RegionEntry& item) {
        return item.location != nullptr && item.location->get_Group() == LocationDefinition::kScheduledGroup;
    });
    if (!listed) {
        if (active != nullptr && ScheduledContentManager::IsScheduleEnabled()) ShiftPage(1);
        return;
    }
    if (active != nullptr) return;
    const MissionSession* session = AppRoot::FindMissionSession();
    const LocationDefinition* current = session != nullptr ? session->GetCurrentLocationDefinition() : nullptr;
    // With the scheduled content over, the page moves back unless the session is still at a
    // scheduled location; no session counts as being elsewhere.
    if (current == nullptr || current->get_Group() != LocationDefinition::kScheduledGroup) ShiftPage(-1);
}

void LocationListScreen::ShiftPage(std::int32_t delta) {
    ListPager* listPager = pager.get();
    if (listPager == nullptr || listPager->get_List() == nullptr) return;
    // The pager fetches its items before the list is rebuilt, as the list would otherwise be
    // filled from the old ones. Only the index then moves, for example from 2 to 1 with a delta of
    // -1; the start index stays.
    listPager->Refresh(false);
    listPager->get_List()->Rebuild(false);
    listPager->set_Index(listPager->get_Index() + delta);
    if (GameFlowScreen::get_Exists()) GameFlowScreen::get_Instance()->NotifyListChanged();
}

}  // namespace game

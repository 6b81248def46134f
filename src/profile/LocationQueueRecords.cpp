/*
 * Turns a location's queue of content items into a saved list of their ids. Store finds or creates
 * the location's record and has SetFrom overwrite its list.
 */
#include "profile/LocationQueueRecords.h"

#include <memory>

#include "gamedata/ContentDefinition.h"

namespace game {

void LocationQueueRecord::SetFrom(const std::vector<const ContentDefinition*>& queue) {
    std::vector<std::string>& ids = contentIds.get_Items();
    // The list is edited in place, so the old ids must go first. Order and duplicates are kept; an
    // empty queue leaves an empty list.
    ids.clear();
    for (const ContentDefinition* item : queue)
        if (item != nullptr) ids.push_back(item->GetId());
}

void LocationQueueRecord::Serialize() {
    SerializeString("locationId", locationId, "");
    SerializeObject("contentIds", &contentIds);
    SerializableObject::Serialize();
}

LocationQueueRecord* LocationQueueRecords::GetRecord(const std::string& locationId) {
    auto* record = records.Find(locationId);
    return record != nullptr ? record->get() : nullptr;
}

void LocationQueueRecords::Store(const std::string& locationId, const std::vector<const ContentDefinition*>& queue) {
    LocationQueueRecord* record = GetRecord(locationId);
    if (record == nullptr) {
        records.Set(locationId, std::make_unique<LocationQueueRecord>(locationId));
        // Fetched again because the map now owns the new record.
        record = GetRecord(locationId);
    }
    record->SetFrom(queue);
}

void LocationQueueRecords::Serialize() {
    SerializeObject("records", &records);
    SerializableObject::Serialize();
}

}  // namespace game

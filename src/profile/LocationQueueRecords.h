#pragma once

#include <string>
#include <vector>

#include "storage/SerializableList.h"
#include "storage/SerializableMap.h"
#include "storage/SerializableObject.h"

namespace game {

class ContentDefinition;

// The ids of the content items one mission location still has queued, in
// queue order.
class LocationQueueRecord : public Ser::SerializableObject {
public:
    LocationQueueRecord() = default;
    explicit LocationQueueRecord(std::string locationId) : locationId(std::move(locationId)) {}

    [[nodiscard]] const std::string& get_LocationId() const { return locationId; }
    [[nodiscard]] std::vector<std::string>& get_ContentIds() { return contentIds.get_Items(); }
    // Replaces the ids with those of the queue's items that still exist.
    void SetFrom(const std::vector<const ContentDefinition*>& queue);

    void Serialize() override;

private:
    std::string locationId;
    Ser::SerializableList<std::string> contentIds;
};

// One queue record per mission location ever stored, by location id; saved
// with the profile so the mission flow can rebuild the same queues.
class LocationQueueRecords : public Ser::SerializableObject {
public:
    [[nodiscard]] LocationQueueRecord* GetRecord(const std::string& locationId);
    // The location's record (added when missing) set from the queue. The
    // caller marks the profile dirty.
    void Store(const std::string& locationId, const std::vector<const ContentDefinition*>& queue);

    void Serialize() override;

private:
    Ser::SerializableMap<LocationQueueRecord> records;
};

}  // namespace game

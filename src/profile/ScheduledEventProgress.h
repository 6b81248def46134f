#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/SerializableList.h"
#include "storage/SerializableMap.h"
#include "storage/SerializableObject.h"

namespace game {

class StoreItemReference;

// The player's progress in one dated event: its points (never below 0), the
// rewards claimed and the location record keys marked. Every change saves
// the current profile.
class ScheduledEventEntry : public Ser::SerializableObject {
public:
    ScheduledEventEntry() = default;
    ScheduledEventEntry(std::string eventId, std::int32_t points) : points(points), eventId(std::move(eventId)) {}
    void set_Points(std::int32_t value) { points = value < 0 ? 0 : value; }

    [[nodiscard]] std::int32_t get_Points() const { return points; }
    [[nodiscard]] const std::string& get_EventId() const { return eventId; }
    [[nodiscard]] const std::vector<std::string>& get_ClaimedIds() const { return claimedIds.get_Items(); }

    void AddPoints(std::int32_t delta);
    // Grants the reward's store item once; a reward without a store item is
    // reported and stays unclaimed.
    void ClaimReward(StoreItemReference& reward);
    [[nodiscard]] bool HasClaimed(std::string_view rewardId) const;
    // Records the id claimed without granting anything (rewards granted by
    // their caller); false when it was claimed already. Saves nothing.
    bool AddClaimedId(const std::string& rewardId);
    void MarkNumber(std::int32_t number);
    [[nodiscard]] bool HasMarkedNumber(std::int32_t number) const;
    [[nodiscard]] std::string ToString() const;

    void Serialize() override;

private:
    // Older saves kept marked location keys among the claimed ids; moved to the marked numbers.
    void ReadLegacyLocationKeys();

    std::int32_t points = 0;
    std::string eventId;
    Ser::SerializableList<std::string> claimedIds;
    Ser::SerializableList<std::int32_t> markedNumbers;
};

// One entry per dated event, by event id. The queries answer yes (claimed,
// marked) for an event without an entry.
class ScheduledEventProgress : public Ser::SerializableObject {
public:
    static constexpr const char* kDebugClearButton = "Events: clear progress";
    // The debug button that clears the event progress of the root's profile.
    static void RegisterDebugButtons();

    [[nodiscard]] ScheduledEventEntry* GetEntry(const std::string& eventId);
    [[nodiscard]] const ScheduledEventEntry* GetEntry(const std::string& eventId) const;
    // The entry with its points set (added when missing), without saving: the
    // read of older saves and the profile's own counting.
    ScheduledEventEntry& RestorePoints(const std::string& eventId, std::int32_t points);
    // The entry, added (and the profile saved) when missing.
    ScheduledEventEntry& GetOrCreateEntry(const std::string& eventId) { return CreateEntry(eventId, 0); }
    ScheduledEventEntry& CreateEntry(const std::string& eventId, std::int32_t points);
    void AddPoints(const std::string& eventId, std::int32_t delta) { GetOrCreateEntry(eventId).AddPoints(delta); }
    void ClaimReward(StoreItemReference& reward);
    [[nodiscard]] bool HasClaimed(const std::string& eventId, std::string_view rewardId);
    void MarkNumber(const std::string& eventId, std::int32_t number) { GetOrCreateEntry(eventId).MarkNumber(number); }
    [[nodiscard]] bool HasMarkedNumber(const std::string& eventId, std::int32_t number);
    // The entry of the dated content entry running now, added when missing;
    // null while none runs.
    [[nodiscard]] ScheduledEventEntry* GetCurrentEventEntry();
    // The location keys of the running entry's active dated missions that its
    // entry has not marked; 0 while none runs.
    [[nodiscard]] std::int32_t CountUnmarkedNumbers();
    void ClearAll();
    [[nodiscard]] std::size_t get_Count() const { return entries.get_Items().size(); }

    void Serialize() override;

private:
    // Older saves kept each event's claimed ids as a plain list keyed by the
    // event id; read into entries.
    void ReadLegacyLists();

    Ser::SerializableMap<ScheduledEventEntry> entries;
};

}  // namespace game

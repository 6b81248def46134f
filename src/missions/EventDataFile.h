#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/CachedDataFileSingleton.h"
#include "storage/DateTime.h"
#include "storage/SerializableList.h"
#include "storage/SerializableObject.h"

namespace game {

class DebugOption;
class DebugOptionBool;
class DebugOptionEnum;
class ScheduledMissionDefinition;

// The scheduled-content side of the event: the dated entry in force and the
// scheduled missions. Whoever runs the schedules installs one with
// EventDataFile::set_ScheduleSource; without one the schedules count as absent.
class EventScheduleSource {
public:
    struct ActiveEntry {
        std::string name;
        std::string secondText;
        DateTime end = DateTime::MaxValue();
    };

    virtual ~EventScheduleSource() = default;
    // The entry whose window holds the trusted time, or null.
    [[nodiscard]] virtual const ActiveEntry* GetActiveEntry() const = 0;
    [[nodiscard]] virtual bool IsScheduleEnabled() const = 0;
    // Whether the scheduled-content manager exists; without it the schedules
    // cannot tell whether a mission is in the event.
    [[nodiscard]] virtual bool HasContentManager() const { return true; }
    [[nodiscard]] virtual std::vector<ScheduledMissionDefinition*> GetScheduledMissions() const = 0;
    // The scheduled mission kept for an entry number, or null.
    [[nodiscard]] virtual ScheduledMissionDefinition* GetMissionForEntry(std::int32_t entryId) const = 0;
};

// A list of strings kept as plain escaped text in the file.
class PlainStringList : public Ser::SerializableList<std::string> {
public:
    PlainStringList() { base64Strings = false; }
};

// One dated entry of the event file.
class EventEntry : public Ser::SerializableObject {
public:
    EventEntry() { base64Strings = false; }

    bool enabled = true;
    // -1: bound to no location.
    std::int32_t entryId = -1;
    std::string name;
    DateTime endDate = DateTime::MaxValue();
    PlainStringList missionIds;

    // The entry's own ids in local-event mode, else the ids of the scheduled
    // mission kept for its number.
    [[nodiscard]] std::vector<std::string> GetMissionIds() const;
    // Local-event mode: the end date, false for an entry without end. Else the
    // active scheduled entry's end.
    [[nodiscard]] bool TryGetEndDate(DateTime& date) const;

    void Serialize() override;
    [[nodiscard]] std::string ToString() const;
};

// The event file's record.
class EventData : public Ser::SerializableObject {
public:
    bool enabled = false;
    std::int32_t level = -1;
    std::string eventName;
    bool featureEnabled = false;
    std::int32_t secondNumber = -1;
    DateTime secondDate = DateTime::MinValue();
    std::string eventTheme;
    Ser::SerializableList<EventEntry> entries;

    // built by RebuildLookups, after every read
    std::map<std::string, EventEntry*> entriesByMission;
    std::map<std::string, ScheduledMissionDefinition*> scheduleByMission;
    std::int32_t requiredLevel = 0;

    // First entry (or scheduled mission) listing an id wins.
    void RebuildLookups();
    void Serialize() override;
    [[nodiscard]] std::string ToString() const;
};

// The event's data file. Every query answers from the file when the
// local-event switch of the game settings is on, else from the schedules.
class EventDataFile : public CachedDataFileSingleton<EventDataFile> {
public:
    static constexpr const char* kFileKey = "event_data.txt";

    EventDataFile() = default;
    [[nodiscard]] std::string get_FileKey() const override { return kFileKey; }

    // source
    [[nodiscard]] static bool IsLocalEvent();
    [[nodiscard]] static EventScheduleSource* get_ScheduleSource() { return scheduleSource; }
    static void set_ScheduleSource(EventScheduleSource* source) { scheduleSource = source; }

    // queries
    // The kept record, or null when the record is of another kind.
    [[nodiscard]] EventData* get_EventData() const;
    [[nodiscard]] bool IsFeatureUnlocked() const;
    [[nodiscard]] std::int32_t GetLevel() const;
    [[nodiscard]] std::string GetEventName() const;
    [[nodiscard]] std::string GetEventTheme() const;
    [[nodiscard]] bool get_FeatureEnabled() const;
    [[nodiscard]] bool HasEntries() const;
    // Empty without a record.
    [[nodiscard]] std::vector<EventEntry*> GetEntries() const;
    [[nodiscard]] EventEntry* GetEntryById(std::int32_t entryId) const;
    [[nodiscard]] bool IsEntryActive(std::int32_t key) const;
    [[nodiscard]] bool IsMissionInEvent(const std::string& missionId, bool fallback) const;
    [[nodiscard]] bool TryGetEndDateForKey(std::int32_t key, DateTime& date) const;
    [[nodiscard]] bool TryGetEndDateForMission(const std::string& missionId, DateTime& date) const;

    // The record test of the data file: a record whose enabled flag is clear.
    [[nodiscard]] static bool IsEmptyRecord(const EventData& record) { return !record.enabled; }

    // debug overrides
    [[nodiscard]] static DebugOption& get_LevelOption();
    [[nodiscard]] static DebugOptionBool& get_OverrideOption();
    [[nodiscard]] static DebugOptionEnum& get_ThemeOption();

protected:
    [[nodiscard]] std::unique_ptr<Ser::SerializableObject> CreateDefaultData() const override;

private:
    static const bool registered;
    static inline EventScheduleSource* scheduleSource = nullptr;
};

}  // namespace game

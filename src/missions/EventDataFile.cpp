/*
 * Answers questions about the current event (its level, name, theme, entries, missions and end
 * dates) from one of two places. In local-event mode the answers come from the EventData record of
 * the data file; otherwise names, dates and missions come from the installed EventScheduleSource,
 * while the level and the feature flag still come from the record. Reading the record ends in
 * RebuildLookups, which fills the mission id maps that the mission queries search. The debug
 * overrides, when on, take precedence for level, theme and unlocking. A missing record, source or
 * database leads to a default answer.
 */
#include "missions/EventDataFile.h"

#include <cmath>

#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionEnum.h"
#include "debug/GameSettings.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ScheduledMissionDefinition.h"

namespace game {

namespace {

constexpr const char* kEnabledKey = "enabled";
constexpr const char* kEntryIdKey = "entryId";
constexpr const char* kNameKey = "name";
constexpr const char* kEndDateKey = "endDate";
constexpr const char* kMissionIdsKey = "missionIds";
constexpr const char* kLevelKey = "level";
constexpr const char* kEventNameKey = "eventName";
constexpr const char* kFeatureEnabledKey = "featureEnabled";
constexpr const char* kSecondNumberKey = "secondNumber";
constexpr const char* kSecondDateKey = "secondDate";
constexpr const char* kEventThemeKey = "eventTheme";
constexpr const char* kEntriesKey = "entries";

const DebugOption& LevelOption() { return EventDataFile::get_LevelOption(); }
// One switch turns on the level and theme overrides together and also unlocks the feature.
bool OverridesOn() { return EventDataFile::get_OverrideOption().get_BoolValue(); }

const EventScheduleSource::ActiveEntry* ActiveScheduledEntry() {
    const EventScheduleSource* source = EventDataFile::get_ScheduleSource();
    return source != nullptr ? source->GetActiveEntry() : nullptr;
}

std::vector<ScheduledMissionDefinition*> ScheduledMissions() {
    const EventScheduleSource* source = EventDataFile::get_ScheduleSource();
    return source != nullptr ? source->GetScheduledMissions() : std::vector<ScheduledMissionDefinition*>{};
}

// Null elements in the source's list are skipped, and of several missions with the same location
// key the first one wins.
ScheduledMissionDefinition* ScheduledMissionForKey(std::int32_t key) {
    for (ScheduledMissionDefinition* mission : ScheduledMissions())
        if (mission != nullptr && mission->GetLocationKey() == key) return mission;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// EventEntry

std::vector<std::string> EventEntry::GetMissionIds() const {
    // In schedule mode the ids stored in the entry are ignored; the entry's number merely selects
    // the scheduled mission whose list is returned. No source or no such mission gives an empty
    // list.
    if (EventDataFile::IsLocalEvent()) return missionIds.get_Items();
    const EventScheduleSource* source = EventDataFile::get_ScheduleSource();
    const ScheduledMissionDefinition* mission = source != nullptr ? source->GetMissionForEntry(entryId) : nullptr;
    return mission != nullptr ? mission->GetIdList() : std::vector<std::string>{};
}

// The date is written on every path, with MaxValue standing for "no end". In schedule mode the
// answer is the end of the entry in force and does not depend on this entry's own fields.
bool EventEntry::TryGetEndDate(DateTime& date) const {
    if (EventDataFile::IsLocalEvent()) {
        date = endDate;
        return endDate != DateTime::MaxValue();
    }
    if (const EventScheduleSource::ActiveEntry* active = ActiveScheduledEntry()) {
        date = active->end;
        return true;
    }
    date = DateTime::MaxValue();
    return false;
}

void EventEntry::Serialize() {
    SerializeBool(kEnabledKey, enabled, true);
    // A missing number reads as -1, the field's own default, so that a keyless
    // entry binds to no location rather than to location key 0.
    SerializeInt(kEntryIdKey, entryId, -1);
    SerializeString(kNameKey, name, "");
    SerializeDateTime(kEndDateKey, endDate, DateTime::MaxValue(), true);
    SerializeObject(kMissionIdsKey, &missionIds);
    SerializableObject::Serialize();
}

std::string EventEntry::ToString() const {
    std::string text = "EventEntry " + std::to_string(entryId) + " '" + name + "' ends " + endDate.ToString() + ":";
    for (const std::string& id : missionIds.get_Items()) text += " " + id;
    return text;
}

// ---------------------------------------------------------------------------
// EventData

void EventData::RebuildLookups() {
    const GameDatabase* database = GameDatabase::get_Exists() ? &GameDatabase::get_Instance() : nullptr;
    const GlobalSettings* settings = database != nullptr ? database->get_GlobalSettings() : nullptr;
    // The fraction is cut off, so a threshold of 12.9 lets level 12 through. Without settings the
    // requirement is 0, which the default level of -1 still fails.
    requiredLevel = settings != nullptr ? static_cast<std::int32_t>(std::trunc(settings->get_EventLevelThreshold())) : 0;
    entriesByMission.clear();
    scheduleByMission.clear();
    if (!EventDataFile::IsLocalEvent()) {
        for (ScheduledMissionDefinition* mission : ScheduledMissions()) {
            if (mission == nullptr) continue;
            // emplace leaves an existing key alone, which is what makes the first mission or entry
            // listing an id win.
            for (const std::string& id : mission->GetIdList()) scheduleByMission.emplace(id, mission);
        }
        return;
    }
    for (const std::unique_ptr<EventEntry>& entry : entries.get_Items()) {
        if (entry == nullptr) continue;
        for (const std::string& id : entry->GetMissionIds())
            if (!id.empty()) entriesByMission.emplace(id, entry.get());
    }
}

void EventData::Serialize() {
    SerializeBool(kEnabledKey, enabled, false);
    SerializeInt(kLevelKey, level, -1);
    SerializeString(kEventNameKey, eventName, "");
    SerializeBool(kFeatureEnabledKey, featureEnabled, false);
    SerializeInt(kSecondNumberKey, secondNumber, -1);
    SerializeDateTime(kSecondDateKey, secondDate, DateTime::MinValue(), true);
    SerializeString(kEventThemeKey, eventTheme, "");
    SerializeObject(kEntriesKey, &entries);
    // The lookups depend on the entries, so they are rebuilt after the entries are read; writing
    // and validating leave them as they are.
    if (get_IsReading() && !get_IsValidating()) RebuildLookups();
    SerializableObject::Serialize();
}

std::string EventData::ToString() const {
    return std::string("EventData enabled ") + (enabled ? "true" : "false") + ", level " + std::to_string(level) +
           ", name '" + eventName + "', feature " + (featureEnabled ? "true" : "false") + ", theme '" + eventTheme +
           "'";
}

// ---------------------------------------------------------------------------
// EventDataFile

const bool EventDataFile::registered = [] {
    engine::TypeRegistry::Register<EventDataFile, engine::MonoBehaviour>("EventDataFile");
    // The three overrides are on the debug page from the start.
    (void)get_LevelOption();
    (void)get_OverrideOption();
    (void)get_ThemeOption();
    return true;
}();

// This switch picks the data source for the queries below. With no settings object the answer is
// false, so the schedules are used.
bool EventDataFile::IsLocalEvent() {
    // The event comes from the local file while the scheduled content is switched off.
    return GameSettings::get_Exists() && GameSettings::get_Instance() != nullptr &&
           GameSettings::get_Instance()->get_Flag95();
}

DebugOption& EventDataFile::get_LevelOption() {
    static DebugOption option("Event level", -1.0f, -1.0f, 2000.0f);
    return option;
}

DebugOptionBool& EventDataFile::get_OverrideOption() {
    static DebugOptionBool option("Event overrides", false);
    return option;
}

DebugOptionEnum& EventDataFile::get_ThemeOption() {
    static DebugOptionEnum option("Event theme", DebugEnumType{{0, "None"}, {1, "Winter"}, {2, "Harvest"}}, 0, 0, 2);
    return option;
}

std::unique_ptr<Ser::SerializableObject> EventDataFile::CreateDefaultData() const { return std::make_unique<EventData>(); }

// The cast gives null for a record of another type as well as for no record, so callers have one
// test for both cases.
EventData* EventDataFile::get_EventData() const { return dynamic_cast<EventData*>(get_Data()); }

// The override switch unlocks the feature by itself, whatever the level option says. Otherwise the
// record must be enabled and its level must reach requiredLevel: with a requirement of 12, level
// 12 passes and 11 does not.
bool EventDataFile::IsFeatureUnlocked() const {
    if (OverridesOn()) return true;
    const EventData* data = get_EventData();
    return data != nullptr && data->enabled && GetLevel() >= data->requiredLevel;
}

std::int32_t EventDataFile::GetLevel() const {
    // The option holds a float, so a value of 7.8 counts as level 7.
    if (OverridesOn()) return static_cast<std::int32_t>(std::trunc(LevelOption().get_Value()));
    const EventData* data = get_EventData();
    return data != nullptr ? data->level : -1;
}

std::string EventDataFile::GetEventName() const {
    if (IsLocalEvent()) {
        const EventData* data = get_EventData();
        return data != nullptr ? data->eventName : std::string();
    }
    const EventScheduleSource::ActiveEntry* active = ActiveScheduledEntry();
    return active != nullptr ? active->name : std::string();
}

std::string EventDataFile::GetEventTheme() const {
    if (OverridesOn()) {
        const DebugOptionEnum& option = get_ThemeOption();
        // With overrides on, choice 0 means no theme at all and hides a theme set in the file or
        // the schedule; choice 1 gives "Winter".
        if (option.get_IntValue() == 0) return {};
        return option.get_EnumType().GetName(option.get_IntValue()).value_or(std::string());
    }
    if (IsLocalEvent()) {
        const EventData* data = get_EventData();
        return data != nullptr ? data->eventTheme : std::string();
    }
    const EventScheduleSource::ActiveEntry* active = ActiveScheduledEntry();
    return active != nullptr ? active->secondText : std::string();
}

bool EventDataFile::get_FeatureEnabled() const {
    const EventData* data = get_EventData();
    return data != nullptr && data->featureEnabled;
}

bool EventDataFile::HasEntries() const {
    const EventData* data = get_EventData();
    return data != nullptr && !data->entries.get_Items().empty();
}

// The pointers are borrowed from the record and may include null elements, which is why
// GetEntryById tests each one. They must not be kept across a new read.
std::vector<EventEntry*> EventDataFile::GetEntries() const {
    std::vector<EventEntry*> result;
    if (const EventData* data = get_EventData())
        for (const std::unique_ptr<EventEntry>& entry : data->entries.get_Items()) result.push_back(entry.get());
    return result;
}

EventEntry* EventDataFile::GetEntryById(std::int32_t entryId) const {
    for (EventEntry* entry : GetEntries())
        if (entry != nullptr && entry->entryId == entryId) return entry;
    return nullptr;
}

// In local mode the presence of an entry with this key is enough; its enabled flag and end date
// are not consulted. In schedule mode the mission itself says whether it is active.
bool EventDataFile::IsEntryActive(std::int32_t key) const {
    if (IsLocalEvent()) return GetEntryById(key) != nullptr;
    const ScheduledMissionDefinition* mission = ScheduledMissionForKey(key);
    return mission != nullptr && mission->IsActive();
}

// The fallback is returned when the data cannot decide: an empty id, no entries, an id in neither
// lookup, or no content manager. Once the id is known to the schedules the answer is definite, and
// a disabled schedule gives false.
bool EventDataFile::IsMissionInEvent(const std::string& missionId, bool fallback) const {
    if (missionId.empty()) return fallback;
    const EventData* data = get_EventData();
    if (IsLocalEvent()) {
        if (!HasEntries()) return fallback;
        // HasEntries was true just above, which proves that data is not null.
        return data->entriesByMission.contains(missionId) ? true : fallback;
    }
    if (data == nullptr || !data->scheduleByMission.contains(missionId)) return fallback;
    const EventScheduleSource* source = scheduleSource;
    if (source == nullptr || !source->HasContentManager()) return fallback;
    if (!source->IsScheduleEnabled()) return false;
    // The whole list is searched because the map keeps one mission per id. If an inactive mission
    // and a later active one both list "m1", the map holds the first, but the answer is still
    // true.
    for (const ScheduledMissionDefinition* mission : source->GetScheduledMissions())
        if (mission != nullptr && mission->IsActive() && mission->ContainsId(missionId)) return true;
    return false;
}

bool EventDataFile::TryGetEndDateForKey(std::int32_t key, DateTime& date) const {
    date = DateTime::MaxValue();
    if (IsLocalEvent()) {
        const EventEntry* entry = GetEntryById(key);
        if (entry == nullptr) return false;
        date = entry->endDate;
        // True means that the entry exists; its date may still be MaxValue.
        // TryGetEndDateForMission differs, since it returns false for an entry without an end.
        return true;
    }
    const ScheduledMissionDefinition* mission = ScheduledMissionForKey(key);
    if (mission == nullptr) return false;
    date = mission->get_End();
    return true;
}

bool EventDataFile::TryGetEndDateForMission(const std::string& missionId, DateTime& date) const {
    date = DateTime::MaxValue();
    if (missionId.empty()) return false;
    const EventData* data = get_EventData();
    if (data == nullptr) return false;
    if (!IsLocalEvent()) {
        auto found = data->scheduleByMission.find(missionId);
        // The map dates from the last rebuild, so the mission is asked again whether it still
        // lists the id.
        if (found == data->scheduleByMission.end() || found->second == nullptr || !found->second->ContainsId(missionId))
            return false;
        return found->second->TryGetEndDate(date, ActiveScheduledEntry() != nullptr);
    }
    if (!HasEntries()) return false;
    auto found = data->entriesByMission.find(missionId);
    if (found == data->entriesByMission.end() || found->second == nullptr) return false;
    return found->second->TryGetEndDate(date);
}

}  // namespace game

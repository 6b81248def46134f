/*
 * Keeps one entry per location id and saves them with the current location and the last level
 * variant. Nearly all access goes through GetEntry, which decides whether a missing entry is
 * created. Opening a location marks the current profile dirty, while storing offers or the played
 * flag does not. After an older save is read, SyncIfRequested rebuilds the opened and played flags
 * from the records the profile holds.
 */
#include "profile/LocationProgress.h"

#include <memory>

#include "gamedata/ContentDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionLocationDefinition.h"
#include "profile/PlayerProfile.h"

namespace game {
namespace {

constexpr const char* kLocationIdKey = "locationId";
constexpr const char* kOpenedKey = "opened";
constexpr const char* kPlayedKey = "played";
constexpr const char* kOffersKey = "offers";
constexpr const char* kEntriesKey = "entries";
constexpr const char* kCurrentKey = "current";
constexpr const char* kLastVariantKey = "lastVariant";

}  // namespace

void LocationProgressEntry::Serialize() {
    SerializeString(kLocationIdKey, locationId, std::string());
    SerializeBool(kOpenedKey, opened, false);
    SerializeBool(kPlayedKey, played, false);
    SerializeObject(kOffersKey, &offeredMissionIds);
    SerializableObject::Serialize();
}

LocationProgressEntry* LocationProgress::GetEntry(const std::string& locationId, bool create) {
    if (auto* found = entries.Find(locationId)) return found->get();
    if (!create) return nullptr;
    // The map takes ownership of the new entry, so the pointer to return is fetched by a second
    // lookup.
    entries.Set(locationId, std::make_unique<LocationProgressEntry>(locationId));
    return entries.Find(locationId)->get();
}

std::vector<std::string> LocationProgress::GetLocationIds() const {
    std::vector<std::string> ids;
    ids.reserve(entries.get_Items().size());
    for (const auto& entry : entries.get_Items()) ids.push_back(entry.first);
    return ids;
}

void LocationProgress::OpenLocation(const std::string& locationId) {
    GetEntry(locationId, true)->set_Opened(true);
    currentLocationId = locationId;
    PlayerProfile::MarkCurrentDirty();
}

void LocationProgress::set_LastLevelVariantId(const std::string& id) {
    if (id == lastLevelVariantId) return;
    lastLevelVariantId = id;
    PlayerProfile::MarkCurrentDirty();
}

bool LocationProgress::MarkSeen(const std::string& locationId) {
    LocationProgressEntry* entry = GetEntry(locationId, true);
    // A newly created entry starts unopened, so the first call for an unknown id returns true and
    // a repeated call returns false.
    if (entry->get_Opened()) return false;
    entry->set_Opened(true);
    PlayerProfile::MarkCurrentDirty();
    return true;
}

const std::vector<std::string>* LocationProgress::FindOfferedMissions(const std::string& locationId) {
    // Looks up without creating, so null (no entry yet) stays distinct from an empty list (an
    // entry without offers).
    const LocationProgressEntry* entry = GetEntry(locationId, false);
    return entry != nullptr ? &entry->get_OfferedMissionIds() : nullptr;
}

void LocationProgress::StoreOfferedMissions(const std::string& locationId, std::vector<std::string> missionIds) {
    GetEntry(locationId, true)->set_OfferedMissionIds(std::move(missionIds));
}

void LocationProgress::SyncWithProfile(PlayerProfile& profile) {
    if (GameDatabase::get_Exists()) {
        for (const ContentDefinition* record : GameDatabase::get_Instance().GetAllLocationRecords()) {
            if (record == nullptr) continue;
            // The profile holds an area record unlocked under its record key.
            const auto* area = dynamic_cast<const MissionLocationDefinition*>(record);
            // Only the lookup uses the record key: an area with key 12 is searched for as "12",
            // yet its entry is stored under GetId() like that of other records.
            const std::string key = area != nullptr ? std::to_string(area->get_RecordKey()) : record->GetId();
            if (!profile.ContainsRecordId(key)) continue;
            OpenLocation(record->GetId());
            SetPlayed(record->GetId());
        }
    }
    // Marks the profile that was passed in, even when nothing matched; OpenLocation marks only the
    // current one, and SetPlayed marks none.
    profile.set_IsDirty(true);
}

bool LocationProgress::SyncIfRequested(PlayerProfile& profile) {
    if (!resyncRequested) return false;
    // Cleared before the work starts, so one request leads to one sync.
    resyncRequested = false;
    SyncWithProfile(profile);
    return true;
}

void LocationProgress::Serialize() {
    SerializeObject(kEntriesKey, &entries);
    SerializeString(kCurrentKey, currentLocationId, std::string());
    SerializeString(kLastVariantKey, lastLevelVariantId, std::string());
    SerializableObject::Serialize();
}

}  // namespace game

/*
 * Records mission progress and turns it into unlocked, active and opened locations. A mission's
 * unlock lists lead through the mission session to a location, whose unlock then touches several
 * stores: the location ids, the record ids, the opened names and the active set. Missing game data
 * or a missing session is tolerated throughout, and just the steps that depend on it are skipped.
 * Unlocks are idempotent, so replaying them neither adds entries twice nor repeats an
 * announcement.
 */
#include <algorithm>
#include <iterator>

#include "app/AppRoot.h"
#include "core/DebugAssert.h"
#include "gamedata/ExperimentManager.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionLocation.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"

// The profile's mission progress: completed missions, mission numbers and the
// location unlocks the session replays from them.

namespace game {
namespace {

// The experiment trigger that opens a location of the session's list.
constexpr int kLocationOpenedTrigger = 2;

// Tests for existence first, so that callers get null when there is no game data and can go on
// without it.
const GameDatabase* Database() { return GameDatabase::get_Exists() ? &GameDatabase::get_Instance() : nullptr; }

}  // namespace

// With a highest number of 5, recording 6 raises the number and takes the id, while 3 changes just
// the last number. Recording 5 again keeps the number and replaces the id only if that mission has
// a second text key.
void PlayerProfile::RecordMissionNumber(std::int32_t number, const std::string& missionId) {
    const std::int32_t oldHighest = highestMissionNumber;
    lastMissionNumber = number;
    if (number > oldHighest) {
        highestMissionNumber = number;
        highestMissionId = missionId;
        return;
    }
    if (number != oldHighest) return;
    const GameDatabase* database = Database();
    const MissionDefinition* mission = database != nullptr ? database->GetMission(missionId) : nullptr;
    if (mission != nullptr && !mission->get_SecondTextKey().empty()) highestMissionId = missionId;
}

void PlayerProfile::SetLastMissionNumber(std::int32_t number) {
    lastMissionNumber = number;
    RaiseHighestMissionNumber(number);
}

// Moves the number upwards only and leaves the stored mission id alone.
void PlayerProfile::RaiseHighestMissionNumber(std::int32_t number) {
    if (number > highestMissionNumber) highestMissionNumber = number;
}

std::string PlayerProfile::GetHighestMissionId() const {
    // A number can be stored without an id, since RaiseHighestMissionNumber sets no id. In that
    // case the first mission in the game data with that number supplies it; below 1 there is
    // nothing to look up.
    if (!highestMissionId.empty() || highestMissionNumber < 1) return highestMissionId;
    const GameDatabase* database = Database();
    if (database == nullptr) return {};
    for (const MissionDefinition* mission : database->GetAllMissions())
        if (mission != nullptr && mission->get_Number() == highestMissionNumber) return mission->get_Id();
    return {};
}

void PlayerProfile::CompleteMission(const std::string& missionId) {
    // The caller must not complete a mission twice: the list itself doesn't filter out duplicates.
    DebugAssert::Assert(!ContainsId(missionId), "PlayerProfile: mission '" + missionId + "' is already completed");
    completedMissionIds.get_Items().push_back(missionId);
    dirty = true;
}

// Either test is enough: the mission itself is contained in the profile, or its location is among
// the profile's location ids.
bool PlayerProfile::IsMissionAvailable(const MissionDefinition* mission) const {
    if (mission == nullptr) return false;
    if (ContainsDefinition(mission)) return true;
    const MissionLocation* location = mission->get_Location();
    return location != nullptr && ContainsLocationId(location->get_LocationId());
}

bool PlayerProfile::IsMissionIdAvailable(std::string_view missionId) const {
    const GameDatabase* database = Database();
    const MissionDefinition* mission = database != nullptr ? database->GetMission(missionId) : nullptr;
    return mission != nullptr && IsMissionAvailable(mission);
}

void PlayerProfile::SetLocationActive(const std::string& id, bool active) {
    if (active)
        activeLocationIds.insert(id);
    else
        activeLocationIds.erase(id);
}

// Safe to repeat for the same location, because the sets ignore known ids and OpenLocationName
// returns early for an open name.
void PlayerProfile::UnlockMissionLocation(const MissionLocation* location) {
    if (location == nullptr) return;
    const std::string id = location->get_LocationId();
    unlockedLocationIds.insert(id);
    // The record key is stored as decimal text, so key 12 becomes "12". IsWorthShowing compares
    // against the same form.
    UnlockRecord(std::to_string(location->get_RecordKey()));
    const std::string name = location->get_SceneName();
    const GameDatabase* database = Database();
    // A scene name is opened only if the game data knows a location by it.
    if (database != nullptr && !name.empty() && database->FindLocation(name) != nullptr) OpenLocationName(name);
    SetLocationActive(id, true);
}

void PlayerProfile::UnlockMissionLocationById(const std::string& id) {
    const MissionSession* session = AppRoot::FindMissionSession();
    // Without a session nothing is unlocked. A null location for an unknown id would be caught by
    // UnlockMissionLocation.
    if (session != nullptr) UnlockMissionLocation(session->GetMissionLocation(id));
}

void PlayerProfile::ApplyMissionUnlocks(const MissionDefinition* mission) {
    if (mission == nullptr) return;
    if (mission->get_IsLocationKind1()) locationKind1Seen = true;
    for (const std::string& id : mission->EnumerateIdList1()) UnlockMissionLocationById(id);
    for (const std::string& id : mission->EnumerateIdList2()) SetLocationActive(id, true);
    // The third list has to run last: an id that is also in one of the first two ends up inactive,
    // though a location unlocked by the first list stays unlocked.
    for (const std::string& id : mission->EnumerateIdList3()) SetLocationActive(id, false);
}

namespace {

// An area is worth announcing when its record (the location record whose record
// key reads as the key) exists without its quiet flag, and an offered location
// presents it among its linked records.
bool IsWorthShowing(const GameDatabase& database, const std::string& key) {
    const MissionLocationDefinition* area = nullptr;
    for (const ContentDefinition* record : database.GetAllLocationRecords()) {
        // The cast yields null for null entries and for records of other types, so both are passed
        // over. The first record with a matching key decides.
        const auto* candidate = dynamic_cast<const MissionLocationDefinition*>(record);
        if (candidate != nullptr && std::to_string(candidate->get_RecordKey()) == key) {
            area = candidate;
            break;
        }
    }
    if (area == nullptr || area->get_QuietUnlock()) return false;
    for (const LocationDefinition* location : database.GetAllLocations()) {
        if (location == nullptr || location->IsExcluded()) continue;
        for (const std::string& linked : location->GetLinkedRecords())
            if (linked == key) return true;
    }
    return false;
}

}  // namespace

void PlayerProfile::UnlockRecord(const std::string& key) {
    // insert reports false for a known key, so each record can be announced only the first time it
    // is unlocked.
    if (key.empty() || !unlockedRecordIds.insert(key).second) return;
    if (const GameDatabase* database = Database(); database != nullptr && IsWorthShowing(*database, key))
        newlyUnlockedRecordId = key;
}

void PlayerProfile::OpenLocationName(const std::string& locationName) {
    if (locationName.empty()) return;
    if (const bool* open = idFlags.Find(locationName); open != nullptr && *open) return;
    // The flag is set before the trigger fires, so a nested call for the same name would return at
    // the test above.
    idFlags.Set(locationName, true);
    // Without a root or its session only the opening step is skipped.
    const MissionSession* session = AppRoot::FindMissionSession();
    ExperimentManager* experiments = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_ExperimentManager() : nullptr;
    if (session != nullptr && experiments != nullptr) {
        const std::vector<std::string>& names = session->get_LocationSceneNames();
        const auto found = std::find(names.begin(), names.end(), locationName);
        if (found != names.end())
            experiments->OnTrigger(kLocationOpenedTrigger, static_cast<int>(std::distance(names.begin(), found)) + 1);
    }
    dirty = true;
}

}  // namespace game

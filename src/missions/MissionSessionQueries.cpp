/*
 * Answers what a scene offers the player: which mission locations match it, which missions they
 * list, how much of them is completed and whether a location may be entered. Most queries start
 * from FindMissionLocationsForScene and then filter by location kind and by the ids the profile
 * has unlocked. Kind 8 locations are kept apart, so the progress and the ordinary entry list skip
 * them and GetKind8LocationMissions returns only them. Both builders of mission entries finish
 * with AppendScheduledEntries, which adds running scheduled missions to the list made so far. A
 * few handlers for debug options and the collection of a location's asset names complete the set.
 */
#include <algorithm>
#include <map>

#include <filesystem>
#include <system_error>

#include "app/AppRoot.h"
#include "app/ScheduledContent.h"
#include "content/ContentLoader.h"
#include "content/ContentRequestManager.h"
#include "core/DebugLog.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/MissionTargetEntry.h"
#include "gamedata/ScheduledMissionDefinition.h"
#include "core/AsciiCase.h"
#include "debug/DebugOptionBool.h"
#include "debug/GameSettings.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"

namespace game {

namespace {

// Locations of this kind have their own list. Progress and the ordinary entries leave them out by
// this value while GetKind8LocationMissions selects by it, so the three tests must stay in step or
// missions show up twice or nowhere.
constexpr std::int32_t kListedApartKind = 8;

// A mission location's list is open once the profile unlocked the location's id;
// the name flags of the locations are the entry test's.
bool IsUnlocked(const MissionLocation& location) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->ContainsLocationId(location.get_LocationId());
}

// Without a database this is an empty list, so callers can loop over the result with no test of
// their own.
std::vector<MissionDefinition*> AllMissions() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetAllMissions().ToVector()
                                      : std::vector<MissionDefinition*>();
}

}  // namespace

// Several locations can match one scene, so callers have to add up or append over the whole
// result. The pointers are borrowed from missionLocations and are valid only while their entries
// stay in it.
std::vector<MissionLocation*> MissionSession::FindMissionLocationsForScene(const std::string& sceneName,
                                                                          const std::string& subName) const {
    std::vector<MissionLocation*> found;
    for (const auto& [id, location] : missionLocations)
        if (location->MatchesScene(sceneName, subName)) found.push_back(location.get());
    return found;
}

// Divides the distinct completed missions by the missions offered. Both halves must apply the same
// filter, the scene match and the kind 8 exclusion, or the result could pass 1. Matching locations
// with 8 and 4 missions, of which 3 different ones are completed, give 3 / 12 = 0.25.
float MissionSession::GetLocationProgress(const std::string& sceneName, const std::string& subName) const {
    std::int32_t total = 0;
    for (const MissionLocation* location : FindMissionLocationsForScene(sceneName, subName))
        if (location->get_Kind() != kListedApartKind) total += location->get_MissionCount();
    // Covers a scene with no matching location or only kind 8 ones, and keeps the division below
    // from dividing by zero.
    if (total < 1) return 0.0f;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || !GameDatabase::get_Exists()) return 0.0f;
    // The played list keeps a second completion of a mission as a second id; each
    // mission counts once, so the part stays within 0 to 1.
    std::vector<const MissionDefinition*> played;
    for (const std::string& id : profile->GetCompletedMissionIds()) {
        // A completed id may have no record in the database, or a record without a location; both
        // are passed over rather than counted.
        const MissionDefinition* mission = GameDatabase::get_Instance().GetMission(id);
        const MissionLocation* location = mission != nullptr ? mission->get_Location() : nullptr;
        if (location == nullptr || location->get_Kind() == kListedApartKind || !location->MatchesScene(sceneName, subName))
            continue;
        if (std::find(played.begin(), played.end(), mission) == played.end()) played.push_back(mission);
    }
    return static_cast<float>(played.size()) / static_cast<float>(total);
}

// Only unlocked locations contribute. Scheduled missions are not added here, unlike in
// GetLocationMissionEntries.
std::vector<MissionDefinition*> MissionSession::GetKind8LocationMissions(const std::string& sceneName,
                                                                        const std::string& subName) const {
    std::vector<MissionDefinition*> missions;
    for (const MissionLocation* location : FindMissionLocationsForScene(sceneName, subName))
        if (location->get_Kind() == kListedApartKind && IsUnlocked(*location))
            missions.insert(missions.end(), location->get_Missions().begin(), location->get_Missions().end());
    return missions;
}

// Entries follow the order of the locations, and each carries the mission count of its own
// location, so a caller can read that count from a single entry.
std::vector<MissionSession::LocationMissionEntry> MissionSession::GetLocationMissionEntries(
    const std::string& sceneName, const std::string& subName) const {
    std::vector<LocationMissionEntry> entries;
    for (const MissionLocation* location : FindMissionLocationsForScene(sceneName, subName)) {
        if (location->get_Kind() == kListedApartKind || !IsUnlocked(*location)) continue;
        for (MissionDefinition* mission : location->get_Missions())
            entries.push_back({mission, {}, location->get_MissionCount()});
    }
    // This comes last because the duplicate test compares a scheduled mission with what the list
    // already holds.
    AppendScheduledEntries(entries, sceneName, subName);
    return entries;
}

// The list is both input and output: entries already present stay untouched and new ones go to the
// end. Nothing is added unless the manager exists, the settings do not switch scheduled content
// off and the schedule is enabled. Missing settings count as not switched off.
void MissionSession::AppendScheduledEntries(std::vector<LocationMissionEntry>& entries, const std::string& sceneName,
                                            const std::string& subName) {
    // The missions of the running dated entry join the list of their location,
    // each only inside its own window and only once.
    const bool scheduling = ScheduledMissionManager::get_Exists() &&
                            !(GameSettings::get_Exists() && GameSettings::get_Instance()->get_ScheduledContentOff()) &&
                            ScheduledContentManager::IsScheduleEnabled();
    if (!scheduling) return;
    for (const ScheduledMissionDefinition* scheduled : ScheduledMissionManager::get_Instance()->GetActiveEntryMissions()) {
        const MissionLocation* location = scheduled != nullptr ? scheduled->GetMissionLocation() : nullptr;
        // The profile's unlocked ids are not consulted here, so a running scheduled mission is
        // listed even at a location that is still locked.
        if (location == nullptr || !location->MatchesScene(sceneName, subName) || !scheduled->IsActive()) continue;
        MissionDefinition* mission = scheduled->GetMission();
        const bool listed = std::any_of(entries.begin(), entries.end(), [mission](const LocationMissionEntry& entry) {
            return entry.mission == mission ||
                   (entry.mission != nullptr && entry.mission->get_Id() == mission->get_Id());
        });
        if (!listed) entries.push_back({mission, {}, location->get_MissionCount()});
    }
}

// The area id finds the location, and the other id must equal that location's scene name; an
// unknown area or a mismatch gives an empty list. Neither the unlock state nor the kind is tested
// here, in contrast to GetLocationMissionEntries.
std::vector<MissionSession::LocationMissionEntry> MissionSession::GetOfferedMissions(const std::string& locationId,
                                                                                 const std::string& areaId) const {
    std::vector<LocationMissionEntry> entries;
    const MissionLocation* location = GetMissionLocation(areaId);
    if (location == nullptr || location->get_SceneName() != locationId) return entries;
    for (MissionDefinition* mission : location->get_Missions())
        entries.push_back({mission, {}, location->get_MissionCount()});
    AppendScheduledEntries(entries, location->get_SceneName(), location->get_SubSceneName());
    return entries;
}

std::vector<MissionDefinition*> MissionSession::GetLocationMissionsSorted(const std::string& sceneName) {
    // The map both sorts by id and keeps one mission per id. Ids compare as text, so "m10" comes
    // before "m2".
    std::map<std::string, MissionDefinition*> byId;
    for (MissionDefinition* mission : AllMissions()) {
        const MissionLocation* location = mission->get_Location();
        if (location != nullptr && location->MatchesScene(sceneName, "") && location->get_Kind() == 1)
            byId[mission->get_Id()] = mission;
    }
    std::vector<MissionDefinition*> sorted;
    sorted.reserve(byId.size());
    for (const auto& [id, mission] : byId) sorted.push_back(mission);
    return sorted;
}

// Ids are compared without regard to case. Only missions listed by the locations themselves are
// searched, so a scheduled mission that none of them lists is not found.
bool MissionSession::IsMissionInUnlockedLocation(const std::string& missionId) const {
    for (const auto& [id, location] : missionLocations) {
        if (!IsUnlocked(*location)) continue;
        for (const MissionDefinition* mission : location->get_Missions())
            if (EqualsIgnoringCase(mission->get_Id(), missionId)) return true;
    }
    return false;
}

// The tests run from the most lenient to the strictest. A location with required items passes
// without regard to content, exclusion or profile; any other needs ready content, no exclusion and
// its id flag in the profile.
bool MissionSession::CanEnterLocation(const std::string& sceneName) const {
    if (sceneName.empty()) return false;
    // A location that asks for items opens before its content is downloaded.
    if (const LocationDefinition* location =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().FindLocation(sceneName) : nullptr;
        location != nullptr && !location->GetRequiredItems().empty())
        return true;
    if (!IsContentReady(sceneName) || IsLocationExcluded(sceneName)) return false;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->GetIdFlag(sceneName);
}

// Only the first location the predicate accepts decides. If that one cannot be entered the answer
// is false, even when a later one could be. An empty predicate accepts the first location of the
// group.
bool MissionSession::CanEnterFirstLocation(std::int32_t group,
                                           const std::function<bool(const LocationDefinition&)>& predicate) const {
    if (!GameDatabase::get_Exists()) return false;
    for (const LocationDefinition* location : GameDatabase::get_Instance().GetLocationsInGroup(group).ToVector())
        if (!predicate || predicate(*location)) return CanEnterLocation(location->get_Id());
    return false;
}

std::vector<LocationDefinition*> MissionSession::GetLocationsSorted(std::int32_t group) {
    if (!GameDatabase::get_Exists()) return {};
    std::vector<LocationDefinition*> locations = GameDatabase::get_Instance().GetLocationsInGroup(group).ToVector();
    // The stable sort keeps locations with equal ids in the order the database gave them.
    std::stable_sort(locations.begin(), locations.end(), [](const LocationDefinition* a, const LocationDefinition* b) {
        return GetIdOf(*a) < GetIdOf(*b);
    });
    return locations;
}

void MissionSession::UnlockAllLocations(bool, DebugOptionBool&) {
    if (!AppRoot::get_Exists() || !GameDatabase::get_Exists()) return;
    PlayerProfile* profile = AppRoot::get_Instance()->get_Profile();
    if (profile == nullptr) return;
    // The records are of mixed types, so the cast selects the mission locations and the others are
    // passed over.
    for (ContentDefinition* record : GameDatabase::get_Instance().GetAllLocationRecords().ToVector())
        if (dynamic_cast<const MissionLocationDefinition*>(record) != nullptr)
            profile->UnlockMissionLocationById(record->get_Id());
}

// Follows each enabled mission of the scene from its objectives to the animal, its model and the
// model's asset names. The result is empty outside asset bundle mode.
std::vector<std::string> MissionSession::CollectLocationAssetNames(const std::string& sceneName) {
    std::vector<std::string> names;
    if (ContentLoader::get_LoadingMode() != ContentLoader::kAssetBundles || !GameDatabase::get_Exists()) return names;
    const GameDatabase& database = GameDatabase::get_Instance();
    const auto add = [&names](const std::string& name) {
        if (name.empty()) return;
        const std::string entry = ContentLoader::GetEntryAssetName(name);
        // Duplicates are tested on the entry name, because two asset names can lead to the same
        // entry. The linear search keeps the order in which entries were first found.
        if (!entry.empty() && std::find(names.begin(), names.end(), entry) == names.end()) names.push_back(entry);
    };
    for (const MissionDefinition* mission : AllMissions()) {
        const MissionLocation* location = mission->get_Location();
        // A mission with its skip switch on is not enabled: it brings no content.
        if (mission->get_SkipSwitch() || location == nullptr || !location->MatchesScene(sceneName, "")) continue;
        // A target entry holds no second id and the game data no second objective
        // table, so only the target animals' models are collected.
        for (const MissionTargetEntry* slot : mission->EnumerateObjectives()) {
            // A break anywhere in the chain, such as an empty id, an unknown animal or a missing
            // model, skips just this objective.
            const AnimalDefinition* animal =
                slot != nullptr && !slot->get_AnimalId().empty() ? database.GetAnimal(slot->get_AnimalId()) : nullptr;
            const AnimalModelDefinition* model = animal != nullptr ? database.GetAnimalModel(animal->get_ModelId()) : nullptr;
            if (model == nullptr) continue;
            for (const std::string& name : model->GetAssetNames()) add(name);
        }
    }
    return names;
}

// Removes the subfolders of the cache with their contents; files lying directly in the cache
// folder stay.
void MissionSession::ClearContentCache(bool, DebugOptionBool&) {
    const std::filesystem::path folder(ContentRequestManager::CacheFolder());
    // Calls given this object report a failure through it instead of throwing, so one folder that
    // cannot be deleted is logged and the loop goes on.
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        // Links are left alone: nothing outside the cache is followed.
        if (entry.is_symlink(error)) continue;
        if (!entry.is_directory(error)) continue;
        std::filesystem::remove_all(entry.path(), error);
        if (error) DebugLog::LogError("Cannot delete the content cache folder " + entry.path().string() + ": " +
                                      error.message());
    }
}

void MissionSession::ReportLocationContent(bool, DebugOptionBool& option) { option.SetValue(false, false); }

}  // namespace game

/*
 * Holds the session's boot, its mission outcome and its location lookups. Init fills the tables
 * from the game database and picks the start location and the current mission;
 * SyncProfileLocations then works on those tables to bring the profile's unlocks and the mission
 * offers up to date. The session owns the MissionLocation and LocationContent objects, and the
 * lookups hand out plain pointers to them that a later Init invalidates. The current mission is
 * kept as an id and looked up in the database at each use, so most queries have an answer for a
 * mission that is not found.
 */
#include "missions/MissionSession.h"

#include "missions/GameState.h"

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "actors/ActorMovePlanner.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "core/DebugAssert.h"
#include "core/DebugLog.h"
#include "core/MathUtil.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/MissionLocation.h"
#include "missions/MissionStateHolder.h"
#include "missions/PlayerActionRules.h"
#include "profile/LocationProgress.h"
#include "profile/PlayerProfile.h"
#include "services/PlayerActionRouter.h"
#include "store/UiHelpers.h"

namespace game {

bool MissionSession::levelErrorPending = false;

namespace {

// The session whose locations answer the counted-mode reference mission.
const MissionSession*& ReferenceMissionOwner() {
    static const MissionSession* owner = nullptr;
    return owner;
}

}  // namespace

// Constructor and destructor are defined here, not in the header, because destroying the
// unique_ptr to ActorMovePlanner needs the complete type, which the header only forward declares.
MissionSession::MissionSession() = default;

MissionSession::~MissionSession() {
    // The reference mission source captures the session that installed it. Only that session may
    // remove it: if a newer session has built its locations since, the source belongs to the newer
    // one and must stay.
    if (ReferenceMissionOwner() != this) return;
    ReferenceMissionOwner() = nullptr;
    MissionDefinition::set_ReferenceMissionSource(nullptr);
}

// This and the option getters below build their option on the first call, so a call from another
// file's static initialiser still gets a constructed object.
DebugOptionBool& MissionSession::get_LowEndScalingOption() {
    static DebugOptionBool option(kLowEndScalingOptionName, false, {}, false, std::any{}, std::nullopt,
                                  engine::Color::yellow);
    return option;
}

DebugOptionBool& MissionSession::get_RestartMissionOption() {
    static DebugOptionBool option(kRestartMissionOptionName, false, {}, true);
    return option;
}

DebugOptionBool& MissionSession::get_UnlockAllOption() {
    static DebugOptionBool option(kUnlockAllOptionName, false, &MissionSession::UnlockAllLocations);
    return option;
}

DebugOptionBool& MissionSession::get_ClearContentCacheOption() {
    static DebugOptionBool option(kClearContentCacheOptionName, false, &MissionSession::ClearContentCache);
    return option;
}

DebugOptionBool& MissionSession::get_ReportContentOption() {
    static DebugOptionBool option(kReportContentOptionName, false, &MissionSession::ReportLocationContent, true,
                                  std::any{}, std::string(kReportContentUnit));
    return option;
}

namespace {

// Registered with the class, so the debug pages list them from the start.
const bool optionsRegistered = [] {
    (void)MissionSession::get_LowEndScalingOption();
    (void)MissionSession::get_RestartMissionOption();
    (void)MissionSession::get_UnlockAllOption();
    (void)MissionSession::get_ClearContentCacheOption();
    (void)MissionSession::get_ReportContentOption();
    return true;
}();

}  // namespace

// Does nothing while a mission is set up, since rebuilding would destroy the locations and
// contents that mission uses. Otherwise it can be called again: each table is emptied before it is
// filled.
void MissionSession::Init() {
    if (missionSetUp) return;
    GameDatabase* database = GameDatabase::FindInstance();
    DebugAssert::Assert(database != nullptr, kDatabaseMissingText);
    DebugAssert::Assert(database != nullptr && database->get_IsLoaded(), kTablesMissingText);
    listener = MakeListener();
    locationContents.clear();
    groupLocationContents = {};
    locationSceneNames.clear();
    groupSceneNames = {};
    // Covers the case where the assertions above return. The session then has a new listener and
    // empty content tables, while its mission locations, scene name and current mission id stay as
    // they were.
    if (database == nullptr) return;

    BuildLocations();
    // Empties the name so that the loop below can choose a start location. It takes the first one
    // of group 0 in game-data order: with groups 1, 0, 0 the second location is chosen and the
    // third finds the name already set.
    SetLocationSceneName(std::string());
    for (LocationDefinition* location : database->GetAllLocations().ToVector()) {
        locationSceneNames.push_back(location->get_Id());
        auto content = std::make_unique<LocationContent>(location, CollectLocationAssetNames(location->get_Id()), nullptr);
        if (locationSceneName.empty() && location->get_Group() == 0) {
            SetLocationSceneName(location->get_Id());
            content->set_IsStartLocation(true);
        }
        // The plain pointer is taken before the unique_ptr is moved into locationContents; the
        // move does not change the object's address. Slot 0 receives every location, whatever
        // group its definition gives.
        groupLocationContents[0][location->get_Id()] = content.get();
        locationContents[location->get_Id()] = std::move(content);
    }
    currentMissionId.clear();
    // The game data's default mission, else its first one. A default id the game
    // data does not know is logged and passed over: it would leave the session
    // without a current mission.
    const GlobalSettings* settings = database->get_GlobalSettings();
    const std::string defaultId = settings != nullptr ? settings->get_DefaultMissionId() : std::string();
    if (!defaultId.empty() && database->GetMission(defaultId) != nullptr) {
        currentMissionId = defaultId;
        return;
    }
    if (!defaultId.empty()) DebugLog::LogError("MissionSession: the default mission '" + defaultId + "' does not exist.");
    const std::vector<MissionDefinition*> missions = database->GetAllMissions().ToVector();
    // With no mission in the game data the id stays empty.
    if (!missions.empty()) currentMissionId = missions.front()->get_Id();
}

// Replaces the mission locations and links the missions to the new ones. Assigning the empty map
// destroys the earlier locations, so every mission has to be attached again afterwards, and only
// once the map is full, because the lookup reads from it.
void MissionSession::BuildLocations() {
    GameDatabase& database = GameDatabase::get_Instance();
    missionLocations = {};
    // The mission-location records are the location records of their own class.
    for (ContentDefinition* record : database.GetAllLocationRecords().ToVector()) {
        // Records of another class cast to null here. A null result from Create adds nothing to
        // the map.
        const auto* definition = dynamic_cast<const MissionLocationDefinition*>(record);
        if (std::unique_ptr<MissionLocation> location = MissionLocation::Create(definition)) {
            // The id is copied out first, because location is moved from in the next statement.
            std::string id = location->get_LocationId();
            missionLocations.Set(std::move(id), std::move(location));
        }
    }
    const MissionDefinition::LocationLookup lookup = [this](const std::string& id) { return GetMissionLocation(id); };
    for (MissionDefinition* mission : database.GetAllMissions().ToVector()) mission->AttachLocation(lookup);
    // Counted-mode rewards scale the reward of the current mission of the
    // player's latest location of kind 0, walked through these locations.
    ReferenceMissionOwner() = this;
    // Only the session is captured. The profile is fetched at each call, so the answer follows the
    // profile in use at that time, and it is null while there is none.
    MissionDefinition::set_ReferenceMissionSource([this]() -> const MissionDefinition* {
        PlayerProfile* profile = PlayerProfile::get_Instance();
        if (profile == nullptr) return nullptr;
        return MissionDefinition::FindCountedReferenceMission(
            profile->get_LocationProgress().GetLocationIds(),
            [this](const std::string& id) { return GetMissionLocation(id); });
    });
}

// Expects Init to have filled missionLocations. The order matters: unlock modes first, then the
// unlocks of completed missions, then the sync that reads both, and last the reset of the newly
// unlocked id, which would otherwise still name an area reopened by these steps.
void MissionSession::SyncProfileLocations() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    const GameDatabase* database = GameDatabase::FindInstance();
    for (const auto& [id, location] : missionLocations) {
        // Without a profile or a database place stays null for every location, so the loop only
        // rebuilds the offers.
        const LocationDefinition* place =
            profile != nullptr && database != nullptr ? database->FindLocation(location->get_SceneName()) : nullptr;
        if (place != nullptr && place->get_UnlockMode() == 1)
            profile->UnlockMissionLocation(location.get());
        else if (place != nullptr && place->get_UnlockMode() == 2)
            profile->OpenLocationName(place->get_Id());
        // Comes after this location's own unlock, and runs for every location, whatever its unlock
        // mode.
        location->RestoreOffers();
    }
    // The unlocks of every completed mission are replayed each run.
    if (profile != nullptr && database != nullptr)
        for (const std::string& id : profile->GetCompletedMissionIds())
            if (const MissionDefinition* mission = database->GetMission(id)) profile->ApplyMissionUnlocks(mission);
    // An older save's locations open again from the area records that the
    // replayed missions and the unlock modes have unlocked by now.
    if (profile != nullptr) (void)profile->get_LocationProgress().SyncIfRequested(*profile);
    // Rebuilding what earlier runs opened announces nothing: only an unlock
    // that a mission brings in this run is the menus' to show.
    if (profile != nullptr) profile->set_NewlyUnlockedRecordId({});
    // The default mission's location counts as seen from the first run on.
    const GlobalSettings* settings = database != nullptr ? database->get_GlobalSettings() : nullptr;
    if (profile == nullptr || settings == nullptr || settings->get_DefaultMissionId().empty()) return;
    const MissionDefinition* mission = database->GetMission(settings->get_DefaultMissionId());
    const MissionLocation* location = mission != nullptr ? mission->get_Location() : nullptr;
    if (location != nullptr && !location->get_LocationId().empty())
        (void)profile->get_LocationProgress().MarkSeen(location->get_LocationId());
}

// An empty name clears the current scene name but leaves the group slots alone, so a group keeps
// its last location. Without a database the name is still stored. A group below 0 or past the last
// slot is skipped; with kGroupCount at 1 only group 0 has a slot.
void MissionSession::SetLocationSceneName(std::string name) {
    locationSceneName = std::move(name);
    if (locationSceneName.empty()) return;
    const GameDatabase* database = GameDatabase::FindInstance();
    if (database == nullptr) return;
    const std::int32_t group = database->GetLocationGroup(locationSceneName);
    if (group >= 0 && static_cast<std::size_t>(group) < groupSceneNames.size())
        groupSceneNames[static_cast<std::size_t>(group)] = locationSceneName;
}

// Uses the same limit the clock falls back on, so a mission without a limit still gives a moving
// meter: 90 s left of the default 120 gives 0.25, as do 45 s left of a limit of 60. The clamp
// covers a time left above the limit or below 0.
float MissionSession::GetMeterRatio() const {
    const MissionDefinition* mission = get_CurrentDefinition();
    if (mission == nullptr) return 0.0f;
    // A mission without a limit runs on the default clock.
    const std::int32_t ownLimit = mission->get_TimeLimit();
    const float limit = ownLimit >= 1 ? static_cast<float>(ownLimit) : kDefaultTimeLimit;
    return std::clamp(1.0f - timeLeft / limit, 0.0f, 1.0f);
}

// Defined here because the assignment may delete the planner held before, which needs the complete
// type.
void MissionSession::set_MovePlanner(std::unique_ptr<ActorMovePlanner> value) { movePlanner = std::move(value); }

// A second call is ignored unless forced, so the first outcome stands. A forced call overwrites
// success and may set a new delay, but a failure reason already recorded is kept. Only a success
// changes lastCompletedMissionId.
void MissionSession::EndMission(bool success, bool skipResultDelay, bool force, std::int32_t failureReason,
                                float delay) {
    if (ended && !force) return;
    ended = true;
    // An end can arrive before any set-up has made a progress object, and the outcome needs
    // somewhere to go.
    if (!progress) progress = std::make_unique<MissionProgress>();
    if (success)
        lastCompletedMissionId = currentMissionId;
    else
        progress->SetFailureReasonIfUnset(failureReason);
    progress->success = success;
    // Leaves resultDelay at its earlier value, so this call starts no countdown of its own.
    if (skipResultDelay) return;
    // A positive delay from the caller wins for either outcome. With a delay of 0, a failure waits
    // 1 s and a success takes the settings' value, or the built-in default when there are no
    // settings.
    if (delay > 0.0f) {
        resultDelay = delay;
    } else if (success) {
        const GameDatabase* database = GameDatabase::FindInstance();
        const GlobalSettings* settings = database != nullptr ? database->get_GlobalSettings() : nullptr;
        resultDelay = settings != nullptr ? settings->get_SuccessResultDelay() : GlobalSettings::kDefaultSuccessResultDelay;
    } else {
        resultDelay = kFailureResultDelay;
    }
}

// An id the database does not know, or a missing database, records nothing.
void MissionSession::RecordMissionCompletion(const std::string& missionId) {
    const GameDatabase* database = GameDatabase::FindInstance();
    if (const MissionDefinition* mission = database != nullptr ? database->GetMission(missionId) : nullptr)
        RecordMissionCompletion(*mission);
}

// The id is added and the location told only the first time, so a replayed mission does not make
// its location change offers again. The unlocks are applied on every call, as SyncProfileLocations
// also does for each completed mission.
void MissionSession::RecordMissionCompletion(const MissionDefinition& mission) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return;
    if (!profile->ContainsId(mission.get_Id())) {
        profile->AddId(mission.get_Id());
        if (MissionDefinition::get_AlwaysFalse())
            if (const AppRoot* root = AppRoot::get_Instance(); root != nullptr && root->get_MissionStateHolder() != nullptr)
                root->get_MissionStateHolder()->GetRecord().RecordCompletion(mission);
        // The location offers another mission in place of the completed one.
        if (MissionLocation* location = mission.get_Location()) location->OnMissionCompleted(&mission);
    }
    profile->ApplyMissionUnlocks(&mission);
}

std::string MissionSession::GetDebugRestartFilePath() {
    return (std::filesystem::path(engine::Application::get_persistentDataPath()) / kDebugRestartFileName).string();
}

// Returns the bytes as they stand: a line break at the end of the file stays part of the id. An
// empty file gives an empty string and no error, because inserting nothing sets the fail bit on
// text, not on in.
std::optional<std::string> MissionSession::ReadDebugRestartMissionId() {
    const std::string path = GetDebugRestartFilePath();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        DebugLog::LogError("Cannot read the debug restart file " + path);
        return std::nullopt;
    }
    return text.str();
}

bool MissionSession::ContinueWithConsumable() {
    const GameDatabase* database = GameDatabase::FindInstance();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Spend is the last test in the condition below, so nothing leaves the wallet unless the
    // consumable and the profile were both found. The continue is granted only after the spend has
    // succeeded.
    const ConsumableData* consumable =
        database != nullptr ? database->GetConsumable(kContinueConsumableKind) : nullptr;
    if (consumable == nullptr || profile == nullptr || !profile->get_Wallet().Spend(consumable->get_WalletItemId(), 1))
        return false;
    ContinueMission();
    return true;
}

void MissionSession::DestroySpawnedObjects() {
    // An object may have been destroyed during the mission; its reference then gives null and is
    // skipped. The list is emptied afterwards so that a second call has nothing left to destroy.
    for (const engine::Ref<engine::GameObject>& object : spawnedObjects)
        if (engine::GameObject* live = object.get()) engine::Object::Destroy(live);
    spawnedObjects.clear();
}

void MissionSession::DestroyPreparedPrefabs() {
    for (const auto& [id, component] : preparedPrefabs)
        if (engine::Component* live = component.get()) engine::Object::Destroy(live->get_gameObject());
    preparedPrefabs.clear();
}

// Looked up anew at each call, so it follows a change of currentMissionId at once. Callers must
// expect null, for instance while the id is empty.
MissionDefinition* MissionSession::get_CurrentDefinition() const {
    const GameDatabase* database = GameDatabase::FindInstance();
    return database != nullptr ? database->GetMission(currentMissionId) : nullptr;
}

float MissionSession::GetElapsedTimeFraction() const {
    const MissionDefinition* mission = get_CurrentDefinition();
    if (mission == nullptr) return 0.0f;
    const auto limit = static_cast<float>(mission->get_TimeLimit());
    // Also keeps a zero-width range out of the remapping. GetMeterRatio differs here: it measures
    // a mission without a limit against the default clock instead of answering 1.
    if (limit == 0.0f) return 1.0f;
    // The input range runs backwards, from the full limit to 0, so the result grows as time runs
    // out: 45 s left of 60 gives 0.25.
    return MathUtil::RemapClamped(std::clamp(timeLeft, 0.0f, limit), limit, 0.0f, 0.0f, 1.0f);
}

bool MissionSession::get_IsLocationKind1() const {
    const MissionDefinition* mission = get_CurrentDefinition();
    return mission != nullptr && mission->GetLocationKind() == 1;
}

// Kind 11 is left out on purpose of the test: 7, 8, 9, 10 and 12 answer true.
bool MissionSession::IsKindIn7To10Or12(std::int32_t kind) { return (kind >= 7 && kind <= 10) || kind == 12; }

std::int32_t MissionSession::get_MissionKind() const {
    const MissionDefinition* mission = get_CurrentDefinition();
    return mission != nullptr ? mission->get_Kind() : missionKind;
}

bool MissionSession::IsMissionKindIn7To10Or12() const { return IsKindIn7To10Or12(get_MissionKind()); }

// The session keeps ownership; the pointer is good until BuildLocations replaces the map. An
// unknown id gives null, which the lookups passed to the missions rely on.
MissionLocation* MissionSession::GetMissionLocation(const std::string& id) const {
    const std::unique_ptr<MissionLocation>* found = missionLocations.Find(id);
    return found != nullptr ? found->get() : nullptr;
}

LocationContent* MissionSession::GetLocationContent(const std::string& name) const {
    const auto found = locationContents.find(name);
    return found != locationContents.end() ? found->second.get() : nullptr;
}

const LocationDefinition* MissionSession::GetLocationDefinition(const std::string& name) const {
    const LocationContent* content = GetLocationContent(name);
    return content != nullptr ? content->get_Location() : nullptr;
}

std::string MissionSession::GetGoalGroupLocationName(const std::string& groupId) const {
    const GameDatabase* database = groupId.empty() ? nullptr : GameDatabase::FindInstance();
    const LocationDefinition* location = database != nullptr ? database->FindLocation(groupId) : nullptr;
    return location != nullptr ? location->get_DisplayName() : std::string();
}

// Goes through the session's contents, so it gives null until Init has registered the location.
const LocationDefinition* MissionSession::GetCurrentLocationDefinition() const {
    return GetLocationDefinition(locationSceneName);
}

// A result that is not null may still point to an empty string, when no location of the group has
// been made current yet.
const std::string* MissionSession::GetGroupSceneName(std::int32_t group) const {
    if (group < 0 || static_cast<std::size_t>(group) >= groupSceneNames.size()) return nullptr;
    return &groupSceneNames[static_cast<std::size_t>(group)];
}

const std::map<std::string, LocationContent*>& MissionSession::GetGroupContents(std::int32_t group) const {
    if (group < 0 || static_cast<std::size_t>(group) >= groupLocationContents.size())
        throw engine::IndexOutOfRangeException("location group " + std::to_string(group));
    return groupLocationContents[static_cast<std::size_t>(group)];
}

// The two kinds of bad input differ: a group outside the slots throws, through GetGroupContents,
// while an unknown name in a valid group gives null.
LocationContent* MissionSession::GetGroupLocationContent(std::int32_t group, const std::string& name) const {
    const auto& contents = GetGroupContents(group);
    const auto found = contents.find(name);
    return found != contents.end() ? found->second : nullptr;
}

// Asks the database directly and not the session's contents, so as a static method it works
// without a session.
std::int32_t MissionSession::GetLocationIndex(const std::string& name) {
    const GameDatabase* database = GameDatabase::FindInstance();
    return GetLocationIndex(database != nullptr ? database->FindLocation(name) : nullptr);
}

std::int32_t MissionSession::GetLocationIndex(const LocationDefinition* definition) {
    return definition != nullptr ? definition->GetIndexInGroupAll() : -1;
}

const std::string& MissionSession::GetIdOf(const ContentDefinition& definition) { return definition.get_Id(); }

std::string MissionSession::GetLocationDisplayName(const std::string& name) const {
    // The two text getters throw where most lookups here give null, so callers must pass a
    // registered name. The forms for the current location pass locationSceneName and throw while
    // it is empty and no such content exists.
    const LocationContent* content = GetLocationContent(name);
    if (content == nullptr || content->get_Location() == nullptr)
        throw engine::KeyNotFoundException("no location content '" + name + "'");
    return content->get_Location()->get_DisplayName();
}

std::string MissionSession::GetLocationDescription(const std::string& name) const {
    const LocationContent* content = GetLocationContent(name);
    if (content == nullptr || content->get_Location() == nullptr)
        throw engine::KeyNotFoundException("no location content '" + name + "'");
    // The description is stored as a key and localised here, unlike the display name, which is
    // returned as the definition gives it.
    return UiHelpers::Localize(content->get_Location()->get_DescriptionKey());
}

bool MissionSession::IsContentReady(const std::string& name) const {
    LocationContent* content = GetLocationContent(name);
    return content != nullptr && content->IsContentReady();
}

// Const applies to the session's map and not to the contents it points to, so a fetch can be
// started through a const session.
void MissionSession::StartContentFetch(const std::string& name) const {
    if (LocationContent* content = GetLocationContent(name)) content->StartFetch();
}

bool MissionSession::GetContentFetchProgress(const std::string& name, float& progress) const {
    LocationContent* content = GetLocationContent(name);
    // For an unregistered name the test stops at the null pointer, and progress keeps the value
    // the caller gave it.
    return content != nullptr && content->GetFetchProgress(progress);
}

std::int64_t MissionSession::GetContentFetchSize(const std::string& name) const {
    LocationContent* content = GetLocationContent(name);
    std::int64_t bytes = 0;
    // A result of 0 can also mean that the size could not be had, so it does not prove that there
    // is nothing to fetch.
    return content != nullptr && content->GetFetchSize(bytes) ? bytes : 0;
}

bool MissionSession::IsMainAssetAvailable(const std::string& name) const {
    LocationContent* content = GetLocationContent(name);
    return content != nullptr && content->IsAssetAvailable(LocationAssetKind::Preview);
}

bool MissionSession::IsLocationExcluded(const std::string& name) const {
    const LocationDefinition* location = GetLocationDefinition(name);
    // A name without a definition counts as excluded, so a caller that filters by this leaves out
    // unknown locations without a check of its own.
    return location == nullptr || location->IsExcluded();
}

}  // namespace game

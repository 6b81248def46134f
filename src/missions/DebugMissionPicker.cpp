/*
 * Fills the debug menu with pages of missions and carries a chosen mission from button press to
 * play. The open button builds the main page anew, where a button either starts a listed mission
 * or opens a page with one location's other missions. A mission button passes its id to
 * StartMission, which ends a running mission, stores scene, variant and id in the session and asks
 * for the level. The rest runs in callbacks: OnLevelLoaded has the weapons loaded, then
 * EnterMission enters the mission. The pages belong to the picker instance, while the start path
 * is static and works through AppRoot and the session.
 */
#include "missions/DebugMissionPicker.h"

#include <array>
#include <filesystem>
#include <map>

#include "app/AppRoot.h"
#include "core/EngineUtils.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionLocation.h"
#include "missions/MissionSession.h"
#include "screens/MissionHudController.h"
#include "store/UiHelpers.h"

namespace game {

namespace {

constexpr const char* kOpenButtonName = "Missions";
constexpr const char* kBackName = "< Back";
constexpr const char* kSeparator = " | ";
const engine::Color kOpenColour(0.75f, 1.0f, 0.75f, 1.0f);
const engine::Color kMissionColour(1.0f, 0.9f, 0.9f, 1.0f);

// The position in the array is the kind number, here and in kMissionKindNames, so a name inserted
// in the middle would relabel the kinds after it.
constexpr std::array<const char*, 6> kLocationKindNames = {"standard", "tutorial", "arena", "event", "range", "special"};
constexpr std::array<const char*, 11> kMissionKindNames = {"hunt",   "hunt1",  "hunt2", "hunt3", "hunt4", "hunt5",
                                                           "hunt6",  "timed7", "timed8", "timed9", "timed10"};

}  // namespace

// Static initialization runs this lambda, so the type is registered without a call from elsewhere;
// the bool exists to give the lambda something to initialize.
const bool DebugMissionPicker::registered = [] {
    engine::TypeRegistry::Register<DebugMissionPicker, engine::MonoBehaviour>("DebugMissionPicker");
    return true;
}();

// The handler captures this, which holds because openButton is a member and is destroyed along
// with the picker.
DebugMissionPicker::DebugMissionPicker() {
    openButton = std::make_unique<DebugOptionButton>(
        DebugOptionGroup::get_Default(), kOpenButtonName,
        [this](DebugOptionButton&) { OpenMainPage(); },
        std::any{}, kOpenColour);
}

// Defaulted here because the header merely forward-declares the option classes, and the unique_ptr
// members need the complete types to delete them.
DebugMissionPicker::~DebugMissionPicker() = default;

// The range check covers negative numbers too: 5 gives "special", while 6 and -1 give
// kFallbackKindName.
std::string DebugMissionPicker::LocationKindName(std::int32_t kind) {
    return kind >= 0 && kind < static_cast<std::int32_t>(kLocationKindNames.size())
               ? kLocationKindNames[static_cast<std::size_t>(kind)]
               : kFallbackKindName;
}

std::string DebugMissionPicker::MissionKindName(std::int32_t kind) {
    return kind >= 0 && kind < static_cast<std::int32_t>(kMissionKindNames.size())
               ? kMissionKindNames[static_cast<std::size_t>(kind)]
               : kFallbackKindName;
}

// For id "m1", location kind 0, mission kind 7 and an empty target the label reads "m1 | standard
// timed7 -".
std::string DebugMissionPicker::MakeMissionLabel(const MissionDefinition& mission) {
    const std::string& target = mission.get_TargetId();
    return mission.get_Id() + kSeparator + LocationKindName(mission.GetLocationKind()) + " " +
           MissionKindName(mission.get_Kind()) + " " + (target.empty() ? kNoTargetText : target);
}

void DebugMissionPicker::OpenMainPage() {
    BuildPages();
    ShowGroup(mainGroup.get());
}

// Without a menu the two menu steps are skipped and the mission is started all the same.
void DebugMissionPicker::OnMissionButton(const std::string& missionId) {
    if (DebugMenu* menu = DebugMenu::get_Instance()) {
        menu->ShowRootGroup();
        menu->RequestClose();
    }
    StartMission(missionId);
}

void DebugMissionPicker::ShowGroup(DebugOptionGroup* page) {
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowGroup(page);
}

// The page is handed to the button by reference, but the button is owned by the vector, so page
// and vector must be a matching pair: mainGroup with mainOptions, or locationGroup with
// locationOptions.
void DebugMissionPicker::MakeMissionButton(DebugOptionGroup& page, std::vector<std::unique_ptr<DebugOption>>& owned,
                                           const MissionDefinition& mission) {
    // Copied so that the handler carries its own id and does not depend on the mission definition
    // when it is pressed.
    const std::string id = mission.get_Id();
    owned.push_back(std::make_unique<DebugOptionButton>(
        page, MakeMissionLabel(mission),
        [id](DebugOptionButton&) { OnMissionButton(id); },
        std::any(id), kMissionColour));
}

void DebugMissionPicker::BuildPages() {
    // The old buttons were built on the old group, so they are destroyed before the group is
    // replaced in the next line.
    mainOptions.clear();
    mainGroup = std::make_unique<DebugOptionGroup>();
    mainGroup->sortByName = false;
    mainOptions.push_back(std::make_unique<DebugOptionButton>(
        *mainGroup, kBackName, [](DebugOptionButton&) {
            if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
        },
        std::any{}));
    // With no database the page is still valid and holds just the back button.
    if (!GameDatabase::get_Exists()) return;
    const GameDatabase& database = GameDatabase::get_Instance();
    // Listed missions have buttons of their own here; the others sit on their location's page.
    std::vector<const MissionDefinition*> listed;
    // Counts unlisted missions by scene name, so that a location without one gets no button
    // leading to an empty page.
    std::map<std::string, int> counts;
    for (const MissionDefinition* mission : database.GetAllMissions()) {
        if (mission == nullptr) continue;
        if (mission->get_DebugListed())
            listed.push_back(mission);
        else
            ++counts[mission->get_LocationSceneName()];
    }
    for (const LocationDefinition* location : database.GetAllLocations()) {
        // Indexing the map adds a 0 for a location that was never counted, which the test then
        // skips.
        if (location == nullptr || counts[location->get_Id()] < 1) continue;
        // The handler keeps the bare definition pointer, so the database's location must still
        // exist when the button is pressed.
        mainOptions.push_back(std::make_unique<DebugOptionButton>(
            *mainGroup, MakeLocationLabel(*location),
            [this, location](DebugOptionButton&) { OpenLocationPage(location); }, std::any{}));
    }
    for (const MissionDefinition* mission : listed) MakeMissionButton(*mainGroup, mainOptions, *mission);
}

std::string DebugMissionPicker::MakeLocationLabel(const LocationDefinition& location) {
    return std::to_string(location.get_Group()) + kSeparator + std::to_string(MissionSession::GetLocationIndex(&location)) +
           kSeparator + location.get_Id() + kSeparator + location.get_DisplayName();
}

void DebugMissionPicker::OpenLocationPage(const LocationDefinition* location) {
    if (location == nullptr) return;
    // Buttons go before their group here as well, in the same order as in BuildPages.
    locationOptions.clear();
    locationGroup = std::make_unique<DebugOptionGroup>();
    locationGroup->sortByName = false;
    locationOptions.push_back(std::make_unique<DebugOptionButton>(
        *locationGroup, kBackName, [this](DebugOptionButton&) { CloseLocationPage(); }, std::any{}));
    if (GameDatabase::get_Exists()) {
        for (const MissionDefinition* mission : GameDatabase::get_Instance().GetAllMissions()) {
            // Listed missions are left out because BuildPages already gave them buttons on the
            // main page.
            if (mission == nullptr || mission->get_DebugListed()) continue;
            const MissionLocation* at = mission->get_Location();
            if (at != nullptr && at->MatchesScene(location->get_Id(), std::string()))
                MakeMissionButton(*locationGroup, locationOptions, *mission);
        }
    }
    ShowGroup(locationGroup.get());
}

// This runs from the handler of a button on the page being closed, so the group and its buttons
// stay owned; destroying them here would destroy the handler while it runs. OpenLocationPage
// replaces them the next time.
void DebugMissionPicker::CloseLocationPage() {
    if (locationGroup) locationGroup->Clear();
    ShowGroup(mainGroup.get());
}

void DebugMissionPicker::StartMission(const std::string& missionId) {
    const int platformClass = EngineUtils::get_PlatformClass();
    if (platformClass == 2 || platformClass == 3) {
        // The very path the mission update reads: the data folder joined with the name.
        const std::string path = MissionSession::GetDebugRestartFilePath();
        // TryWrite reports a failure as text and success as an empty string. A failed write is
        // logged and the start goes on.
        const std::string failure = engine::AtomicFile::TryWrite(path, missionId);
        if (!failure.empty()) engine::Debug::LogError("DebugMissionPicker: " + failure);
    }
    AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    MissionSession* session = root != nullptr ? root->get_MissionSession() : nullptr;
    if (session == nullptr) return;
    if (session->get_IsMissionSetUp()) {
        // A mission that is set up while the mode is not the mission mode cannot be ended from
        // here, so the request is dropped.
        if (root->get_Mode() != AppRoot::kModeMission) return;
        root->EndMission();
        MissionHudController::MissionOverlayToggle(false);
    }
    if (!root->AreEquippedWeaponsReady()) {
        engine::Debug::LogWarning("DebugMissionPicker: the equipped weapons are not ready; mission '" + missionId +
                                "' not started.");
        return;
    }
    const MissionDefinition* mission =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetMission(missionId) : nullptr;
    if (mission == nullptr) {
        engine::Debug::LogError("DebugMissionPicker: no mission '" + missionId + "' to start.");
        return;
    }
    // Scene, variant and id are stored before LoadLevel, because the callbacks receive no mission:
    // EnterMission reads the id back from the session.
    session->SetLocationSceneName(mission->get_LocationSceneName());
    session->set_LevelVariantName(mission->get_LevelVariantId());
    session->set_CurrentMissionId(missionId);
    engine::Debug::Log(std::string(kLoadingLogPrefix) + "'" + missionId + "'");
    session->LoadLevel(nullptr, [] { OnLevelLoaded(); });
}

// Looks the root up again instead of capturing it, since the callback may come when the root is
// gone; the start then ends quietly.
void DebugMissionPicker::OnLevelLoaded() {
    AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    if (root == nullptr) return;
    // A mission is not entered without a shooter, and the menus hold none until
    // a start builds the player's guns; an old shooter and its guns go first, so
    // one shooter is left.
    root->DestroyShooter();
    // EnterMission is passed as the completion callback, so the mission is entered when the weapon
    // load reports back and not before.
    root->LoadPlayerWeapons([] { EnterMission(); });
    UiHelpers::SetGameplayViewEnabled(true);
}

void DebugMissionPicker::EnterMission() {
    AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    if (root == nullptr) return;
    const MissionSession* session = root->get_MissionSession();
    engine::Debug::Log(std::string(kEnteringLogPrefix) + "'" +
                       (session != nullptr ? session->get_CurrentMissionId() : std::string()) + "'");
    root->EnterMission(false);
    MissionHudController::MissionOverlayToggle(true);
}

}  // namespace game

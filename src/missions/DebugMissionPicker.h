#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/PersistentMonoSingleton.h"

namespace game {

class DebugOption;
class DebugOptionButton;
class DebugOptionGroup;
class LocationDefinition;
class MissionDefinition;

// The debug menu's mission picker: the game's missions by location, each a
// button that starts it at once. StartMission is also the way to start a
// mission by id from outside the menus.
class DebugMissionPicker : public PersistentMonoSingleton<DebugMissionPicker> {
public:
    static constexpr const char* kFallbackKindName = "unknown";
    static constexpr const char* kNoTargetText = "-";
    // Info lines of a start: the level load asked for, the mission entered (each followed by the quoted id).
    static constexpr const char* kLoadingLogPrefix = "DebugMissionPicker: loading mission ";
    static constexpr const char* kEnteringLogPrefix = "DebugMissionPicker: entering mission ";

    DebugMissionPicker();
    ~DebugMissionPicker() override;

    // Ends a running mission first; nothing while a mission is set up but not
    // running, while the equipped weapons are not ready or for an unknown id.
    static void StartMission(const std::string& missionId);
    // The label of a mission's button: id, location kind, mission kind, target.
    [[nodiscard]] static std::string MakeMissionLabel(const MissionDefinition& mission);
    // The label of a location's button: group number, index in the group, id, display name.
    [[nodiscard]] static std::string MakeLocationLabel(const LocationDefinition& location);
    [[nodiscard]] static std::string LocationKindName(std::int32_t kind);
    [[nodiscard]] static std::string MissionKindName(std::int32_t kind);

    // pages
    // The open button's handler: the pages built anew, the main page shown.
    void OpenMainPage();
    // A mission button's handler: back to the root page, the menu closed, the mission started.
    static void OnMissionButton(const std::string& missionId);
    void BuildPages();
    void OpenLocationPage(const LocationDefinition* location);
    void CloseLocationPage();
    [[nodiscard]] DebugOptionGroup* get_MainGroup() const { return mainGroup.get(); }
    [[nodiscard]] DebugOptionGroup* get_LocationGroup() const { return locationGroup.get(); }

private:
    static const bool registered;
    static void OnLevelLoaded();
    static void EnterMission();
    void MakeMissionButton(DebugOptionGroup& page, std::vector<std::unique_ptr<DebugOption>>& owned,
                           const MissionDefinition& mission);
    static void ShowGroup(DebugOptionGroup* page);

    std::unique_ptr<DebugOptionGroup> mainGroup;
    std::unique_ptr<DebugOptionGroup> locationGroup;
    std::vector<std::unique_ptr<DebugOption>> mainOptions;
    std::vector<std::unique_ptr<DebugOption>> locationOptions;
    std::unique_ptr<DebugOptionButton> openButton;
};

}  // namespace game

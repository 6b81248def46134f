#pragma once

#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class VromiText;

// One long text about the build and the game's switches: the version, where
// the content comes from, the content load status and about twenty settings.
// While it shows, the gameplay view is off and the root camera draws the menu.
class SettingsReportScreen : public MonoSingleton<SettingsReportScreen> {
public:
    static constexpr const char* UiTextTable = "UI";
    static constexpr const char* ReportTemplate = "settings_report";
    // the report, then a second line the template may show
    static constexpr const char* ReportTemplateFallback = "{0}{1}";
    static constexpr const char* ReportFormat =
        "Version {0}\nContent {1}{2}\nStatus {3}\n"
        "Online {4}\nServer {5} ({6})\nOnline extra {7}\nExtra {8}\nExtra value {9}\n"
        "Sale offers off {10}\nList markers off {11}\nExperiments off {12}\nDated entries off {13}\n"
        "Reported switch {14}\nFirst time server {15}\n"
        "Event unlocked {16}\nEvent level {17}\nEvent enabled {18}\nEvent entries {19}\n"
        "Free disk check {20}\nFree disk minimum {21} MB";
    static constexpr const char* VersionStrip = "-dev";
    static constexpr const char* FallbackText = "-";
    static constexpr const char* ResourcesWord = "built-in";
    static constexpr const char* NoCatalogWord = "no catalogue";

    // shows the report when the screen starts
    engine::Ref<VromiText> reportText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The text source of the screen's text element: one report string.
    std::vector<std::string> BuildText(std::vector<std::string>* out = nullptr) const;
    [[nodiscard]] static std::string BuildReport();

private:
    static const bool registered;
    engine::Ref<engine::Camera> savedCamera;
};

}  // namespace game

/*
 * Writes a text report of the app's version, content source, service switches, game flags, event
 * data and startup requirements into a text field. The screen turns the gameplay view off and the
 * application root's camera on when it awakes, and hands the saved camera back when destroyed.
 * BuildReport does the main work in two passes: it fills a fixed format with the values, then sets
 * the result into a layout from the text table. Missing sources give plain fallback words or
 * zeros.
 */
#include "screens/menus/SettingsReportScreen.h"

#include <array>

#include "content/AssetCacheList.h"
#include "content/ContentCatalog.h"
#include "content/ContentCatalogLoader.h"
#include "content/ContentLoader.h"
#include "core/CompositeFormat.h"
#include "debug/GameSettings.h"
#include "debug/ServiceSettings.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "missions/EventDataFile.h"
#include "services/TextLocale.h"
#include "storage/ConfigKeys.h"
#include "storage/StartupRequirements.h"
#include "storage/StartupRequirementsFile.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

const bool SettingsReportScreen::registered = [] {
    engine::TypeRegistry::Register<SettingsReportScreen, engine::MonoBehaviour>("SettingsReportScreen")
        .Field("reportText", &SettingsReportScreen::reportText);
    return true;
}();

namespace {

std::string Word(bool value, const char* whenTrue, const char* whenFalse) { return value ? whenTrue : whenFalse; }

std::string Without(std::string text, std::string_view strip) {
    // An empty strip would be found at the same place for ever and the loop would not end.
    if (strip.empty()) return text;
    // The search resumes at the cut, so "1.2-dev-dev" without "-dev" becomes "1.2". A match formed
    // across a cut is left in: "aabb" without "ab" gives "ab".
    for (std::size_t at = text.find(strip); at != std::string::npos; at = text.find(strip, at)) text.erase(at, strip.size());
    return text;
}

std::string ContentSource() {
    // Built-in resources are tested first because no catalogue timestamp describes them. Otherwise
    // the catalogue is asked only if its loader exists, which keeps the report from creating one.
    if (ContentLoader::get_LoadingMode() == ContentLoader::kBuiltInResources)
        return SettingsReportScreen::ResourcesWord;
    if (ContentCatalogLoader::get_Exists())
        if (const auto& catalog = ContentCatalogLoader::get_Instance()->get_Catalog())
            return catalog->get_Timestamp().ToString();
    return SettingsReportScreen::NoCatalogWord;
}

std::string LoadStatus() {
    // An empty error text counts as no status, and the fallback text stands in for it.
    if (AssetCacheList::get_Exists())
        if (const std::string& status = AssetCacheList::get_Instance()->get_RestartErrorText(); !status.empty())
            return status;
    return SettingsReportScreen::FallbackText;
}

}  // namespace

void SettingsReportScreen::Awake() {
    MonoSingleton::Awake();
    UiHelpers::SetGameplayViewEnabled(false);
    // Kept for OnDestroy, which needs it to undo this step.
    savedCamera = UiHelpers::ActivateAppRootCamera();
}

void SettingsReportScreen::Start() {
    if (VromiText* text = reportText.get()) text->set_Text(BuildReport());
}

void SettingsReportScreen::OnDestroy() {
    MonoSingleton::OnDestroy();
    UiHelpers::DeactivateAppRootCamera(savedCamera.get());
}

std::string SettingsReportScreen::BuildReport() {
    // every singleton but the catalogue loader and the load status is created
    // when missing; the second count's text asks for the switch settings after
    // the first switches made them, so it falls back only when none can be made
    ServiceSettingsFile* switches = ServiceSettingsFile::get_Instance();
    const bool switchesExist = ServiceSettingsFile::get_Exists();
    GameSettings* game = GameSettings::get_Instance();
    EventDataFile* events = EventDataFile::get_Instance();
    const StartupRequirementsFile* requirements = StartupRequirementsFile::get_Instance();
    const bool online = switches != nullptr && switches->get_OnlineEnabled();
    // The server choice is reported as its number, and as 0 when the switches cannot be had.
    const auto serverCount =
        switches != nullptr ? static_cast<std::int32_t>(switches->get_ServerChoice()) : std::int32_t{0};
    const ServiceSettings* record = switches != nullptr ? switches->get_Settings() : nullptr;
    // The order is the contract with ReportFormat: the first entry fills {0} and the last {21}.
    // The empty string holds place {2}, so removing it would shift every value after it by one.
    // Each value that comes through a pointer tests it first and falls back to the false word or
    // 0.
    const std::array<FormatArg, 22> args{
        Without(ConfigKeys::get_AppVersion(), VersionStrip),
        ContentSource(),
        std::string(),
        LoadStatus(),
        Word(online, "on", "off"),
        serverCount,
        switchesExist ? std::to_string(serverCount) : std::string(FallbackText),
        Word(online && record != nullptr && record->ExtraEnabled, "yes", "no"),
        Word(switches != nullptr && switches->get_ExtraEnabled(), "enabled", "disabled"),
        switches != nullptr ? switches->get_ExtraValue() : 0,
        Word(game != nullptr && game->get_Flag82(), "true", "false"),
        Word(game != nullptr && game->get_Flag83(), "true", "false"),
        Word(game != nullptr && game->get_Flag84(), "true", "false"),
        Word(game != nullptr && game->get_Flag85(), "true", "false"),
        Word(game != nullptr && game->get_Flag86(), "true", "false"),
        Word(game != nullptr && game->get_NotFlag87(), "true", "false"),
        Word(events != nullptr && events->IsFeatureUnlocked(), "unlocked", "locked"),
        events != nullptr ? events->GetLevel() : 0,
        Word(events != nullptr && events->get_FeatureEnabled(), "enabled", "disabled"),
        Word(events != nullptr && events->HasEntries(), "some", "none"),
        Word(StartupRequirements::GetFlag(requirements), "checked", "unchecked"),
        StartupRequirements::GetMinFreeDiskMb(requirements),
    };
    const std::string report = CompositeFormat::Format(ReportFormat, args);
    // The layout is looked up by key; an empty answer or the key itself both mean that no text was
    // found.
    std::string layout = TextLocale::GetText(UiTextTable, ReportTemplate);
    // off the device a missing text reads as its key
    if (layout.empty() || layout == ReportTemplate) layout = ReportTemplateFallback;
    // In the layout {0} stands for the whole report and {1} for nothing.
    const std::array<FormatArg, 2> outer{report, std::string()};
    try {
        return CompositeFormat::Format(layout, outer);
    } catch (const std::exception&) {
        // The layout comes from a text table, so a bad placeholder there is logged and costs only
        // the layout: the bare report is still returned.
        engine::Debug::LogError("SettingsReportScreen: the report template '" + layout + "' is malformed");
        return report;
    }
}

std::vector<std::string> SettingsReportScreen::BuildText(std::vector<std::string>* out) const {
    // The list holds the whole report as a single entry. A given out list is overwritten, not
    // added to, and the same list is returned.
    std::vector<std::string> lines{BuildReport()};
    if (out != nullptr) *out = lines;
    return lines;
}

}  // namespace game

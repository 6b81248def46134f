/*
 * Moves a full set of render settings between a plain record and the engine's global
 * RenderSettings. ApplyRecord writes a record out and CaptureRecord reads one in; enabling and
 * disabling the component are built from these two. The settings are global, so with several such
 * components the last one applied wins.
 */
#include "services/SceneFogSettings.h"

#include "engine/Material.h"
#include "engine/TypeRegistry.h"

namespace game {

using engine::RenderSettings;

// The initialiser runs for its side effect, making both types and their fields known by name; a
// field added to the record needs an entry here, in ApplyRecord and in CaptureRecord.
const bool SceneFogSettings::registered = [] {
    engine::TypeRegistry::Register<FogSettingsRecord>("FogSettingsRecord")
        .Field("fog", &FogSettingsRecord::fog)
        .Field("fogColor", &FogSettingsRecord::fogColor)
        .Field("fogMode", &FogSettingsRecord::fogMode)
        .Field("fogDensity", &FogSettingsRecord::fogDensity)
        .Field("fogStartDistance", &FogSettingsRecord::fogStartDistance)
        .Field("fogEndDistance", &FogSettingsRecord::fogEndDistance)
        .Field("ambientLight", &FogSettingsRecord::ambientLight)
        .Field("haloStrength", &FogSettingsRecord::haloStrength)
        .Field("flareStrength", &FogSettingsRecord::flareStrength)
        .Field("skybox", &FogSettingsRecord::skybox);
    engine::TypeRegistry::Register<SceneFogSettings, engine::MonoBehaviour>("SceneFogSettings")
        .Field("settings", &SceneFogSettings::settings)
        .Field("restoreOnDisable", &SceneFogSettings::restoreOnDisable);
    return true;
}();

void SceneFogSettings::ApplyRecord(const FogSettingsRecord& record) {
    RenderSettings::set_fog(record.fog);
    RenderSettings::set_fogMode(record.fogMode);
    RenderSettings::set_fogColor(record.fogColor);
    RenderSettings::set_fogDensity(record.fogDensity);
    RenderSettings::set_fogStartDistance(record.fogStartDistance);
    RenderSettings::set_fogEndDistance(record.fogEndDistance);
    RenderSettings::set_ambientLight(record.ambientLight);
    RenderSettings::set_haloStrength(record.haloStrength);
    RenderSettings::set_flareStrength(record.flareStrength);
    // An empty skybox reference is passed on as well, not skipped, so the record replaces the
    // whole set.
    RenderSettings::set_skybox(record.skybox.get());
}

void SceneFogSettings::CaptureRecord(FogSettingsRecord& record) {
    record.fog = RenderSettings::get_fog();
    record.fogMode = RenderSettings::get_fogMode();
    record.fogColor = RenderSettings::get_fogColor();
    record.fogDensity = RenderSettings::get_fogDensity();
    record.fogStartDistance = RenderSettings::get_fogStartDistance();
    record.fogEndDistance = RenderSettings::get_fogEndDistance();
    record.ambientLight = RenderSettings::get_ambientLight();
    record.haloStrength = RenderSettings::get_haloStrength();
    record.flareStrength = RenderSettings::get_flareStrength();
    record.skybox = RenderSettings::get_skybox();
}

Version SceneFogSettings::get_Version() {
    // Parsed on the first call only; later calls copy the stored value.
    static const Version version = Version::Parse("1.2.0");
    return version;
}

void SceneFogSettings::OnEnable() {
    // The capture must precede Apply, or the component would save its own values and restore
    // those.
    if (restoreOnDisable) {
        FogSettingsRecord current;
        CaptureRecord(current);
        savedSettings = current;
    }
    Apply();
}

void SceneFogSettings::OnDisable() {
    // The test is on the saved record, not on restoreOnDisable, so clearing the flag while enabled
    // does not cancel the restore.
    if (savedSettings) ApplyRecord(*savedSettings);
}

}  // namespace game

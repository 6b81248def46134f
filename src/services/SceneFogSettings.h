#pragma once

#include <optional>

#include "core/Version.h"
#include "engine/Color.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/RenderSettings.h"

namespace engine {
class Material;
}

namespace game {

// A complete set of the scene's render settings, plain data.
struct FogSettingsRecord {
    bool fog = false;
    engine::Color fogColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::FogMode fogMode = engine::FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    engine::Color ambientLight{0.5f, 0.5f, 0.5f, 1.0f};
    float haloStrength = 0.5f;
    float flareStrength = 1.0f;
    engine::Ref<engine::Material> skybox;
};

// Puts its render settings in force while enabled. With restore-on-disable,
// the settings in force at the moment of enabling are captured and put back
// when it is disabled; without it the engine keeps what was applied last.
class SceneFogSettings : public engine::MonoBehaviour {
public:
    // the engine's render settings
    static void ApplyRecord(const FogSettingsRecord& record);
    static void CaptureRecord(FogSettingsRecord& record);

    // this component's settings
    void Apply() const { ApplyRecord(settings); }
    // Takes over the scene's current values (for authoring).
    void Capture() { CaptureRecord(settings); }
    [[nodiscard]] const FogSettingsRecord& get_Settings() const { return settings; }
    void set_Settings(const FogSettingsRecord& value) { settings = value; }
    [[nodiscard]] bool get_RestoreOnDisable() const { return restoreOnDisable; }
    void set_RestoreOnDisable(bool value) { restoreOnDisable = value; }
    // What the last enable captured, when it did.
    [[nodiscard]] const std::optional<FogSettingsRecord>& get_SavedSettings() const { return savedSettings; }

    // The settings format's version.
    [[nodiscard]] static Version get_Version();

    // messages
    void OnEnable() override;
    void OnDisable() override;

    static const bool registered;

    FogSettingsRecord settings;
    bool restoreOnDisable = false;

private:
    std::optional<FogSettingsRecord> savedSettings;
};

}  // namespace game

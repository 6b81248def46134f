#pragma once

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class SoundTheme;
class SoundThemePlayer;

// The scene sound themes' singleton: the default and override sound object
// templates and the master volume. It survives level loads; a later manager
// replaces the one before it.
class SoundThemeManager : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Audio/Sound Theme Manager";
    static constexpr const char* kObjectName = "Sound Theme Manager";
    static constexpr const char* kCustomThemeSuffix = " events";

    // Made on first use (not while the application quits).
    [[nodiscard]] static SoundThemeManager* get_Instance();
    // Pauses or resumes every looping sound in the scene that is playing.
    static void PauseLooping(bool pause);
    // A theme of the player's own events under the manager, falling back on the player's theme.
    [[nodiscard]] SoundTheme* GetCustomTheme(SoundThemePlayer& player);

    [[nodiscard]] engine::GameObject* get_DefaultPrefab() const { return DefaultPrefab.get(); }
    void set_DefaultPrefab(engine::GameObject* value) { DefaultPrefab = value; }
    [[nodiscard]] engine::GameObject* get_OverridePrefab() const { return OverridePrefab.get(); }
    void set_OverridePrefab(engine::GameObject* value) { OverridePrefab = value; }
    [[nodiscard]] float get_Volume() const { return Volume; }
    void set_Volume(float value) { Volume = value; }

    void Awake() override;
    void OnDestroy() override;

private:
    static const bool registered;
    static inline engine::Ref<SoundThemeManager> Instance;

    engine::Ref<engine::GameObject> DefaultPrefab;
    engine::Ref<engine::GameObject> OverridePrefab;
    float Volume = 1.0f;
};

}  // namespace game

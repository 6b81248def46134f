#pragma once

namespace game {

// The two effective volumes of the game: the player's stored volume x the
// game data's global factor x an on/off switch, for music and for effects.
// Readers take them every frame, so a change needs no notification. Main
// thread only.
class AudioVolumeSettings {
public:
    // The preference keys of the two user volumes.
    static constexpr const char* kMusicVolumeKey = "Audio.MusicVolume";
    static constexpr const char* kEffectsVolumeKey = "Audio.EffectsVolume";

    // Load first when nothing was loaded yet.
    [[nodiscard]] static float get_MusicVolume();
    [[nodiscard]] static float get_EffectsVolume();
    // Clamped to 0..1 and stored in the preferences.
    static void SetMusicVolume(float value);
    static void SetEffectsVolume(float value);
    // Clamped to 0..1; not stored (the boot and the settings screen set them).
    static void SetMusicSwitch(float value);
    static void SetEffectsSwitch(float value);

    // plain reads
    [[nodiscard]] static float get_MusicUserVolume();
    [[nodiscard]] static float get_EffectsUserVolume();
    [[nodiscard]] static float get_MusicGlobalFactor();
    [[nodiscard]] static float get_EffectsGlobalFactor();
    [[nodiscard]] static float get_MusicSwitch();
    [[nodiscard]] static float get_EffectsSwitch();
    [[nodiscard]] static bool get_Initialized();

    // The user volumes from the preferences, the factors from the global settings.
    static void Load();
    // Every value 1.0, not loaded (tests).
    static void Reset();

    AudioVolumeSettings() = delete;
};

}  // namespace game

/*
 * Keeps the factors of both volumes in one shared state, together with their finished products, so
 * that a read is a plain lookup. A setter changes one factor and then calls Recompute; without
 * that, readers would go on getting the old product. The first read of an effective volume runs
 * Load, while the setters and the plain reads do not.
 */
#include "presentation/AudioVolumeSettings.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"

namespace game {

namespace {

// Factors start at 1, which leaves a product unchanged until a real value arrives.
struct VolumeState {
    bool initialized = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    float musicUser = 1.0f;
    float effectsUser = 1.0f;
    float musicGlobal = 1.0f;
    float effectsGlobal = 1.0f;
    float musicSwitch = 1.0f;
    float effectsSwitch = 1.0f;
};

VolumeState& State() {
    static VolumeState state;
    return state;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

void Recompute() {
    VolumeState& state = State();
    // A user volume of 0.5, a global factor of 0.8 and a switch of 1 give 0.4; a switch of 0 mutes
    // and leaves the user volume as it was.
    state.musicVolume = state.musicUser * state.musicGlobal * state.musicSwitch;
    state.effectsVolume = state.effectsUser * state.effectsGlobal * state.effectsSwitch;
}

}  // namespace

float AudioVolumeSettings::get_MusicVolume() {
    if (!State().initialized) Load();
    return State().musicVolume;
}

float AudioVolumeSettings::get_EffectsVolume() {
    if (!State().initialized) Load();
    return State().effectsVolume;
}

void AudioVolumeSettings::SetMusicVolume(float value) {
    State().musicUser = Clamp01(value);
    // Stored at once, so a later Load reads this same value back.
    engine::PlayerPrefs::SetFloat(kMusicVolumeKey, State().musicUser);
    Recompute();
}

void AudioVolumeSettings::SetEffectsVolume(float value) {
    State().effectsUser = Clamp01(value);
    engine::PlayerPrefs::SetFloat(kEffectsVolumeKey, State().effectsUser);
    Recompute();
}

void AudioVolumeSettings::SetMusicSwitch(float value) {
    // Load leaves the switches alone, so a switch set before the first load keeps its value.
    State().musicSwitch = Clamp01(value);
    Recompute();
}

void AudioVolumeSettings::SetEffectsSwitch(float value) {
    State().effectsSwitch = Clamp01(value);
    Recompute();
}

float AudioVolumeSettings::get_MusicUserVolume() { return State().musicUser; }
float AudioVolumeSettings::get_EffectsUserVolume() { return State().effectsUser; }
float AudioVolumeSettings::get_MusicGlobalFactor() { return State().musicGlobal; }
float AudioVolumeSettings::get_EffectsGlobalFactor() { return State().effectsGlobal; }
float AudioVolumeSettings::get_MusicSwitch() { return State().musicSwitch; }
float AudioVolumeSettings::get_EffectsSwitch() { return State().effectsSwitch; }
bool AudioVolumeSettings::get_Initialized() { return State().initialized; }

void AudioVolumeSettings::Load() {
    VolumeState& state = State();
    state.musicUser = Clamp01(engine::PlayerPrefs::GetFloat(kMusicVolumeKey, 1.0f));
    state.effectsUser = Clamp01(engine::PlayerPrefs::GetFloat(kEffectsVolumeKey, 1.0f));
    const GlobalSettings* global = GameDatabase::get_Instance().get_GlobalSettings();
    state.musicGlobal = Clamp01(global != nullptr ? global->get_MusicVolumeFactor() : 1.0f);
    state.effectsGlobal = Clamp01(global != nullptr ? global->get_EffectsVolumeFactor() : 1.0f);
    Recompute();
    state.initialized = true;
}

// The stored preferences stay; the next read of an effective volume loads them again.
void AudioVolumeSettings::Reset() { State() = VolumeState(); }

}  // namespace game

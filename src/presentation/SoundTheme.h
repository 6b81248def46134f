#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentAsset.h"
#include "content/ContentFolder.h"
#include "content/ContentPath.h"
#include "engine/AudioClip.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace game {

class TSoundThemeEvent;
class TSoundThemeClip;
class TSoundThemeEventClip;

using SoundEventHandle = std::shared_ptr<ContentAsset<TSoundThemeEvent>>;
using SoundClipHandle = std::shared_ptr<ContentAsset<TSoundThemeClip>>;

// A bus of sound events; the events of a bus that pauses with gameplay are
// held while gameplay is paused. Content record "TSoundBus".
class TSoundBus : public engine::Object {
public:
    std::string Key;
    bool PauseWithGameplay = false;

private:
    static const bool registered;
};

// One clip of a sound event: chosen by weight, or a redirect to another
// event's clips when it has no clip. Content record "TSoundThemeClip".
class TSoundThemeClip : public engine::Object {
public:
    std::string Key;
    engine::Ref<engine::AudioClip> Clip;
    ContentPath Redirect;
    float Weight = 0.0f;
    bool LegacyDeviceExcluded = false;
    bool LoadOnDemand = false;

private:
    static const bool registered;
};

// One sound event: its clips and the settings of the audio source that plays
// it, and at run time the instances sounding. Content record "TSoundThemeEvent".
class TSoundThemeEvent : public engine::Object {
public:
    // The enumeration whose names the keys of events are.
    static constexpr const char* kKeyEnumeration = "SoundThemeEnum";

    // The event's name is the name of this key.
    ContentPath Key;
    engine::Ref<engine::AudioClip> Clip;
    ContentFolder Clips;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    float Pan = 0.0f;
    float PitchRandom = 0.0f;
    float SkipChance = 0.0f;
    // 0 no limit; below 0 refuses the newest; above 0 stops the oldest.
    std::int32_t VoiceLimit = 0;
    bool Loop = false;
    float MinDistance = 0.0f;
    float MaxDistance = 0.0f;
    bool LogarithmicRolloff = false;
    float Delay = 0.0f;
    bool IgnoreListenerPause = false;
    float FadeIn = 0.0f;
    float FadeOut = 0.0f;
    float Spread = 0.0f;
    float Doppler = 1.0f;
    bool Voice = false;
    std::int32_t Priority = 128;
    ContentPath Bus;
    bool LegacyDeviceExcluded = false;

    // run time
    // Stores the owner and takes the bus index of the Bus path's name.
    void Attach(const engine::Object* owner);
    // The skip chance and the voice limit: whether a new instance may start.
    [[nodiscard]] bool CanPlay();
    // Steps the instances, last first, and drops the finished ones; once a
    // frame, also for an event that two loaded themes share by inheritance.
    void Update();
    void SetPaused(bool pause);
    // Ends every instance at once.
    void StopAllImmediately();
    [[nodiscard]] std::vector<std::shared_ptr<TSoundThemeEventClip>>& get_Instances() { return Instances; }
    [[nodiscard]] const engine::Object* get_Owner() const { return Owner; }
    [[nodiscard]] std::int32_t get_BusIndex() const { return BusIndex; }

private:
    static const bool registered;
    std::vector<std::shared_ptr<TSoundThemeEventClip>> Instances;
    const engine::Object* Owner = nullptr;
    std::int32_t BusIndex = 0;
    int steppedFrame = -1;
};

// A named collection of sound events, inheriting every event it does not
// define from its parent chain. Loaded, cached and unloaded by the theme
// manager. Content record "TSoundTheme".
class TSoundTheme : public engine::Object {
public:
    std::string Key;
    ContentPath Parent;
    ContentFolder Events;
    bool Persistent = false;

    // Loads the own events and clips, then takes the parent's others.
    void Initialize();
    // Stops the active events, releases the parent and disposes every handle
    // this theme made (never one it inherited).
    void Unload();
    void Update();
    void SetPaused(bool pause, std::int32_t busMask);
    // Held until the theme unloads, also when the handle that loaded it is disposed.
    void RegisterEvent(const std::shared_ptr<TSoundThemeEvent>& event);
    [[nodiscard]] bool HasClips(const std::string& name, bool searchParents) const;
    [[nodiscard]] bool HasEvent(const std::string& name, bool searchParents) const;
    void AddReference() { ++References; }
    // At none left, an initialised theme that is not persistent unloads itself.
    void ReleaseReference();

    [[nodiscard]] std::int32_t get_Group() const { return Group; }
    void set_Group(std::int32_t value) { Group = value; }
    [[nodiscard]] bool get_Initialized() const { return Initialized; }
    [[nodiscard]] TSoundTheme* get_ParentTheme() const { return ParentTheme; }
    [[nodiscard]] std::int32_t get_References() const { return References; }
    [[nodiscard]] const std::map<std::string, SoundEventHandle>& get_EventsByName() const { return EventsByName; }
    [[nodiscard]] const std::map<std::string, std::vector<SoundClipHandle>>& get_ClipsByName() const {
        return ClipsByName;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<TSoundThemeEvent>>& get_ActiveEvents() const {
        return ActiveEvents;
    }

    // Handles made by themes and not disposed yet, process-wide.
    [[nodiscard]] static int get_OpenHandleCount();

private:
    static const bool registered;

    TSoundTheme* ParentTheme = nullptr;
    std::vector<std::shared_ptr<TSoundThemeEvent>> ActiveEvents;
    std::map<std::string, SoundEventHandle> EventsByName;
    std::map<std::string, std::vector<SoundClipHandle>> ClipsByName;
    // The names whose handles this theme made itself.
    std::vector<std::string> ownEventNames;
    std::vector<std::string> ownClipNames;
    std::int32_t Group = 0;
    std::int32_t References = 0;
    bool Initialized = false;
};

}  // namespace game

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentPath.h"
#include "core/PersistentMonoSingleton.h"
#include "engine/AudioSource.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

// A music event: its clip (a resource path), channel, play mode and fades.
// Content record "TMusicEventSchema".
class TMusicEventSchema : public engine::Object {
public:
    // The enumeration whose names the keys of music events are.
    static constexpr const char* kKeyEnumeration = "MusicEventEnum";

    // Two schemas are the same event when their keys are equal paths.
    ContentPath Key;
    std::string Clip;
    std::int32_t Channel = 0;
    std::int32_t Mode = 0;
    float FadeOut = 0.0f;
    float FadeIn = 0.0f;

private:
    static const bool registered;
};

using MusicEventCallback = std::function<void(const std::shared_ptr<TMusicEventSchema>& schema)>;

// One music voice: an audio source on an object of its own that survives
// level loads, the event it played last, its volume and fade level, and the
// state flags the manager's routines test.
class MusicChannel {
public:
    static constexpr std::int32_t kStopped = 2;
    static constexpr std::int32_t kPaused = 4;
    static constexpr std::int32_t kPlaying = 8;
    static constexpr std::int32_t kFadingIn = 16;
    static constexpr std::int32_t kFadingOut = 32;
    static constexpr std::int32_t kSuspended = 64;
    static constexpr const char* kObjectName = "MusicChannel";
    static constexpr const char* kTag = "Music";

    MusicChannel(std::int32_t index, engine::Transform* parent);

    // Nothing for a schema without a clip path; otherwise stops, then starts
    // the clip (looping unless on channel 1).
    void Play(const std::shared_ptr<TMusicEventSchema>& schema);
    // Starts the clip of a resource name, holding one use of it until Stop,
    // without taking an event: the Schema stays as it was. False when the
    // clip cannot be loaded.
    bool PlayResource(const std::string& resource, bool loop);
    void PlayClip(engine::AudioClip* clip, bool loop);
    void Stop();
    void Pause();
    void Suspend();
    // Clears both holds and plays on from the kept time.
    void Resume();
    [[nodiscard]] float get_TimeRemaining() const;
    // Fade level x (the music volume on channel 0) x the channel volume.
    void UpdateVolume();

    [[nodiscard]] bool IsStopped() const { return (state & kStopped) != 0; }
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const { return (state & kPaused) != 0; }
    [[nodiscard]] bool IsSuspended() const { return (state & kSuspended) != 0; }
    [[nodiscard]] bool IsFadingIn() const { return (state & kFadingIn) != 0; }
    [[nodiscard]] bool IsFadingOut() const { return (state & kFadingOut) != 0; }
    void SetFadingIn(bool value) { value ? AddMask(kFadingIn) : ClearMask(kFadingIn); }
    void SetFadingOut(bool value) { value ? AddMask(kFadingOut) : ClearMask(kFadingOut); }
    [[nodiscard]] bool HasAny(std::int32_t mask) const { return (state & mask) != 0; }
    void AddMask(std::int32_t mask) { state |= mask; }
    void ClearMask(std::int32_t mask) { state &= ~mask; }
    [[nodiscard]] std::int32_t get_State() const { return state; }

    [[nodiscard]] float get_Volume() const { return volume; }
    void set_Volume(float value);
    [[nodiscard]] float get_FadeLevel() const { return fadeLevel; }
    void set_FadeLevel(float value);
    [[nodiscard]] std::int32_t get_Index() const { return index; }
    [[nodiscard]] float get_ClipLength() const { return clipLength; }
    [[nodiscard]] float get_PausedTime() const { return pausedTime; }
    [[nodiscard]] const std::shared_ptr<TMusicEventSchema>& get_Schema() const { return schema; }
    // The resource name of the clip held; empty when none is held.
    [[nodiscard]] const std::string& get_ClipName() const { return clipName; }
    [[nodiscard]] engine::AudioSource* get_Source() const { return source.get(); }
    [[nodiscard]] engine::GameObject* get_GameObject() const { return object.get(); }

private:
    void Hold(std::int32_t reason);

    std::int32_t state = kStopped;
    float clipLength = 0.0f;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<TMusicEventSchema> schema;
    float volume = 1.0f;
    float fadeLevel = 0.0f;
    std::int32_t index = 0;
    float pausedTime = 0.0f;
    // The resource name of the held clip; empty when none is held.
    std::string clipName;
};

// Plays the game's music events on three channels: 0 the music proper (the
// only one that follows the music volume), 1 short events that play once over
// channel 0, 2 a second looping layer. A new event takes over after a
// fade-out, as a cross-fade, as a one-shot overlay or by holding the music
// until a channel-1 event ends; the music is held while the game pauses and
// while the device's own music plays. Fades run on real time.
class MusicManager : public PersistentMonoSingleton<MusicManager> {
public:
    static constexpr const char* kMenuPath = "Audio/Tamblo Music Manager";
    static constexpr std::int32_t kChannelCount = 3;
    // Each requested path is logged with this prefix: "Music: event 'path'".
    static constexpr const char* kLogPrefix = "Music: ";

    MusicManager() = default;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void Play(const std::shared_ptr<TMusicEventSchema>& schema, MusicEventCallback callback = {});
    // Nothing for an empty path or before the content store is ready.
    void PlayPath(const ContentPath& path, MusicEventCallback callback = {});
    void PlayPath(const std::string& path, MusicEventCallback callback = {});
    // Fades out over the event's fade-out and stops; indices above 2 do nothing.
    void StopChannel(std::int32_t index);
    void StopAll();
    void StopAllExcept(std::int32_t index);
    void SetVolume(float value);
    // The game's pause and resume of channel 0.
    void SuspendMusic();
    void ResumeMusic();
    // Every channel, the listener, and the device's music player.
    void SetPaused(bool pause);
    // No channel fading in or out.
    [[nodiscard]] bool get_IsIdle() const;

    [[nodiscard]] MusicChannel* GetChannel(std::int32_t index) const;
    [[nodiscard]] const std::vector<std::shared_ptr<MusicChannel>>& get_TemporaryChannels() const {
        return temporaryChannels;
    }
    [[nodiscard]] bool get_Paused() const { return paused; }
    [[nodiscard]] bool get_MusicHeldForOtherAudio() const { return musicHeldForOtherAudio; }
    [[nodiscard]] bool get_DevicePlayerPausedByGame() const { return devicePlayerPausedByGame; }
    // The last path PlayPath was given; empty before.
    [[nodiscard]] const std::string& get_LastRequestedPath() const { return lastRequestedPath; }
    // The last channel StopChannel was given; -1 before.
    [[nodiscard]] std::int32_t get_LastStoppedChannel() const { return lastStoppedChannel; }

    // fade routines
    engine::IEnumerator FadeIn(std::shared_ptr<MusicChannel> channel, float seconds);
    engine::IEnumerator FadeOut(std::shared_ptr<MusicChannel> channel, MusicEventCallback callback, float seconds);
    engine::IEnumerator FadeOutAndPause(std::shared_ptr<MusicChannel> channel, MusicEventCallback callback,
                                        float seconds);
    engine::IEnumerator FadeOutAndStop(std::shared_ptr<MusicChannel> channel, MusicEventCallback callback,
                                       float seconds);
    engine::IEnumerator FadeOutAndDestroy(std::shared_ptr<MusicChannel> channel, MusicEventCallback callback,
                                          float seconds);

private:
    static const bool registered;

    engine::IEnumerator PlaySequential(std::shared_ptr<TMusicEventSchema> schema, bool resumePrevious);
    engine::IEnumerator PlayCrossfade(std::shared_ptr<TMusicEventSchema> schema, MusicEventCallback callback);
    engine::IEnumerator PlayOverlay(std::shared_ptr<MusicChannel> channel, MusicEventCallback callback, float fadeOut,
                                    float fadeIn);
    // Resumes channel 0; the hold for the device's music ends with it.
    void ResumeChannelZero();
    [[nodiscard]] std::shared_ptr<MusicChannel> MakeChannel(std::int32_t index);

    std::array<std::shared_ptr<MusicChannel>, kChannelCount> channels;
    std::vector<std::shared_ptr<MusicChannel>> temporaryChannels;
    bool paused = false;
    bool devicePlayerPausedByGame = false;
    bool musicHeldForOtherAudio = false;
    std::string lastRequestedPath;
    std::int32_t lastStoppedChannel = -1;
};

// Plays one music event on a trigger of its own life cycle: 0 on start (then
// the component goes), 1 on start and every later enabling, 2 on every
// enabling, 3 when disabled unless quitting. Registered "MusicPlayer".
class MusicPlayer : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Audio/Tamblo Music Player";
    std::int32_t Trigger = 0;
    ContentPath Schema;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override { quitting = true; }

private:
    static const bool registered;
    void PlaySchema();
    bool quitting = false;
    bool started = false;
};

}  // namespace game

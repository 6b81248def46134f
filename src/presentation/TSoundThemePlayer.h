#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentPath.h"
#include "engine/MonoBehaviour.h"
#include "presentation/SoundTheme.h"

namespace engine {
class AnimationState;
struct AnimationEvent;
}

namespace game {

class ObjectPool;
class TSoundThemeEventClip;

// The component through which the game plays sound events by name: from its
// default theme or a given one, one voice event at a time, the clip drawn by
// weight, each sound on a pooled object with an audio source. Its configured
// event plays on a trigger of its own life cycle. Registered "TSoundThemePlayer".
class TSoundThemePlayer : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Audio/Tamblo Sound Theme Player";
    // Trigger values: on start; on start and every later enabling; on every
    // enabling; when disabled (unless quitting).
    static constexpr std::int32_t kTriggerStart = 0;
    static constexpr std::int32_t kTriggerStartAndEnable = 1;
    static constexpr std::int32_t kTriggerEnable = 2;
    static constexpr std::int32_t kTriggerDisable = 3;
    // Names of the sounding objects and of their pool.
    static constexpr const char* kVoicePrefix = "Voice_";
    static constexpr const char* kSoundPrefix = "Sound_";
    static constexpr const char* kPoolName = "SoundThemeSource";

    TSoundThemePlayer() = default;

    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    bool LoadThemeOnAwake = true;
    bool KeepTheme = false;
    ContentPath Theme;
    ContentPath Event;
    std::int32_t Trigger = kTriggerStart;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override { quitting = true; }
    void OnDestroy() override;

    // The configured event; none when it is empty.
    std::shared_ptr<TSoundThemeEventClip> Play();
    std::shared_ptr<TSoundThemeEventClip> PlayEvent(const std::string& eventName, const ContentPath& theme);
    std::shared_ptr<TSoundThemeEventClip> PlayEvent(const std::string& eventName);
    std::shared_ptr<TSoundThemeEventClip> PlayEvent(const std::string& eventName, const std::string& themePath);
    // The event path's full text is the event name.
    std::shared_ptr<TSoundThemeEventClip> PlayEvent(const ContentPath& event, const ContentPath& theme) {
        return PlayEvent(event.ToString(), theme);
    }
    std::shared_ptr<TSoundThemeEventClip> PlayEvent(const ContentPath& event) { return PlayEvent(event.ToString(), Theme); }
    std::shared_ptr<TSoundThemeEventClip> PlayEventByPath(const std::string& eventName, const std::string& themePath) {
        return PlayEvent(eventName, themePath);
    }
    // Animation receivers: an empty name plays nothing. The first ties the
    // sound to the animation state when there is one.
    std::shared_ptr<TSoundThemeEventClip> OnAnimationEvent(const std::string& eventName,
                                                           engine::AnimationState* state);
    std::shared_ptr<TSoundThemeEventClip> OnAnimationSound(const std::string& eventName);
    // What a clip's events call by name ("OnAnimationEvent", "OnAnimationSound"):
    // the event's string names the sound event.
    void ReceiveAnimationEvent(const engine::AnimationEvent& event);
    void ReceiveAnimationSound(const engine::AnimationEvent& event);
    // Stops (with their fade-out) the first, or every, sounding instance of the event.
    void StopEvent(const std::string& eventName, bool firstOnly);
    void StopFirst(const std::string& eventName) { StopEvent(eventName, true); }
    void StopAll(const std::string& eventName) { StopEvent(eventName, false); }

    // The weighted choice of a clip of the event; redirects followed.
    [[nodiscard]] static SoundClipHandle PickClip(const std::string& eventName, const TSoundTheme* theme);

    [[nodiscard]] const std::vector<std::shared_ptr<TSoundThemeEventClip>>& get_Instances() const {
        return instances;
    }
    [[nodiscard]] const std::shared_ptr<TSoundThemeEventClip>& get_CurrentVoice() const { return currentVoice; }

    // Told of every sound this player starts, in the order the listeners were
    // added; a listener is removed by the token it was given.
    using SoundPlayed = std::function<void(TSoundThemePlayer& player, TSoundThemeEventClip& sound)>;
    int AddSoundPlayed(SoundPlayed handler);
    // Nothing for a token that is not listening.
    void RemoveSoundPlayed(int token);
    [[nodiscard]] std::size_t get_SoundPlayedCount() const { return soundPlayedListeners.size(); }
    void RaiseSoundPlayed(TSoundThemeEventClip& sound);

    // The pool every player's sounding objects come from.
    [[nodiscard]] static ObjectPool& get_Pool();

private:
    static const bool registered;

    void OnInstanceFinished(TSoundThemeEventClip& instance);

    std::vector<std::shared_ptr<TSoundThemeEventClip>> instances;
    std::shared_ptr<TSoundThemeEventClip> currentVoice;
    bool quitting = false;
    bool started = false;
    struct SoundPlayedListener {
        int token;
        SoundPlayed handler;
    };
    std::vector<SoundPlayedListener> soundPlayedListeners;
    int nextSoundPlayedToken = 1;
};

}  // namespace game

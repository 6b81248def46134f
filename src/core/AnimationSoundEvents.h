#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class TSoundThemeEventClip;

// A sound event an animation clip fired: "<theme>,<event>" at a frame.
struct SoundEventRecord {
    std::string theme;
    std::string eventName;
    int frame = 0;
};

// Turns the sound events that animation clips fire on its object into sounds
// of the object's sound-theme player. Blended clips firing the same event in
// one frame sound once. Also relays a generic animation event up the
// hierarchy at most once a frame, and can be muted. Registered
// "AnimationSoundEvents"; its receivers are called by name from clip events.
class AnimationSoundEvents : public engine::MonoBehaviour {
public:
    using SoundPlayedHandler = std::function<void(engine::GameObject* object, TSoundThemeEventClip& sound)>;

    // The message RelayEvent sends upwards.
    static constexpr const char* kRelayMessage = "OnRelayedAnimationEvent";

    // "<theme>,<event>"; anything else is ignored.
    void OnSoundEvent(const std::string& parameter);
    // Plays a record unless muted; true when it asked the sound player.
    bool PlaySoundEvent(const SoundEventRecord& record);
    // The started sound, or null. Adds a sound-theme player to the object when it has none.
    std::shared_ptr<TSoundThemeEventClip> PlaySound(const std::string& eventName, const std::string& themePath);
    void RelayEvent(std::any argument);
    void Mute() { muted = true; }
    void Unmute() { muted = false; }
    [[nodiscard]] bool get_Muted() const { return muted; }

    int add_SoundPlayed(SoundPlayedHandler handler);
    void remove_SoundPlayed(int token);

private:
    static const bool registered;
    struct Listener {
        int token;
        SoundPlayedHandler handler;
    };

    bool muted = false;
    std::unique_ptr<SoundEventRecord> lastEvent;
    int lastRelayFrame = 0;  // the frame count of the last relay
    std::vector<Listener> soundPlayed;
    int nextToken = 1;
};

}  // namespace game

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class ContentPath;
class ZOvudiVezidUrizuv;

// One sound that a sound player started, on its own audio source.
class SoundInstance {
public:
    explicit SoundInstance(engine::AudioSource* source = nullptr) : source(source) {}
    [[nodiscard]] engine::AudioSource* get_Source() const { return source.get(); }

private:
    engine::Ref<engine::AudioSource> source;
};

// The sound player of an object: it plays sound events of sound themes and
// tells its listeners of every sound it starts. Listeners are added with a
// handler and removed by the token they were given.
class ZOvudiVezidUrizuv : public engine::MonoBehaviour {
public:
    using SoundPlayed = std::function<void(ZOvudiVezidUrizuv& player, SoundInstance& sound)>;

    int AddSoundPlayed(SoundPlayed handler);
    // Nothing for a token that is not listening.
    void RemoveSoundPlayed(int token);
    [[nodiscard]] std::size_t get_SoundPlayedCount() const { return listeners.size(); }
    // Tells every listener, in the order they were added, of a sound just started.
    void RaiseSoundPlayed(SoundInstance& sound);
    // Plays the named event of the theme through the object's sound-theme
    // player (added when it has none) and tells the listeners; null when
    // nothing was started (no content store, an unknown theme or event, a voice
    // already sounding).
    std::shared_ptr<SoundInstance> PlayEvent(const std::string& eventName, const ContentPath& theme);
    // The same with the theme's path as text.
    std::shared_ptr<SoundInstance> PlayEventByPath(const std::string& eventName, const std::string& themePath);

private:
    static const bool registered;
    struct Listener {
        int token;
        SoundPlayed handler;
    };
    std::vector<Listener> listeners;
    int nextToken = 1;
};

}  // namespace game

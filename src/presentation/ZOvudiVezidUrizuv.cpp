/*
 * Plays theme events through the TSoundThemePlayer on the same object and announces each started
 * sound to the registered listeners. PlayEventByPath only converts the path and hands over to
 * PlayEvent, which raises the notification before it returns the sound.
 */
#include "presentation/ZOvudiVezidUrizuv.h"

#include <algorithm>

#include "content/ContentPath.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"

namespace game {

const bool ZOvudiVezidUrizuv::registered = [] {
    engine::TypeRegistry::Register<ZOvudiVezidUrizuv, engine::MonoBehaviour>("ZOvudiVezidUrizuv");
    return true;
}();

int ZOvudiVezidUrizuv::AddSoundPlayed(SoundPlayed handler) {
    // Tokens count up and are not reused after a removal: add two listeners, remove token 1, and
    // the next one gets 3, so an old token cannot remove a newer listener.
    const int token = nextToken++;
    listeners.push_back({token, std::move(handler)});
    return token;
}

void ZOvudiVezidUrizuv::RemoveSoundPlayed(int token) {
    std::erase_if(listeners, [token](const Listener& listener) { return listener.token == token; });
}

void ZOvudiVezidUrizuv::RaiseSoundPlayed(SoundInstance& sound) {
    // A handler may add or remove listeners: walk a copy.
    const std::vector<Listener> current = listeners;
    // Because of the copy, a listener removed during the walk is still called this time, and one
    // added meanwhile waits for the next sound.
    for (const Listener& listener : current)
        if (listener.handler) listener.handler(*this, sound);
}

std::shared_ptr<SoundInstance> ZOvudiVezidUrizuv::PlayEvent(const std::string& eventName, const ContentPath& theme) {
    auto* player = GetComponent<TSoundThemePlayer>();
    if (player == nullptr) player = get_gameObject()->AddComponent<TSoundThemePlayer>();
    const std::shared_ptr<TSoundThemeEventClip> clip = player->PlayEvent(eventName, theme);
    engine::AudioSource* source = clip != nullptr ? clip->get_Source() : nullptr;
    // Returning here keeps listeners from being told of a sound that has no audio source.
    if (source == nullptr) return nullptr;
    auto sound = std::make_shared<SoundInstance>(source);
    RaiseSoundPlayed(*sound);
    return sound;
}

std::shared_ptr<SoundInstance> ZOvudiVezidUrizuv::PlayEventByPath(const std::string& eventName,
                                                                  const std::string& themePath) {
    return PlayEvent(eventName, ContentPath(themePath));
}

}  // namespace game

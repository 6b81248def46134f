/*
 * Finds a clip by name and plays it on an audio source of the same object, adding a source only
 * when every held one is busy or gone.
 */
#include "presentation/SoundSet.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool SoundSet::registered = [] {
    engine::TypeRegistry::Register<SoundSet, engine::MonoBehaviour>("SoundSet");
    return true;
}();

void SoundSet::Add(std::string name, std::shared_ptr<engine::AudioClip> clip) {
    entries.push_back({std::move(name), std::move(clip)});
}

engine::AudioSource* SoundSet::Play(const std::string& name) {
    // The first entry wins when a name was added twice; if its clip is null, nothing plays and
    // later duplicates are not tried.
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    if (entry == entries.end() || entry->clip == nullptr) return nullptr;
    engine::AudioSource* source = nullptr;
    for (const auto& held : sources)
        if (engine::AudioSource* live = held.get(); live != nullptr && !live->get_isPlaying()) {
            source = live;
            break;
        }
    if (source == nullptr) {
        source = get_gameObject()->AddComponent<engine::AudioSource>();
        sources.emplace_back(source);
    }
    source->set_clip(entry->clip.get());
    source->Play();
    return source;
}

}  // namespace game

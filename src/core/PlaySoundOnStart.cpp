/*
 * Plays one sound, chosen by name, from the SoundSet on the same object when the component starts.
 * The type and its soundName field enter the type registry during static initialization.
 */
#include "core/PlaySoundOnStart.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "presentation/SoundSet.h"

namespace game {

const bool PlaySoundOnStart::registered = [] {
    engine::TypeRegistry::Register<PlaySoundOnStart, engine::MonoBehaviour>("PlaySoundOnStart")
        .Field("soundName", &PlaySoundOnStart::soundName);
    return true;
}();

void PlaySoundOnStart::Start() {
    SoundSet* sounds = GetComponent<SoundSet>();
    // A missing SoundSet is logged, not thrown.
    if (sounds == nullptr) {
        engine::Debug::LogError("PlaySoundOnStart on '" + get_gameObject()->get_name() +
                                "' has no SoundSet to play '" + soundName + "' from");
        return;
    }
    (void)sounds->Play(soundName);
}

}  // namespace game

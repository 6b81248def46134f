#include "presentation/ZOvudiVezidUrizuv.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

namespace game {

const bool ZOvudiVezidUrizuv::registered = [] {
    engine::TypeRegistry::Register<ZOvudiVezidUrizuv, engine::MonoBehaviour>("ZOvudiVezidUrizuv");
    return true;
}();

int ZOvudiVezidUrizuv::AddSoundPlayed(SoundPlayed handler) {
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
    for (const Listener& listener : current)
        if (listener.handler) listener.handler(*this, sound);
}

}  // namespace game

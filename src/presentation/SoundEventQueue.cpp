#include "presentation/SoundEventQueue.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool SoundEventQueue::registered = [] {
    engine::TypeRegistry::Register<SoundEventQueue, engine::MonoBehaviour>("SoundEventQueue");
    return true;
}();

void SoundEventQueue::Enqueue(const std::string& name, bool missionOnly, float delay) {
    if (name.empty()) return;
    queued.push_back({name, missionOnly, delay});
}

}  // namespace game

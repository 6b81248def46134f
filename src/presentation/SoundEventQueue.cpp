#include "presentation/SoundEventQueue.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool SoundEventQueue::registered = [] {
    engine::TypeRegistry::Register<SoundEventQueue, engine::MonoBehaviour>("SoundEventQueue");
    return true;
}();

void SoundEventQueue::Enqueue(const std::string& id, bool flag, const std::string& path, float delay) {
    if (id.empty() || path.empty()) return;
    queued.push_back({id, flag, path, delay});
}

}  // namespace game

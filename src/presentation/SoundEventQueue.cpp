#include "presentation/SoundEventQueue.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool SoundEventQueue::registered = [] {
    engine::TypeRegistry::Register<SoundEventQueue, engine::MonoBehaviour>("SoundEventQueue");
    return true;
}();

void SoundEventQueue::Enqueue(const std::string& eventId, bool flag, const std::string& contentPath, float timeout) {
    if (eventId.empty()) return;
    queued.push_back({eventId, flag, contentPath, timeout});
}

}  // namespace game

#include "presentation/SoundEventQueue.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool SoundEventQueue::registered = [] {
    engine::TypeRegistry::Register<SoundEventQueue, engine::MonoBehaviour>("SoundEventQueue");
    return true;
}();

}  // namespace game

#include "presentation/ViewEffectsManager.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool ViewEffectsManager::registered = [] {
    engine::TypeRegistry::Register<ViewEffectsManager, engine::MonoBehaviour>("ViewEffectsManager");
    return true;
}();

void ViewEffectsManager::StartEffect(bool playSound) {
    if (mode == 0 && playSound) ++startSounds;
    mode = 1;
}

void ViewEffectsManager::ClearEffect(bool playSound) {
    if (mode == 0) return;
    if (mode == 1 && playSound) ++stopSounds;
    mode = 0;
}

}  // namespace game

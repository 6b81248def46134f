#include "presentation/ViewEffectsManager.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool ViewEffectsManager::registered = [] {
    engine::TypeRegistry::Register<ViewEffectsManager, engine::MonoBehaviour>("ViewEffectsManager");
    return true;
}();

}  // namespace game

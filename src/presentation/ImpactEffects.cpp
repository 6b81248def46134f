#include "presentation/ImpactEffects.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool ImpactEffects::registered = [] {
    engine::TypeRegistry::Register<ImpactEffects, engine::MonoBehaviour>("ImpactEffects");
    return true;
}();

}  // namespace game

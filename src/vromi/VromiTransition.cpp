/*
 * Registers the transition type under its component base, with no fields of its own.
 */
#include "vromi/VromiTransition.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiTransition::registered = [] {
    engine::TypeRegistry::Register<VromiTransition, VromiComponent>("VromiTransition");
    return true;
}();

}  // namespace game

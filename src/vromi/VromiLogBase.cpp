/*
 * Registers the log base class with the type registry, without any stored fields.
 */
#include "vromi/VromiLogBase.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiLogBase::registered = [] {
    engine::TypeRegistry::Register<VromiLogBase, engine::MonoBehaviour>("VromiLogBase");
    return true;
}();

}  // namespace game

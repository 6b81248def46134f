/*
 * Registers RigPlacement as a MonoBehaviour during static initialisation and binds its two view
 * angles to their field names.
 */
#include "weapons/RigPlacement.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool RigPlacement::registered = [] {
    engine::TypeRegistry::Register<RigPlacement, engine::MonoBehaviour>("RigPlacement")
        .Field("leftAngle", &RigPlacement::leftAngle)
        .Field("rightAngle", &RigPlacement::rightAngle);
    return true;
}();

}  // namespace game

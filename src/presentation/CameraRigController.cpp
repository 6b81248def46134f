/*
 * Registers the rig controller with the engine by name, listing none of its fields.
 */
#include "presentation/CameraRigController.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool CameraRigController::registered = [] {
    engine::TypeRegistry::Register<CameraRigController, engine::MonoBehaviour>("CameraRigController");
    return true;
}();

}  // namespace game

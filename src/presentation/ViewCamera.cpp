/*
 * Registers a component without fields under the type name "ViewCamera".
 */
#include "presentation/ViewCamera.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool ViewCamera::registered = [] {
    engine::TypeRegistry::Register<ViewCamera, engine::MonoBehaviour>("ViewCamera");
    return true;
}();

}  // namespace game

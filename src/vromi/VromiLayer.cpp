/*
 * Registers the layer type by name during static initialisation and draws its outline as a gizmo.
 */
#include "vromi/VromiLayer.h"

#include "engine/Gizmos.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiLayer::registered = [] {
    engine::TypeRegistry::Register<VromiLayer, VromiWidget>("VromiLayer");
    return true;
}();

void VromiLayer::OnDrawGizmos() {
    // With this matrix the box below is in local units, so it turns and scales with the object.
    engine::Gizmos::set_matrix(get_transform()->get_localToWorldMatrix());
    engine::Gizmos::set_color(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    const engine::Vector2 size = get_Size();
    engine::Gizmos::DrawWireCube(engine::Vector3::zero, engine::Vector3(size.x, size.y, 0.0f));
}

}  // namespace game

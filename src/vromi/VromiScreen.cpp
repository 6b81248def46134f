/*
 * Registers the screen's fields by name and draws its outline as a yellow wire rectangle.
 */
#include "vromi/VromiScreen.h"

#include "engine/Gizmos.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiScreen::registered = [] {
    engine::TypeRegistry::Register<VromiScreen, VromiComponent>("VromiScreen")
        .Field("width", &VromiScreen::width)
        .Field("height", &VromiScreen::height)
        .Field("matchMode", &VromiScreen::matchMode);
    return true;
}();

void VromiScreen::OnDrawGizmos() {
    // With this matrix set first, width and height count in the object's local units, so the
    // outline follows its position, rotation and scale.
    engine::Gizmos::set_matrix(get_transform()->get_localToWorldMatrix());
    engine::Gizmos::set_color(engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    engine::Gizmos::DrawWireCube(engine::Vector3(0.0f, 0.0f, 0.0f), engine::Vector3(width, height, 0.0f));
}

}  // namespace game

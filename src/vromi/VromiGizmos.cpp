/*
 * Draws a widget's rectangle as a wire box or as two crossing diagonals, depending on whether the
 * probe is alive.
 */
#include "vromi/VromiGizmos.h"

#include "engine/Gizmos.h"

namespace game {

void VromiGizmos::DrawRect(const engine::Object* probe, const engine::Matrix4x4& matrix, const engine::Color& colour,
                           float width, float height, const engine::Vector3& centre) {
    engine::Gizmos::set_matrix(matrix);
    engine::Gizmos::set_color(colour);
    if (probe != nullptr && probe->IsAlive()) {
        engine::Gizmos::DrawWireCube(centre, engine::Vector3(width, height, 0.0f));
        return;
    }
    // Half extents put the line ends on the corners: 4 by 2 gives (-2, -1) to (2, 1) and (-2, 1)
    // to (2, -1).
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    engine::Gizmos::DrawLine(engine::Vector3(-w, -h, 0.0f), engine::Vector3(w, h, 0.0f));
    engine::Gizmos::DrawLine(engine::Vector3(-w, h, 0.0f), engine::Vector3(w, -h, 0.0f));
}

}  // namespace game

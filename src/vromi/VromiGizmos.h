#pragma once

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace game {

// Outlines a flat rectangle with the editor's gizmos, so a widget can be seen
// and picked even when it renders nothing. The gizmo matrix and colour are
// left as set.
class VromiGizmos {
public:
    // With a live probe (a destroyed one counts as none): a wire box of (width, height, 0) at the centre. Without
    // one: a cross through the matrix origin (the centre is not used).
    static void DrawRect(const engine::Object* probe, const engine::Matrix4x4& matrix, const engine::Color& colour,
                         float width, float height, const engine::Vector3& centre);
    static void DrawRect(const engine::Object* probe, const engine::Matrix4x4& matrix, const engine::Color& colour,
                         float width, float height) {
        DrawRect(probe, matrix, colour, width, height, engine::Vector3::zero);
    }

    VromiGizmos() = delete;
};

}  // namespace game

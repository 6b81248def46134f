#pragma once

#include <vector>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace game {

// Where a widget's rectangle lies relative to its object's origin.
struct VromiAlignment {
    enum Horizontal { Left = 1, Centre = 2, Right = 3 };
    enum Vertical { Top = 1, Middle = 2, Bottom = 3 };

    int horizontal = Centre;
    int vertical = Middle;

    // The shift of the rectangle's centre from the origin for a rectangle of `size`.
    [[nodiscard]] engine::Vector2 Offset(const engine::Vector2& size) const {
        engine::Vector2 offset(0.0f, 0.0f);
        if (horizontal == Left) offset.x = size.x / 2.0f;
        if (horizontal == Right) offset.x = -size.x / 2.0f;
        if (vertical == Top) offset.y = -size.y / 2.0f;
        if (vertical == Bottom) offset.y = size.y / 2.0f;
        return offset;
    }
    // Moves every vertex by Offset(size), in place.
    void ApplyOffset(std::vector<engine::Vector3>& vertices, const engine::Vector2& size) const {
        const engine::Vector2 offset = Offset(size);
        if (offset.x == 0.0f && offset.y == 0.0f) return;
        for (engine::Vector3& vertex : vertices) {
            vertex.x += offset.x;
            vertex.y += offset.y;
        }
    }

private:
    static const bool registered;
};

}  // namespace game

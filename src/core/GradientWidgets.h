#pragma once

#include <array>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "vromi/VromiWidget.h"

namespace game {

// A rectangle the size of the widget, one colour per corner: a gradient with
// no texture.
class GradientQuadWidget : public VromiWidget {
public:
    engine::Color topLeft{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color topRight{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color bottomLeft{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color bottomRight{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    // 1: the two triangles split along the top-left to bottom-right diagonal;
    // anything else: along the other one.
    int triangleOrder = 0;

    // top left, top right, bottom left, bottom right
    [[nodiscard]] std::vector<engine::Color> GetColors() const override;
    // Up to four, in that order; the others keep theirs.
    void SetColors(const std::vector<engine::Color>& colors) override;
    void BuildMesh(const engine::Vector2& size) override;

protected:
    void Rebuild() override { BuildMesh(get_Size()); }

private:
    static const bool registered;
};

// An isosceles triangle the size of the widget: the apex in its own colour,
// the base corners in the widget's colour. Anchor 0 puts the apex on the
// origin (base below), 2 the base on the origin line (apex above), anything
// else centres it.
class GradientTriangleWidget : public VromiWidget {
public:
    engine::Color apexColor{1.0f, 1.0f, 1.0f, 1.0f};
    int anchorMode = 0;

    // the widget's colour, then the apex colour
    [[nodiscard]] std::vector<engine::Color> GetColors() const override;
    // The first goes straight into the widget's colour field (no material change),
    // the second into the apex colour; then the mesh is rebuilt.
    void SetColors(const std::vector<engine::Color>& colors) override;
    void BuildMesh(const engine::Vector2& size) override;

protected:
    void Rebuild() override { BuildMesh(get_Size()); }

private:
    static const bool registered;
};

}  // namespace game

/*
 * Builds meshes for a quad and an isosceles triangle whose corner colours blend across the face.
 * Both types register their fields with the type registry during static initialization. SetColors
 * stores the colours and calls Rebuild, which runs BuildMesh at the widget's current size; a field
 * assigned directly reaches the mesh only at the next BuildMesh.
 */
#include "core/GradientWidgets.h"

#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"

namespace game {

namespace {

// Clockwise seen from the camera, the winding the framework draws.
constexpr std::array<int, 6> kSplitTopLeft = {0, 1, 3, 0, 3, 2};
// The split shapes the blend: with linear interpolation, the middle of the quad mixes only the two
// corners on the diagonal. Here a green top right and a blue bottom left give (0, 0.5, 0.5) there.
constexpr std::array<int, 6> kSplitTopRight = {0, 1, 2, 1, 3, 2};

}  // namespace

const bool GradientQuadWidget::registered = [] {
    engine::TypeRegistry::Register<GradientQuadWidget, VromiWidget>("GradientQuadWidget")
        .Field("topLeft", &GradientQuadWidget::topLeft)
        .Field("topRight", &GradientQuadWidget::topRight)
        .Field("bottomLeft", &GradientQuadWidget::bottomLeft)
        .Field("bottomRight", &GradientQuadWidget::bottomRight)
        .Field("triangleOrder", &GradientQuadWidget::triangleOrder);
    return true;
}();

const bool GradientTriangleWidget::registered = [] {
    engine::TypeRegistry::Register<GradientTriangleWidget, VromiWidget>("GradientTriangleWidget")
        .Field("apexColor", &GradientTriangleWidget::apexColor)
        .Field("anchorMode", &GradientTriangleWidget::anchorMode);
    return true;
}();

std::vector<engine::Color> GradientQuadWidget::GetColors() const {
    return {topLeft, topRight, bottomLeft, bottomRight};
}

void GradientQuadWidget::SetColors(const std::vector<engine::Color>& colors) {
    engine::Color* corners[] = {&topLeft, &topRight, &bottomLeft, &bottomRight};
    // Colours past the fourth are ignored; an empty list changes none but still rebuilds.
    for (std::size_t i = 0; i < colors.size() && i < 4; ++i) *corners[i] = colors[i];
    Rebuild();
}

void GradientQuadWidget::BuildMesh(const engine::Vector2& size) {
    const float hw = size.x * 0.5f;
    const float hh = size.y * 0.5f;
    const std::array<int, 6>& order = triangleOrder == 1 ? kSplitTopLeft : kSplitTopRight;
    // Positions, texture coordinates and colours share one corner order, which the split tables
    // index as 0 to 3.
    SetMesh({engine::Vector3(-hw, hh, 0.0f), engine::Vector3(hw, hh, 0.0f), engine::Vector3(-hw, -hh, 0.0f),
             engine::Vector3(hw, -hh, 0.0f)},
            {engine::Vector2(0.0f, 1.0f), engine::Vector2(1.0f, 1.0f), engine::Vector2(0.0f, 0.0f),
             engine::Vector2(1.0f, 0.0f)},
            std::vector<int>(order.begin(), order.end()), {topLeft, topRight, bottomLeft, bottomRight});
}

std::vector<engine::Color> GradientTriangleWidget::GetColors() const {
    return {get_Color(), apexColor};
}

void GradientTriangleWidget::SetColors(const std::vector<engine::Color>& colors) {
    // Straight into the tint field: the base corners take it, the material keeps its tint.
    if (!colors.empty()) StoreColor(colors[0]);
    if (colors.size() > 1) apexColor = colors[1];
    Rebuild();
}

void GradientTriangleWidget::BuildMesh(const engine::Vector2& size) {
    const float hw = size.x * 0.5f;
    const float h = size.y;
    float apex = h * 0.5f;
    float base = -h * 0.5f;
    // At height 100, mode 2 spans y from 0 to 100, mode 0 from -100 to 0, any other from -50 to
    // 50.
    if (anchorMode == 2) {
        apex = h;
        base = 0.0f;
    } else if (anchorMode == 0) {
        apex = 0.0f;
        base = -h;
    }
    const engine::Color side = get_Color();
    // Vertices run apex, left, right, so the indices take right before left to wind clockwise.
    SetMesh({engine::Vector3(0.0f, apex, 0.0f), engine::Vector3(-hw, base, 0.0f), engine::Vector3(hw, base, 0.0f)},
            {engine::Vector2(0.5f, 1.0f), engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 0.0f)}, {0, 2, 1},
            {apexColor, side, side});
}

}  // namespace game

/*
 * Turns a widget's size, border widths and texture dimensions into one mesh of border and centre
 * parts. The setters store a value and go straight to Rebuild, which recomputes everything from
 * the current fields. Rebuild works out the cut positions and their texture fractions, crosses
 * them into a vertex grid, joins the grid into triangles and passes the result to SetMesh.
 */
#include "vromi/VromiFrame.h"

#include <vector>

#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiFrame::registered = [] {
    engine::TypeRegistry::Register<VromiFrame, VromiWidget>("VromiFrame")
        .Field("leftBorder", &VromiFrame::leftBorder)
        .Field("rightBorder", &VromiFrame::rightBorder)
        .Field("topBorder", &VromiFrame::topBorder)
        .Field("bottomBorder", &VromiFrame::bottomBorder)
        .Field("hollow", &VromiFrame::hollow)
        .RequireComponent<engine::MeshFilter>()
        .RequireComponent<engine::MeshRenderer>();
    return true;
}();

void VromiFrame::set_LeftBorder(float value) {
    leftBorder = value;
    Rebuild();
}

void VromiFrame::set_RightBorder(float value) {
    rightBorder = value;
    Rebuild();
}

void VromiFrame::set_TopBorder(float value) {
    topBorder = value;
    Rebuild();
}

void VromiFrame::set_BottomBorder(float value) {
    bottomBorder = value;
    Rebuild();
}

void VromiFrame::set_Hollow(bool value) {
    hollow = value;
    Rebuild();
}

void VromiFrame::Rebuild() {
    const engine::Vector2& size = get_Size();
    const float w = size.x / 2.0f, h = size.y / 2.0f;
    // Cuts are measured from the centre: a width of 200 with borders of 32 gives -100, -68, 68 and
    // 100.
    const float xs[4] = {-w, -w + leftBorder, w - rightBorder, w};
    const float ys[4] = {-h, -h + bottomBorder, h - topBorder, h};
    // Without a texture the border fractions collapse to the edges.
    float us[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float vs[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (const engine::Texture2D* texture = get_Texture()) {
        const auto tw = static_cast<float>(texture->get_width());
        const auto th = static_cast<float>(texture->get_height());
        // A 32-texel border on a texture 128 wide gives 0.25 here and 0.75 for the opposite cut.
        us[1] = leftBorder / tw;
        us[2] = 1.0f - rightBorder / tw;
        vs[1] = bottomBorder / th;
        vs[2] = 1.0f - topBorder / th;
    }
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    vertices.reserve(16);
    uvs.reserve(16);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            vertices.emplace_back(xs[column], ys[row], 0.0f);
            uvs.emplace_back(us[column], vs[row]);
        }
    std::vector<int> triangles;
    triangles.reserve(54);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Only triangles are dropped; the sixteen vertices stay, so the index arithmetic below
            // holds with and without a centre.
            if (hollow && r == 1 && c == 1) continue;
            // Each row adds 4 to the index: r = 1, c = 2 gives 6 and 10, hence the triangles (6,
            // 10, 7) and (7, 10, 11), both wound the same way.
            const int bottomLeft = c + 4 * r, topLeft = c + 4 * (r + 1);
            triangles.insert(triangles.end(),
                             {bottomLeft, topLeft, bottomLeft + 1, bottomLeft + 1, topLeft, topLeft + 1});
        }
    SetMesh(std::move(vertices), std::move(uvs), std::move(triangles), {});
}

}  // namespace game

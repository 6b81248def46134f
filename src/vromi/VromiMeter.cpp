/*
 * Draws a sprite quad cut to a fraction of its size. A new value is clamped, filtered and compared
 * in SetValueCore, and a change runs UpdateMesh, which gets matching quad and texture rectangles
 * from ComputeFillRects, sends them as a mesh and ends in OnMeshUpdated for subclasses.
 */
#include "vromi/VromiMeter.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiMeter::registered = [] {
    engine::TypeRegistry::Register<VromiMeter, VromiSprite>("VromiMeter")
        .Field("value", &VromiMeter::value)
        .Field("fillDirection", &VromiMeter::fillDirection);
    return true;
}();

void VromiMeter::SetValueCore(float newValue) {
    float v = std::clamp(newValue, 0.0f, 1.0f);
    ApplyFilters(v);
    // The filters have run by now, even when nothing changes here. They may leave 0..1, so the
    // result is clamped a second time before it is stored.
    if (v == value) return;
    value = std::clamp(v, 0.0f, 1.0f);
    UpdateMesh();
}

void VromiMeter::ApplyFilters(float& v) const {
    if (VromiWidget::get_FilterBypass()) return;
    if (Filter) Filter(v);
    if (valueFilter) valueFilter(v);
}

void VromiMeter::set_FillDirection(int direction) {
    fillDirection = direction;
    UpdateMesh();
}

// The quad is centred on the origin. With width 200 and value 0.25, left to right spans x from
// -100 to -50 and right to left 50 to 100; the texture is cut by the same fraction. An unknown
// direction keeps the full quad.
void VromiMeter::ComputeFillRects(engine::Rect& geometry, engine::Rect& texture) const {
    const float w = get_Size().x;
    const float h = get_Size().y;
    const engine::Rect& sprite = get_UVRect();
    float xMin = -w / 2.0f, yMin = -h / 2.0f, xMax = w / 2.0f, yMax = h / 2.0f;
    float uMin = sprite.get_xMin(), vMin = sprite.get_yMin(), uMax = sprite.get_xMax(), vMax = sprite.get_yMax();
    switch (fillDirection) {
        case LeftToRight:
            xMax = w * value - w / 2.0f;
            uMax = sprite.x + sprite.width * value;
            break;
        case BottomToTop:
            yMax = h * value - h / 2.0f;
            vMax = sprite.y + sprite.height * value;
            break;
        case RightToLeft:
            xMin = w / 2.0f - w * value;
            uMin = sprite.x + sprite.width - sprite.width * value;
            break;
        case TopToBottom:
            yMin = h / 2.0f - h * value;
            vMin = sprite.y + sprite.height - sprite.height * value;
            break;
        default:
            break;
    }
    geometry = engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    texture = engine::Rect::MinMaxRect(uMin, vMin, uMax, vMax);
}

void VromiMeter::UpdateMesh() {
    Init();
    engine::Rect geometry;
    engine::Rect texture;
    ComputeFillRects(geometry, texture);
    // Corners run from bottom left by way of bottom right to top left; the two triangles share the
    // diagonal 0-2.
    SetMesh({{geometry.get_xMin(), geometry.get_yMin(), 0.0f},
             {geometry.get_xMax(), geometry.get_yMin(), 0.0f},
             {geometry.get_xMax(), geometry.get_yMax(), 0.0f},
             {geometry.get_xMin(), geometry.get_yMax(), 0.0f}},
            {{texture.get_xMin(), texture.get_yMin()},
             {texture.get_xMax(), texture.get_yMin()},
             {texture.get_xMax(), texture.get_yMax()},
             {texture.get_xMin(), texture.get_yMax()}},
            {0, 2, 1, 0, 3, 2}, {});
    OnMeshUpdated();
}

engine::Vector3 VromiMeter::GetFillEdgePosition() const {
    const engine::Vector3 position = get_transform()->get_position();
    const float w = get_Size().x;
    return {position.x + w * value - w / 2.0f, position.y, position.z};
}

}  // namespace game

/*
 * Turns a meter value into a ring mesh made of vertex pairs, inner edge first, outer edge second.
 * A new value goes through the filters, is stored and leads to UpdateMesh, which has ComputeMesh
 * fill local buffers and then moves them into the widget. ComputeMesh lays the pairs out in arc
 * order: two for the start cap, n for the body, two for the end cap. All angles are built
 * counter-clockwise, and mirroring comes as the last step.
 */
#include "vromi/VromiRadialMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

const bool VromiRadialMeter::registered = [] {
    engine::TypeRegistry::Register<VromiRadialMeter, VromiMeter>("VromiRadialMeter")
        .Field("extraA", &VromiRadialMeter::extraA)
        .Field("extraB", &VromiRadialMeter::extraB)
        .Field("colorMode", &VromiRadialMeter::colorMode)
        .Field("direction", &VromiRadialMeter::direction)
        .Field("centered", &VromiRadialMeter::centered)
        .Field("segments", &VromiRadialMeter::segments)
        .Field("innerRadius", &VromiRadialMeter::innerRadius)
        .Field("capWidth", &VromiRadialMeter::capWidth)
        .Field("capSize", &VromiRadialMeter::capSize)
        .Field("sweep", &VromiRadialMeter::sweep)
        .Field("startAngle", &VromiRadialMeter::startAngle)
        .Field("colorA", &VromiRadialMeter::colorA)
        .Field("colorB", &VromiRadialMeter::colorB);
    return true;
}();

void VromiRadialMeter::SetValueCore(float newValue) {
    float v = newValue;
    ApplyFilters(v);
    value = v;
    UpdateMesh();
}

float VromiRadialMeter::GetCapAngle() const {
    const float mid = innerRadius + (1.0f - innerRadius) * 0.5f;
    const float c = capSize * (1.0f - mid);
    if (mid <= 0.0f) return 0.0f;
    const float ratio = std::clamp(std::sqrt(std::max(0.0f, mid * mid - c * c)) / mid, -1.0f, 1.0f);
    return 2.0f * std::acos(ratio);
}

bool VromiRadialMeter::ComputeMesh(MeshData& out) const {
    const engine::Texture2D* texture = get_Texture();
    if (texture == nullptr) return false;
    const float fill = std::clamp(value, 0.0f, 1.0f) * sweep / 360.0f;
    // Fewer than two segments would divide by zero in the angle step.
    const int segmentCount = std::max(segments, 2);
    // Only whole segments count: value 0.5 with sweep 330 fills 0.458 of the circle, and of 36
    // segments that is 16.5, so n is 16 and there are 40 vertices. At value 0, n is 0 and just the
    // eight cap vertices remain.
    const int n = std::max(0, static_cast<int>(std::floor(fill * static_cast<float>(segmentCount))));
    const int count = 2 * n + 8;
    out.vertices.assign(count, engine::Vector3::zero);
    out.uvs.assign(count, engine::Vector2::zero);
    out.colors.assign(count, engine::Color{});
    out.triangles.assign(6 * n + 24, 0);

    const float p = texture->get_width() > 0 ? static_cast<float>(capWidth) / static_cast<float>(texture->get_width()) : 0.0f;
    const float capAngle = GetCapAngle();
    const float capLength = (1.0f - innerRadius) * capSize;
    // The caps are part of the filled arc, so the body gets what they leave, and 0 when the arc is
    // shorter than both.
    const float bodyAngle = std::clamp(fill * kTwoPi - 2.0f * capAngle, 0.0f, kTwoPi);
    float start = startAngle * kDegToRad;
    // Puts the middle of the whole arc at startAngle less half a turn, so a centered meter grows
    // to both sides.
    if (centered) start -= capAngle + bodyAngle / 2.0f + std::numbers::pi_v<float>;
    // The step depends on the segment count and not on the value, so inner pairs stay in place
    // while the bar grows and only the last pair follows the end.
    const float angleStep = (kTwoPi - 2.0f * capAngle) / static_cast<float>(segmentCount - 1);
    const float uStep = n > 0 ? (1.0f - 2.0f * p) / static_cast<float>(n) : 0.0f;

    engine::Color base = colorA;
    engine::Color step{0.0f, 0.0f, 0.0f, 0.0f};
    const float perPair = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
    switch (static_cast<VromiRadialColorMode>(colorMode)) {
        case VromiRadialColorMode::WidgetColor:
            base = get_Color();
            break;
        case VromiRadialColorMode::GradientToValue:
            // The body runs only as far towards colorB as the value says: at 0.5 it ends halfway.
            // GradientFull below reaches colorB at the end for any value.
            step = (colorB - colorA) * (value * perPair);
            break;
        case VromiRadialColorMode::GradientFull:
            step = (colorB - colorA) * perPair;
            break;
        case VromiRadialColorMode::ValueBlend:
            base = colorA + (colorB - colorA) * value;
            break;
        default:
            break;
    }

    const auto ring = [](float angle, float radius) {
        return engine::Vector3(radius * std::cos(angle), radius * std::sin(angle), 0.0f);
    };
    const float a0 = start + capAngle;
    // The caps are straight: their outer pairs are shifted along the circle's tangent, here
    // against the direction of growth and at the other end along it.
    const engine::Vector3 back(capLength * std::sin(a0), -capLength * std::cos(a0), 0.0f);
    out.vertices[0] = ring(a0, innerRadius) + back;
    out.vertices[1] = ring(a0, 1.0f) + back;
    out.vertices[2] = ring(a0, innerRadius);
    out.vertices[3] = ring(a0, 1.0f);
    const float capUs[] = {0.0f, 0.0f, p, p};
    for (int k = 0; k < 4; ++k) {
        out.uvs[k].x = capUs[k];
        out.colors[k] = base;
    }
    for (int i = 0; i < n; ++i) {
        const float angle = i == n - 1 ? start + capAngle + bodyAngle : start + capAngle + static_cast<float>(i) * angleStep;
        out.vertices[4 + 2 * i] = ring(angle, innerRadius);
        out.vertices[5 + 2 * i] = ring(angle, 1.0f);
        const float u = p + static_cast<float>(i) * uStep;
        out.uvs[4 + 2 * i].x = out.uvs[5 + 2 * i].x = u;
        out.colors[4 + 2 * i] = out.colors[5 + 2 * i] = base + step * static_cast<float>(i);
    }
    const float e = start + capAngle + bodyAngle;
    const engine::Vector3 forward(-capLength * std::sin(e), capLength * std::cos(e), 0.0f);
    out.vertices[2 * n + 4] = ring(e, innerRadius);
    out.vertices[2 * n + 5] = ring(e, 1.0f);
    out.vertices[2 * n + 6] = out.vertices[2 * n + 4] + forward;
    out.vertices[2 * n + 7] = out.vertices[2 * n + 5] + forward;
    out.uvs[2 * n + 4].x = out.uvs[2 * n + 5].x = 1.0f - p;
    out.uvs[2 * n + 6].x = out.uvs[2 * n + 7].x = 1.0f;
    // With n at 0 the factor is -1, but step is zero then, so the base colour stands.
    out.colors[2 * n + 4] = out.colors[2 * n + 5] = base + step * static_cast<float>(n - 1);
    out.colors[2 * n + 6] = out.colors[2 * n + 7] = base + step * static_cast<float>(n);
    for (int k = 0; k < count; ++k) out.uvs[k].y = (k % 2 == 0) ? 0.0f : 1.0f;
    // Each quad joins a pair to the next one; q = 0 gives the triangles 0, 3, 1 and 0, 2, 3. The n
    // + 4 pairs make n + 3 quads.
    for (int q = 0; q <= n + 2; ++q) {
        const int at = 6 * q;
        const int first = 2 * q;
        out.triangles[at + 0] = first;
        out.triangles[at + 1] = first + 3;
        out.triangles[at + 2] = first + 1;
        out.triangles[at + 3] = first;
        out.triangles[at + 4] = first + 2;
        out.triangles[at + 5] = first + 3;
    }
    // Mirroring x also reverses the winding of the triangles.
    if (direction == 0)
        for (engine::Vector3& vertex : out.vertices) vertex.x = -vertex.x;
    return true;
}

void VromiRadialMeter::UpdateMesh() {
    Init();
    MeshData mesh;
    if (!ComputeMesh(mesh)) return;
    SetMesh(std::move(mesh.vertices), std::move(mesh.uvs), std::move(mesh.triangles), std::move(mesh.colors));
    OnMeshUpdated();
}

}  // namespace game

/*
 * Builds the text's mesh from the laid-out characters and keeps a tinted copy of it as the shadow.
 * FillMesh sizes the arrays from quadCount, has four vertices and six triangle indexes written per
 * drawn character, then passes them to SetMesh. UpdateShadow puts the same positions, UVs and
 * triangles into a second mesh on a child object, so it needs meshBuilt to be set first. The
 * corner order top left, top right, bottom right, bottom left is shared by positions, UVs, colours
 * and triangles and must change in all of them together.
 */
#include <algorithm>
#include <array>

#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "services/SceneObjectUtils.h"
#include "vromi/VromiLineBreakRules.h"
#include "vromi/VromiText.h"

namespace game {
namespace {

// The second UV set's u by font channel (1 blue, 2 green, 4 red, 8 alpha, 15 all):
// the four quarters of u are red, green, blue and alpha.
constexpr std::array<float, 9> kChannelU = {0.0f, 0.625f, 0.375f, 0.0f, 0.125f, 0.0f, 0.0f, 0.0f, 0.875f};

template <class T>
void KeepOrResize(std::vector<T>& values, std::size_t length) {
    if (values.size() != length) values.assign(length, T());
}

}  // namespace

// Clamping sends 15, all channels, to entry 8 and so to the alpha quarter at 0.875; red, 4, gives
// 0.125.
float VromiText::ChannelU(int channel) {
    return kChannelU[static_cast<std::size_t>(std::clamp(channel, 0, 8))];
}

float VromiText::BaselineOffset() const {
    if (font == nullptr) return 0.0f;
    return verticalAlignment != 0 ? -font->baseline : -0.5f * font->lineHeight;
}

// FillMesh passes a negative h with y as the top edge, so the first two vertices are the top
// corners. SetQuadUVs gives those v + vh to match.
void VromiText::SetQuadPositions(int q, float x, float y, float w, float h) {
    const auto k = static_cast<std::size_t>(q) * 4;
    vertices[k] = engine::Vector3(x, y, 0.0f);
    vertices[k + 1] = engine::Vector3(x + w, y, 0.0f);
    vertices[k + 2] = engine::Vector3(x + w, y + h, 0.0f);
    vertices[k + 3] = engine::Vector3(x, y + h, 0.0f);
}

void VromiText::SetQuadUVs(int q, float u, float v, float uw, float vh) {
    const auto k = static_cast<std::size_t>(q) * 4;
    uvs[k] = engine::Vector2(u, v + vh);
    uvs[k + 1] = engine::Vector2(u + uw, v + vh);
    uvs[k + 2] = engine::Vector2(u + uw, v);
    uvs[k + 3] = engine::Vector2(u, v);
}

void VromiText::SetQuadColor(int q, const engine::Color& color) {
    const auto k = static_cast<std::size_t>(q) * 4;
    std::fill(colors.begin() + static_cast<std::ptrdiff_t>(k), colors.begin() + static_cast<std::ptrdiff_t>(k + 4),
              color);
}

void VromiText::SetQuadGradient(int q, const VromiGlyph& glyph, const engine::Color& color) {
    // Heights are in unscaled font units, and the blend runs over the font's whole glyph span, so
    // letters of different height share one gradient. With baseline 40, yOffset 5, height 20,
    // glyphTop 40 and glyphSpan 50, top is 35 and bottom 15, which gives 0.1 and 0.5. A span of
    // zero gives color1 throughout.
    const float top = font->baseline - static_cast<float>(glyph.yOffset);
    const float bottom = top - static_cast<float>(glyph.height);
    const float extent = font->glyphSpan;
    const float tTop = extent == 0.0f ? 0.0f : (font->glyphTop - top) / extent;
    const float tBottom = extent == 0.0f ? 0.0f : (font->glyphTop - bottom) / extent;
    const engine::Color cTop = engine::Color::Lerp(color1, color2, tTop);
    const engine::Color cBottom = engine::Color::Lerp(color1, color2, tBottom);
    const auto k = static_cast<std::size_t>(q) * 4;
    colors[k] = colors[k + 1] = color * cTop;
    colors[k + 2] = colors[k + 3] = color * cBottom;
}

void VromiText::SetQuadTriangles(int q) {
    const auto t = static_cast<std::size_t>(q) * 6;
    const int k = q * 4;
    triangles[t] = k;
    triangles[t + 1] = k + 1;
    triangles[t + 2] = k + 2;
    triangles[t + 3] = k + 2;
    triangles[t + 4] = k + 3;
    triangles[t + 5] = k;
}

void VromiText::SetQuadChannel(int q, int channel) {
    const auto k = static_cast<std::size_t>(q) * 4;
    std::fill(uv2s.begin() + static_cast<std::ptrdiff_t>(k), uv2s.begin() + static_cast<std::ptrdiff_t>(k + 4),
              engine::Vector2(ChannelU(channel), 0.0f));
}

void VromiText::FillMesh() {
    const auto vertexCount = static_cast<std::size_t>(quadCount) * 4;
    KeepOrResize(vertices, vertexCount);
    KeepOrResize(uvs, vertexCount);
    KeepOrResize(uv2s, vertexCount);
    KeepOrResize(colors, vertexCount);
    // Zeroed on each build: a quad that gets no character keeps equal indexes and covers no area,
    // even if its vertices are left from before.
    triangles.assign(static_cast<std::size_t>(quadCount) * 6, 0);
    const auto& marks = VromiLineBreakRules::CombiningMarks();
    const bool active = get_Active();
    int q = 0;
    float markShift = 0.0f;
    for (const VromiTextChar& rec : chars) {
        if (q >= quadCount) break;
        if (!rec.visible || rec.glyph == nullptr) continue;
        const VromiGlyph& g = *rec.glyph;
        const float yo = static_cast<float>(g.yOffset) * rec.scale.y;
        float e = yo;
        // Consecutive combining marks are placed relative to the one before: scaled offsets 6 and
        // 10 give 6 and then 10 - 6 = 4, which sets the second mark higher. Any other drawn
        // character resets the shift.
        if (marks.contains(g.id)) {
            e = yo - markShift;
            markShift = e;
        } else {
            markShift = 0.0f;
        }
        // y grows upwards while yOffset counts downwards, hence the subtraction and the negative
        // height. At position 0 and scale 1, yOffset 5 with a BaselineOffset of -40 puts the top
        // at 35.
        SetQuadPositions(q, rec.position.x, rec.position.y - e - BaselineOffset() * rec.scale.y,
                         static_cast<float>(g.width) * rec.scale.x, -(static_cast<float>(g.height) * rec.scale.y));
        SetQuadUVs(q, g.uvX, g.uvY, g.uvWidth, g.uvHeight);
        if (!active)
            SetQuadColor(q, get_DisabledColor());
        else if (gradient)
            SetQuadGradient(q, g, rec.color);
        else
            SetQuadColor(q, rec.color);
        SetQuadTriangles(q);
        SetQuadChannel(q, g.channel);
        ++q;
    }
    // Alignment moves the finished vertices, so it follows the last quad and precedes SetMesh; the
    // shadow takes the moved ones too.
    get_Alignment().ApplyOffset(vertices, get_Size());
    meshBuilt = true;
    SetMesh(vertices, uvs, triangles, colors, uv2s, false);
}

// ---------------------------------------------------------------------------
// shadow

void VromiText::DestroyShadow() {
    if (engine::GameObject* object = shadowObject.get()) SceneObjectUtils::SafeDestroy(object);
    shadowObject = nullptr;
}

void VromiText::UpdateShadow() {
    if (!shadow) {
        DestroyShadow();
        return;
    }
    if (!meshBuilt) return;
    engine::GameObject* object = shadowObject.get();
    if (object == nullptr) {
        object = engine::GameObject::Create(std::string(kShadowObjectName));
        object->set_layer(get_gameObject()->get_layer());
        engine::Transform* transform = object->get_transform();
        transform->SetParent(get_transform(), false);
        transform->set_localEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
        transform->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        transform->set_localPosition(shadowOffset);
        object->AddComponent<engine::MeshFilter>();
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->set_receiveShadows(false);
        renderer->set_castShadows(false);
        shadowObject = object;
    }
    if (shadowMesh == nullptr) {
        shadowMesh = std::make_unique<engine::Mesh>();
        shadowMesh->set_name(std::string(kShadowMeshName));
    }
    auto* shadowRenderer = object->GetComponent<engine::MeshRenderer>();
    if (const auto* own = GetComponent<engine::Renderer>(); own != nullptr && shadowRenderer != nullptr)
        shadowRenderer->set_sharedMaterial(own->get_sharedMaterial());
    // The old triangles and colours belong to the old vertex count, so they are cleared before an
    // array of another length goes in.
    if (shadowMesh->get_vertexCount() != 0 && shadowMesh->get_vertexCount() != static_cast<int>(vertices.size()))
        shadowMesh->Clear();
    shadowMesh->set_vertices(vertices);
    shadowMesh->set_uv(uvs);
    shadowMesh->set_uv2(uv2s);
    ApplyShadowColors();
    shadowMesh->set_triangles(triangles);
    if (auto* filter = object->GetComponent<engine::MeshFilter>()) filter->set_sharedMesh(shadowMesh.get());
}

void VromiText::ApplyShadowColors() {
    if (shadowMesh == nullptr || !meshBuilt) return;
    engine::Color tint = shadowColor;
    // The shadow fades with the text: a shadow alpha of 0.5 and a widget alpha of 0.8 give 0.4.
    // Colours from markup or the gradient do not reach it.
    tint.a *= get_Color().a;
    shadowMesh->set_colors(std::vector<engine::Color>(colors.size(), tint));
    shadowMesh->set_triangles(triangles);
    engine::GameObject* object = shadowObject.get();
    if (object == nullptr) return;
    // Visibility is settled here, which is why OnShown and OnHidden go through UpdateShadow.
    if (auto* renderer = object->GetComponent<engine::MeshRenderer>()) renderer->set_enabled(IsShowing());
    if (auto* filter = object->GetComponent<engine::MeshFilter>()) filter->set_sharedMesh(shadowMesh.get());
}

}  // namespace game

/*
 * Lays a row of points along a height curve, widens it into a strip of quads and then animates the
 * strip by texture offset and rotation. Start connects the mesh and renderer before BuildMesh,
 * which also sets totalU, the upper bound of scrollOffset. Update then moves scrollOffset towards
 * totalU or back to 0, as revealing says, and hands it negated to the material.
 */
#include "core/ArcRibbon.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

// Shorter than 1e-5 normalises to zero.
engine::Vector3 Normalised(const engine::Vector3& v) {
    const float magnitude = v.get_magnitude();
    if (magnitude < 1e-5f) return engine::Vector3::zero;
    return v / magnitude;
}

}  // namespace

const bool ArcRibbon::registered = [] {
    engine::TypeRegistry::Register<ArcRibbon, engine::MonoBehaviour>("ArcRibbon")
        .Field("profile", &ArcRibbon::profile)
        .Field("height", &ArcRibbon::height)
        .Field("segments", &ArcRibbon::segments)
        .Field("width", &ArcRibbon::width)
        .Field("colour", &ArcRibbon::colour)
        .Field("textureRepeatLength", &ArcRibbon::textureRepeatLength)
        .Field("target", &ArcRibbon::target)
        .Field("length", &ArcRibbon::length)
        .Field("textureProperty", &ArcRibbon::textureProperty)
        .Field("scrollSpeed", &ArcRibbon::scrollSpeed)
        .Field("revealing", &ArcRibbon::revealing)
        .Field("scrollOffset", &ArcRibbon::scrollOffset)
        .Field("finishedAction", &ArcRibbon::finishedAction);
    return true;
}();

ArcRibbon::ArcRibbon() : profile{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}} {}

ArcRibbon::~ArcRibbon() = default;

void ArcRibbon::Start() {
    auto* filter = get_gameObject()->GetComponent<engine::MeshFilter>();
    if (filter == nullptr) throw engine::NullReferenceException("ArcRibbon on '" + get_name() + "' has no MeshFilter");
    ownedMesh = std::make_unique<engine::Mesh>();
    filter->set_sharedMesh(ownedMesh.get());
    auto* renderer = get_gameObject()->GetComponent<engine::Renderer>();
    if (renderer == nullptr) throw engine::NullReferenceException("ArcRibbon on '" + get_name() + "' has no Renderer");
    renderer->set_castShadows(false);
    renderer->set_receiveShadows(false);
    mesh = filter->get_sharedMesh();
    meshRenderer = renderer;
    if (engine::Application::get_isPlaying()) SetTextureOffset({-scrollOffset, 0.0f});
    BuildMesh();
}

void ArcRibbon::Update() {
    if (revealing) {
        // The exact comparison works because the clamp returns totalU itself at the end. A
        // completed reveal stops here, so its action goes out once and the ribbon no longer turns.
        if (scrollOffset == totalU) return;
        scrollOffset = std::clamp(scrollOffset + engine::Time::get_deltaTime() * scrollSpeed, 0.0f, totalU);
    } else {
        if (scrollOffset == 0.0f) return;
        scrollOffset = std::clamp(scrollOffset - engine::Time::get_deltaTime() * scrollSpeed, 0.0f, totalU);
    }
    SetTextureOffset({-scrollOffset, 0.0f});
    if (scrollOffset == totalU && !finishedAction.empty())
        VromiActionDispatch::SendAction(finishedAction, get_gameObject(), {});
    if (engine::GameObject* aim = target.get()) {
        const engine::Vector3 own = get_transform()->get_position();
        const engine::Vector3 other = aim->get_transform()->get_position();
        const float dx = own.x - other.x;
        const float dy = own.y - other.y;
        length = std::sqrt(dx * dx + dy * dy);
        // dx and dy run from the target to the ribbon, so the half turn points local +x at the
        // target: for a target 10 to the right, atan2(0, -10) gives 180 and the sum is 360, no
        // turn.
        get_transform()->set_eulerAngles({0.0f, 0.0f, std::atan2(dy, dx) * kRadiansToDegrees + 180.0f});
    }
}

void ArcRibbon::OnDestroy() {
    if (engine::Application::get_isPlaying() && mesh) {
        mesh = nullptr;
        ownedMesh.reset();
    }
}

void ArcRibbon::Reveal() {
    revealing = true;
    scrollOffset = 0.0f;
    SetTextureOffset({0.0f, 0.0f});
}

void ArcRibbon::ShowComplete() {
    revealing = true;
    // totalU is 0 until BuildMesh has run, so before Start this leaves the reveal at its
    // beginning.
    scrollOffset = totalU;
    SetTextureOffset({-totalU, 0.0f});
}

void ArcRibbon::Hide() {
    revealing = false;
    scrollOffset = 0.0f;
    SetTextureOffset({0.0f, 0.0f});
}

void ArcRibbon::BuildMesh() {
    // segments counts points, not quads: 20 points give 19 quads. A single point would divide by
    // zero below and leave EdgePoint without a neighbour.
    if (segments < 2)
        throw engine::ArgumentException("ArcRibbon on '" + get_name() + "' needs at least 2 segments");
    const auto n = static_cast<std::size_t>(segments);
    std::vector<engine::Vector3> vertices(2 * n);
    std::vector<engine::Vector2> uvs(2 * n);
    std::vector<engine::Color> colours(2 * n, colour);
    std::vector<int> triangles(6 * n, 0);
    points.assign(n, engine::Vector3::zero);
    segmentLengths.assign(n, 0.0f);
    totalU = 0.0f;
    // The x position divides by N - 1, the profile time by N.
    for (std::size_t i = 0; i < n; ++i) {
        const float fi = static_cast<float>(i);
        // With the defaults, point 10 lies at x = 100 * 10 / 19, about 52.6, and reads the profile
        // at 10 / 20 = 0.5, its peak, so y = 30.
        points[i] = {length * fi / static_cast<float>(n - 1), profile.Evaluate(fi / static_cast<float>(n)) * height,
                     0.0f};
        if (i >= 1) segmentLengths[i] = (points[i] - points[i - 1]).get_magnitude();
    }
    // This needs its own pass, since EdgePoint reads the points on both sides.
    for (std::size_t i = 0; i < n; ++i) {
        vertices[2 * i] = EdgePoint(static_cast<int>(i), width / 2.0f);
        vertices[2 * i + 1] = EdgePoint(static_cast<int>(i), -width / 2.0f);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // u grows with the distance along the curve, not with x, so steep parts do not stretch the
        // texture. segmentLengths[0] is 0, which starts the strip at u = 0.
        totalU += segmentLengths[i] / textureRepeatLength;
        uvs[2 * i] = {totalU, 1.0f};
        uvs[2 * i + 1] = {totalU, 0.0f};
    }
    // The last point starts no quad, so the final six indices stay 0 and form triangles without
    // area.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const int b = static_cast<int>(2 * i);
        const std::size_t at = 6 * i;
        triangles[at] = b;
        triangles[at + 1] = b + 2;
        triangles[at + 2] = b + 1;
        triangles[at + 3] = b + 1;
        triangles[at + 4] = b + 2;
        triangles[at + 5] = b + 3;
    }
    engine::Mesh* target_ = mesh.get();
    if (target_ == nullptr) return;
    target_->Clear();
    target_->set_vertices(std::move(vertices));
    target_->set_colors(std::move(colours));
    target_->set_uv(std::move(uvs));
    target_->set_triangles(std::move(triangles));
}

engine::Vector3 ArcRibbon::EdgePoint(int i, float h) const {
    const auto at = static_cast<std::size_t>(i);
    const engine::Vector3& p = points[at];
    if (i == 0) {
        const engine::Vector3 d = Normalised(points[0] - points[1]) * h;
        return p + engine::Vector3{d.y, -d.x, 0.0f};
    }
    if (i >= segments - 1) {
        const engine::Vector3 d = Normalised(p - points[at - 1]) * h;
        return p + engine::Vector3{-d.y, d.x, 0.0f};
    }
    // The mean of the unit directions from both neighbours lies on the bisector of the bend. At a
    // symmetrical peak it points up, and h = 5 moves the point 5 up; in a valley it points down,
    // and -h turns that up again.
    const engine::Vector3 m =
        engine::Vector3::LerpUnclamped(Normalised(p - points[at - 1]), Normalised(p - points[at + 1]), 0.5f);
    const engine::Vector3 candidate = p + Normalised(m) * (m.y >= 0.0f ? h : -h);
    // On a straight run the two directions cancel and Normalised returns zero, which leaves the
    // candidate on p. The perpendicular of the next segment then gives the side.
    if ((candidate - p).get_sqrMagnitude() < 1e-10f) {
        const engine::Vector3 d = Normalised(p - points[at + 1]) * h;
        return p + engine::Vector3{d.y, -d.x, 0.0f};
    }
    return candidate;
}

void ArcRibbon::SetTextureOffset(const engine::Vector2& offset) {
    engine::Renderer* renderer = meshRenderer.get();
    if (renderer == nullptr) return;
    engine::Material* material =
        engine::Application::get_isPlaying() ? renderer->get_material() : renderer->get_sharedMaterial();
    if (material == nullptr)
        throw engine::NullReferenceException("ArcRibbon on '" + get_name() + "' has a renderer without a material");
    material->SetTextureOffset(textureProperty, offset);
}

}  // namespace game

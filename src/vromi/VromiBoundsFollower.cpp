/*
 * Keeps an object placed against, or sized to, another renderer's bounds. The base class looks up
 * its own renderer and collider at start, then compares both bounds with the remembered pair in
 * each update and calls OnBoundsChanged when a recomputation is due. The positioner answers by
 * shifting its transform, the sizer by setting the size of the widget it found at start.
 */
#include "vromi/VromiBoundsFollower.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Gizmos.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiWidget.h"

namespace game {

namespace {

// Compares exactly, without a tolerance, so the smallest change in centre or extents counts as a
// change.
bool SameBounds(const engine::Bounds& a, const engine::Bounds& b) {
    const engine::Vector3& ca = a.get_center();
    const engine::Vector3& cb = b.get_center();
    const engine::Vector3& ea = a.get_extents();
    const engine::Vector3& eb = b.get_extents();
    return ca.x == cb.x && ca.y == cb.y && ca.z == cb.z && ea.x == eb.x && ea.y == eb.y && ea.z == eb.z;
}

}  // namespace

const bool VromiBoundsFollower::registered = [] {
    engine::TypeRegistry::Register<VromiBoundsFollower, engine::MonoBehaviour>("VromiBoundsFollower")
        .Field("target", &VromiBoundsFollower::target);
    return true;
}();

const bool VromiAutoPosition::registered = [] {
    engine::TypeRegistry::Register<VromiAutoPosition, VromiBoundsFollower>("VromiAutoPosition")
        .Field("verticalAttach", &VromiAutoPosition::verticalAttach)
        .Field("verticalOwnAnchor", &VromiAutoPosition::verticalOwnAnchor)
        .Field("horizontalAttach", &VromiAutoPosition::horizontalAttach)
        .Field("horizontalOwnAnchor", &VromiAutoPosition::horizontalOwnAnchor)
        .Field("verticalGap", &VromiAutoPosition::verticalGap)
        .Field("horizontalGap", &VromiAutoPosition::horizontalGap);
    return true;
}();

const bool VromiAutoSizer::registered = [] {
    engine::TypeRegistry::Register<VromiAutoSizer, VromiBoundsFollower>("VromiAutoSizer")
        .Field("margin", &VromiAutoSizer::margin)
        .Field("fitWidth", &VromiAutoSizer::fitWidth)
        .Field("fitHeight", &VromiAutoSizer::fitHeight);
    return true;
}();

bool VromiBoundsFollower::CanFollow() const {
    const engine::Renderer* followed = target.get();
    if (followed == nullptr || !followed->get_gameObject()->get_activeInHierarchy()) return false;
    // One source of own bounds is required, since GetOwnBounds would otherwise return default
    // bounds that describe nothing.
    return ownRenderer.get() != nullptr || ownCollider.get() != nullptr;
}

engine::Bounds VromiBoundsFollower::GetOwnBounds() const {
    if (const engine::Renderer* own = ownRenderer.get()) return own->get_bounds();
    if (const engine::Collider* collider = ownCollider.get()) return collider->get_bounds();
    return {};
}

void VromiBoundsFollower::Start() {
    // Looked up once: a renderer or collider added after Start is not noticed. This must precede
    // CanFollow, which tests both references.
    ownRenderer = GetComponent<engine::Renderer>();
    ownCollider = GetComponent<engine::Collider>();
    if (!CanFollow()) return;
    lastTargetBounds = target->get_bounds();
    lastOwnBounds = GetOwnBounds();
    OnBoundsChanged();
}

void VromiBoundsFollower::Update() {
    if (!CanFollow()) return;
    const engine::Bounds targetBounds = target->get_bounds();
    const engine::Bounds ownBounds = GetOwnBounds();
    if (SameBounds(targetBounds, lastTargetBounds) && SameBounds(ownBounds, lastOwnBounds) &&
        !engine::Application::get_isEditor())
        return;
    // Remembered before the callback, so a move made by OnBoundsChanged shows up as a change of
    // the object's own bounds in a later update and triggers another pass. For the positioner that
    // pass computes a shift of zero, apart from rounding, and the object settles.
    lastTargetBounds = targetBounds;
    lastOwnBounds = ownBounds;
    OnBoundsChanged();
}

void VromiAutoPosition::OnBoundsChanged() {
    const engine::Renderer* own = ownRenderer.get();
    const engine::Renderer* followed = target.get();
    if (own == nullptr || followed == nullptr) return;
    const engine::Bounds t = followed->get_bounds();
    const engine::Bounds o = own->get_bounds();
    // anchor 1 and 3 name two edges; automatic takes the edge that faces the target
    const auto pick = [](int anchor, int attach, float edge1, float centre, float edge3) {
        switch (anchor) {
            case FirstEdge: return edge1;
            case Centre: return centre;
            case SecondEdge: return edge3;
            // Placed before the target, the object uses its edge 3 (bottom or right); placed after
            // it, edge 1 (top or left). The facing edges therefore meet when the gap is zero.
            default: return attach == Before ? edge3 : attach == After ? edge1 : centre;
        }
    };
    // y: 1 is the top edge, 3 the bottom; x: 1 the left, 3 the right
    const float ownY = pick(verticalOwnAnchor, verticalAttach, o.get_max().y, o.get_center().y, o.get_min().y);
    const float ownX = pick(horizontalOwnAnchor, horizontalAttach, o.get_min().x, o.get_center().x, o.get_max().x);
    float dy = 0.0f;
    switch (verticalAttach) {
        // Target top 10, own bottom 4 and gap 2 give dy = 10 - 4 + 2 = 8, which puts the own
        // bottom at 12, two above the target.
        case Before: dy = t.get_max().y - ownY + verticalGap; break;
        case Centred: dy = t.get_center().y - ownY + verticalGap; break;
        case After: dy = t.get_min().y - ownY - verticalGap; break;
        default: break;
    }
    float dx = 0.0f;
    switch (horizontalAttach) {
        // The gap is subtracted because left is negative: target left 5, own right 7 and gap 1
        // give dx = -3, and the own right edge ends at 4.
        case Before: dx = t.get_min().x - ownX - horizontalGap; break;
        case Centred: dx = t.get_center().x - ownX + horizontalGap; break;
        case After: dx = t.get_max().x - ownX + horizontalGap; break;
        default: break;
    }
    engine::Transform* transform = get_transform();
    const engine::Vector3 p = transform->get_position();
    // The shift is added to the position rather than replacing it, so the origin need not lie at
    // the centre of the bounds. An axis set to Leave keeps a shift of zero, and z is untouched.
    transform->set_position({p.x + dx, p.y + dy, p.z});
}

void VromiAutoPosition::OnDrawGizmos() {
    const engine::Renderer* own = ownRenderer.get();
    const engine::Renderer* followed = target.get();
    if (own == nullptr || followed == nullptr || (verticalAttach == Leave && horizontalAttach == Leave)) return;
    // The bounds are already in world space, so no object transform may be applied to the boxes.
    engine::Gizmos::set_matrix(engine::Matrix4x4::identity);
    const engine::Bounds t = followed->get_bounds();
    engine::Gizmos::set_color(engine::Color::white);
    engine::Gizmos::DrawWireCube(t.get_center(), t.get_size());
    const engine::Bounds o = own->get_bounds();
    engine::Gizmos::set_color(engine::Color::red);
    engine::Gizmos::DrawWireCube(o.get_center(), o.get_size());
}

void VromiAutoSizer::Start() {
    // Must come before the base Start, which can call OnBoundsChanged at once. Without the widget
    // that first sizing would be skipped, although the bounds would already be remembered as
    // handled.
    widget = GetComponent<VromiWidget>();
    VromiBoundsFollower::Start();
}

void VromiAutoSizer::OnBoundsChanged() {
    VromiWidget* sized = widget.get();
    const engine::Renderer* followed = target.get();
    if (sized == nullptr || followed == nullptr) return;
    const engine::Vector3 extents = followed->get_bounds().get_extents();
    const engine::Vector3 scale = get_transform()->get_localScale();
    const engine::Vector2 current = sized->get_Size();
    // The margin is the total for both sides and is added before dividing by the scale: extents
    // 50, margin 10 and scale 2 give (100 + 10) / 2 = 55, which the scale brings back to 110.
    const float width = fitWidth ? (2.0f * extents.x + margin.x) / scale.x : current.x;
    const float height = fitHeight ? (2.0f * extents.y + margin.y) / scale.y : current.y;
    sized->set_Size({width, height});
}

}  // namespace game

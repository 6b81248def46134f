/*
 * Keeps a node's one-way links, works out points of its ground sector and draws both, with the
 * look limits, as editor gizmos. Static initialisers enter the two classes and their fields in the
 * type registry. Link changes build a new vector and swap it in, so references into the old one do
 * not outlive a change. The drawing methods share the global Gizmos matrix and colour, which makes
 * their order matter.
 */
#include "actors/NavNode.h"

#include "core/MathUtil.h"
#include "engine/Gizmos.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

const engine::Color kYellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
const engine::Color kGreen(0, 1, 0, 1);
const engine::Color kRed(1, 0, 0, 1);
const engine::Color kBlue(0, 0, 1, 1);
const engine::Color kOrange(1.0f, 0.5f, 0.25f, 1.0f);

engine::Color Faded(engine::Color color) {
    color.a = 0.5f;
    return color;
}

}  // namespace

// The flag exists so that its initialiser runs the registration. Fields are bound as member
// pointers, so a value written through them does not pass the clamping setters.
const bool NavNodeLookLimits::registered = [] {
    engine::TypeRegistry::Register<NavNodeLookLimits>("NavNodeLookLimits")
        .Field("maxAngle", &NavNodeLookLimits::maxAngle)
        .Field("left", &NavNodeLookLimits::left)
        .Field("right", &NavNodeLookLimits::right)
        .Field("up", &NavNodeLookLimits::up)
        .Field("down", &NavNodeLookLimits::down)
        .Field("rayLength", &NavNodeLookLimits::rayLength);
    return true;
}();

// Names MonoBehaviour as the base type. showSectors is not among the fields, being one static
// switch for all nodes.
const bool NavNode::registered = [] {
    engine::TypeRegistry::Register<NavNode, engine::MonoBehaviour>("NavNode")
        .Field("neighbours", &NavNode::neighbours)
        .Field("lookLimits", &NavNode::lookLimits)
        .Field("checkObstacles", &NavNode::checkObstacles)
        .Field("allowCameraOffset", &NavNode::allowCameraOffset)
        .Field("factor", &NavNode::factor)
        .Field("sectorLeft", &NavNode::sectorLeft)
        .Field("sectorRight", &NavNode::sectorRight)
        .Field("sectorNear", &NavNode::sectorNear)
        .Field("sectorFar", &NavNode::sectorFar)
        .Field("prefabPath", &NavNode::prefabPath)
        .Field("limitsProvider", &NavNode::limitsProvider);
    return true;
}();

NavNodeLookLimits NavNodeLookLimits::Clone() const {
    NavNodeLookLimits copy;
    // The setters clamp against the copy's own maxAngle of 179, so an angle of 200 held under a
    // larger maxAngle arrives as 179.
    copy.set_left(left);
    copy.set_right(right);
    copy.set_up(up);
    copy.set_down(down);
    copy.set_rayLength(rayLength);
    return copy;
}

bool NavNode::HasNeighbour(const NavNode* node) const {
    for (const auto& neighbour : neighbours)
        if (neighbour.get() == (node != nullptr && node->IsAlive() ? node : nullptr)) return true;
    return false;
}

void NavNode::AddNeighbour(NavNode* node) {
    // Keeps each neighbour to one link; for a null node this means at most one empty link is
    // added.
    if (HasNeighbour(node)) return;
    std::vector<engine::Ref<NavNode>> grown;
    grown.reserve(neighbours.size() + 1);
    grown.insert(grown.end(), neighbours.begin(), neighbours.end());
    grown.emplace_back(node);
    neighbours = std::move(grown);
}

void NavNode::RemoveNeighbour(NavNode* node) {
    // Besides saving work, this guarantees at least one element, without which the size minus one
    // below would wrap round.
    if (!HasNeighbour(node)) return;
    std::vector<engine::Ref<NavNode>> kept;
    kept.reserve(neighbours.size() - 1);
    const NavNode* target = node != nullptr && node->IsAlive() ? node : nullptr;
    // Drops all links to the target, duplicates included; with a null target it clears out the
    // empty links.
    for (const auto& neighbour : neighbours)
        if (neighbour.get() != target) kept.push_back(neighbour);
    neighbours = std::move(kept);
}

NavNode* NavNode::GetNeighbour(int index) const {
    // Null can also come from a valid index whose link is empty, so callers have to test the
    // result either way.
    if (index < 0 || index >= get_NeighbourCount()) return nullptr;
    return neighbours[static_cast<std::size_t>(index)].get();
}

void NavNode::UnlinkFromNeighbours() {
    const auto links = neighbours;  // a neighbour's removal never touches this array
    // Neighbours that do not link back are left as they are by RemoveNeighbour. The copy also
    // keeps this loop valid if the node links to itself.
    for (const auto& neighbour : links)
        if (NavNode* node = neighbour.get()) node->RemoveNeighbour(this);
}

void NavNode::SetSector(float left, float right, float nearDistance, float farDistance) {
    // The angles are stored unclamped, as amounts to either side of forward; DrawSector negates
    // the left one.
    sectorLeft = left;
    sectorRight = right;
    sectorNear = nearDistance;
    sectorFar = farDistance;
}

engine::Vector3 NavNode::GetSectorPoint(float distance, float yawOffset) const {
    const engine::Transform& transform = *get_transform();
    // Only the yaw counts, so a pitched or rolled node still gets a level sector at its own
    // height. A yaw of 90 with an offset of -50 gives a heading of 40.
    const float yaw = transform.get_eulerAngles().y;
    return transform.get_position() + engine::Quaternion::Euler(0, yaw + yawOffset, 0) * engine::Vector3::forward * distance;
}

void NavNode::OnDrawGizmos() {
    DrawNode(kGreen);
}

void NavNode::OnDrawGizmosSelected() {
    DrawNode(kYellow);
    DrawLookLimits();
    if (showSectors) DrawSector();
}

void NavNode::DrawNode(const engine::Color& color) const {
    using engine::Gizmos;
    const engine::Transform& transform = *get_transform();
    // The matrix carries the position but no rotation, because the axis vectors drawn below are
    // already in world directions and would otherwise be turned twice.
    Gizmos::set_matrix(engine::Matrix4x4::TRS(transform.get_position(), engine::Quaternion::identity, engine::Vector3::one));
    Gizmos::set_color(Faded(color));
    Gizmos::DrawSphere(engine::Vector3::zero, 1.0f);
    Gizmos::set_color(kRed);
    Gizmos::DrawLine(engine::Vector3::zero, transform.get_right());
    Gizmos::set_color(kGreen);
    Gizmos::DrawLine(engine::Vector3::zero, transform.get_up());
    Gizmos::set_color(kBlue);
    Gizmos::DrawLine(engine::Vector3::zero, transform.get_forward());
    // Back to world space for the links, whose ends are world positions. DrawLookLimits sets no
    // matrix of its own and depends on this too.
    Gizmos::set_matrix(engine::Matrix4x4::identity);
    Gizmos::set_color(Faded(color));
    for (const auto& neighbour : neighbours)
        if (const NavNode* node = neighbour.get())
            Gizmos::DrawLine(transform.get_position(), node->get_transform()->get_position());
}

void NavNode::DrawLookLimits() const {
    using engine::Gizmos;
    using engine::Quaternion;
    const engine::Transform& transform = *get_transform();
    const engine::Vector3 position = transform.get_position();
    const engine::Vector3 f = transform.get_forward() * lookLimits.get_rayLength();
    const engine::Vector3 tip = position + f;
    // Each limit is the forward ray turned about one axis; up and left take the negative angle.
    // For a level node with up 30 and a ray of 10, the point lies 5 above the node.
    const struct {
        engine::Vector3 point;
        engine::Color color;
    } limits[] = {
        {position + Quaternion::AngleAxis(-lookLimits.get_up(), transform.get_right()) * f, kGreen},
        {position + Quaternion::AngleAxis(lookLimits.get_down(), transform.get_right()) * f, kYellow},
        {position + Quaternion::AngleAxis(-lookLimits.get_left(), transform.get_up()) * f, kOrange},
        {position + Quaternion::AngleAxis(lookLimits.get_right(), transform.get_up()) * f, kRed},
    };
    for (const auto& limit : limits) {
        Gizmos::set_color(limit.color);
        // Together with the centre ray drawn last, these two lines close a triangle per limit.
        Gizmos::DrawLine(tip, limit.point);
        Gizmos::DrawLine(position, limit.point);
    }
    Gizmos::set_color(kBlue);
    Gizmos::DrawLine(position, tip);
}

void NavNode::DrawSector() const {
    using engine::Gizmos;
    Gizmos::set_matrix(engine::Matrix4x4::identity);
    Gizmos::set_color(engine::Color(1, 1, 1, 1));
    Gizmos::DrawLine(GetSectorPoint(sectorNear, -sectorLeft), GetSectorPoint(sectorFar, -sectorLeft));
    Gizmos::DrawLine(GetSectorPoint(sectorNear, sectorRight), GetSectorPoint(sectorFar, sectorRight));
    // Ten straight pieces stand in for each arc. With 50 degrees on both sides a piece spans 10,
    // from -50 to -40 first, and each starts where the last one ended.
    for (int i = 0; i < 10; ++i) {
        const float a0 = MathUtil::RemapClamped(static_cast<float>(i), 0.0f, 10.0f, -sectorLeft, sectorRight);
        const float a1 = MathUtil::RemapClamped(static_cast<float>(i + 1), 0.0f, 10.0f, -sectorLeft, sectorRight);
        Gizmos::DrawLine(GetSectorPoint(sectorNear, a0), GetSectorPoint(sectorNear, a1));
        Gizmos::DrawLine(GetSectorPoint(sectorFar, a0), GetSectorPoint(sectorFar, a1));
    }
}

}  // namespace game

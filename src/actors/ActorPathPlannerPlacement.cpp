/*
 * Finds poses for actors: random ones in the rig's field of aim, random ones around a point, and
 * ones taken from named level points. The random searches draw candidates, drop those that fail a
 * test and stop at the first that passes, so they can end with no pose. The named ones look up
 * level points by group and turn them into poses through PoseFromPoint, which may move a pose to a
 * spot within a pen. Occupancy is judged against the live actor instances, so the answers hold
 * only for the moment of the call.
 */
#include <algorithm>
#include <cmath>

#include "actors/ActorPathPlanner.h"
#include "actors/AnimalActor.h"
#include "actors/Pen.h"
#include "app/AppRoot.h"
#include "core/MathUtil.h"
#include "debug/DebugOptionBool.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMesh.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "gamedata/GlobalSettings.h"
#include "missions/MissionSession.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

constexpr int kPlacementAttempts = 350;
constexpr float kOccupiedRadius = 0.5f;
constexpr int kPenTries = 50;
constexpr float kPenMargin = 0.3f;
constexpr float kOccupiedHeight = 2.0f;
// The downward ray can land on layers 20, 16 and 0, while a line of sight is blocked by layer 20
// alone.
constexpr int kPlacementRayMask = (1 << 20) | (1 << 16) | (1 << 0);
constexpr int kViewBlockMask = 1 << 20;
constexpr const char* kMarkerName = "PlacementMarker";

// A marker of one placement try, left in the level while the debug option is on.
void LeaveMarker(const engine::Vector3& at, const engine::Color* colour) {
    // With a null colour the material is left as it is, which sets an accepted spot apart from the
    // red and green refusals.
    engine::GameObject* marker = engine::GameObject::Create(kMarkerName);
    marker->get_transform()->set_position(at);
    const MissionSession* session =
        AppRoot::FindMissionSession();
    if (session != nullptr && session->get_LevelRoot() != nullptr)
        marker->get_transform()->SetParent(session->get_LevelRoot()->get_transform(), true);
    auto* renderer = marker->AddComponent<engine::MeshRenderer>();
    engine::Material* material = colour != nullptr ? renderer->get_material() : nullptr;
    if (material != nullptr) material->set_color(*colour);
}

void MarkTry(const engine::Vector3& at, const engine::Color* colour) {
    if (ActorPathPlanner::PlacementDebug()) LeaveMarker(at, colour);
}

}  // namespace

// The planar frame keeps world x in x and world z in y. A rig that looks almost straight up or
// down has no usable flat direction, so the length test avoids a division by nearly zero.
void ActorPathPlanner::GetRigFrame(const ShooterRig& rig, PlanarVector& origin, PlanarVector& forward) {
    const engine::Vector3 position = rig.get_transform()->get_position();
    origin = PlanarVector(position.x, position.z);
    const engine::Vector3 ahead = rig.get_transform()->get_forward();
    const PlanarVector flat(ahead.x, ahead.z);
    const float length = std::sqrt(flat.x * flat.x + flat.y * flat.y);
    forward = length > 1e-5f ? PlanarVector(flat.x / length, flat.y / length) : PlanarVector();
}

// Tests an upright cylinder around the position by squared flat distance, without a root. With
// radius 0.5, an offset of 0.3 on both axes gives 0.18, below 0.25, so the spot is taken; 0.4 on
// both gives 0.32 and it is free.
bool ActorPathPlanner::IsOccupied(const engine::Vector3& position, float radius, float maxHeight) {
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        const AnimalActor* actor = ref.get();
        if (actor == nullptr || actor->get_ExcludeFromMission()) continue;
        const engine::Vector3 d = position - actor->get_Position();
        if (std::fabs(d.y) < maxHeight && d.x * d.x + d.z * d.z < radius * radius) return true;
    }
    return false;
}

std::optional<Pose> ActorPathPlanner::FindRandomPlacement(float yawLeft, float yawRight, float minDistance,
                                                               float maxDistance) {
    const ShooterRig* rig = ShooterRig::get_Instance();
    if (rig == nullptr) return std::nullopt;
    const GlobalSettings& settings = GlobalSettings::GetCurrentOrDefaults();
    const GyroAim* aim = rig->get_CameraZoom();
    const float halfView = (aim != nullptr ? aim->get_BaseValue() : 0.0f) * 0.5f;
    // A distance of zero or less asks for the default from the settings.
    if (minDistance <= 0.0f) minDistance = settings.get_PlacementMinDistance();
    if (maxDistance <= 0.0f) maxDistance = settings.get_PlacementMaxDistance();
    // Keeps the range ordered: a minimum of 30 with a maximum of 20 places at 30.
    const float farDistance = std::max(minDistance, maxDistance);
    // Two zero yaws mean the whole reach. Left is a positive amount, so with a half view of 20 and
    // yaw limits of -60 and 60 both sides become 80.
    if (yawLeft == 0.0f && yawRight == 0.0f) {
        yawLeft = halfView - rig->get_YawMin();
        yawRight = halfView + rig->get_YawMax();
    }
    // The caller's sector is cut to the rig's reach less the margin. In the example above, a
    // margin of 5 gives max(-75, -80) = -75 and min(80, 75) = 75.
    const float low = std::max(settings.get_PlacementYawMargin() + rig->get_YawMin() - halfView, -yawLeft);
    const float high = std::min(yawRight, halfView + rig->get_YawMax() - settings.get_PlacementYawMargin());
    PlanarVector origin;
    PlanarVector forward;
    GetRigFrame(*rig, origin, forward);
    const engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    const engine::Color green(0.0f, 1.0f, 0.0f, 1.0f);
    std::optional<Pose> result;
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
        const float yaw = engine::Random::Range(low, high);
        const engine::Vector3 dir = engine::Quaternion::Euler(0.0f, yaw, 0.0f) * engine::Vector3(forward.x, 0.0f, forward.y);
        const float distance = engine::Random::Range(minDistance, farDistance);
        // The ray starts at world height 500 whatever the rig's own height, and its length of 1000
        // finds ground down to -500.
        const engine::Vector3 top =
            engine::Vector3(origin.x, 0.0f, origin.y) + dir * distance + engine::Vector3(0.0f, 500.0f, 0.0f);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(top, engine::Vector3::down, hit, 1000.0f, kPlacementRayMask)) continue;
        if (IsOccupied(hit.get_point(), kOccupiedRadius, kOccupiedHeight)) continue;
        engine::NavMeshHit sample;
        // The ground hit must have mesh within 1 unit; from here on the sampled mesh position is
        // used instead of the hit.
        if (!engine::NavMesh::SamplePosition(hit.get_point(), sample, 1.0f, engine::NavMesh::AllAreas)) {
            MarkTry(hit.get_point(), &red);
            continue;
        }
        const engine::Vector3 eye = sample.position + engine::Vector3(0.0f, 1.7f, 0.0f);
        engine::Vector3 from = rig->get_transform()->get_position() + engine::Vector3(0.0f, 1.5f, 0.0f);
        // The sight test starts 5 units along the way to the target, so that obstacles right
        // beside the rig don't refuse it. For a target 50 away the cast covers the last 45.
        from = from + (eye - from).get_normalized() * 5.0f;
        const engine::Vector3 v = eye - from;
        engine::RaycastHit blocked;
        if (engine::Physics::SphereCast(from, settings.get_LineOfSightRadius(), v.get_normalized(), blocked, v.get_magnitude(),
                                        kViewBlockMask)) {
            MarkTry(sample.position, &green);
            continue;
        }
        // Under the debug option the loop runs through all the attempts to leave their markers, so
        // the first pose found must not be overwritten.
        if (!result.has_value())
            result = Pose(sample.position,
                               engine::Quaternion::Euler(0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f));
        if (!PlacementDebug()) return result;
        LeaveMarker(sample.position, nullptr);
    }
    return result;
}

std::optional<Pose> ActorPathPlanner::FindPlacementAround(float x, float y, float z, float radius) {
    constexpr int kAttempts = 30;
    const engine::Vector3 centre(x, y, z);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const float angle = engine::Random::Range(0.0f, 360.0f);
        // The root spreads the points evenly over the disc; a plain factor would crowd the centre.
        // A draw of 0.25 gives half the radius, which encloses a quarter of the area.
        const float distance = radius * std::sqrt(engine::Random::Range(0.0f, 1.0f));
        const engine::Vector3 candidate = centre + MathUtil::DegreesToDirectionXZ(angle) * distance;
        engine::NavMeshHit hit;
        // The floor of 0.5 keeps the mesh search usable for a tiny radius; the next test then
        // refuses mesh points outside the asked circle.
        if (!engine::NavMesh::SamplePosition(candidate, hit, std::max(radius, 0.5f), engine::NavMesh::AllAreas)) continue;
        if (MathUtil::DistanceXZ(hit.position, centre) > radius) continue;
        return Pose(hit.position,
                         engine::Quaternion::Euler(0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f));
    }
    return std::nullopt;
}

Pose ActorPathPlanner::PoseFromPoint(engine::GameObject* point) {
    if (point == nullptr) return {};
    const engine::Transform* transform = point->get_transform();
    Pose pose(transform->get_position(), transform->get_rotation());
    Pen* pen = point->GetComponent<Pen>();
    if (pen == nullptr) return pose;
    // A spot inside the pen near enough to the mesh; the search radius grows slowly.
    const int mask = 1 << ((engine::NavMesh::GetNavMeshLayerFromName(kPenAreaName) % 32 + 32) % 32);
    for (int k = 1; k <= kPenTries; ++k) {
        const PlanarVector p = pen->GetRandomPoint(kPenMargin);
        const engine::Vector3 candidate = PlanarVector::ToVector3(p, pose.position.y);
        // The cubed share keeps early tries strict: the radius is about 0.5 at try 1, 4.4 at try
        // 25 and 30 from try 49 on. The clamp holds the 50th try at 30 too.
        const float t = std::clamp(static_cast<float>(k) / static_cast<float>(kPenTries - 1), 0.0f, 1.0f);
        const float radius = 0.5f + 29.5f * t * t * t;
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(candidate, hit, radius, mask)) {
            // The pose takes the drawn candidate, at the point's height, and not the mesh
            // position; the rotation stays the point's.
            pose.position = candidate;
            return pose;
        }
    }
    return pose;
}

std::optional<Pose> ActorPathPlanner::PickPlacement(const std::string& name, const PlacementOptions* options) {
    const std::string group = options != nullptr && !options->groupName.empty() ? options->groupName : kDefaultGroupName;
    const auto points = FindLevelObject(name, group);
    if (!points.has_value() || points->empty()) return std::nullopt;
    engine::GameObject* object =
        options != nullptr && options->useFirstPoint
            ? points->front()
            : (*points)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points->size())))];
    return PoseFromPoint(object);
}

std::optional<std::vector<Pose>> ActorPathPlanner::PickPlacements(const std::string& name, int count,
                                                                       const PlacementOptions* options) {
    const std::string group = options != nullptr && !options->groupName.empty() ? options->groupName : kDefaultGroupName;
    const auto points = FindLevelObject(name, group);
    if (!points.has_value() || points->empty()) return std::nullopt;
    PointList free;
    for (engine::GameObject* point : *points)
        if (point != nullptr && !IsOccupied(point->get_transform()->get_position(), kOccupiedRadius, kOccupiedHeight))
            free.push_back(point);
    // The result has exactly this many poses once points are found; a negative count gives an
    // empty list.
    const auto target = static_cast<std::size_t>(std::max(count, 0));
    // Surplus points are dropped at random, so that no point is favoured, and the rest keep their
    // order.
    while (free.size() > target)
        free.erase(free.begin() + engine::Random::Range(0, static_cast<int>(free.size())));
    if (free.size() < target) {
        ReportLevelError(MissionIdText() + ": the placement '" + name + "' has too few free points");
        // Copied before the filling starts, so repeats are drawn from the original choice. With 2
        // free points and a count of 5, three repeats come from those 2; with none free, occupied
        // points are used again.
        const PointList source = free.empty() ? *points : free;
        const int n = static_cast<int>(source.size());
        while (free.size() < target) free.push_back(source[static_cast<std::size_t>(engine::Random::Range(0, n))]);
    }
    std::vector<Pose> poses;
    // A repeated point with a pen draws its spot anew, so its poses can still differ.
    for (engine::GameObject* point : free) poses.push_back(PoseFromPoint(point));
    return poses;
}

}  // namespace game

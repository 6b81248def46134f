/*
 * Moves agents over the navigation mesh, each along a corridor of polygons kept in its State.
 * Enabling an agent adds it to a shared list and places it on the mesh; UpdateAgents then steps
 * the listed agents. SetDestination only notes the target, and the next Step finds the path,
 * steers, moves and writes the transform. Step compares generation, carveGeneration and
 * transformSeen with the present values, so that mesh changes and outside moves are dealt with
 * before the corridor is used.
 */
#include "engine/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Mathf.h"
#include "engine/NavMeshWorld.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

using detail::FromDetour;
using detail::NavMeshWorld;
using detail::ToDetour;

namespace {

constexpr int kMaxPathPolys = 256;
// Corners looked at ahead of the agent; a longer path is seen in part, and lastCornerIsEnd is then
// false.
constexpr int kMaxCorners = 16;
// How far from the given point, along each axis, Warp searches for the mesh.
constexpr float kWarpReach = 5.0f;
// A path whose end is nearer than this is done.
constexpr float kArrived = 1e-3f;
// A transform moved farther than this from outside is found again on the mesh
// rather than walked to along its surface.
constexpr float kFollowReach = 2.0f;

std::vector<NavMeshAgent*>& Agents() {
    static std::vector<NavMeshAgent*> agents;
    return agents;
}

}  // namespace

// Everything an agent knows between steps. `position` is its place on the mesh, which can differ
// from the transform when updatePosition is off. The corridor's polygons mean something only while
// the generation matches the world's.
struct NavMeshAgent::State {
    dtPathCorridor corridor;
    std::uint64_t generation = 0;  // of the mesh the corridor lies on
    std::uint64_t carveGeneration = 0;  // of the carving it was found on
    bool onMesh = false;
    bool hasPath = false;
    bool pathPending = false;
    bool stopped = false;
    Vector3 position;
    Vector3 requested;  // the destination asked for
    dtPolyRef requestedRef = 0;  // its polygon and nearest mesh point, as SetDestination found them
    Vector3 requestedNearest;
    Vector3 destination;
    Vector3 velocity;
    Vector3 desiredVelocity;
    Vector3 steeringTarget;
    bool velocitySet = false;
    Vector3 setVelocity;
    Vector3 transformSeen;  // the transform's position at the end of the last step
    float corners[3 * kMaxCorners] = {};
    int cornerCount = 0;
    bool lastCornerIsEnd = false;
    bool cornersFresh = false;  // the corners are those of the current position and path

    State() { corridor.init(kMaxPathPolys); }

    // Carving does not make this false; Step checks carveGeneration separately.
    [[nodiscard]] bool Current() const { return onMesh && generation == NavMeshWorld::Instance().get_generation(); }

    // Refills the corners from the corridor. Detour skips corners almost underfoot, so the count
    // can be 0 although a path remains.
    void FindCorners(const dtQueryFilter& filter) {
        cornerCount = 0;
        lastCornerIsEnd = false;
        cornersFresh = true;
        if (!hasPath) return;
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        cornerCount = corridor.findCorners(corners, flags, polys, kMaxCorners, NavMeshWorld::Instance().get_query(),
                                           &filter);
        lastCornerIsEnd = cornerCount > 0 && (flags[cornerCount - 1] & DT_STRAIGHTPATH_END) != 0;
    }

    // Length from the position through the known corners. When these stop before the end, the rest
    // is added as a straight line, so the result can be shorter than the real way. From (0,0,0)
    // over (3,0,0) to an end at (3,0,4) it is 3 + 4 = 7.
    [[nodiscard]] float Remaining() const {
        if (!hasPath) return 0.0f;
        float total = 0.0f;
        Vector3 from = position;
        for (int i = 0; i < cornerCount; ++i) {
            const Vector3 corner = FromDetour(&corners[3 * i]);
            total += (corner - from).get_magnitude();
            from = corner;
        }
        if (!lastCornerIsEnd) total += (destination - from).get_magnitude();
        return total;
    }

    // Puts the position on the surface of the corridor's first polygon; if the lookup fails, the
    // height stays as it was.
    void SettleHeight() {
        const NavMeshWorld& world = NavMeshWorld::Instance();
        float at[3], y = position.y;
        ToDetour(position, at);
        if (dtStatusSucceed(world.get_query()->getPolyHeight(corridor.getFirstPoly(), at, &y))) position.y = y;
    }
};

const bool NavMeshAgent::registered = [] {
    TypeRegistry::Register<NavMeshAgent, Behaviour>("engine.NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
        .Field("areaMask", &NavMeshAgent::areaMask);
    return true;
}();

NavMeshAgent::NavMeshAgent() : state(std::make_unique<State>()) {}

// The shared list holds raw pointers, so a destroyed agent must not stay in it. Removing one that
// is no longer listed does nothing.
NavMeshAgent::~NavMeshAgent() {
    auto& agents = Agents();
    agents.erase(std::remove(agents.begin(), agents.end(), this), agents.end());
}

// An agent that finds no mesh nearby is still listed, and Step keeps trying to place it.
void NavMeshAgent::HandleEnable() {
    Agents().push_back(this);
    float extents[3];
    NavMeshWorld::Instance().OnMeshExtents(extents);
    (void)Place(get_transform()->get_position(), extents);
    if (state->onMesh && updatePosition) get_transform()->set_position(state->position);
    state->transformSeen = get_transform()->get_position();
}

void NavMeshAgent::HandleDisable() {
    auto& agents = Agents();
    agents.erase(std::remove(agents.begin(), agents.end(), this), agents.end());
    state->hasPath = false;
    state->pathPending = false;
    state->velocity = Vector3::zero;
    state->desiredVelocity = Vector3::zero;
    // Makes Current false, so SetDestination refuses until the agent has been placed again.
    state->onMesh = false;
}

// Puts the agent on the mesh point nearest `position` and starts a corridor of that one polygon.
// Any path is dropped, even on failure, but `requested` stays, so a caller can ask for the same
// target again. The transform is left to the caller.
bool NavMeshAgent::Place(const Vector3& position, const float extents[3]) {
    State& s = *state;
    const NavMeshWorld& world = NavMeshWorld::Instance();
    s.generation = world.get_generation();
    s.carveGeneration = world.get_carveGeneration();
    s.hasPath = false;
    s.pathPending = false;
    s.cornerCount = 0;
    s.cornersFresh = false;
    Vector3 nearest;
    const dtPolyRef ref = world.FindNearest(position, extents, NavMeshWorld::Filter(areaMask), nearest);
    s.onMesh = ref != 0;
    if (!s.onMesh) return false;
    float at[3];
    ToDetour(nearest, at);
    s.corridor.reset(ref, at);
    s.position = nearest;
    return true;
}

// Returns false, with the present path untouched, when the agent is off the mesh or no admitted
// polygon is near the target. On success the old path stays until the next Step replaces it.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!state->Current()) return false;
    const NavMeshWorld& world = NavMeshWorld::Instance();
    float extents[3];
    world.OnMeshExtents(extents);
    Vector3 nearest;
    const dtPolyRef ref = world.FindNearest(target, extents, NavMeshWorld::Filter(areaMask), nearest);
    if (ref == 0) return false;
    state->requested = target;
    state->requestedRef = ref;
    state->requestedNearest = nearest;
    state->pathPending = true;
    return true;
}

// Finds the path to the stored target from the corridor's first polygon. The pending flag is
// cleared first, so a search that fails is not repeated at each step.
void NavMeshAgent::ComputePath() {
    State& s = *state;
    s.pathPending = false;
    s.hasPath = false;
    const NavMeshWorld& world = NavMeshWorld::Instance();
    const dtQueryFilter filter = NavMeshWorld::Filter(areaMask);
    s.cornerCount = 0;
    s.cornersFresh = false;
    const Vector3 end = s.requestedNearest;
    const dtPolyRef endRef = s.requestedRef;
    const dtPolyRef startRef = s.corridor.getFirstPoly();
    if (endRef == 0 || startRef == 0) return;
    float from[3], to[3];
    ToDetour(s.position, from);
    ToDetour(end, to);
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtNavMeshQuery& query = *world.get_query();
    if (dtStatusFailed(query.findPath(startRef, endRef, from, to, &filter, polys, &count, kMaxPathPolys)) || count == 0)
        return;
    const bool complete = polys[count - 1] == endRef;
    // The target cannot be reached, so the agent heads for the nearest point of the last polygon
    // it can reach.
    if (!complete) {
        float closest[3];
        if (dtStatusFailed(query.closestPointOnPoly(polys[count - 1], to, closest, nullptr))) return;
        dtVcopy(to, closest);
    }
    s.corridor.setCorridor(to, polys, count);
    s.destination = FromDetour(to);
    s.hasPath = true;
    s.FindCorners(filter);
}

Vector3 NavMeshAgent::get_destination() const {
    if (state->pathPending) return state->requested;
    return state->hasPath ? state->destination : get_transform()->get_position();
}

bool NavMeshAgent::get_hasPath() const { return state->hasPath; }
bool NavMeshAgent::get_pathPending() const { return state->pathPending; }

float NavMeshAgent::get_remainingDistance() const {
    // Infinity keeps a test such as "remaining <= stoppingDistance" from passing just after
    // SetDestination; without a path the distance is 0.
    if (state->pathPending) return Mathf::Infinity;
    return state->Remaining();
}

// The velocity is kept, so the agent slows down at its acceleration in later steps.
void NavMeshAgent::ResetPath() {
    State& s = *state;
    s.hasPath = false;
    s.pathPending = false;
    s.cornerCount = 0;
    s.cornersFresh = false;
    // The first polygon is reused only while it belongs to the loaded mesh.
    if (s.Current()) {
        float at[3];
        ToDetour(s.position, at);
        s.corridor.reset(s.corridor.getFirstPoly(), at);
    }
}

// Failure is not free of effects: Place has already dropped the path and left the agent off the
// mesh. Success moves the transform even when updatePosition is off.
bool NavMeshAgent::Warp(const Vector3& position) {
    const float extents[3] = {kWarpReach, kWarpReach, kWarpReach};
    if (!Place(position, extents)) return false;
    state->velocity = Vector3::zero;
    state->desiredVelocity = Vector3::zero;
    get_transform()->set_position(state->position);
    // Keeps the next Step from taking the warp for an outside move.
    state->transformSeen = get_transform()->get_position();
    return true;
}

// Plans from the agent's mesh position and leaves its own path alone.
bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    if (!state->Current()) {
        path.ClearCorners();
        return false;
    }
    return NavMesh::CalculatePath(state->position, target, areaMask, path);
}

// Keeps the path. Step then aims for zero speed, so the agent brakes rather than halting at once.
void NavMeshAgent::Stop() { state->stopped = true; }
void NavMeshAgent::Resume() { state->stopped = false; }

Vector3 NavMeshAgent::get_desiredVelocity() const { return state->desiredVelocity; }
Vector3 NavMeshAgent::get_velocity() const { return state->velocity; }

void NavMeshAgent::set_velocity(const Vector3& value) {
    state->velocity = value;
    state->setVelocity = value;
    // The next Step uses this velocity as it is; later ones steer from it at the normal
    // acceleration.
    state->velocitySet = true;
}

void NavMeshAgent::UpdateAgents(float deltaTime) {
    auto& agents = Agents();
    if (agents.empty()) return;
    const std::vector<NavMeshAgent*> stepping = agents;  // an agent may be disabled meanwhile
    // The search in the live list comes before the pointer is used, so an agent disabled or
    // destroyed by an earlier step is skipped. One enabled meanwhile is not in the copy and waits
    // for the next call.
    for (NavMeshAgent* agent : stepping)
        if (std::find(agents.begin(), agents.end(), agent) != agents.end()) agent->Step(deltaTime);
}

void NavMeshAgent::Step(float deltaTime) {
    State& s = *state;
    Transform& transform = *get_transform();
    const NavMeshWorld& world = NavMeshWorld::Instance();
    float extents[3];
    world.OnMeshExtents(extents);
    if (!s.Current()) {
        // A mesh came or went: find it again where the transform stands.
        if (!world.get_isLoaded() || !Place(transform.get_position(), extents)) return;
        // Place has dropped the path, and unlike after a carve it is not asked for again.
        s.transformSeen = transform.get_position();
    }
    const dtQueryFilter filter = NavMeshWorld::Filter(areaMask);
    dtNavMeshQuery* query = world.get_query();
    if (s.carveGeneration != world.get_carveGeneration()) {
        // Carving rebuilt tiles: the corridor's polygons may be gone. Stand on
        // the mesh as it is now and ask again for the path to the destination.
        const bool hadPath = s.hasPath || s.pathPending;
        const Vector3 target = s.requested;
        if (!Place(s.position, extents)) return;
        s.transformSeen = transform.get_position();
        // The stored target polygon may belong to a replaced tile, so SetDestination looks it up
        // anew.
        if (hadPath) (void)SetDestination(target);
    }

    // Follow a transform moved from outside.
    const Vector3 seen = transform.get_position();
    if (seen != s.transformSeen) {
        if ((seen - s.position).get_magnitude() > kFollowReach) {
            const bool hadPath = s.hasPath || s.pathPending;
            if (!Place(seen, extents)) return;
            // The mesh is the same here, so the stored target polygon still holds and setting the
            // flag is enough.
            if (hadPath) s.pathPending = true;
        } else {
            float at[3];
            ToDetour(seen, at);
            // Walks along the surface and adjusts the corridor, so a small push keeps the path.
            s.corridor.movePosition(at, query, &filter);
            s.position = FromDetour(s.corridor.getPos());
            s.SettleHeight();
            s.cornersFresh = false;
        }
    }

    if (s.pathPending) ComputePath();
    if (!s.cornersFresh) s.FindCorners(filter);

    // Steering: at the next corner, braking so as to stop at the stopping distance.
    s.desiredVelocity = Vector3::zero;
    const float remaining = s.Remaining();
    if (s.hasPath && !s.stopped && s.cornerCount > 0 && remaining > stoppingDistance) {
        const Vector3 corner = FromDetour(s.corners);
        Vector3 direction = corner - s.position;
        // Steering is horizontal; the height comes from the surface after the move.
        direction.y = 0.0f;
        if (direction.get_sqrMagnitude() > 1e-12f) {
            float desiredSpeed = speed;
            // Uses v = sqrt(2 * a * d). With speed 3.5, acceleration 8 and 0.5 left before the
            // stopping distance this gives 2.83; with 2 left it would be 5.66, capped at 3.5. The
            // test above keeps the root's argument positive.
            if (autoBraking && acceleration > 0.0f)
                desiredSpeed = std::min(speed, std::sqrt(2.0f * acceleration * (remaining - stoppingDistance)));
            s.desiredVelocity = direction.get_normalized() * desiredSpeed;
        }
    }
    if (s.velocitySet) {
        s.velocity = s.setVelocity;
        s.velocitySet = false;
    } else {
        // Changes the velocity by a bounded amount: acceleration 8 over 0.02 seconds allows 0.16.
        s.velocity = Vector3::MoveTowards(s.velocity, s.desiredVelocity, acceleration * deltaTime);
    }

    // Motion along the surface; a step that reaches the end of the path ends there.
    const Vector3 move = s.velocity * deltaTime;
    // Runs without a path too, so an agent coasts out or follows a velocity set from outside.
    if (move.get_sqrMagnitude() > 0.0f) {
        Vector3 target = s.position + move;
        // Prevents overshooting. With 0.2 left and a move of 0.3, the target becomes the
        // destination and the velocity drops to zero.
        const bool arriving = s.hasPath && s.lastCornerIsEnd && s.cornerCount == 1 && move.get_magnitude() >= remaining;
        if (arriving) target = s.destination;
        float at[3];
        ToDetour(target, at);
        // The move stays on the mesh, so at an edge the position can fall short of the target.
        s.corridor.movePosition(at, query, &filter);
        s.position = FromDetour(s.corridor.getPos());
        s.SettleHeight();
        if (arriving) s.velocity = Vector3::zero;
        // The arrival test below measures the remaining path, which needs corners from the new
        // position.
        s.FindCorners(filter);
    }
    // Both the direct distance and the way along the path must be tiny. An agent held back by a
    // larger stoppingDistance does not get here and keeps its path.
    if (s.hasPath && (s.destination - s.position).get_magnitude() < kArrived && s.Remaining() < kArrived) {
        s.hasPath = false;
        s.cornerCount = 0;
        s.velocity = Vector3::zero;
    }

    if (updatePosition) transform.set_position(s.position);
    if (updateRotation) {
        Vector3 heading = s.velocity;
        heading.y = 0.0f;
        // Below a speed of 0.0001 there is no usable heading and the rotation stays. Otherwise the
        // turn is bounded: angularSpeed 120 over 0.02 seconds allows 2.4.
        if (heading.get_sqrMagnitude() > 1e-8f)
            transform.set_rotation(Quaternion::RotateTowards(transform.get_rotation(), Quaternion::LookRotation(heading),
                                                             angularSpeed * deltaTime));
    }
    // Read after the agent's own writes, so that a later difference can only come from outside.
    s.transformSeen = transform.get_position();
}

}  // namespace engine

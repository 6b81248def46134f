#pragma once

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

class ActorMovePoint;

// Hands out destinations for the actors among the level's move points that the
// shooter can see from where it stands. Points are booked so two actors do not
// run to the same one and freed once the actor standing there has left it.
// Every candidate needs a short path on the navigation mesh and a clear line
// from the shooter's eye; a point found hidden is skipped for the rest of the
// mission. One planner lives for one mission; until Setup found the move
// points every query gives null and booking does nothing.
class ActorMovePlanner {
public:
    // The level object (below the level root) that carries the move points.
    static constexpr const char* kMovePointsName = "MovePoints";
    static constexpr int kViewBlockLayer = 20;

    // Points nearer the shooter than the game-wide settings' move-point
    // distance are not used.

    ActorMovePlanner() = default;

    void Setup(engine::GameObject* levelRoot, int missionKind);
    // Frees the points whose occupant has gone or moved 2 units away.
    void Update();

    [[nodiscard]] bool get_IsEnabled() const { return isEnabled; }
    [[nodiscard]] const std::vector<ActorMovePoint*>& get_FreePoints() const { return freePoints; }
    [[nodiscard]] const std::vector<ActorMovePoint*>& get_TakenPoints() const { return takenPoints; }
    [[nodiscard]] const std::set<ActorMovePoint*>& get_RejectedPoints() const { return rejectedPoints; }

    // booking
    void ClaimPoint(ActorMovePoint* point);
    // An occupant without a transform frees the point at once.
    void SetOccupant(ActorMovePoint* point, engine::Transform* occupant);
    void ReleasePoint(ActorMovePoint* point);

    // queries
    [[nodiscard]] ActorMovePoint* FindNearestFreePoint(const engine::Vector3& position) const;
    // The free points in the distance band reachable by a path of at most
    // maxCorners corners and visible from the shooter; null while disabled.
    [[nodiscard]] std::optional<std::vector<ActorMovePoint*>> GetReachablePoints(const engine::Vector3& from,
                                                                                 int maxCorners, float maxDistance,
                                                                                 float minDistance);
    [[nodiscard]] ActorMovePoint* PickRandomReachablePoint(const engine::Vector3& from, float maxDistance);
    [[nodiscard]] ActorMovePoint* FindNearestPointAhead(const engine::Vector3& from, const engine::Vector3& heading);
    // A random point ahead within the cone whose facing turns away from both the
    // heading and the reference position.
    [[nodiscard]] ActorMovePoint* ChooseDestination(const engine::Vector3& from, const engine::Vector3& heading,
                                                    const engine::Vector3& reference);

    // the mission flow's steering: a speed factor for the actors sent on their
    // way, and destinations it adds; the first one not yet reset is the current target
    [[nodiscard]] float get_SpeedFactor() const { return speedFactor; }
    void set_SpeedFactor(float value) { speedFactor = value; }
    void AddDestination(const engine::Vector3& destination) { destinations.push_back(destination); }
    [[nodiscard]] const std::vector<engine::Vector3>& get_Destinations() const { return destinations; }
    [[nodiscard]] std::optional<engine::Vector3> get_CurrentTarget() const {
        return destinations.empty() ? std::nullopt : std::optional<engine::Vector3>(destinations.front());
    }
    // Forgets the current target and every destination.
    void Reset() { destinations.clear(); }

    [[nodiscard]] static bool HasShortPath(const engine::Vector3& from, const engine::Vector3& to, int maxCorners);
    [[nodiscard]] static bool IsVisibleFromShooter(const engine::Vector3& viewer, const ActorMovePoint& point);

private:
    [[nodiscard]] static engine::Vector3 ShooterPosition();
    [[nodiscard]] static bool IsOutsideLookLimits(const ActorMovePoint& point);
    [[nodiscard]] bool IsTaken(const ActorMovePoint* point) const;
    // Visible from the shooter, else remembered as rejected.
    bool AcceptVisible(ActorMovePoint* point);

    bool isEnabled = false;
    std::vector<ActorMovePoint*> freePoints;
    std::vector<ActorMovePoint*> takenPoints;
    std::vector<std::pair<engine::Ref<ActorMovePoint>, engine::Ref<engine::Transform>>> occupants;
    int missionKind = 0;
    std::set<ActorMovePoint*> rejectedPoints;
    float speedFactor = 1.0f;
    std::vector<engine::Vector3> destinations;
};

}  // namespace game

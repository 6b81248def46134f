#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/NavMesh.h"
#include "engine/Vector3.h"

namespace engine {

// Moves its game object along paths on the navigation mesh. Each frame, after
// the behaviours' Update and the coroutines, every enabled agent steps: a
// destination asked for since the last step gets its path (pathPending until
// then), the agent steers at the next corner of Detour's straight path, with
// `speed`, `acceleration` and braking to stop at `stoppingDistance`, and moves
// along the mesh surface. A velocity set from outside replaces the steering
// for one step. With updatePosition the transform takes the agent's position;
// with updateRotation it turns towards the velocity at `angularSpeed`. A
// transform moved from outside takes the agent along with it at the next step.
// Avoidance is not simulated: radius, height and avoidancePriority are kept.
// Registered fields: enabled, speed, angularSpeed, acceleration,
// stoppingDistance, autoBraking, radius, height, avoidancePriority, areaMask.
class NavMeshAgent final : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // steering
    [[nodiscard]] float get_speed() const { return speed; }
    void set_speed(float value) { speed = value; }
    [[nodiscard]] float get_acceleration() const { return acceleration; }
    void set_acceleration(float value) { acceleration = value; }
    [[nodiscard]] float get_angularSpeed() const { return angularSpeed; }  // degrees per second
    void set_angularSpeed(float value) { angularSpeed = value; }
    [[nodiscard]] float get_stoppingDistance() const { return stoppingDistance; }
    void set_stoppingDistance(float value) { stoppingDistance = value; }
    [[nodiscard]] bool get_autoBraking() const { return autoBraking; }
    void set_autoBraking(bool value) { autoBraking = value; }
    [[nodiscard]] bool get_updatePosition() const { return updatePosition; }
    void set_updatePosition(bool value) { updatePosition = value; }
    [[nodiscard]] bool get_updateRotation() const { return updateRotation; }
    void set_updateRotation(bool value) { updateRotation = value; }
    [[nodiscard]] int get_areaMask() const { return areaMask; }
    void set_areaMask(int value) { areaMask = value; }

    // size and avoidance (kept, not simulated)
    [[nodiscard]] float get_radius() const { return radius; }
    void set_radius(float value) { radius = value; }
    [[nodiscard]] float get_height() const { return height; }
    void set_height(float value) { height = value; }
    [[nodiscard]] int get_avoidancePriority() const { return avoidancePriority; }
    void set_avoidancePriority(int value) { avoidancePriority = value; }

    // paths
    // Asks for a path to the mesh point nearest `target`; false when the agent
    // is not on a mesh or nothing of the mesh lies near the target.
    bool SetDestination(const Vector3& target);
    [[nodiscard]] Vector3 get_destination() const;  // the agent's position without a destination
    void set_destination(const Vector3& value) { (void)SetDestination(value); }
    [[nodiscard]] bool get_hasPath() const;
    [[nodiscard]] bool get_pathPending() const;
    // Along the corners to the path's end; infinity while a path is pending, 0 without one.
    [[nodiscard]] float get_remainingDistance() const;
    void ResetPath();
    // Moves at once to the mesh point nearest `position` (within 5 units): the
    // transform too, whatever updatePosition says; the path is dropped.
    bool Warp(const Vector3& position);
    // The path from the agent to `target`, not followed.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;
    // Stop: no steering until Resume (a set velocity still moves the agent).
    void Stop();
    void Resume();

    // motion
    [[nodiscard]] Vector3 get_desiredVelocity() const;
    [[nodiscard]] Vector3 get_velocity() const;
    void set_velocity(const Vector3& value);

    // The frame's step of every enabled agent (the engine calls it).
    static void UpdateAgents(float deltaTime);

protected:
    void HandleEnable() override;
    void HandleDisable() override;

private:
    static const bool registered;
    struct State;

    void Step(float deltaTime);
    bool Place(const Vector3& position, const float extents[3]);
    void ComputePath();

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;
    int areaMask = NavMesh::AllAreas;
    float radius = 0.5f;
    float height = 2.0f;
    int avoidancePriority = 50;
    std::unique_ptr<State> state;
};

}  // namespace engine

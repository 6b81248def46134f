#pragma once

#include <optional>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class Behaviour;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// Switches an actor's rigid bodies between animated (kinematic, colliders off,
// animator on) and simulated (free, colliders on, animator off: a ragdoll), and
// freezes a simulated body where it lies once every body sleeps, or at the
// latest when the settle budget is spent (about 12.2 s after the switch). A
// frozen body keeps its colliders, so shots still hit it. Also the pushes that
// the death state gives a body.
class PhysicsBodyPart final : public engine::MonoBehaviour {
public:
    PhysicsBodyPart() = default;

    [[nodiscard]] bool IsActive() const { return active.value_or(false); }
    // True: simulated; false: animated. Nothing happens for the current mode.
    void SetActive(bool on);
    // Freezes the simulated bodies (kinematic), once.
    void Finish();
    // The first body whose object has no joint (a ragdoll's root), else the first body.
    [[nodiscard]] engine::Rigidbody* get_MainBody();
    // Fills the bodies and the animator on first use; later calls do nothing.
    void CollectBodies();
    [[nodiscard]] bool get_IsSettled() const { return settled; }
    [[nodiscard]] const std::vector<engine::Ref<engine::Rigidbody>>& get_Bodies() const { return bodies; }

    // pushes: nothing for a missing body or a vector that counts as zero
    static void AddImpulseUpHierarchy(engine::Transform* from, const engine::Vector3& impulse);
    static void AddVelocityUpHierarchy(engine::Transform* from, const engine::Vector3& velocity);
    static void AddVelocity(engine::Rigidbody* body, const engine::Vector3& velocity);
    static void AddVelocityAtPoint(engine::Rigidbody* body, const engine::Vector3& velocity,
                                   const engine::Vector3& point);

    void Start() override { CollectBodies(); }

private:
    static const bool registered;

    engine::IEnumerator SettleRoutine();
    [[nodiscard]] static engine::Rigidbody* FindBodyUpwards(engine::Transform* from);

    bool collected = false;
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    std::optional<bool> active;
    bool settled = false;
    engine::Ref<engine::Behaviour> animator;
};

}  // namespace game

/*
 * Turns an actor into a ragdoll and back, then freezes the ragdoll once it lies still. SetActive
 * collects the bodies on first use, flips bodies, colliders and animator together, and starts the
 * settle routine, which polls until it can call Finish. The active and settled flags link these
 * steps: the routine and Finish both stop when the mode is off or the bodies are already frozen.
 * Kinematic bodies do not respond to forces, so pushes belong between switching on and settling.
 */
#include "actors/PhysicsBodyPart.h"

#include "actors/AnimalActor.h"
#include "core/PlanarVector.h"
#include "engine/Collider.h"
#include "engine/ForceMode.h"
#include "engine/GameObject.h"
#include "engine/Joint.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

// The settle routine: a first look after this long, then every step until the budget is spent.
constexpr float kFirstCheck = 2.0f;
constexpr float kBudget = 10.0f;
// The budget counts these steps, not measured time: 10 / 0.2 is about fifty looks after the first.
constexpr float kCheckStep = 0.2f;

// The engine's vector equality with zero.
bool CountsAsZero(const engine::Vector3& v) {
    return v.get_sqrMagnitude() < PlanarVector::kEqualitySqrDistance;
}

}  // namespace

const bool PhysicsBodyPart::registered = [] {
    engine::TypeRegistry::Register<PhysicsBodyPart, engine::MonoBehaviour>("PhysicsBodyPart");
    return true;
}();

void PhysicsBodyPart::CollectBodies() {
    // The list is built once, so bodies added to the object later are not switched or frozen.
    if (collected) return;
    collected = true;
    bodies.clear();
    for (engine::Rigidbody* body : get_gameObject()->GetComponentsInChildren<engine::Rigidbody>())
        bodies.emplace_back(body);
    // The animator comes from the animation layer; reached by its registered name.
    if (const engine::TypeInfo* type = engine::TypeRegistry::Find("engine.Animator"))
        animator = dynamic_cast<engine::Behaviour*>(get_gameObject()->GetComponent(*type));
}

void PhysicsBodyPart::SetActive(bool on) {
    CollectBodies();
    // An empty value matches neither mode, so the very first call does its work even when it
    // passes false.
    if (active.has_value() && *active == on) return;
    for (const auto& ref : bodies) {
        engine::Rigidbody* body = ref.get();
        if (body == nullptr) continue;
        // When switching on, the collider is enabled before the body is freed, so it does not
        // start to fall without one.
        if (auto* collider = body->GetComponent<engine::Collider>()) collider->set_enabled(on);
        body->set_isKinematic(!on);
    }
    if (engine::Behaviour* behaviour = animator.get()) behaviour->set_enabled(!on);
    settled = false;
    active = on;
    // Ends a routine left from an earlier switch, whose partly spent budget could freeze the new
    // ragdoll too early. Both flags are set before the new one starts, because it tests them.
    StopAllCoroutines();
    if (on) StartCoroutine(SettleRoutine());
    // Once switched either way, the skinned meshes keep their pose off-screen.
    if (const AnimalActor* actor = GetComponent<AnimalActor>()) {
        for (const auto& renderer : actor->get_Renderers())
            if (renderer.get() != nullptr) renderer->set_updateWhenOffscreen(true);
    }
}

engine::IEnumerator PhysicsBodyPart::SettleRoutine() {
    // Freshly freed bodies may not have started moving yet, and an immediate look could take them
    // for settled.
    co_yield engine::WaitForSeconds(kFirstCheck);
    float remaining = kBudget;
    while (true) {
        // Tested after every wait, as SetActive or Finish may have been called in between.
        if (!IsActive() || settled) co_return;
        bool allSleeping = true;
        for (const auto& ref : bodies) {
            const engine::Rigidbody* body = ref.get();
            if (body != nullptr && !body->IsSleeping()) {
                allSleeping = false;
                break;
            }
        }
        // With no bodies left, nothing is awake, so the first look already finishes.
        if (remaining <= 0.0f || allSleeping) {
            Finish();
            co_return;
        }
        remaining -= kCheckStep;
        co_yield engine::WaitForSeconds(kCheckStep);
    }
}

void PhysicsBodyPart::Finish() {
    CollectBodies();
    // IsActive stays true after the freeze, so another SetActive(true) does nothing; to fall
    // again, the actor must be switched off first.
    if (!IsActive() || settled) return;
    for (const auto& ref : bodies)
        if (engine::Rigidbody* body = ref.get()) body->set_isKinematic(true);
    settled = true;
}

engine::Rigidbody* PhysicsBodyPart::get_MainBody() {
    CollectBodies();
    engine::Rigidbody* first = nullptr;
    for (const auto& ref : bodies) {
        engine::Rigidbody* body = ref.get();
        if (body == nullptr) continue;
        if (first == nullptr) first = body;
        // In a ragdoll, joints tie the limbs to their parents, which leaves the root without one.
        if (body->GetComponent<engine::Joint>() == nullptr) return body;
    }
    return first;
}

engine::Rigidbody* PhysicsBodyPart::FindBodyUpwards(engine::Transform* from) {
    // The search begins at the given transform itself, so a body on the part that was hit wins
    // over its parents.
    for (engine::Transform* t = from; t != nullptr; t = t->get_parent())
        if (auto* body = t->GetComponent<engine::Rigidbody>()) return body;
    return nullptr;
}

void PhysicsBodyPart::AddImpulseUpHierarchy(engine::Transform* from, const engine::Vector3& impulse) {
    if (from == nullptr || CountsAsZero(impulse)) return;
    // An impulse is divided by the mass: 10 on a body of mass 5 adds a speed of 2. The velocity
    // variants ignore mass.
    if (engine::Rigidbody* body = FindBodyUpwards(from)) body->AddForce(impulse, engine::ForceMode::Impulse);
}

void PhysicsBodyPart::AddVelocityUpHierarchy(engine::Transform* from, const engine::Vector3& velocity) {
    if (from == nullptr || CountsAsZero(velocity)) return;
    AddVelocity(FindBodyUpwards(from), velocity);
}

void PhysicsBodyPart::AddVelocity(engine::Rigidbody* body, const engine::Vector3& velocity) {
    if (body == nullptr || CountsAsZero(velocity)) return;
    body->AddForce(velocity, engine::ForceMode::VelocityChange);
}

void PhysicsBodyPart::AddVelocityAtPoint(engine::Rigidbody* body, const engine::Vector3& velocity,
                                         const engine::Vector3& point) {
    if (body == nullptr || CountsAsZero(velocity)) return;
    // A push away from the centre of mass also makes the body spin.
    body->AddForceAtPosition(velocity, point, engine::ForceMode::VelocityChange);
}

}  // namespace game

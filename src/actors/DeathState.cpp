/*
 * Hands a dying actor over to physics: navigation stops, one body takes the force of the fatal
 * blow, and the other actors are told. Enter rolls a speed from the settings or the mission, then
 * takes a direction from the first source that applies: the blast's push, the kill camera, the
 * recorded hit or the rig's position. Whether that source also gave an origin decides how the
 * struck body is found, by ray or by chance.
 */
#include <algorithm>
#include <any>
#include <cfloat>
#include <memory>
#include <optional>
#include <vector>

#include "actors/ActorHitRecord.h"
#include "actors/ActorStates.h"
#include "actors/AnimalActor.h"
#include "actors/PhysicsBodyPart.h"
#include "app/AppRoot.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Random.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "presentation/BulletCamera.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

// Compared with a random value between 0 and 1, so about one death in five gets a throw target,
// and only while the rig has its added component.
constexpr float kThrowChance = 0.2f;

}  // namespace

void DeathState::Enter(int, const StateArgs& args) {
    AnimalActor& actor = get_Owner();
    const GlobalSettings& settings = GlobalSettings::GetCurrentOrDefaults();
    // The agent goes off before the physics part comes on, since an enabled agent would keep
    // steering the transform the bodies hang from.
    if (engine::NavMeshAgent* agent = actor.get_Agent()) agent->set_enabled(false);
    actor.ActivatePhysicsPart(true);

    ShooterRig* rig = ShooterRig::get_Instance();
    auto* shotCamera = rig != nullptr ? dynamic_cast<BulletCamera*>(rig->get_KillCamera()) : nullptr;
    std::optional<engine::Vector3> throwTarget;
    if (rig != nullptr && rig->HasAddedComponent() && engine::Random::get_value() < kThrowChance)
        throwTarget = rig->get_transform()->get_position();
    actor.DetachModel(throwTarget);
    // An actor with a root motion override can hang under another object, as a rider does under
    // its vehicle, so it is unparented to stop moving with it.
    if (actor.get_RootMotionOverride() != nullptr) actor.get_transform()->SetParent(nullptr);

    float speed = engine::Random::Range(settings.get_DeathImpulseMin(), settings.get_DeathImpulseMax());
    const MissionSession* session = AppRoot::FindMissionSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    // A negative value means the mission sets none, while 0 counts as set. A mission value of 10
    // replaces the rolled speed with one between 8 and 10.
    if (const float own = mission != nullptr ? mission->get_DeathImpulse() : -1.0f; own >= 0.0f)
        speed = engine::Random::Range(0.8f * own, own);

    const ActorHitRecord* hit = ActorHitRecord::FindIn(args);
    engine::Vector3 origin = engine::Vector3::zero;
    engine::Vector3 direction = engine::Vector3::forward;
    const BlastHit* blast = actor.get_KillingBlast();
    // The push holds direction and strength together: (0, 3, 4) becomes direction (0, 0.6, 0.8)
    // and speed 5. The origin stays zero here, which leads to the random choice of a body below.
    if (blast != nullptr && blast->push) {
        direction = *blast->push;
        const float magnitude = direction.get_magnitude();
        if (magnitude > 0.0f) {
            direction = direction / magnitude;
            speed = magnitude;
        }
    } else if (shotCamera != nullptr) {
        origin = shotCamera->get_StartPoint();
        direction = (shotCamera->get_AimPoint() - origin).get_normalized();
    } else if (hit != nullptr && !hit->zoneHits.empty()) {
        const engine::Ray& ray = hit->zoneHits.front().get_ShotRay();
        origin = ray.get_origin();
        direction = ray.get_direction();
        // A speed of 0 cancels the impulse only; the velocity the actor already had is still
        // handed to its other bodies below.
        if (hit->grantsLoot) speed = 0.0f;
    } else if (rig != nullptr) {
        origin = rig->get_BasePosition();
        const engine::SphereCollider* sphere = actor.get_TriggerCollider();
        const engine::Vector3 centre = sphere != nullptr ? sphere->get_center() : engine::Vector3::zero;
        direction = (actor.get_transform()->TransformPoint(centre) - origin).get_normalized();
    }

    engine::Rigidbody* body = nullptr;
    std::optional<engine::Vector3> hitPoint;
    // The zero vector marks a missing origin. With an origin, the nearest collider on the ray that
    // has its own rigidbody is struck and the point is kept; without one, a random body is taken
    // and there is no point.
    if (origin != engine::Vector3::zero) {
        const engine::Ray ray(origin, direction);
        float best = FLT_MAX;
        for (const auto& entry : actor.get_Colliders()) {
            engine::Collider* collider = entry.get();
            if (collider == nullptr) continue;
            auto* own = collider->GetComponent<engine::Rigidbody>();
            if (own == nullptr) continue;
            engine::RaycastHit rayHit;
            if (collider->Raycast(ray, rayHit, FLT_MAX) && rayHit.get_distance() < best) {
                best = rayHit.get_distance();
                hitPoint = rayHit.get_point();
                body = own;
            }
        }
    } else {
        std::vector<engine::Rigidbody*> bodies;
        for (const auto& entry : actor.get_Colliders())
            if (entry.get() != nullptr)
                if (auto* own = entry->GetComponent<engine::Rigidbody>()) bodies.push_back(own);
        if (!bodies.empty())
            body = bodies[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bodies.size())))];
    }
    PhysicsBodyPart* part = actor.get_PhysicsPart();
    engine::Rigidbody* main = part != nullptr ? part->get_MainBody() : nullptr;
    // A ray that misses, or an actor without usable bodies, falls back to the main body.
    if (body == nullptr) body = main;

    if (body != nullptr) {
        engine::Vector3 impulse = direction * speed;
        if (main != nullptr) {
            // A light part gets a stronger push so that it can drag the heavier main body along.
            // With masses 30 and 10 the ratio is 3, and a factor of 0.5 doubles the impulse; a
            // part heavier than the main body keeps ratio 1 and gets no extra.
            const float ratio = std::max(1.0f, main->get_mass() / body->get_mass());
            impulse = impulse + impulse * ((ratio - 1.0f) * settings.get_DeathImpulseMassFactor());
        }
        if (hitPoint)
            PhysicsBodyPart::AddVelocityAtPoint(body, impulse, *hitPoint);
        else
            PhysicsBodyPart::AddVelocity(body, impulse);
        // The remaining parts keep the motion the actor had when it died, so the body does not
        // stop dead in mid-run. The struck body is left out because it has its impulse already.
        if (actor.get_SmoothedVelocity() != engine::Vector3::zero) {
            const engine::Collider* bodyCollider = body->GetComponent<engine::Collider>();
            for (const auto& entry : actor.get_Colliders()) {
                engine::Collider* collider = entry.get();
                if (collider == nullptr || collider == bodyCollider) continue;
                engine::Vector3 carried = actor.get_SmoothedVelocity();
                if (actor.get_RootMotionOverride() != nullptr)
                    carried.y += settings.get_DeathLiftImpulse() * engine::Random::Range(0.7f, 1.2f);
                PhysicsBodyPart::AddVelocity(collider->GetComponent<engine::Rigidbody>(), carried);
            }
        }
    }

    // The argument is stored as a pointer to AnimalActor, so a receiver has to cast the std::any
    // to exactly that type.
    for (const auto& other : AnimalActor::get_Instances())
        if (other.get() != nullptr && other.get() != &actor) other->SendEvent(kOtherDiedEvent, {std::any(&actor)});

    actor.PlayThemeEvent(kDeathCallEvent, kDeathCallTheme);
    actor.PlayThemeEvent(kBodyFallEvent, kBodyFallTheme);
}

}  // namespace game

/*
 * Draws two independent debug shapes for the actor on the same object: a translucent yellow sphere
 * for its trigger and a cyan line to its agent's destination. Either is left out when its source
 * is missing.
 */
#include "actors/ActorDebugVisual.h"

#include <algorithm>

#include "actors/AnimalActor.h"
#include "engine/Color.h"
#include "engine/Gizmos.h"
#include "engine/Matrix4x4.h"
#include "engine/NavMeshAgent.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ActorDebugVisual::registered = [] {
    engine::TypeRegistry::Register<ActorDebugVisual, engine::MonoBehaviour>("ActorDebugVisual");
    return true;
}();

void ActorDebugVisual::OnDrawGizmos() {
    using engine::Gizmos;
    const AnimalActor* actor = GetComponent<AnimalActor>();
    if (actor == nullptr) return;
    // The points below are already in world space, so a matrix left by other gizmos would displace
    // them.
    Gizmos::set_matrix(engine::Matrix4x4::identity);
    if (const engine::SphereCollider* sphere = actor->get_TriggerCollider()) {
        const engine::Transform* holder = sphere->get_transform();
        const engine::Vector3 scale = holder->get_lossyScale();
        Gizmos::set_color(engine::Color(1.0f, 1.0f, 0.0f, 0.5f));
        // A sphere has one radius, so the largest axis scale applies: radius 0.5 under scale (1,
        // 2, 3) draws 1.5.
        Gizmos::DrawSphere(holder->TransformPoint(sphere->get_center()),
                           sphere->get_radius() * std::max({scale.x, scale.y, scale.z}));
    }
    const engine::NavMeshAgent* agent = actor->get_Agent();
    if (agent != nullptr && agent->get_enabled() && agent->get_hasPath()) {
        Gizmos::set_color(engine::Color(0.0f, 1.0f, 1.0f, 1.0f));
        Gizmos::DrawLine(actor->get_Position(), agent->get_destination());
    }
}

}  // namespace game

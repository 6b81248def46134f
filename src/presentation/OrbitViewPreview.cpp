/*
 * Keeps one animal on show in the menu by polling: each Update leaves early while an orbit view
 * exists, and otherwise calls Show to build the animal and start a new view. Removing the orbit
 * view is therefore enough to bring on a fresh animal, unless an earlier build failed.
 */
#include "presentation/OrbitViewPreview.h"

#include <memory>

#include "actors/ActorSpawnInfo.h"
#include "actors/ActorSpawner.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionSession.h"
#include "presentation/OrbitViewCamera.h"

namespace game {

const bool OrbitViewPreview::registered = [] {
    engine::TypeRegistry::Register<OrbitViewPreview, engine::MonoBehaviour>("OrbitViewPreview")
        .Field("animalId", &OrbitViewPreview::animalId)
        .Field("viewPoint", &OrbitViewPreview::viewPoint)
        .Field("camera", &OrbitViewPreview::camera);
    return true;
}();

void OrbitViewPreview::Update() {
    if (failed || OrbitViewCamera::get_Exists()) return;
    const AppRoot* root = AppRoot::get_Instance();
    if (root == nullptr || root->get_Mode() != AppRoot::kModeMenu) return;
    (void)Show();
}

AnimalActor* OrbitViewPreview::Show() {
    engine::GameObject* view = camera.get();
    if (view == nullptr || OrbitViewCamera::get_Exists()) return nullptr;
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session != nullptr && session->get_IsMissionSetUp()) return nullptr;
    // An animal left from an orbit view removed alone goes first: one on show.
    if (engine::GameObject* previous = shown.get()) engine::Object::Destroy(previous);
    shown = nullptr;
    AnimalActor* actor = ActorSpawner(std::make_shared<ActorSpawnInfo>(animalId)).Spawn();
    if (actor == nullptr) {
        // Update would otherwise retry, and log, on every frame. The earlier refusals leave this
        // flag alone, so they are tried again.
        failed = true;
        engine::Debug::LogError("OrbitViewPreview: the animal '" + animalId + "' cannot be built; nothing on show.");
        return nullptr;
    }
    shown = actor->get_gameObject();
    // On show only: no mission counts or aims at it while it waits for its removal,
    // and no touch or shot meets its body.
    actor->set_ExcludeFromMission(true);
    for (engine::Collider* collider : shown->GetComponentsInChildren<engine::Collider>(true)) collider->set_enabled(false);
    engine::Transform* place = get_transform();
    // The actor must be in place before Begin, which reads its position to work out distance and
    // yaw.
    actor->get_transform()->set_position(place->get_position());
    actor->get_transform()->set_rotation(place->get_rotation());
    // Without a view point, a place at the origin facing (0, 0, 1) is seen from (0, 2, -6).
    const engine::Vector3 from = viewPoint.get() != nullptr
                                     ? viewPoint->get_position()
                                     : place->get_position() - place->get_forward() * 6.0f + engine::Vector3(0, 2, 0);
    // From here on the orbit view exists, which stops Update from calling Show again.
    OrbitViewCamera* orbit = view->AddComponent<OrbitViewCamera>();
    orbit->Begin(actor, from);
    return actor;
}

}  // namespace game

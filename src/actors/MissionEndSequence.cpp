/*
 * Stages the end of a lost mission from one prefab whose MissionEndSetup names the intro and the
 * object to leave in the scene. Start creates these, keeps references to them and puts the shooter
 * and the overlay into their end state; UpdateCamera then follows the anchor Start stored, and
 * Destroy works from the same references. An absent prefab, setup or rig shortens the scene but
 * does not stop it.
 */
#include "actors/MissionEndSequence.h"

#include "actors/CameraAnimation.h"
#include "app/AppRoot.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "screens/MissionHudController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace game {

const bool MissionEndSetup::registered = [] {
    engine::TypeRegistry::Register<MissionEndSetup, engine::MonoBehaviour>("MissionEndSetup")
        .Field("introPrefab", &MissionEndSetup::introPrefab)
        .Field("endPrefab", &MissionEndSetup::endPrefab);
    return true;
}();

float MissionEndSequence::Start(bool withIntro) {
    float length = 0.0f;
    if (auto* prefab = engine::Resources::Load<engine::GameObject>(kEndPrefabPath)) {
        engine::GameObject* instance = engine::Object::Instantiate(prefab);
        // The setup is looked for on the instance's own object, so the component has to sit on the
        // root of the prefab.
        endSetup = instance != nullptr ? instance->GetComponent<MissionEndSetup>() : nullptr;
        MissionEndSetup* setup = endSetup.get();
        // Without its setup nothing could remove the instance later.
        if (setup == nullptr && instance != nullptr) engine::Object::Destroy(instance);
        ShooterRig* rig = ShooterRig::get_Instance();
        if (withIntro && setup != nullptr && setup->introPrefab.get() != nullptr) {
            // Without a rig the intro plays at the world origin, unturned.
            const engine::Vector3 at = rig != nullptr ? rig->get_RestPosition() : engine::Vector3::zero;
            const engine::Quaternion turn = rig != nullptr ? rig->get_BaseRotation() : engine::Quaternion::identity;
            const CameraAnimation::Played intro = CameraAnimation::Play(setup->introPrefab.get(), at, turn);
            length = intro.length;
            cameraAnchor = intro.anchor;
        }
        if (setup != nullptr && setup->endPrefab.get() != nullptr)
            endObject = engine::Object::Instantiate(setup->endPrefab.get());
    }
    // Outside the prefab's branch on purpose of order: the weapons go away and the overlay hides
    // even when the prefab did not load and the length is 0.
    if (PlayerShooter* shooter = AppRoot::FindShooter()) {
        shooter->set_InEndSequence(true);
        shooter->set_HoldByActor(true);
        shooter->SetWeaponsAway(true, kWeaponsAwayDuration);
    }
    MissionHudController::MissionOverlayToggle(false);
    return length;
}

void MissionEndSequence::UpdateCamera() { CameraAnimation::Follow(cameraAnchor.get()); }

void MissionEndSequence::Destroy() {
    // The setup sits on the root of the prefab's instance, so destroying its object removes that
    // whole instance. Empty references are skipped, so this also works after a Start that created
    // nothing.
    if (MissionEndSetup* setup = endSetup.get()) engine::Object::Destroy(setup->get_gameObject());
    if (engine::GameObject* object = endObject.get()) engine::Object::Destroy(object);
}

}  // namespace game

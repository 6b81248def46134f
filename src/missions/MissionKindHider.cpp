/*
 * Switches objects off by mission kind and back on later, with hiddenByMe recording which of them
 * this code switched off. The static methods walk a copy of the list of live hiders and call the
 * matching method on each.
 */
#include "missions/MissionKindHider.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool MissionKindHider::registered = [] {
    engine::TypeRegistry::Register<MissionKindHider, engine::MonoBehaviour>("MissionKindHider")
        .Field("missionKinds", &MissionKindHider::missionKinds);
    return true;
}();

void MissionKindHider::HideAllForKind(std::int32_t kind) {
    // A copy: hiding an object may run code that destroys a hider.
    const std::vector<engine::Ref<MissionKindHider>> hiders = get_Instances();
    for (const engine::Ref<MissionKindHider>& hider : hiders)
        if (hider) hider->HideForKind(kind);
}

void MissionKindHider::RestoreAll() {
    // Copied for the same reason as in HideAllForKind: showing an object may change the list.
    const std::vector<engine::Ref<MissionKindHider>> hiders = get_Instances();
    for (const engine::Ref<MissionKindHider>& hider : hiders)
        if (hider) hider->Restore();
}

void MissionKindHider::HideForKind(std::int32_t kind) {
    engine::GameObject* object = get_gameObject();
    // An object that is already off is not claimed, so Restore will not switch on something hidden
    // by others.
    if (!HasKind(kind) || object == nullptr || !object->get_activeSelf()) return;
    object->SetActive(false);
    hiddenByMe = true;
}

void MissionKindHider::Restore() {
    if (!hiddenByMe) return;
    engine::GameObject* object = get_gameObject();
    // If the object was switched on meanwhile, only the mark is cleared.
    if (object != nullptr && !object->get_activeSelf()) object->SetActive(true);
    hiddenByMe = false;
}

bool MissionKindHider::HasKind(std::int32_t kind) const {
    return std::find(missionKinds.begin(), missionKinds.end(), kind) != missionKinds.end();
}

}  // namespace game

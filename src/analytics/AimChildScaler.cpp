#include "analytics/AimChildScaler.h"

#include "actors/AnimalActor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "weapons/ShooterRig.h"

namespace game {

const bool AimChildScaler::registered = [] {
    engine::TypeRegistry::Register<AimChildScaler, engine::MonoBehaviour>("AimChildScaler");
    return true;
}();

void AimChildScaler::Start() {
    actor = get_gameObject()->GetComponent<AnimalActor>();
}

void AimChildScaler::Update() {
    const ShooterRig* rig = ShooterRig::get_Exists() ? ShooterRig::get_Instance() : nullptr;
    if (rig == nullptr) return;
    // Without the flag the scale goes back to 1 once no camera is added; until
    // then, or when it is 1 already, there is nothing to set and the actor is not read.
    if (!rig->get_Flag() && (rig->HasAddedComponent() || currentScale == 1.0f)) return;
    const AnimalActor* owner = actor.get();
    engine::Transform* aimChild = owner != nullptr ? owner->get_AimChild() : nullptr;
    if (aimChild == nullptr) return;
    if (rig->get_Flag()) {
        currentScale = rig->get_FlagValue() * kScalePerFlagValue + 1.0f;
        aimChild->set_localScale({currentScale, currentScale, currentScale});
        return;
    }
    currentScale = 1.0f;
    aimChild->set_localScale({1.0f, 1.0f, 1.0f});
}

}  // namespace game

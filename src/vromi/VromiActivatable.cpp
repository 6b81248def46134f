/*
 * Keeps one active flag and runs a subclass's hooks around its changes, on explicit calls or from
 * Start.
 */
#include "vromi/VromiActivatable.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiActivatable::registered = [] {
    engine::TypeRegistry::Register<VromiActivatable, engine::MonoBehaviour>("VromiActivatable")
        .Field("activateOnStart", &VromiActivatable::activateOnStart)
        .Field("isActive", &VromiActivatable::isActive);
    return true;
}();

void VromiActivatable::Activate() {
    if (isActive) return;
    // Set before the hook, so a nested Activate made from OnActivate returns at once.
    isActive = true;
    OnActivate();
}

void VromiActivatable::Deactivate() {
    if (!isActive) return;
    isActive = false;
    OnDeactivate();
}

void VromiActivatable::Restart() {
    Deactivate();
    // Runs while inactive, even if Deactivate had nothing to do.
    OnReset();
    Activate();
}

void VromiActivatable::Start() {
    OnInit();
    if (activateOnStart) Activate();
}

}  // namespace game

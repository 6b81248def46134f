/*
 * Starts an effect and then shifts it to the point where its owner camera shows the widget found
 * on its owner object.
 */
#include "presentation/VromiMoverConductor.h"

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool VromiMoverConductor::registered = [] {
    engine::TypeRegistry::Register<VromiMoverConductor, EffectConductor>("VromiMoverConductor");
    return true;
}();

void VromiMoverConductor::OnEffectHookB() {
    EffectContainer* effect = container.get();
    if (effect == nullptr) return;
    // Playing comes before the widget and camera checks, so an effect that lacks either still
    // plays and simply stays where it is.
    effect->Play();
    engine::GameObject* owner = effect->get_Owner();
    VromiWidget* widget = owner != nullptr ? owner->GetComponent<VromiWidget>() : nullptr;
    engine::Camera* camera = effect->GetOwnerCamera();
    if (widget == nullptr || camera == nullptr) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(widget->get_transform()->get_position());
    effect->MoveToScreenPoint(screen.x, screen.y);
}

}  // namespace game

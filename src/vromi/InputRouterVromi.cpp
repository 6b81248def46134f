/*
 * Plugs into the base router a function that turns the object hit into its VromiWidget components,
 * each passed on as an IInputHandler.
 */
#include "vromi/InputRouterVromi.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool InputRouterVromi::registered = [] {
    engine::TypeRegistry::Register<InputRouterVromi, InputRouter>("InputRouterVromi");
    return true;
}();

InputRouterVromi::InputRouterVromi() : InputRouter(&InputRouterVromi::GetWidgetReceivers) {}

std::vector<IInputHandler*> InputRouterVromi::GetWidgetReceivers(engine::GameObject* object) {
    if (object == nullptr || !object->IsAlive()) return {};
    std::vector<IInputHandler*> receivers;
    // The list borrows the widgets, so it must not be kept beyond their lifetime.
    for (VromiWidget* widget : object->GetComponents<VromiWidget>()) receivers.push_back(widget);
    return receivers;
}

}  // namespace game

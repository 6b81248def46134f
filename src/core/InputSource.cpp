/*
 * Registers the component type with the engine during static initialisation and gives the base
 * source its defaults: a stored input manager and a pinch pivot of zero.
 */
#include "core/InputSource.h"

#include "core/InputGesturePinch.h"
#include "core/InputManager.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool InputSource::registered = [] {
    engine::TypeRegistry::Register<InputSource, engine::MonoBehaviour>("InputSource");
    return true;
}();

void InputSource::Initialise() {
    manager = InputManager::get_Instance();
}

void InputSource::UpdatePinch(InputTrackingState& state, InputGesturePinch& pinch) {
    (void)state;
    pinch.pivot = engine::Vector2::zero;
}

}  // namespace game

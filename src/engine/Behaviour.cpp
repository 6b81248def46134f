/*
 * Registers the enabled flag as a field and reports real changes of it to the current engine, if
 * there is one.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"

namespace engine {

const bool Behaviour::registered = [] {
    TypeRegistry::Register<Behaviour, Component>("engine.Behaviour").Field("enabled", &Behaviour::enabled);
    return true;
}();

void Behaviour::set_enabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Told after the store, so the engine reads the new value.
    if (Engine* engine = Engine::Current()) engine->BehaviourEnabledChanged(*this);
}

}  // namespace engine

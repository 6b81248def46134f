/*
 * Subtracts frame time from a registered delay field and destroys the game object at zero or
 * below, so a starting delay of zero acts on the first update.
 */
#include "core/TimedDestroy.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool TimedDestroy::registered = [] {
    engine::TypeRegistry::Register<TimedDestroy, engine::MonoBehaviour>("TimedDestroy")
        .Field("delay", &TimedDestroy::delay);
    return true;
}();

void TimedDestroy::Update() {
    delay -= engine::Time::get_deltaTime();
    if (delay <= 0.0f) engine::Object::Destroy(get_gameObject());
}

}  // namespace game

/*
 * Subtracts the frame time from `remaining` on each update and latches `done` on the frame that
 * brings it to 0 or below; later updates return at once.
 */
#include "screens/tutorial/CountdownCondition.h"

#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool CountdownCondition::registered = [] {
    engine::TypeRegistry::Register<CountdownCondition, engine::MonoBehaviour>("CountdownCondition")
        .Field("remaining", &CountdownCondition::remaining);
    return true;
}();

void CountdownCondition::Update() {
    if (remaining <= 0.0f) return;
    remaining -= engine::Time::get_deltaTime();
    if (remaining <= 0.0f) done = true;
}

}  // namespace game

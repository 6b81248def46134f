/*
 * Counts a lifetime down in Update and, on expiry, spawns the prefab, sends the message and
 * destroys its own object, in that order, with a flag limiting this to one run.
 */
#include "core/TimedSpawnAndDestroy.h"

#include "engine/SendMessageOptions.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool TimedSpawnAndDestroy::registered = [] {
    engine::TypeRegistry::Register<TimedSpawnAndDestroy, engine::MonoBehaviour>("TimedSpawnAndDestroy")
        .Field("lifetime", &TimedSpawnAndDestroy::lifetime)
        .Field("prefab", &TimedSpawnAndDestroy::prefab)
        .Field("message", &TimedSpawnAndDestroy::message);
    return true;
}();

void TimedSpawnAndDestroy::Update() {
    lifetime -= engine::Time::get_deltaTime();
    // The object goes at the end of the frame; one spawn however long that takes.
    if (lifetime > 0.0f || fired) return;
    fired = true;
    engine::Transform* transform = get_transform();
    // The copy takes this object's current position and rotation, read while the object still
    // exists.
    if (prefab.get() != nullptr)
        (void)engine::Object::Instantiate(prefab.get(), transform->get_position(), transform->get_rotation());
    // With this option, finding no receiver is not an error.
    if (!message.empty()) SendMessageUpwards(message, engine::SendMessageOptions::DontRequireReceiver);
    engine::Object::Destroy(get_gameObject());
}

}  // namespace game

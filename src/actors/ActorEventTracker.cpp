/*
 * Registers the recorder's type under its name; the recording switch itself is in the header.
 */
#include "actors/ActorEventTracker.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool ActorEventTracker::registered = [] {
    engine::TypeRegistry::Register<ActorEventTracker, engine::MonoBehaviour>("ActorEventTracker");
    return true;
}();

}  // namespace game

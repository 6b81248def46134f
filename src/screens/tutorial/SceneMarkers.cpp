/*
 * Registers the scene markers and implements the parts of them that act on a live instance or on
 * waking.
 */
#include "screens/tutorial/SceneMarkers.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool ProfileMilestoneMarker::registered = [] {
    engine::TypeRegistry::Register<ProfileMilestoneMarker, engine::MonoBehaviour>("ProfileMilestoneMarker");
    return true;
}();
const bool SceneEventMarker::registered = [] {
    engine::TypeRegistry::Register<SceneEventMarker, engine::MonoBehaviour>("SceneEventMarker");
    return true;
}();
const bool ViewMarker::registered = [] {
    engine::TypeRegistry::Register<ViewMarker, engine::MonoBehaviour>("ViewMarker");
    return true;
}();

void ProfileMilestoneMarker::MarkCurrent() {
    if (ProfileMilestoneMarker* marker = get_Instance()) marker->MarkReached();
}

// The mark is static and outlives any one marker, so without this reset a new marker would start
// with an earlier one's value.
void SceneEventMarker::Awake() {
    MonoSingleton<SceneEventMarker>::Awake();
    happened = false;
}

}  // namespace game

/*
 * Registers two component types with the engine by name, each with its one list field; the
 * registration runs as the static flags are initialised, before any method is needed.
 */
#include "screens/menus/ScreenHolders.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool TransformListHolder::registered = [] {
    engine::TypeRegistry::Register<TransformListHolder, engine::MonoBehaviour>("TransformListHolder")
        .Field("transforms", &TransformListHolder::transforms);
    return true;
}();

const bool HomeScreenAnchor::registered = [] {
    engine::TypeRegistry::Register<HomeScreenAnchor, engine::MonoBehaviour>("HomeScreenAnchor")
        .Field("objects", &HomeScreenAnchor::objects);
    return true;
}();

}  // namespace game

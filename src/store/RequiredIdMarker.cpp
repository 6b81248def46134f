/*
 * Registers the marker type with the engine and exposes its id as a field.
 */
#include "store/RequiredIdMarker.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool RequiredIdMarker::registered = [] {
    engine::TypeRegistry::Register<RequiredIdMarker, engine::MonoBehaviour>("RequiredIdMarker")
        .Field("id", &RequiredIdMarker::id);
    return true;
}();

}  // namespace game

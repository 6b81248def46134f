#include "actors/ActorMarker.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool ActorMarker::registered = [] {
    engine::TypeRegistry::Register<ActorMarker, engine::MonoBehaviour>("ActorMarker");
    return true;
}();

}  // namespace game

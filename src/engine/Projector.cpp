#include "engine/Projector.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool Projector::registered = [] {
    TypeRegistry::Register<Projector, Behaviour>("engine.Projector").Field("material", &Projector::material);
    return true;
}();

}  // namespace engine

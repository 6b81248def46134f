/*
 * Registers the component type with Behaviour as its base during static initialisation.
 */
#include "engine/FlareLayer.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool FlareLayer::registered = [] {
    TypeRegistry::Register<FlareLayer, Behaviour>("engine.FlareLayer");
    return true;
}();

}  // namespace engine

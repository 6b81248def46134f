/*
 * Registers Skybox as a Behaviour with its material field during static initialisation.
 */
#include "engine/Skybox.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool Skybox::registered = [] {
    TypeRegistry::Register<Skybox, Behaviour>("engine.Skybox").Field("material", &Skybox::material);
    return true;
}();

}  // namespace engine

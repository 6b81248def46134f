/*
 * Registers Texture with Object as its base and defines its destructor.
 */
#include "engine/Texture.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool Texture::registered = [] {
    TypeRegistry::Register<Texture, Object>("engine.Texture");
    return true;
}();

Texture::~Texture() = default;

}  // namespace engine

/*
 * Registers the emitter type during static initialisation, with its emit flag as a field.
 */
#include "engine/ParticleEmitter.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool ParticleEmitter::registered = [] {
    TypeRegistry::Register<ParticleEmitter, Component>("engine.ParticleEmitter").Field("emit", &ParticleEmitter::emit);
    return true;
}();

}  // namespace engine

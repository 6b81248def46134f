/*
 * Registers the projector's fields by name during static initialisation and tests layers against
 * its ignore mask.
 */
#include "engine/Projector.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool Projector::registered = [] {
    TypeRegistry::Register<Projector, Behaviour>("engine.Projector")
        .Field("nearClipPlane", &Projector::nearClipPlane)
        .Field("farClipPlane", &Projector::farClipPlane)
        .Field("fieldOfView", &Projector::fieldOfView)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Field("orthographic", &Projector::orthographic)
        .Field("orthographicSize", &Projector::orthographicSize)
        .Field("ignoreLayers", &Projector::ignoreLayers)
        .Field("material", &Projector::material);
    return true;
}();

bool Projector::Receives(int layer) const {
    if (layer < 0 || layer > 31)
        return false;
    // With ignoreLayers 5 (bits 0 and 2), layers 0 and 2 give false and layer 1 gives true.
    // Unsigned arithmetic keeps the shift to bit 31 well defined.
    return (static_cast<unsigned>(ignoreLayers) & (1u << layer)) == 0;
}

}  // namespace engine

/*
 * Registers the class as a Behaviour with its texture and color fields during static
 * initialisation.
 */
#include "engine/GUITexture.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool GUITexture::registered = [] {
    TypeRegistry::Register<GUITexture, Behaviour>("engine.GUITexture")
        .Field("texture", &GUITexture::texture)
        .Field("color", &GUITexture::color);
    return true;
}();

}  // namespace engine

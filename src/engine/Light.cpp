/*
 * Registers Light and its LightType names with the type registry during static initialisation,
 * which lets Instantiate find the class and copy its four fields.
 */
#include "engine/Light.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool Light::registered = [] {
    // The enum is registered ahead of the class whose type field uses it.
    TypeRegistry::RegisterEnum<LightType>("engine.LightType", {{"Spot", LightType::Spot},
                                                               {"Directional", LightType::Directional},
                                                               {"Point", LightType::Point},
                                                               {"Area", LightType::Area}});
    TypeRegistry::Register<Light, Behaviour>("engine.Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
    return true;
}();

}  // namespace engine

/*
 * Registers the text component with its text and material fields, and supplies a fallback
 * material.
 */
#include "engine/GUIText.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool GUIText::registered = [] {
    TypeRegistry::Register<GUIText, Behaviour>("engine.GUIText")
        .Field("text", &GUIText::text)
        .Field("material", &GUIText::material);
    return true;
}();

GUIText::GUIText() : ownMaterial(std::make_unique<Material>(static_cast<Shader*>(nullptr))) {
    ownMaterial->set_name("GUIText Material");
    ownMaterial->set_color(Color(1.0f, 1.0f, 1.0f, 1.0f));
}

GUIText::~GUIText() = default;

// The set material is looked up at each call, so clearing it brings ownMaterial back.
Material* GUIText::get_material() const {
    if (Material* set = material.get()) return set;
    return ownMaterial.get();
}

}  // namespace engine

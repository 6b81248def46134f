#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Ref.h"

namespace engine {

// A flat screen-space text (state only: nothing is drawn headless), placed by
// its object's transform like a GUITexture. Its colour is its material's main
// colour. Registered "engine.GUIText".
class GUIText final : public Behaviour {
public:
    GUIText();
    ~GUIText() override;

    [[nodiscard]] const std::string& get_text() const { return text; }
    void set_text(std::string value) { text = std::move(value); }
    // The material set, else the text's own (white), made with the component.
    [[nodiscard]] Material* get_material() const;
    void set_material(Material* value) { material = value; }

private:
    static const bool registered;

    std::string text;
    Ref<Material> material;
    std::unique_ptr<Material> ownMaterial;
};

}  // namespace engine

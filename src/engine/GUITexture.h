#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

// A flat screen-space image (state only: nothing is drawn headless). Its
// object's transform places it: x and y in viewport units (0.5, 0.5 is the
// screen's centre), z orders it among the other screen-space elements (higher
// in front). Registered "engine.GUITexture".
class GUITexture final : public Behaviour {
public:
    [[nodiscard]] Texture* get_texture() const { return texture.get(); }
    void set_texture(Texture* value) { texture = value; }
    // Grey at half alpha by default: the image's own colours unchanged.
    [[nodiscard]] Color get_color() const { return color; }
    void set_color(const Color& value) { color = value; }

private:
    static const bool registered;

    Ref<Texture> texture;
    Color color = Color(0.5f, 0.5f, 0.5f, 0.5f);
};

}  // namespace engine

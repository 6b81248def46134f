#pragma once

#include <cstdint>
#include <string>

#include "app/IDataRecordInit.h"
#include "engine/Color.h"
#include "gamedata/ContentDefinition.h"

namespace game {

// A named colour that items, settings and animals refer to by id. Authored as
// four 0..255 integers; the float colour is derived from them by Refresh.
class ColourDefinition : public ContentDefinition, public IDataRecordInit {
public:
    [[nodiscard]] engine::Color get_Colour() const { return colour; }
    [[nodiscard]] std::int32_t get_Red() const { return red; }
    [[nodiscard]] std::int32_t get_Green() const { return green; }
    [[nodiscard]] std::int32_t get_Blue() const { return blue; }
    [[nodiscard]] std::int32_t get_Alpha() const { return alpha; }
    void SetComponents(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a);

    // Sets the colour to the integer components each divided by 255.
    void Refresh();
    // Loading validates the asset: the colour follows the authored integers.
    void OnRecordLoaded() override { Refresh(); }

    // "Colour <id> (<r>, <g>, <b>, <a>)".
    [[nodiscard]] std::string ToString() const override;

private:
    static const bool registered;
    engine::Color colour;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    std::int32_t alpha = 0;
};

}  // namespace game

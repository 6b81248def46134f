#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "vromi/VromiWidget.h"

namespace game {

// One laid-out line of a text: its characters (inclusive indices), its width in
// UI units and its words (inclusive indices into the text's words).
struct VromiTextLine {
    int start = 0;
    int end = 0;
    float width = 0.0f;
    int firstWord = 0;
    int lastWord = 0;
};

// A text widget: its text and its colours (one, or two blended).
class VromiText : public VromiWidget {
public:
    [[nodiscard]] const std::string& get_Text() const { return text; }
    void set_Text(std::string value) { text = std::move(value); }
    [[nodiscard]] const engine::Color& get_Color1() const { return color1; }
    void set_Color1(const engine::Color& value) { color1 = value; }
    [[nodiscard]] const engine::Color& get_Color2() const { return color2; }
    void set_Color2(const engine::Color& value) { color2 = value; }
    [[nodiscard]] bool get_UseTwoColors() const { return useTwoColors; }
    void set_UseTwoColors(bool value) { useTwoColors = value; }

    std::string text;
    engine::Color color1 = engine::Color(1, 1, 1, 1);
    engine::Color color2 = engine::Color(1, 1, 1, 1);
    bool useTwoColors = false;
    // The laid-out lines, filled by the layout.
    std::vector<VromiTextLine> lines;

private:
    static const bool registered;
};

}  // namespace game

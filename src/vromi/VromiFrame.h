#pragma once

#include "vromi/VromiWidget.h"

namespace game {

// One texture stretched over a rectangle of any size with borders of a fixed
// size: a four-by-four grid of vertices cuts the quad into nine parts (eight
// when hollow). Borders are in widget units and, on the texture, in texels.
// Borders wider than half the size fold the middle row or column over.
class VromiFrame : public VromiWidget {
public:
    static constexpr const char* kMenuPath = "Vromi/Frame";
    [[nodiscard]] float get_LeftBorder() const { return leftBorder; }
    [[nodiscard]] float get_RightBorder() const { return rightBorder; }
    [[nodiscard]] float get_TopBorder() const { return topBorder; }
    [[nodiscard]] float get_BottomBorder() const { return bottomBorder; }
    [[nodiscard]] bool get_Hollow() const { return hollow; }
    // Each setter rebuilds, also for an unchanged value.
    void set_LeftBorder(float value);
    void set_RightBorder(float value);
    void set_TopBorder(float value);
    void set_BottomBorder(float value);
    void set_Hollow(bool value);

    // The sixteen vertices (row by row from the bottom), their UVs and the
    // quads' triangles, handed to the widget's mesh.
    void Rebuild() override;

    float leftBorder = 32.0f;
    float rightBorder = 32.0f;
    float topBorder = 32.0f;
    float bottomBorder = 32.0f;
    // The centre part is left out.
    bool hollow = false;

private:
    static const bool registered;
};

}  // namespace game

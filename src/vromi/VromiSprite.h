#pragma once

#include "vromi/VromiWidget.h"

namespace game {

// The plain textured rectangle: the widget's quad at its size. The base of the
// widgets that draw one texture (flipbooks, render targets, the sliced frame).
class VromiSprite : public VromiWidget {
public:
    VromiSprite() = default;

protected:
    void Rebuild() override { BuildMesh(get_Size()); }

private:
    static const bool registered;
};

}  // namespace game

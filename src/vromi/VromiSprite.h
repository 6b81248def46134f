#pragma once

#include "vromi/VromiWidget.h"

namespace game {

// The plain textured rectangle: the widget's quad at its size. The base of the
// widgets that draw one texture (meters, flipbooks, render targets).
class VromiSprite : public VromiWidget {
public:
    static constexpr const char* kMenuPath = "Vromi/Sprite";
    VromiSprite() = default;

protected:
    void Rebuild() override { BuildMesh(get_Size()); }
    // A new texture is the component's change notification.
    void OnTextureChanged() override { VromiComponent::Refresh(); }

private:
    static const bool registered;
};

}  // namespace game

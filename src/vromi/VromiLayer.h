#pragma once

#include "vromi/VromiWidget.h"

namespace game {

// An empty widget: a sized container for other widgets. Its outline is a grey
// wire box of its size around its origin.
class VromiLayer : public VromiWidget {
public:
    static constexpr const char* kMenuPath = "Vromi/Layer";
    void OnDrawGizmos() override;

private:
    static const bool registered;
};

}  // namespace game

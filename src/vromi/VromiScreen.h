#pragma once

#include "vromi/VromiComponent.h"

namespace game {

// The reference screen of a UI layout. matchMode 1 scales the UI by the real
// screen height over `height`, 0 by the real width over `width` (VromiCore).
class VromiScreen : public VromiComponent {
public:
    static constexpr const char* kMenuPath = "Vromi/Screen";
    float width = 1024.0f;
    float height = 768.0f;
    int matchMode = 1;

    // Outlines the reference screen.
    void OnDrawGizmos() override;

private:
    static const bool registered;
};

}  // namespace game

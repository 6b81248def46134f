#pragma once

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

// The interface frame around the screens.
class UiFrame : public MonoSingleton<UiFrame> {
public:
    // The first of the frame's buttons: shown with the frame's panel.
    engine::Ref<engine::GameObject> frameButton;

    // With a frame: shows or hides its first frame button's object.
    static void SetPanelVisible(bool visible);
    [[nodiscard]] bool get_PanelVisible() const { return panelVisible; }

private:
    static const bool registered;
    bool panelVisible = true;
};

}  // namespace game

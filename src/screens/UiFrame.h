#pragma once

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

class VromiButton;

// The persistent top bar of the menus. Its class-wide operations do nothing, or
// answer false, without a frame or without the named button.
class UiFrame : public MonoSingleton<UiFrame> {
public:
    // disabled together with firstButton by SetButtonsDisabled
    engine::Ref<VromiButton> extraButton;
    engine::Ref<VromiButton> firstButton;
    engine::Ref<VromiButton> secondButton;

    // Shows or hides the first button's object.
    static void SetPanelVisible(bool visible);
    [[nodiscard]] bool get_PanelVisible() const { return panelVisible; }
    // Vromi active flag = enabled, disabled flag = !enabled.
    static void SetFirstButtonEnabled(bool enabled);
    static void SetSecondButtonEnabled(bool enabled);
    // The button's Vromi active flag.
    [[nodiscard]] static bool IsFirstButtonActive();
    [[nodiscard]] static bool IsSecondButtonActive();

    // The disabled flag of extraButton and firstButton.
    void SetButtonsDisabled(bool disabled);

private:
    static const bool registered;
    bool panelVisible = true;
};

}  // namespace game

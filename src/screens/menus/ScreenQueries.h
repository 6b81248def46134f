#pragma once

#include "app/AppRoot.h"
#include "engine/GameObject.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiWidget.h"

namespace game {

class MissionSession;

// What the mission-end and menu screens ask the same way.
class ScreenQueries {
public:
    // The application root's mission session, or null.
    [[nodiscard]] static MissionSession* Session() {
        AppRoot* root = AppRoot::get_Instance();
        return root != nullptr ? root->get_MissionSession() : nullptr;
    }
    // A button guard: the button exists, is shown and is not disabled.
    [[nodiscard]] static bool IsUsable(const VromiButton* button) {
        return button != nullptr && button->get_gameObject()->get_activeInHierarchy() &&
               button->get_VisualState() != VromiButton::Disabled;
    }
    static void SetWidgetVisible(VromiWidget* widget, bool visible) {
        if (widget != nullptr) widget->get_gameObject()->SetActive(visible);
    }
};

}  // namespace game

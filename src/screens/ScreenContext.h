#pragma once

#include "app/AppRoot.h"

namespace game {

// What the menu screens read of the application root; null while there is none.
[[nodiscard]] inline AppRoot* ScreenRoot() {
    return AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
}

[[nodiscard]] inline MissionSession* ScreenSession() {
    AppRoot* root = ScreenRoot();
    return root != nullptr ? root->get_MissionSession() : nullptr;
}

[[nodiscard]] inline PlayerProfile* ScreenProfile() {
    AppRoot* root = ScreenRoot();
    return root != nullptr ? root->get_Profile() : nullptr;
}

}  // namespace game

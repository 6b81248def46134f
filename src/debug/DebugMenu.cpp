/*
 * Keeps the pointer to the registered debug menu and starts each menu on the default option group.
 */
#include "debug/DebugMenu.h"

#include "debug/DebugOptionGroup.h"
#include "engine/TypeRegistry.h"

namespace game {

DebugMenu* DebugMenu::instance = nullptr;

const bool DebugMenu::registered = [] {
    engine::TypeRegistry::Register<DebugMenu, engine::MonoBehaviour>("DebugMenu");
    return true;
}();

DebugMenu::DebugMenu() : currentGroup(&DebugOptionGroup::get_Default()) {}

DebugMenu::~DebugMenu() {
    if (instance == this) instance = nullptr;
}

// The comparison keeps an unregistered menu's end from clearing another's registration.
void DebugMenu::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DebugMenu::ShowRootGroup() {
    currentGroup = &DebugOptionGroup::get_Default();
}

}  // namespace game

/*
 * Registers both components with the engine by name and holds the one step from idle to running.
 */
#include "core/ViewObjectController.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool FirstRunView::registered = [] {
    engine::TypeRegistry::Register<FirstRunView, engine::MonoBehaviour>("FirstRunView");
    return true;
}();

const bool ViewObjectController::registered = [] {
    engine::TypeRegistry::Register<ViewObjectController, engine::MonoBehaviour>("ViewObjectController");
    return true;
}();

// Nothing here returns to idle, so a second call fails and the first view stays.
bool ViewObjectController::StartFlow(FirstRunView* value) {
    if (state != kIdle || value == nullptr) return false;
    view = value;
    state = kRunning;
    return true;
}

}  // namespace game

/*
 * Turns a widget's tracked input into calls on the overview camera and reports whether the camera
 * took it. The overload for tracking records unwraps the event, asks the other one and translates
 * its bool into an InputResponse.
 */
#include "screens/menus/CameraViewInputRelay.h"

#include "core/InputManager.h"
#include "core/InputTrackingRecord.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "presentation/OverviewCamera.h"

namespace game {

const bool CameraViewInputRelay::registered = [] {
    engine::TypeRegistry::Register<CameraViewInputRelay, VromiWidget>("CameraViewInputRelay");
    return true;
}();

void CameraViewInputRelay::Start() {
    VromiWidget::Start();
    inputComponent = InputManager::get_Exists() ? InputManager::get_Instance() : nullptr;
}

bool CameraViewInputRelay::HandleInput(const InputEvent& event, int& handled) {
    // Cleared first, so the early return below leaves 0 and no old value from the caller.
    handled = 0;
    OverviewCamera* camera = OverviewCamera::get_Exists() ? OverviewCamera::get_Instance() : nullptr;
    if (camera == nullptr || !camera->get_isActiveAndEnabled()) return false;
    camera->HandleInput(this, event, handled);
    // The camera's answer counts as taken when it equals kHandled; another value means the event
    // is reported as unhandled.
    return handled == OverviewCamera::kHandled;
}

void CameraViewInputRelay::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    int handled = 0;
    response = HandleInput(record.get_Event(), handled) ? InputResponse::Handled : InputResponse::Unhandled;
}

}  // namespace game

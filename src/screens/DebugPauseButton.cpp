/*
 * Puts a square pause toggle in a corner of the UI and ties its visibility to a debug option.
 * Start sets up the button to send an action that comes back through HandleAction, which flips the
 * time-scale controller between paused and running. The option's callback shows or hides the
 * object later on.
 */
#include "screens/DebugPauseButton.h"

#include "app/TimeScaleController.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/Transform.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiCamera.h"
#include "vromi/VromiCore.h"

namespace game {

const bool DebugPauseButton::registered = [] {
    engine::TypeRegistry::Register<DebugPauseButton, engine::MonoBehaviour>("DebugPauseButton")
        .Field("button", &DebugPauseButton::button);
    (void)get_Option();
    return true;
}();

DebugOptionBool& DebugPauseButton::get_Option() {
    static DebugOptionBool option(PauseButtonOption, false, [](bool value, DebugOptionBool&) { SetVisible(value); });
    return option;
}

void DebugPauseButton::SetVisible(bool visible) {
    // The option can change before an instance exists; that change is not lost, because Start
    // reads the option itself.
    if (get_Exists()) get_Instance()->get_gameObject()->SetActive(visible);
}

void DebugPauseButton::DestroyObject() {
    if (get_Exists()) engine::Object::Destroy(get_Instance()->get_gameObject());
}

void DebugPauseButton::Start() {
    VromiButton* own = get_gameObject()->GetComponent<VromiButton>();
    if (own == nullptr) own = get_gameObject()->AddComponent<VromiButton>();
    button = own;
    own->clickActions = {TogglePauseAction};
    own->clickSound.clear();
    // laid out against the screen like the frame's own corner buttons
    own->set_UseBoundary(true);
    own->set_ScreenOffsetMode(VromiWidget::OffsetSubtract);
    // A square of a tenth of the view's height in the top-right corner of the centred UI plane.
    if (const VromiCamera* camera = VromiCore::get_Camera()) {
        const float width = camera->get_ViewWidth();
        const float height = camera->get_ViewHeight();
        // With a view 16 wide and 9 high the side is 0.9 and the centre goes to (7.55, 4.05), so
        // the square's edges meet the view's edges at 8 and 4.5.
        const float side = 0.1f * height;
        own->set_Size(engine::Vector2(side, side));
        engine::Transform* transform = get_transform();
        const engine::Vector3 position = transform->get_position();
        transform->set_position(engine::Vector3((width - side) * 0.5f, (height - side) * 0.5f, position.z));
    }
    // Comes last so that the object is already laid out when SetVisible later turns it on.
    get_gameObject()->SetActive(get_Option().get_BoolValue());
}

bool DebugPauseButton::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    return HandleAction(action);
}

bool DebugPauseButton::HandleAction(const std::string& action) {
    if (action != TogglePauseAction) return false;
    if (TimeScaleController::get_Exists()) {
        TimeScaleController* time = TimeScaleController::get_Instance();
        if (time->get_IsPaused()) time->Resume();
        else time->Pause();
    }
    return true;
}

}  // namespace game

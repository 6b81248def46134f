#include "screens/DebugPauseButton.h"

#include "app/TimeScaleController.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiButton.h"

namespace game {

const bool DebugPauseButton::registered = [] {
    engine::TypeRegistry::Register<DebugPauseButton, engine::MonoBehaviour>("DebugPauseButton")
        .Field("button", &DebugPauseButton::button);
    return true;
}();

DebugOptionBool& DebugPauseButton::get_Option() {
    static DebugOptionBool option(PauseButtonOption, false, [](bool value, DebugOptionBool&) { SetVisible(value); });
    return option;
}

void DebugPauseButton::SetVisible(bool visible) {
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

#include "vromi/VromiHotspot.h"

#include "core/InputTrackingRecord.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool VromiHotspot::registered = [] {
    engine::TypeRegistry::Register<VromiHotspot, VromiComponent>("VromiHotspot")
        .Field("pressMessage", &VromiHotspot::pressMessage)
        .Field("releaseMessage", &VromiHotspot::releaseMessage);
    return true;
}();

void VromiHotspot::SetPressed(bool value) {
    if (value == pressed) return;
    pressed = value;
    OnPressedChanged(value);
}

void VromiHotspot::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    if (!get_Active()) {
        response = InputResponse::Progressed;
        return;
    }
    const int kind = record.get_Event().get_Kind();
    if (kind == InputEventKind::Down)
        SetPressed(true);
    else if (kind == InputEventKind::Up)
        SetPressed(false);
    response = InputResponse::Handled;
}

void VromiHotspot::OnPressedChanged(bool value) {
    const std::string& message = value ? pressMessage : releaseMessage;
    if (message.empty()) return;
    VromiWidget* widget = GetComponent<VromiWidget>();
    if (widget == nullptr) return;
    if (engine::GameObject* target = widget->targetObject.get()) target->SendMessage(message);
}

}  // namespace game

/*
 * Turns the drag of one finger into aim input for the shooter rig. OnEnable hooks two callbacks
 * into the input manager: unhandled events choose the finger, routed events follow it and let it
 * go, and both feed Move, which works on the difference between successive positions.
 */
#include "screens/DragLookInput.h"

#include "engine/TypeRegistry.h"
#include "weapons/ShooterRig.h"

namespace game {

const bool DragLookInput::registered = [] {
    engine::TypeRegistry::Register<DragLookInput, engine::MonoBehaviour>("DragLookInput");
    return true;
}();

void DragLookInput::OnEnable() {
    InputManager* manager = InputManager::get_Instance();
    if (manager == nullptr || subscribed) return;
    routedId = manager->add_InputHandler(
        [this](const InputEvent& event, std::vector<InputResponse>& responses) { OnRoutedInput(event, responses); });
    anyId = manager->add_UnhandledInput([this](const InputEvent& event) { OnAnyInput(event); });
    subscribed = true;
}

void DragLookInput::OnDisable() {
    if (!subscribed) return;
    subscribed = false;
    if (!InputManager::get_Exists()) return;
    InputManager* manager = InputManager::get_Instance();
    (void)manager->remove_InputHandler(routedId);
    (void)manager->remove_UnhandledInput(anyId);
}

void DragLookInput::OnAnyInput(const InputEvent& event) {
    if (touchId != -1) return;
    const int kind = event.get_Kind();
    // Moved counts too, so a finger that was already down can be picked up mid-drag.
    if (kind != InputEventKind::Down && kind != InputEventKind::Moved) return;
    touchId = event.get_Id();
    Move(event.get_Position());
}

void DragLookInput::OnRoutedInput(const InputEvent& event, std::vector<InputResponse>&) {
    if (touchId == -1 || event.get_Id() != touchId) return;
    if (event.get_Kind() == InputEventKind::Up) {
        touchId = -1;
        // Makes the next finger's first Move only store its position, so the view does not jump
        // from where this one lifted.
        hasLast = false;
    } else if (event.get_Kind() == InputEventKind::Moved) {
        Move(event.get_Position());
    }
}

void DragLookInput::Move(const engine::Vector2& position) {
    if (ShooterRig* rig = ShooterRig::get_Instance(); hasLast && rig != nullptr) {
        // From (100, 50) to (110, 45) this gives (-10, 5): the aim input runs against the finger.
        const engine::Vector2 delta(lastPosition.x - position.x, lastPosition.y - position.y);
        if (delta.x != 0.0f || delta.y != 0.0f) rig->AddAimInput(delta.x, delta.y);
    }
    lastPosition = position;
    hasLast = true;
}

}  // namespace game

/*
 * Maps an input record to one action and sound pair by its event kind, plays the sound and sends
 * the action with the widget's own object as sender. Disabling the widget also resets gesture
 * recognisers on the input manager's object, so the effect reaches beyond this widget.
 */
#include "screens/GestureActionWidget.h"

#include "core/InputGesture.h"
#include "core/InputGestureTapAndPress.h"
#include "core/InputManager.h"
#include "core/InputTrackingRecord.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiSound.h"

namespace game {

// The lambda runs when this static is initialised, which registers the type and its fields under
// these names without an explicit call.
const bool GestureActionWidget::registered = [] {
    engine::TypeRegistry::Register<GestureActionWidget, VromiWidget>("GestureActionWidget")
        .Field("tapAction", &GestureActionWidget::tapAction)
        .Field("swipeAction", &GestureActionWidget::swipeAction)
        .Field("gestureAAction", &GestureActionWidget::gestureAAction)
        .Field("gestureBAction", &GestureActionWidget::gestureBAction)
        .Field("tapSound", &GestureActionWidget::tapSound)
        .Field("swipeSound", &GestureActionWidget::swipeSound)
        .Field("gestureASound", &GestureActionWidget::gestureASound)
        .Field("gestureBSound", &GestureActionWidget::gestureBSound);
    return true;
}();

void GestureActionWidget::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    const std::string* action = nullptr;
    const std::string* sound = nullptr;
    switch (record.get_Event().get_Kind()) {
        case kTapKind:
            action = &tapAction, sound = &tapSound;
            break;
        case kSwipeKind:
        // Both swipe kinds share one pair: kinds 16 and 32 alike send swipeAction with swipeSound.
        case kSwipeOtherKind:
            action = &swipeAction, sound = &swipeSound;
            break;
        case kGestureAKind:
            action = &gestureAAction, sound = &gestureASound;
            break;
        case kGestureBKind:
            action = &gestureBAction, sound = &gestureBSound;
            break;
        default:
            response = InputResponse::Unhandled;
            return;
    }
    // The answer is set before the empty check, so a known kind is taken even without an action.
    // Its sound is then skipped too, even when one is set.
    response = InputResponse::Handled;
    if (action->empty()) return;
    VromiSound::PlaySound(*sound, get_gameObject());
    VromiActionDispatch::SendAction(*action, get_gameObject(), {});
}

void GestureActionWidget::OnDisable() {
    VromiWidget::OnDisable();
    InputManager* manager = InputManager::get_Instance();
    // The manager may already be gone when the widget is disabled, and then there are no gestures
    // to reset.
    if (manager == nullptr) return;
    engine::GameObject* input = manager->get_gameObject();
    for (InputGesture* gesture : input->GetComponents<InputGesture>()) gesture->ResetGesture();
    // The tap recogniser starts its run over, as after a press released without a tap.
    if (auto* taps = input->GetComponent<InputGestureTapAndPress>()) taps->Restart();
}

}  // namespace game

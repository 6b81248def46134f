/*
 * Shows modal popups as a stack in which only the top one is active. Push creates the view, hides
 * the previous top, pauses a running mission and disables the frame's two buttons; a click reaches
 * PopupView::HandleAction, whose close handler calls Pop with the result. Pop undoes this in
 * reverse and runs the caller's callback. The frame's button states are saved by the first push
 * and restored by the pop that empties the stack, so both ends must stay paired.
 */
#include "screens/PopupStack.h"

#include <unordered_map>

#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "engine/Exceptions.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionSession.h"
#include "screens/MissionHudController.h"
#include "screens/PauseMenuScreen.h"
#include "screens/UiFrame.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace game {

const bool PopupView::registered = [] {
    engine::TypeRegistry::Register<PopupView, engine::MonoBehaviour>("PopupView")
        .Field("messageText", &PopupView::messageText)
        .Field("singleButtonGroup", &PopupView::singleButtonGroup)
        .Field("firstButton", &PopupView::firstButton)
        .Field("secondButton", &PopupView::secondButton);
    return true;
}();

namespace {

// Skips objects already in the wanted state, as well as null ones.
void SetObjectActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->get_activeSelf() != active) object->SetActive(active);
}

void ConfigureButton(VromiButton* button, const char* action, const std::string& sound, const char* labelKey) {
    if (button == nullptr) return;
    // Replaces all earlier click actions, so the button sends just this one.
    button->clickActions = {action};
    button->clickSound = sound;
    // The true argument includes inactive children, so a hidden label is found too.
    if (auto* label = button->get_gameObject()->GetComponentInChildren<VromiText>(true))
        label->set_Text(UiHelpers::Localize(labelKey));
}

}  // namespace

void PopupView::Setup(const std::string& message, PopupKind kind, CloseHandler onClose) {
    if (VromiText* text = messageText.get()) text->set_Text(message);
    closeHandler = std::move(onClose);
    VromiButton* confirm = nullptr;
    VromiButton* cancel = nullptr;
    switch (kind) {
        // The single kind hides both choice buttons and leaves singleButtonGroup as the prefab has
        // it.
        case PopupKind::Single:
            if (firstButton) SetObjectActive(firstButton->get_gameObject(), false);
            if (secondButton) SetObjectActive(secondButton->get_gameObject(), false);
            return;
        case PopupKind::ConfirmFirst:
            confirm = firstButton.get();
            cancel = secondButton.get();
            break;
        // The two confirm kinds differ only in which button confirms; the actions, labels and
        // sounds follow the role, not the position.
        case PopupKind::ConfirmSecond:
            confirm = secondButton.get();
            cancel = firstButton.get();
            break;
        default:
            throw engine::ArgumentOutOfRangeException(std::string(InvalidKindMessage) +
                                                      std::to_string(static_cast<std::int32_t>(kind)));
    }
    if (singleButtonGroup) SetObjectActive(singleButtonGroup->get_gameObject(), false);
    ConfigureButton(confirm, ConfirmAction, std::string(), ConfirmLabelKey);
    ConfigureButton(cancel, CancelAction, CancelSound, CancelLabelKey);
}

bool PopupView::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    // Closing counts as confirming, so a callback cannot tell the close action from the confirm
    // button. Names outside the table are left unhandled.
    static const std::unordered_map<std::string, PopupResult> table = {
        {ConfirmAction, PopupResult::Confirmed},
        {CancelAction, PopupResult::Cancelled},
        {CloseAction, PopupResult::Confirmed},
    };
    const auto found = table.find(action);
    if (found == table.end()) return false;
    if (closeHandler) closeHandler(found->second);
    return true;
}

void PopupStack::Push(const std::string& message, PopupKind kind, PopupCallback callback, std::any userData) {
    // The prefab is loaded on the first push and kept for later ones.
    if (!popupPrefab) popupPrefab = engine::Resources::Load<engine::GameObject>(PrefabResource);
    PopupEntry entry{message, kind, nullptr, std::move(userData), nullptr};
    if (engine::GameObject* prefab = popupPrefab.get())
        entry.popupObject = engine::Object::Instantiate<engine::GameObject>(prefab);
    if (engine::GameObject* object = entry.popupObject.get()) {
        if (auto* view = object->GetComponent<PopupView>()) {
            try {
                // Setup runs before the stack, the clock or the frame buttons are touched, so an
                // invalid kind throws with all of them unchanged. The handler names no entry: Pop
                // takes the top one, which is the only popup left active.
                view->Setup(message, kind, [this](PopupResult result) { Pop(result); });
            } catch (...) {
                // Not on the stack: nothing else would remove it.
                object->SetActive(false);
                engine::Object::Destroy(object);
                throw;
            }
            entry.callback = std::move(callback);
        }
    }
    if (const PopupEntry* top = get_Top(); top != nullptr && top->popupObject)
        top->popupObject->SetActive(false);
    const bool first = popups.empty();
    popups.push_back(std::move(entry));
    if (AppRoot::get_Exists()) {
        const MissionSession* session = AppRoot::get_Instance()->get_MissionSession();
        // Outside a mission that has been set up, the clock is left alone.
        if (session != nullptr && session->get_IsMissionSetUp()) TimeScaleController::get_Instance()->Pause();
    }
    // The pair is read only before the first popup: later pushes would read the
    // disabled state and the last pop could never enable the buttons again.
    if (first) {
        savedFirstButtonActive = UiFrame::IsFirstButtonActive();
        savedSecondButtonActive = UiFrame::IsSecondButtonActive();
    }
    UiFrame::SetFirstButtonEnabled(false);
    UiFrame::SetSecondButtonEnabled(false);
}

void PopupStack::Pop(PopupResult result) {
    if (popups.empty()) return;
    // The entry leaves the stack and the saved button states are restored before the callback
    // runs. A callback may therefore push a new popup: it finds an empty stack, counts as first
    // and saves the restored states, not the disabled ones.
    PopupEntry entry = std::move(popups.back());
    popups.pop_back();
    if (popups.empty()) {
        UiFrame::SetFirstButtonEnabled(savedFirstButtonActive);
        UiFrame::SetSecondButtonEnabled(savedSecondButtonActive);
    }
    // The popup object is still alive here, so the callback can read from it; it is destroyed just
    // after.
    if (entry.callback) entry.callback(entry.popupObject.get(), entry.userData, result);
    if (engine::GameObject* object = entry.popupObject.get()) {
        object->SetActive(false);
        engine::Object::Destroy(object);
    }
    // The top may be an older popup or one the callback has just pushed. Either way it is shown
    // and time stays paused: with A under B, closing B brings A back.
    if (const PopupEntry* top = get_Top(); top != nullptr && top->popupObject) {
        top->popupObject->SetActive(true);
        return;
    }
    // Time resumes only on a mission HUD with no pause menu present and none holding the pause.
    if (MissionHudController::get_Exists() && !PauseMenuScreen::get_Exists() && !PauseMenuScreen::PausedByMenu)
        TimeScaleController::get_Instance()->Resume();
}

}  // namespace game

/*
 * Runs a toast on two independent timers that Update advances: one sends the shown action, the
 * other the finished action. Expand and close actions arrive through HandleAction. Close shares
 * the finished flag with the lifetime timer, so the finished action goes out once, whichever comes
 * first.
 */
#include "screens/NotificationToast.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiComponent.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"

namespace game {

const bool NotificationToast::registered = [] {
    engine::TypeRegistry::Register<NotificationToast, engine::MonoBehaviour>("NotificationToast")
        .Field("messageText", &NotificationToast::messageText)
        .Field("firstView", &NotificationToast::firstView)
        .Field("secondView", &NotificationToast::secondView)
        .Field("shownDelay", &NotificationToast::shownDelay)
        .Field("lifetime", &NotificationToast::lifetime)
        .Field("soundName", &NotificationToast::soundName);
    return true;
}();

void NotificationToast::SetText(const std::string& text) {
    if (VromiText* widget = messageText.get()) widget->set_Text(text);
    if (VromiComponent* view = firstView.get()) view->Refresh();
}

bool NotificationToast::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action == ToastExpandAction) {
        Expand();
        return true;
    }
    if (action == ToastCloseAction) {
        Close();
        return true;
    }
    return false;
}

void NotificationToast::Start() { VromiSound::PlaySound(soundName, get_gameObject()); }

void NotificationToast::Update() {
    const float delta = engine::Time::get_deltaTime();
    if (!shownSent) {
        shownTimer += delta;
        // With a delay of 0.5 and frames of 0.2 seconds, the third frame sends the action. A
        // handler that closes the toast during the send sets finishedSent, so the lifetime check
        // below is skipped.
        if (shownTimer >= shownDelay) {
            shownSent = true;
            VromiActionDispatch::SendAction(ToastShownAction, get_gameObject(), {});
        }
    }
    if (!finishedSent) {
        lifeTimer += delta;
        if (lifeTimer >= lifetime) SendFinished();
    }
}

void NotificationToast::SendFinished() {
    // Set before sending, so a handler that closes the toast in response does not send the action
    // a second time.
    finishedSent = true;
    VromiActionDispatch::SendAction(ToastFinishedAction, get_gameObject(), {});
}

// The timers keep running, so expanding does not extend the lifetime.
void NotificationToast::Expand() {
    VromiSound::PlaySound(soundName, get_gameObject());
    if (VromiComponent* view = firstView.get()) view->set_enabled(false);
    if (VromiComponent* view = secondView.get()) {
        view->set_enabled(true);
        view->Refresh();
    }
}

void NotificationToast::Close() {
    if (!finishedSent) SendFinished();
    engine::GameObject* object = get_gameObject();
    // Hiding and detaching come first, so the toast leaves the screen and its parent at once,
    // whenever the destruction takes effect.
    object->SetActive(false);
    object->get_transform()->SetParent(nullptr, false);
    engine::Object::Destroy(object);
}

}  // namespace game

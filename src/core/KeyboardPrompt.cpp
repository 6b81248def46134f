/*
 * Opens the on-screen keyboard and reports its result once. Open stores the keyboard and the
 * callback on the single prompt instance; Update then polls the keyboard until it is inactive or
 * done, and calls back.
 */
#include "core/KeyboardPrompt.h"

#include "engine/TouchScreenKeyboard.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool KeyboardPrompt::registered = [] {
    engine::TypeRegistry::Register<KeyboardPrompt, engine::MonoBehaviour>("KeyboardPrompt");
    return true;
}();

void KeyboardPrompt::Open(Callback callback) {
    KeyboardPrompt* prompt = get_Instance();
    if (prompt == nullptr) return;  // quitting, or not playing
    prompt->keyboard = engine::TouchScreenKeyboard::Open("", engine::TouchScreenKeyboardType::Default, true, true,
                                                         false, false, "");
    prompt->callback = std::move(callback);
}

void KeyboardPrompt::Update() {
    if (keyboard == nullptr || (keyboard->get_active() && !keyboard->get_done())) return;
    // Both members are emptied before the call, so a callback that calls Open again has its new
    // keyboard and callback stored and not wiped afterwards.
    const std::shared_ptr<engine::TouchScreenKeyboard> closed = std::move(keyboard);
    Callback done = std::move(callback);
    keyboard.reset();
    callback = nullptr;
    if (done) done(closed->get_text(), !closed->get_wasCanceled());
    // A callback that asked again keeps the prompt for its new keyboard.
    if (keyboard == nullptr) engine::Object::Destroy(get_gameObject());
}

}  // namespace game

/*
 * Tracks the one keyboard on screen through a shared weak pointer and moves keyboards between
 * their states. Open and set_active put a keyboard on screen after marking the previous one
 * LostFocus. Type, Submit and Cancel act on whichever is shown, and closing it changes its status
 * and clears the pointer together.
 */
#include "engine/TouchScreenKeyboard.h"

#include "engine/Debug.h"

namespace engine {

namespace {

// Weak, so the caller alone keeps a keyboard alive; once the last owner drops it, lock gives null
// and nothing counts as shown.
std::weak_ptr<TouchScreenKeyboard>& Shown() {
    static std::weak_ptr<TouchScreenKeyboard> shown;
    return shown;
}

}  // namespace

TouchScreenKeyboard::TouchScreenKeyboard(Key, const std::string& text_, TouchScreenKeyboardType type_, bool autocorrection_,
                                         bool multiline_, bool secure_, bool alert_, const std::string& placeholder_)
    : text(text_),
      type(type_),
      autocorrection(autocorrection_),
      multiline(multiline_),
      secure(secure_),
      alert(alert_),
      placeholder(placeholder_) {}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(const std::string& text, TouchScreenKeyboardType type,
                                                               bool autocorrection, bool multiline, bool secure,
                                                               bool alert, const std::string& textPlaceholder) {
    // The previous keyboard must be marked before the pointer is replaced, as there is no other
    // way to reach it here.
    if (const auto previous = Shown().lock()) previous->status = Status::LostFocus;
    auto keyboard = std::make_shared<TouchScreenKeyboard>(Key{}, text, type, autocorrection, multiline, secure, alert,
                                                          textPlaceholder);
    Shown() = keyboard;
    return keyboard;
}

bool TouchScreenKeyboard::get_active() const {
    return status == Status::Visible && Shown().lock().get() == this;
}

void TouchScreenKeyboard::set_active(bool value) {
    const auto shown = Shown().lock();
    if (value) {
        // Already on screen, so there is nothing to do; going on would only mark this keyboard
        // LostFocus and then show it again.
        if (shown.get() == this && status == Status::Visible) return;
        if (shown) shown->status = Status::LostFocus;
        // A done or cancelled keyboard becomes visible again with its text kept, and get_done
        // turns false.
        status = Status::Visible;
        Shown() = weak_from_this();
    } else if (status == Status::Visible) {
        status = Status::LostFocus;
        if (shown.get() == this) Shown().reset();
    }
}

bool TouchScreenKeyboard::get_visible() {
    const auto shown = Shown().lock();
    return shown && shown->status == Status::Visible;
}

bool TouchScreenKeyboard::RequireShown(const char* what) {
    if (get_visible()) return true;
    Debug::LogWarning(std::string("TouchScreenKeyboard: ") + what + " with no keyboard on screen; ignored.");
    return false;
}

bool TouchScreenKeyboard::Type(const std::string& typed) {
    if (!RequireShown("typing")) return false;
    const auto shown = Shown().lock();
    // On a single-line keyboard "ab\ncd" leaves the text "ab" and submits. With multiline, npos
    // makes substr keep the whole string, line breaks included.
    const std::size_t lineBreak = shown->multiline ? std::string::npos : typed.find_first_of("\r\n");
    shown->text = typed.substr(0, lineBreak);
    if (lineBreak != std::string::npos) Submit();
    return true;
}

bool TouchScreenKeyboard::Submit() {
    if (!RequireShown("return pressed")) return false;
    // The status is set first, because after the reset the keyboard can no longer be reached
    // through Shown.
    Shown().lock()->status = Status::Done;
    Shown().reset();
    return true;
}

bool TouchScreenKeyboard::Cancel() {
    if (!RequireShown("cancel pressed")) return false;
    // The text is left alone, so a caller must check get_wasCanceled before using it; get_done is
    // true here as well.
    Shown().lock()->status = Status::Canceled;
    Shown().reset();
    return true;
}

void TouchScreenKeyboard::Reset() {
    // Marking the keyboard lets a caller still holding it see that it was closed.
    if (const auto shown = Shown().lock(); shown && shown->status == Status::Visible) shown->status = Status::LostFocus;
    Shown().reset();
}

}  // namespace engine

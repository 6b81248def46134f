#pragma once

#include <memory>
#include <string>

namespace engine {

// Layouts the game may ask for; headless, they only travel with the keyboard.
enum class TouchScreenKeyboardType {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

// The device's on-screen keyboard. Open returns the keyboard the caller keeps and
// polls each frame: its text, whether it is still active, done (the player
// pressed return) or cancelled. Only one keyboard is on screen: opening another
// closes the one shown before (it becomes inactive, neither done nor cancelled).
//
// Nothing here talks to hardware: the runner's input script and tests play the
// player through the feeding calls, which act on the keyboard on screen at once.
class TouchScreenKeyboard : public std::enable_shared_from_this<TouchScreenKeyboard> {
    struct Key {};  // only Open makes keyboards

public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    // opening
    [[nodiscard]] static std::shared_ptr<TouchScreenKeyboard> Open(
        const std::string& text, TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
        bool autocorrection = true, bool multiline = false, bool secure = false, bool alert = false,
        const std::string& textPlaceholder = "");

    // the keyboard's state
    [[nodiscard]] const std::string& get_text() const { return text; }
    void set_text(const std::string& value) { text = value; }
    // True while on screen. Setting false closes it (neither done nor cancelled);
    // setting true shows it again as the keyboard on screen, not yet done.
    [[nodiscard]] bool get_active() const;
    void set_active(bool value);
    [[nodiscard]] bool get_done() const { return status == Status::Done || status == Status::Canceled; }
    [[nodiscard]] bool get_wasCanceled() const { return status == Status::Canceled; }
    [[nodiscard]] Status get_status() const { return status; }

    // how it was opened
    [[nodiscard]] TouchScreenKeyboardType get_type() const { return type; }
    [[nodiscard]] bool get_autocorrection() const { return autocorrection; }
    [[nodiscard]] bool get_multiline() const { return multiline; }
    [[nodiscard]] bool get_secure() const { return secure; }
    [[nodiscard]] bool get_alert() const { return alert; }
    [[nodiscard]] const std::string& get_placeholder() const { return placeholder; }

    // True while a keyboard is on screen.
    [[nodiscard]] static bool get_visible();

    // feeding: the player at the keyboard on screen; each returns false (and
    // logs) when no keyboard is shown
    // The text field now holds `typed` (what the player typed over the old text).
    // On a single-line keyboard a line break is the return key: the text stops
    // before it and the keyboard is done.
    static bool Type(const std::string& typed);
    // Return pressed: done, not cancelled; the keyboard leaves the screen.
    static bool Submit();
    // Cancel pressed: done and cancelled; the text stays as typed.
    static bool Cancel();

    // engine
    // No keyboard on screen (a new Engine does this); kept keyboards become inactive.
    static void Reset();

    TouchScreenKeyboard(Key, const std::string& text, TouchScreenKeyboardType type, bool autocorrection, bool multiline,
                        bool secure, bool alert, const std::string& placeholder);

private:
    static bool RequireShown(const char* what);

    std::string text;
    TouchScreenKeyboardType type;
    bool autocorrection;
    bool multiline;
    bool secure;
    bool alert;
    std::string placeholder;
    Status status = Status::Visible;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>

#include "engine/TouchScreenKeyboard.h"
#include "vromi/VromiText.h"

namespace game {

// A text the player edits with the on-screen keyboard: a touch opens it, the
// typed text shows live (cut to the length limit, wide characters as "-"),
// cancelling puts the committed value back, and closing sends the finished
// action. The committed value lives under an optional persistent-data key, so
// it outlasts the screen; typing alone changes neither.
class VromiTextEdit : public VromiText {
public:
    static constexpr const char* kMenuPath = "Vromi/TextEdit";

    // The persistent-data key of the value; empty keeps it to this widget.
    std::string dataKey;
    // The committed text, also the keyboard's placeholder.
    std::string value;
    // In UTF-16 code units; must not be negative.
    int maxLength = 20;
    bool openOnEnable = false;
    // The keyboard opens empty rather than with the shown text.
    bool startEmpty = true;
    // Sent when the keyboard closes; and when a new value is applied.
    std::string finishedAction;
    std::string appliedAction;

    // editing
    [[nodiscard]] bool get_Editing() const { return editing; }
    [[nodiscard]] const std::shared_ptr<engine::TouchScreenKeyboard>& get_Keyboard() const { return keyboard; }
    // Opens a keyboard unless this field already holds one.
    void OpenKeyboard();
    // Closes the keyboard without an action.
    void CloseKeyboard();
    // Shows the keyboard's text; when the keyboard is done or gone, ends the edit.
    void PollKeyboard();
    void EndEdit();

    // values
    // The cached string of the key when there is one; otherwise the present
    // value is stored under the key and the value becomes the shown text.
    void LoadValue();
    void StoreValue(const std::string& text);
    // Shows and stores the text (the value for a blank one) and sends the
    // applied action; nothing when it is already shown.
    void ApplyText(const std::string& text);

    // text rules
    // The first maxLength code units, then ReplaceWideCharacters;
    // ArgumentOutOfRangeException for a negative limit.
    void Sanitize(std::string& text) const;
    // Every UTF-16 code unit of 256 or more becomes "-".
    static void ReplaceWideCharacters(std::string& text);

    // messages
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;

protected:
    void OnInitialize() override;

private:
    static const bool registered;

    bool editing = false;
    std::shared_ptr<engine::TouchScreenKeyboard> keyboard;
};

}  // namespace game

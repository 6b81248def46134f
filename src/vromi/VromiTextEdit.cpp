/*
 * Lets a touch open the on-screen keyboard and mirrors the typed text into the widget.
 * OpenKeyboard sets editing, and while it is set Update calls PollKeyboard, which filters the
 * keyboard's text through Sanitize, shows it and ends the edit once the keyboard is done or
 * inactive. A cancel brings back value, which LoadValue fills from the persistent-data cache or
 * from the shown text. ApplyText is a separate path that shows a text, stores it and sends its own
 * action.
 */
#include "vromi/VromiTextEdit.h"

#include <any>

#include "core/InputEvent.h"
#include "core/InputResponse.h"
#include "core/InputTrackingRecord.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiFont.h"
#include "vromi/VromiPersistentDataCache.h"

namespace game {

namespace {

// The units as UTF-8, each of 256 or more as "-".
std::string NarrowText(const std::u16string& units) {
    std::string text;
    text.reserve(units.size());
    for (const char16_t unit : units) {
        if (unit >= 256) {
            text.push_back('-');
        } else if (unit < 0x80) {
            text.push_back(static_cast<char>(unit));
        } else {
            // Two UTF-8 bytes are enough below 256: unit 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80
            // | 0x29).
            text.push_back(static_cast<char>(0xC0 | (unit >> 6)));
            text.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }
    return text;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

const bool VromiTextEdit::registered = [] {
    engine::TypeRegistry::Register<VromiTextEdit, VromiText>("VromiTextEdit")
        .Field("dataKey", &VromiTextEdit::dataKey)
        .Field("value", &VromiTextEdit::value)
        .Field("maxLength", &VromiTextEdit::maxLength)
        .Field("openOnEnable", &VromiTextEdit::openOnEnable)
        .Field("startEmpty", &VromiTextEdit::startEmpty)
        .Field("finishedAction", &VromiTextEdit::finishedAction)
        .Field("appliedAction", &VromiTextEdit::appliedAction);
    return true;
}();

void VromiTextEdit::OnInitialize() {
    VromiText::OnInitialize();
    set_Active(true);
    userFlag = false;
    // Has to run before set_Text: LoadValue may read the text shown so far, and only its result is
    // to be shown.
    LoadValue();
    set_Text(value);
}

void VromiTextEdit::OnEnable() {
    VromiText::OnEnable();
    if (openOnEnable) OpenKeyboard();
}

void VromiTextEdit::OnDisable() { CloseKeyboard(); }

void VromiTextEdit::Update() {
    if (editing) PollKeyboard();
}

void VromiTextEdit::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    if (!IsTouchable()) {
        response = InputResponse::Progressed;
        return;
    }
    // Only the press opens the keyboard; other events on a touchable widget still count as
    // Handled.
    if (record.get_Event().get_Kind() == InputEventKind::Down && !editing) OpenKeyboard();
    response = InputResponse::Handled;
}

void VromiTextEdit::OpenKeyboard() {
    editing = true;
    // A keyboard already held is kept, so what was typed into it is not replaced.
    if (keyboard != nullptr) return;
    keyboard = engine::TouchScreenKeyboard::Open(startEmpty ? std::string() : get_Text(),
                                                 engine::TouchScreenKeyboardType::ASCIICapable, false, false, false,
                                                 false, value);
}

void VromiTextEdit::CloseKeyboard() {
    editing = false;
    if (keyboard != nullptr) keyboard->set_active(false);
    keyboard = nullptr;
}

void VromiTextEdit::PollKeyboard() {
    if (keyboard == nullptr) return;
    std::string typed = keyboard->get_text();
    Sanitize(typed);
    // Written back only when Sanitize changed something. Each replaced unit becomes a single "-",
    // so a second pass finds nothing more to change and the keyboard is not rewritten every frame.
    if (keyboard->get_text() != typed) keyboard->set_text(typed);
    set_Text(keyboard->get_text());
    if (!keyboard->get_done() && keyboard->get_active()) return;
    // The typed text has already been shown above, so a cancel must put value back before the
    // finished action goes out.
    if (keyboard->get_wasCanceled()) set_Text(value);
    EndEdit();
    keyboard = nullptr;
}

void VromiTextEdit::EndEdit() {
    // Cleared first, so that whoever receives the action finds get_Editing() false.
    editing = false;
    SendAction(finishedAction);
}

void VromiTextEdit::LoadValue() {
    if (!dataKey.empty()) {
        VromiPersistentDataCache* cache =
            engine::Application::get_isPlaying() ? VromiPersistentDataCache::get_Instance() : nullptr;
        if (cache != nullptr) {
            const VromiPersistentDataCache::Value stored = cache->GetValue(dataKey);
            // The pointer form of any_cast gives null for another type instead of throwing; an
            // entry that is not a string is then replaced by StoreValue below.
            if (const auto* text = stored != nullptr ? std::any_cast<std::string>(stored.get()) : nullptr) {
                value = *text;
                return;
            }
        }
        StoreValue(value);
    }
    value = get_Text();
}

void VromiTextEdit::StoreValue(const std::string& text) {
    if (dataKey.empty()) return;
    // Not playing, the cache is only made by whoever plays; an existing one still takes the value.
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
        cache->SetValue(dataKey, VromiPersistentDataCache::Box(text));
}

void VromiTextEdit::ApplyText(const std::string& text) {
    const std::string& shown = IsBlank(text) ? value : text;
    if (get_Text() == shown) return;
    // shown refers to value or to the caller's string; the copy makes sure that the same text is
    // stored as was shown, even if set_Text changes the string behind the reference.
    const std::string applied = shown;
    set_Text(applied);
    StoreValue(applied);
    SendAction(appliedAction);
}

void VromiTextEdit::Sanitize(std::string& text) const {
    // Checked before the casts to size_t, which would turn -1 into a huge limit.
    if (maxLength < 0)
        throw engine::ArgumentOutOfRangeException("Text edit '" + get_gameObject()->get_name() +
                                                  "' has a negative length limit");
    std::u16string units = VromiFont::ToUtf16(text);
    if (units.size() > static_cast<std::size_t>(maxLength)) {
        // A pair cut in half leaves a lone surrogate, which becomes "-" below.
        units.resize(static_cast<std::size_t>(maxLength));
        text = NarrowText(units);
        return;
    }
    ReplaceWideCharacters(text);
}

void VromiTextEdit::ReplaceWideCharacters(std::string& text) {
    const std::u16string units = VromiFont::ToUtf16(text);
    for (const char16_t unit : units)
        if (unit >= 256) {
            // The string is rebuilt only once a wide unit turns up; otherwise the caller's text
            // stays byte for byte as it was.
            text = NarrowText(units);
            return;
        }
}

}  // namespace game

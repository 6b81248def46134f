/*
 * Shows a text piece by piece on a timer. Start and HandleAction each supply fullText and call
 * Step for the first piece; Step then arms stepTimer, and Update counts it down and calls Step
 * again. shownCount is the progress, counted in characters and not bytes, and a stepTimer of 0
 * means that nothing is running.
 */
#include "screens/TypewriterText.h"

#include <map>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

const bool TypewriterText::registered = [] {
    engine::TypeRegistry::Register<TypewriterText, engine::MonoBehaviour>("TypewriterText")
        .Field("text", &TypewriterText::text)
        .Field("leftAnchor", &TypewriterText::leftAnchor)
        .Field("rightAnchor", &TypewriterText::rightAnchor);
    return true;
}();

namespace {

enum class TypewriterCase { Show };

const std::map<std::string, TypewriterCase>& Cases() {
    static const std::map<std::string, TypewriterCase> cases{{TypewriterText::ShowAction, TypewriterCase::Show}};
    return cases;
}

// Characters are UTF-8 sequences: a step never shows half of one.
bool IsContinuationByte(char byte) {
    // Bytes of the form 10xxxxxx continue a character, so a two-byte letter counts once.
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

int CharCount(const std::string& text) {
    int count = 0;
    for (const char byte : text)
        if (!IsContinuationByte(byte)) ++count;
    return count;
}

// The byte offset where character `index` starts; the text's size past its end.
std::size_t OffsetOfChar(const std::string& text, int index) {
    // Starts at -1 so that the first start byte is character 0.
    int seen = -1;
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        if (IsContinuationByte(text[offset])) continue;
        if (++seen == index) return offset;
    }
    return text.size();
}

}  // namespace

void TypewriterText::Start() {
    VromiText* widget = text.get();
    if (widget == nullptr) return;
    engine::Component* left = leftAnchor.get();
    engine::Component* right = rightAnchor.get();
    if (left != nullptr && right != nullptr) {
        const float width = right->get_transform()->get_position().x - left->get_transform()->get_position().x;
        widget->set_Size({width, widget->get_Size().y});
    }
    // Read before the widget is cleared, since the widget is the only source of this text.
    fullText = widget->get_Text();
    widget->set_Text(std::string());
    Step();
}

void TypewriterText::Update() {
    // An idle timer must not reach Step, or a finished text would be stepped every frame.
    if (stepTimer <= 0.0f) return;
    stepTimer -= engine::Time::get_deltaTime();
    // One step a frame at most, however long the frame was.
    if (stepTimer <= 0.0f) Step();
}

bool TypewriterText::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    const auto found = Cases().find(action);
    if (found == Cases().end()) return false;
    // The action is ours even without a widget, so it still counts as handled.
    if (text.get() == nullptr) return true;
    // Matches a std::string only; data of another type, or none, empties the text.
    if (const auto* key = std::any_cast<std::string>(&data)) {
        fullText = UiHelpers::Localize(*key);
        // The missing-text pattern carries the key: an untranslated key shows nothing.
        if (fullText.find(*key) != std::string::npos) fullText.clear();
    } else {
        fullText.clear();
    }
    if (fullText.empty()) SetShown(std::string());
    // Step continues from shownCount, so a new text has to start again from 0, even in the middle
    // of a reveal.
    shownCount = 0;
    Step();
    return true;
}

void TypewriterText::SetShown(const std::string& value) {
    if (VromiText* widget = text.get()) widget->set_Text(value);
}

void TypewriterText::Step() {
    // Cleared first, so that each early return below leaves the reveal stopped.
    stepTimer = 0.0f;
    if (fullText.empty()) {
        SetShown(std::string());
        return;
    }
    const int length = CharCount(fullText);
    // Past this check shownCount is the index of a real character, so its offset lies inside the
    // text.
    if (shownCount >= length) return;
    SetShown(fullText.substr(0, OffsetOfChar(fullText, shownCount + 1)));
    if (fullText[OffsetOfChar(fullText, shownCount)] == '<') {
        while (shownCount < length && fullText[OffsetOfChar(fullText, shownCount)] != '>') ++shownCount;
        if (shownCount >= length) {
            // A tag that never closes: the rest shows at once and the reveal ends.
            SetShown(fullText);
            return;
        }
    }
    // Armed after the last character too; the step that follows finds nothing left and stops.
    stepTimer = StepSeconds;
    ++shownCount;
}

}  // namespace game

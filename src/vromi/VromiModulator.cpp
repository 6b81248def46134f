/*
 * Lets components change the text or number that a VromiText or VromiMeter on the same object
 * shows. BindWidgets puts a hook in each widget's filter list, and the hooks call ModulateText or
 * ModulateValue of the concrete class. Formatting classes edit the passing string; the counters
 * keep the old value on show and move it in Update, writing through SetText and SetValue, whose
 * busy flag keeps the hooks from calling back into the same modulator. The text reveal leaves the
 * text as it is and fades its quads by real time instead.
 */
#include "vromi/VromiModulator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/NumberFormat.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/CultureInfo.h"
#include "services/TextLocale.h"
#include "vromi/MeshQuadColors.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiFont.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

namespace game {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches everywhere and would loop forever. The search resumes behind the
    // inserted text, so a replacement is not scanned again.
    if (from.empty() || from == to) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string IntegerText(float value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

}  // namespace

const bool VromiModulator::registered = [] {
    engine::TypeRegistry::Register<VromiModulator, engine::MonoBehaviour>("VromiModulator");
    return true;
}();

const bool VromiCountTo::registered = [] {
    engine::TypeRegistry::Register<VromiCountTo, VromiModulator>("VromiCountTo")
        .Field("duration", &VromiCountTo::duration)
        .Field("ignoreInitialValue", &VromiCountTo::ignoreInitialValue)
        .Field("roundingMode", &VromiCountTo::roundingMode)
        .Field("tickSound", &VromiCountTo::tickSound)
        .Field("tickInterval", &VromiCountTo::tickInterval);
    return true;
}();

const bool VromiTextCountTo::registered = [] {
    engine::TypeRegistry::Register<VromiTextCountTo, VromiCountTo>("VromiTextCountTo");
    return true;
}();

const bool VromiValueCountTo::registered = [] {
    engine::TypeRegistry::Register<VromiValueCountTo, VromiCountTo>("VromiValueCountTo")
        .Field("wrapMode", &VromiValueCountTo::wrapMode)
        .Field("wrapDirection", &VromiValueCountTo::wrapDirection)
        .Field("actionOnWrapDown", &VromiValueCountTo::actionOnWrapDown)
        .Field("actionOnWrapUp", &VromiValueCountTo::actionOnWrapUp);
    return true;
}();

const bool VromiTextNumberFormat::registered = [] {
    engine::TypeRegistry::Register<VromiTextNumberFormat, VromiModulator>("VromiTextNumberFormat")
        .Field("formatMode", &VromiTextNumberFormat::formatMode);
    return true;
}();

const bool VromiTextPrePostFix::registered = [] {
    engine::TypeRegistry::Register<VromiTextPrePostFix, VromiModulator>("VromiTextPrePostFix")
        .Field("prefix", &VromiTextPrePostFix::prefix)
        .Field("postfix", &VromiTextPrePostFix::postfix);
    return true;
}();

const bool VromiTextReveal::registered = [] {
    engine::TypeRegistry::Register<VromiTextReveal, VromiModulator>("VromiTextReveal")
        .Field("charsPerSecond", &VromiTextReveal::charsPerSecond)
        .Field("startDelay", &VromiTextReveal::startDelay)
        .Field("cursor", &VromiTextReveal::cursor)
        .Field("hideCursorWhenDone", &VromiTextReveal::hideCursorWhenDone)
        .Field("cursorHideDelay", &VromiTextReveal::cursorHideDelay)
        .RequireComponent<MeshQuadColors>();
    return true;
}();

// --- VromiModulator

VromiModulator::~VromiModulator() { UnbindWidgets(); }

void VromiModulator::BindWidgets() {
    UnbindWidgets();
    text = GetComponent<VromiText>();
    meter = GetComponent<VromiMeter>();
    // The hooks hold a Ref and look the modulator up on each call, as a captured this would dangle
    // if a widget kept its hook longer.
    engine::Ref<VromiModulator> self(this);
    if (VromiText* widget = text.get()) {
        textToken = widget->textFilter.Add([self](std::string& display, const std::string& source) {
            VromiModulator* modulator = self.get();
            if (modulator != nullptr && !modulator->busy) modulator->ModulateText(display, source);
        });
    }
    if (VromiMeter* widget = meter.get()) {
        valueToken = widget->valueFilter.Add([self](float& value) {
            VromiModulator* modulator = self.get();
            if (modulator != nullptr && !modulator->busy) modulator->ModulateValue(value);
        });
    }
}

// Token 0 stands for no hook. Both are zeroed at the end, so the destructor may follow an earlier
// unbind without removing anything twice.
void VromiModulator::UnbindWidgets() {
    if (VromiText* widget = text.get(); widget != nullptr && textToken != 0) widget->textFilter.Remove(textToken);
    if (VromiMeter* widget = meter.get(); widget != nullptr && valueToken != 0) {
        widget->valueFilter.Remove(valueToken);
    }
    textToken = valueToken = 0;
}

void VromiModulator::SetText(const std::string& value) {
    VromiText* widget = text.get();
    if (widget == nullptr) return;
    // While busy is set, this modulator's own hook stands aside if the write runs the text
    // filters; the hooks of other modulators still work.
    busy = true;
    widget->set_Text(value);
    busy = false;
}

void VromiModulator::ModulateText(std::string&, const std::string&) {}

void VromiModulator::ModulateValue(float&) {}

std::string VromiModulator::GetText() const {
    const VromiText* widget = text.get();
    return widget != nullptr ? widget->get_Text() : std::string();
}

float VromiModulator::GetValue() const {
    if (const VromiMeter* widget = meter.get()) return widget->get_Value();
    float value = 0.0f;
    return TryParseNumber(GetText(), value) ? value : 0.0f;
}

void VromiModulator::SetValue(float value) {
    VromiMeter* widget = meter.get();
    if (widget == nullptr) {
        SetText(FloatText(value));
        return;
    }
    busy = true;
    widget->set_Value(value);
    busy = false;
}

// Writes value only on success. With '.' for groups and ',' for decimals, "(1.234,5)" loses its
// parentheses and becomes negative, then 1234,5, then 1234.5, and ends as -1234.5.
bool VromiModulator::TryParseNumber(const std::string& source, float& value) {
    const CultureInfo& culture = TextLocale::get_Culture();
    std::size_t first = 0;
    std::size_t last = source.size();
    while (first < last && IsSpace(source[first])) ++first;
    while (last > first && IsSpace(source[last - 1])) --last;
    std::string number = source.substr(first, last - first);
    const auto isSign = [](char c) { return c == '+' || c == '-'; };
    // One sign at most: in parentheses (negative), before the digits or after them.
    bool negative = false;
    bool hasSign = false;
    if (number.size() >= 2 && number.front() == '(' && number.back() == ')') {
        number = number.substr(1, number.size() - 2);
        negative = hasSign = true;
    } else if (!number.empty() && isSign(number.front())) {
        negative = number.front() == '-';
        hasSign = true;
        number.erase(0, 1);
    } else if (!number.empty() && isSign(number.back())) {
        negative = number.back() == '-';
        hasSign = true;
        number.pop_back();
    }
    // A second sign is refused here because std::from_chars takes a leading minus itself: "--5"
    // would otherwise come out as 5.
    if (!number.empty() && (isSign(number.front()) || (hasSign && isSign(number.back())))) return false;
    // Groups go first: were ',' turned into '.' before this, a culture that groups with '.' would
    // lose its decimal point too.
    ReplaceAll(number, culture.groupSeparator, "");
    if (culture.groupSeparator == "\xC2\xA0") ReplaceAll(number, " ", "");
    ReplaceAll(number, culture.decimalSeparator, ".");
    if (number.empty()) return false;
    float parsed = 0.0f;
    const char* begin = number.data();
    const char* end = begin + number.size();
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    // std::from_chars stops at the first character it cannot use, so "12px" is caught by stop; it
    // also accepts inf and nan, which are refused here.
    if (error != std::errc() || stop != end || std::isnan(parsed) || std::isinf(parsed)) return false;
    value = negative ? -parsed : parsed;
    return true;
}

std::string VromiModulator::FloatText(float value) {
    std::string out = engine::FormatNumber(value, "G");
    ReplaceAll(out, ".", TextLocale::get_Culture().decimalSeparator);
    return out;
}

// --- VromiCountTo

void VromiCountTo::Start() {
    nextTickTime = engine::Time::get_time() + tickInterval;
    lastTickValue = current;
}

void VromiCountTo::set_Current(float value) {
    // OnStep needs both values, so it runs before current is overwritten.
    OnStep(current, value);
    current = value;
}

void VromiCountTo::ModulateValue(float& value) {
    // The first value is taken as it is. Later, with 10 on show, a set to 50 starts a count and
    // hands 10 back to the widget; Update moves it from there.
    if (startValue.has_value() && *startValue != value) {
        CountTo(value);
        value = *startValue;
        return;
    }
    startValue = value;
    current = value;
}

void VromiCountTo::CountTo(float newTarget) {
    if (duration <= 0.0f) return;
    const float now = engine::Time::get_time();
    startTime = now;
    counting = true;
    // AdjustTarget goes before startValue is set, since it may move current back into the range.
    // destination can then lie outside the range, while target keeps the value that was asked for.
    destination = AdjustTarget(newTarget);
    target = newTarget;
    startValue = current;
    nextTickTime = now + tickInterval;
    lastTickValue = current;
}

void VromiCountTo::Update() {
    if (!counting) return;
    const float now = engine::Time::get_time();
    const float elapsed = now - startTime;
    const float start = startValue.value_or(current);
    if (elapsed >= duration) {
        counting = false;
        destination = Normalize(destination);
        // From here on a set to the same number counts as unchanged in ModulateValue.
        startValue = target;
        set_Current(destination);
        current = target;
        SetValue(target);
        return;
    }
    const float fraction = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // From 10 to 50 in 2 seconds, half a second gives fraction 0.25 and current 20.
    set_Current(start + (destination - start) * fraction);
    if (now > nextTickTime && current != lastTickValue) Tick(now);
    // current may lie past the range during a wrap and is folded back just for display; the value
    // still on show feeds the rolling digits.
    SetValue(Normalize(Round(roundingMode, current, start, destination, GetValue())));
}

void VromiCountTo::Tick(float now) {
    if (tickSound.empty()) return;
    if (VromiGlobalSoundHandler* handler = VromiGlobalSoundHandler::get_Instance()) {
        (void)handler->PlaySoundEvent(tickSound);
    }
    nextTickTime = now + tickInterval;
    lastTickValue = current;
}

// Rolling digits keep the leading digits of x and fill the rest from start, so the low places
// stand still while the high ones move. Start 1000, shown 3200 and x 4321 share no leading digit:
// two are kept and "00" follows, giving 4300. With 4300 shown, x 4456 matches one digit, keeps
// three and gives 4450.
float VromiCountTo::Round(int mode, float x, float start, float destination, float shown) {
    if (mode == RoundNearest) return std::rint(x);
    if (mode != RoundRollingDigits) return x;
    const std::string c = IntegerText(x);
    const std::string s = IntegerText(start);
    const std::string d = IntegerText(destination);
    const std::string w = IntegerText(shown);
    std::size_t p = 0;
    while (p < c.size() && p < w.size() && c[p] == w[p]) ++p;
    const std::size_t n = std::min(p >= 1 ? p + 2 : std::size_t{2}, c.size());
    std::string result = c.substr(0, n);
    std::size_t k = c.size() - n;
    // A start with too few digits is padded from destination: start 5, destination 98765, shown 5
    // and x 43210 give "43", then "76" and last "5", so 43765.
    if (s.size() < k) {
        std::size_t toAdd = k - s.size();
        while (toAdd > 0 && result.size() < d.size()) {
            result.push_back(d[result.size()]);
            --toAdd;
        }
        k = s.size();
    }
    if (k >= 1) result += s.substr(s.size() - k);
    float value = x;
    const auto [stop, error] = std::from_chars(result.data(), result.data() + result.size(), value);
    // A minus of start can land in the middle, as in "43-5" for start -5 and x 4321 when no shown
    // digit matches; then x is used as it is.
    if (error != std::errc() || stop != result.data() + result.size()) return x;
    return value;
}

// --- VromiTextCountTo

void VromiTextCountTo::BindWidgets() {
    VromiCountTo::BindWidgets();
    if (ignoreInitialValue) return;
    // Runs the text already there through ModulateText as the first value; with ignoreInitialValue
    // the next number set becomes that first value.
    std::string current = GetText();
    const std::string source = current;
    ModulateText(current, source);
}

void VromiTextCountTo::ModulateText(std::string&, const std::string& source) {
    float value = 0.0f;
    if (!TryParseNumber(source, value)) return;
    ModulateValue(value);
    // Puts the start value on show in place of the new number, and Update counts on from it; text
    // that does not parse has left above and starts no count.
    SetText(FloatText(startValue.value_or(value)));
}

// --- VromiValueCountTo

void VromiValueCountTo::BindWidgets() {
    VromiCountTo::BindWidgets();
    if (ignoreInitialValue) return;
    float value = GetValue();
    ModulateValue(value);
}

// Moves the target one range away so the count runs through the wrap point. With Range() 1, start
// 0.8 and target 0.2, upwards gives 1.2; start 0.2 and target 0.8 downwards gives -0.2.
float VromiValueCountTo::AdjustTarget(float value) {
    if (wrapMode == WrapNone) return value;
    const float range = Range();
    const float start = startValue.value_or(current);
    float c = std::clamp(value, 0.0f, range);
    if (wrapDirection == WrapUpwards && c < start) {
        c += range;
    } else if (wrapDirection == WrapDownwards && c > start) {
        c -= range;
    }
    if (startValue.has_value()) startValue = Normalize(*startValue);
    current = Normalize(current);
    return c;
}

// Adds or subtracts the range once, so value must lie no more than one range outside it. 1.2 of
// range 1 shows as 0.2, while exactly 1 stays 1 rather than becoming 0.
float VromiValueCountTo::Normalize(float value) {
    if (wrapMode == WrapNone) return value;
    const float range = Range();
    if (value < 0.0f) value += range;
    if (value > range) value -= range;
    return value;
}

// Each test looks for a bound crossed between two steps, so an action goes out on the crossing and
// not again while next stays beyond it.
void VromiValueCountTo::OnStep(float previous, float next) {
    const float range = Range();
    if (previous > 0.0f && next <= 0.0f) VromiActionDispatch::SendAction(actionOnWrapDown, get_gameObject(), {});
    if (previous < range && next >= range) VromiActionDispatch::SendAction(actionOnWrapUp, get_gameObject(), {});
}

// --- VromiTextNumberFormat

void VromiTextNumberFormat::ModulateText(std::string& display, const std::string&) {
    float value = 0.0f;
    if (!TryParseNumber(display, value)) return;
    if (formatMode == Number) {
        display = TextLocale::get_Culture().FormatFixed(value, 0);
    } else if (formatMode >= MinutesSeconds && formatMode <= LocalisedDuration) {
        display = FormatDuration(formatMode, value);
    }
}

// 3725 seconds give m 62, h 1, mm 2 and s 5: minutes mode writes 62 and a padded 5, hours mode 1,
// a padded 2 and a padded 5. Fractions of a second are cut off.
std::string VromiTextNumberFormat::FormatDuration(int mode, float seconds) {
    const long long m = static_cast<long long>(seconds / 60.0f);
    const long long h = m / 60;
    const long long s = static_cast<long long>(seconds - 60.0f * static_cast<float>(m));
    const long long mm = m - 60 * h;
    const auto padded = [](long long value) { return (value <= 9 ? std::string(kZeroPad) : std::string()) + std::to_string(value); };
    switch (mode) {
        case MinutesSeconds:
            return std::to_string(m) + kTimeSeparator + padded(s);
        case HoursMinutesSeconds:
            return std::to_string(h) + kTimeSeparator + padded(mm) + kTimeSeparator + padded(s);
        case LocalisedDuration: {
            std::string out;
            // Parts that are zero are left out, so 3600 gives hours alone and less than one second
            // gives no text.
            if (m >= 60) out += std::to_string(h) + TextLocale::GetText(kUnitTable, kHoursKey) + kUnitSeparator;
            if (mm >= 1) out += std::to_string(mm) + TextLocale::GetText(kUnitTable, kMinutesKey) + kUnitSeparator;
            if (s >= 1) out += std::to_string(s) + TextLocale::GetText(kUnitTable, kSecondsKey);
            return out;
        }
        default:
            return {};
    }
}

// --- VromiTextPrePostFix

void VromiTextPrePostFix::ModulateText(std::string& display, const std::string&) { display = prefix + display + postfix; }

void VromiTextReveal::BindWidgets() {
    quads = GetComponent<MeshQuadColors>();
    textWidget = GetComponent<VromiText>();
    VromiModulator::BindWidgets();
}

void VromiTextReveal::Restart() {
    revealStartTime = engine::Time::get_realtimeSinceStartup() + startDelay;
    // No count equals -1, so the first Update past the delay draws even a count of 0.
    lastCount = -1;
    revealing = true;
    Reveal(0);
    if (engine::GameObject* shown = cursor.get()) shown->SetActive(true);
}

void VromiTextReveal::Update() {
    const float now = engine::Time::get_realtimeSinceStartup();
    if (now < revealStartTime) return;
    engine::GameObject* shown = cursor.get();
    const bool cursorToHide = shown != nullptr && shown->get_activeSelf() && hideCursorWhenDone && charsPerSecond > 0.0f;
    if (!revealing && !cursorToHide) return;  // done: nothing to measure each frame
    const int length = static_cast<int>(VromiFont::ToUtf16(GetText()).size());
    // 20 characters at 10 a second with a delay of 1 hide the cursor 3 seconds after the reveal
    // began.
    if (cursorToHide && now > revealStartTime + static_cast<float>(length) / charsPerSecond + cursorHideDelay)
        shown->SetActive(false);
    if (!revealing) return;
    const float reached = (now - revealStartTime) * charsPerSecond;
    const int count = static_cast<int>(std::clamp(reached, 0.0f, static_cast<float>(length)));
    if (count == lastCount) return;
    Reveal(count);
    lastCount = count;
    if (count == length) revealing = false;
}

// count goes by characters, but quads are numbered by the visible ones alone, so the loop keeps
// its own quad index. "a bc" with count 3 lights quads 0 and 1, leaves c's quad 2 dark and puts
// the cursor at quad 1. The two ends, none and all, go through the widget's alpha instead.
void VromiTextReveal::Reveal(int count) {
    MeshQuadColors* colours = quads.get();
    if (colours == nullptr) return;
    const std::u16string characters = VromiFont::ToUtf16(GetText());
    const int length = static_cast<int>(characters.size());
    VromiText* widget = textWidget.get();
    const auto setAlpha = [widget](float alpha) {
        if (widget == nullptr) return;
        engine::Color colour = widget->get_Color();
        colour.a = alpha;
        widget->set_Color(colour);
    };
    int visible = 0;
    for (char16_t c : characters)
        if (!VromiText::IsWhiteSpace(c)) ++visible;
    if (count <= 0) {
        setAlpha(0.0f);
        PlaceCursor(0);
    } else if (length > 0 && count >= length) {
        setAlpha(1.0f);
        PlaceCursor(visible - 1);
    } else {
        if (colours->get_VertexCount() < 4) return;
        int quad = 0;
        int cursorQuad = 0;
        for (int i = 0; i < length; ++i) {
            if (VromiText::IsWhiteSpace(characters[static_cast<std::size_t>(i)])) continue;
            colours->SetQuadAlpha(quad, i < count ? 1.0f : 0.0f);
            if (i < count) cursorQuad = quad;
            ++quad;
        }
        PlaceCursor(cursorQuad);
    }
    colours->set_Changed(true);
}

void VromiTextReveal::PlaceCursor(int quad) {
    engine::GameObject* shown = cursor.get();
    MeshQuadColors* colours = quads.get();
    if (shown == nullptr || colours == nullptr) return;
    // Extents are half the size, hence the doubling; the width is measured once and kept while it
    // is not 0.
    if (cursorOffset == 0.0f)
        if (const auto* renderer = shown->GetComponent<engine::Renderer>())
            cursorOffset = renderer->get_bounds().get_extents().x * 2.0f;
    shown->get_transform()->set_position(colours->get_transform()->get_position() + colours->QuadCenter(quad) +
                                         engine::Vector3(cursorOffset, 0.0f, 0.0f));
}

}  // namespace game

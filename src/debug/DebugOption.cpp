#include "debug/DebugOption.h"

#include <algorithm>

#include "core/TextCase.h"
#include "debug/DebugOptionGroup.h"
#include "services/CultureInfo.h"
#include "services/TextLocale.h"
#include "storage/ValueText.h"

namespace game {

namespace {

// Blends a colour toward opaque white until its darkest channel reaches 0.25, so
// that no option is unreadable on the menu's dark background.
engine::Color Lighten(const engine::Color& colour) {
    float t = 0.25f - std::min({colour.r, colour.g, colour.b});
    if (t <= 0.0f) return colour;
    t = std::min(t, 1.0f);
    auto blend = [t](float c) { return c + (1.0f - c) * t; };
    return {blend(colour.r), blend(colour.g), blend(colour.b), blend(colour.a)};
}

// The shortest text that reads back to the same number, with the game culture's
// decimal separator ("2,5" in de-DE), so that a preset line can carry it back.
std::string CultureText(float value) {
    std::string text = ValueText<float>::ToText(value);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, TextLocale::get_Culture().decimalSeparator);
    return text;
}

}  // namespace

const engine::Color DebugOption::DefaultColour{0.8f, 0.8f, 1.0f, 1.0f};

// construction

DebugOption::DebugOption(std::string name, float value, float min, float max)
    : DebugOption(std::move(name), nullptr, false, {}, std::nullopt, true, value, min, max, DefaultColour) {}

DebugOption::DebugOption(std::string name, DebugOptionCallback callback, float value, float min, float max)
    : DebugOption(std::move(name), std::move(callback), false, {}, std::nullopt, true, value, min, max, DefaultColour) {
}

DebugOption::DebugOption(std::string name, DebugOptionCallback callback, bool isAction, float value, float min,
                         float max)
    : DebugOption(std::move(name), std::move(callback), isAction, {}, std::nullopt, true, value, min, max,
                  DefaultColour) {}

DebugOption::DebugOption(std::string name, DebugOptionCallback callback, bool isAction, std::any userData, float value,
                         float min, float max)
    : DebugOption(std::move(name), std::move(callback), isAction, std::move(userData), std::nullopt, true, value, min,
                  max, DefaultColour) {}

DebugOption::DebugOption(std::string name, DebugOptionCallback callback, bool isAction, std::any userData,
                         std::optional<std::string> unit, float value, float min, float max)
    : DebugOption(std::move(name), std::move(callback), isAction, std::move(userData), std::move(unit), true, value,
                  min, max, DefaultColour) {}

DebugOption::DebugOption(std::string name, DebugOptionCallback callback, bool isAction, std::any userData,
                         std::optional<std::string> unit, bool stepped, float value, float min, float max,
                         engine::Color colour) {
    Init(std::move(name), isAction, std::move(userData), std::move(unit), nullptr, stepped, value, min, max, colour);
    this->callback = std::move(callback);
}

DebugOption::DebugOption(DebugOptionGroup& page, std::string name, DebugOptionCallback callback, std::any userData,
                         float value, float min, float max, engine::Color colour) {
    Init(std::move(name), true, std::move(userData), std::nullopt, &page, true, value, min, max, colour);
    this->callback = std::move(callback);
}

DebugOption::~DebugOption() {
    if (group != nullptr) group->Forget(*this);
}

void DebugOption::Init(std::string name_, bool isAction_, std::any userData_, std::optional<std::string> unit_,
                       DebugOptionGroup* page, bool stepped_, float value_, float min_, float max_,
                       engine::Color colour_) {
    name = std::move(name_);
    if (!name.empty() && name.front() == '!') enabled = false;
    min = min_;
    max = std::max(min_, max_);
    stepped = stepped_;
    value = std::clamp(value_, min, max);
    // Options are built in static initialisation, before the device (and so the
    // game's culture) is known: asking for the culture here would fix it too
    // early. The construction text is the invariant form; UpdateValueText gives
    // the culture's.
    valueText = ValueText<float>::ToText(value);
    lastValueText = valueText;
    isAction = isAction_;
    userData = std::move(userData_);
    // Culture-free lower case for the same reason (only the Turkic dotted and dotless i differ).
    unit = unit_.has_value() ? std::optional<std::string>(TextCase::ToLower(*unit_, {})) : std::nullopt;
    DebugOptionGroup& owner = page != nullptr ? *page : DebugOptionGroup::get_Default();
    colour = Lighten(colour_);
    if (unit.has_value()) name += kUnitOpen + *unit + kUnitClose;
    owner.Add(*this);
}

// numeric value

void DebugOption::set_Min(float v) {
    min = v;
    if (max < v) max = v;
    const float clamped = std::clamp(value, min, max);
    if (clamped != value) SetValue(clamped, true);
}

void DebugOption::set_Max(float v) {
    max = v;
    if (min > v) min = v;
    const float clamped = std::clamp(value, min, max);
    if (clamped != value) SetValue(clamped, true);
}

void DebugOption::SetValue(float v, bool notify) {
    value = std::clamp(v, min, max);
    if (notify && callback) callback(value, *this);
}

void DebugOption::Increment() {
    if (stepped) value += 1.0f;
    if (value > max) value = min;
    if (callback) callback(value, *this);
}

void DebugOption::Decrement() {
    if (stepped) value -= 1.0f;
    if (value < min) value = max;
    if (callback) callback(value, *this);
}

// text

std::string DebugOption::GetValueText() const {
    return CultureText(value);
}

std::string DebugOption::ToString() const {
    return name + kSeparator + DebugOption::GetValueText();
}

void DebugOption::UpdateValueText() {
    valueText = CultureText(value);
    lastValueText = valueText;
}

}  // namespace game

/*
 * Stores an on/off flag and passes it to a callback. The shorter constructors delegate to the one
 * taking a unit and a colour, which joins the default page; the page constructor does the same for
 * a given page. SetValue reports only a real change, while Toggle and Fire call back regardless.
 * The flag is stored before the callback runs, so a handler that reads the option sees the new
 * state.
 */
#include "debug/DebugOptionBool.h"

#include <utility>

namespace game {

// construction: the kind's value and callback are stored after Init, so the
// page's presets neither change nor report them.

DebugOptionBool::DebugOptionBool(std::string name, bool value) : DebugOptionBool(std::move(name), value, nullptr) {}

DebugOptionBool::DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback)
    : DebugOptionBool(std::move(name), value, std::move(callback), false, {}, std::nullopt, DefaultColour) {}

DebugOptionBool::DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback, bool isAction)
    : DebugOptionBool(std::move(name), value, std::move(callback), isAction, {}, std::nullopt, DefaultColour) {}

DebugOptionBool::DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback, bool isAction,
                                 std::any userData)
    : DebugOptionBool(std::move(name), value, std::move(callback), isAction, std::move(userData), std::nullopt,
                      DefaultColour) {}

DebugOptionBool::DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback, bool isAction,
                                 std::any userData, std::optional<std::string> unit)
    : DebugOptionBool(std::move(name), value, std::move(callback), isAction, std::move(userData), std::move(unit),
                      DefaultColour) {}

DebugOptionBool::DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback, bool isAction,
                                 std::any userData, std::optional<std::string> unit, engine::Color colour) {
    // The null page selects the default one. With Min and Max both 0, a preset of 5 is clamped to
    // 0 and touches only the base value.
    Init(std::move(name), isAction, std::move(userData), std::move(unit), nullptr, true, 0.0f, 0.0f, 0.0f, colour);
    boolValue = value;
    boolCallback = std::move(callback);
}

DebugOptionBool::DebugOptionBool(DebugOptionGroup& page, std::string name, bool value, DebugOptionBoolCallback callback,
                                 std::any userData, engine::Color colour) {
    Init(std::move(name), true, std::move(userData), std::nullopt, &page, true, 0.0f, 0.0f, 0.0f, colour);
    boolValue = value;
    boolCallback = std::move(callback);
}

// value

void DebugOptionBool::SetValue(bool value, bool notify) {
    // Compared before the store, which overwrites the old value: setting true on an option that is
    // already on stays silent.
    const bool changed = value != boolValue;
    boolValue = value;
    // Runs last, so a handler can set the value again, as a button does with SetValue(false,
    // false), without being overwritten here.
    if (notify && changed && boolCallback) boolCallback(boolValue, *this);
}

void DebugOptionBool::Toggle() {
    boolValue = !boolValue;
    if (boolCallback) boolCallback(boolValue, *this);
}

void DebugOptionBool::Fire() {
    if (boolCallback) boolCallback(boolValue, *this);
}

// text

std::string DebugOptionBool::GetValueText() const {
    return boolValue ? kOnText : kOffText;
}

std::string DebugOptionBool::ToString() const {
    // The name already carries its unit decoration, so an option named Trace without a unit reads
    // "Trace: On".
    return get_Name() + kSeparator + GetValueText();
}

}  // namespace game

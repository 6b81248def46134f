#pragma once

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "debug/DebugCallback.h"
#include "debug/DebugOption.h"

namespace game {

class DebugOptionBool;

// Called with (new value, option) when an on/off option's value changes through
// a notifying setter, is toggled or fired.
using DebugOptionBoolCallback = DebugCallback<bool, DebugOptionBool&>;

// An on/off debug option; game code reads it as a plain condition
// (`if (traceOption) ...`). Its numeric value, minimum and maximum are 0, so
// presets never change it. Used as a button (value false, IsAction true), its
// callback first resets it with SetValue(false, false), then acts.
class DebugOptionBool : public DebugOption {
public:
    // Shown by GetValueText for on and off.
    static constexpr const char* kOnText = "On";
    static constexpr const char* kOffText = "Off";

    // construction: joins the default page unless a page is given
    DebugOptionBool(std::string name, bool value);
    DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback);
    DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback, bool isAction);
    DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback, bool isAction, std::any userData);
    DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback, bool isAction, std::any userData,
                    std::optional<std::string> unit);
    DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback, bool isAction, std::any userData,
                    std::optional<std::string> unit, engine::Color colour);
    // An action on `page`: IsAction true.
    DebugOptionBool(DebugOptionGroup& page, std::string name, bool value, DebugOptionBoolCallback callback,
                    std::any userData, engine::Color colour);

    [[nodiscard]] bool IsBool() const override { return true; }

    // value
    [[nodiscard]] bool get_BoolValue() const { return boolValue; }
    explicit operator bool() const { return boolValue; }
    [[nodiscard]] bool operator!() const { return !boolValue; }
    // With notification.
    void set_Value(bool value) { SetValue(value, true); }
    void SetValue(bool value) { SetValue(value, true); }
    // Stores the value; calls back only when `notify` is set and the value changed.
    void SetValue(bool value, bool notify);
    // On when `value` is not 0; no clamping.
    void SetValue(float value, bool notify) override { SetValue(value != 0.0f, notify); }
    void SetValue(float value) { SetValue(value != 0.0f, true); }
    // Inverts the value and calls back.
    void Toggle();
    // Calls back with the current value.
    void Fire();

    // callback
    void SetBoolCallback(DebugOptionBoolCallback callback) { boolCallback = std::move(callback); }

    // text
    [[nodiscard]] std::string GetValueText() const override;
    [[nodiscard]] std::string ToString() const override;

private:
    bool boolValue = false;
    DebugOptionBoolCallback boolCallback;
};

}  // namespace game

#pragma once

#include <functional>
#include <string>
#include <utility>

#include "debug/DebugOption.h"

namespace game {

class DebugOptionBool;

// Called with (new value, option) when an on/off option's value changes through
// a notifying setter, is toggled or fired.
using DebugOptionBoolCallback = std::function<void(bool value, DebugOptionBool& option)>;

// An on/off debug option; game code reads it as a plain condition
// (`if (traceOption) ...`). Its numeric value, minimum and maximum are 0.
class DebugOptionBool : public DebugOption {
public:
    // construction: joins the default page
    DebugOptionBool(std::string name, bool value);
    DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback);

    // value
    [[nodiscard]] bool get_BoolValue() const { return boolValue; }
    explicit operator bool() const { return boolValue; }
    [[nodiscard]] bool operator!() const { return !boolValue; }
    // With notification.
    void set_Value(bool value) { SetValue(value, true); }
    void SetValue(bool value) { SetValue(value, true); }
    // Stores the value; calls back only when `notify` is set and the value changed.
    void SetValue(bool value, bool notify);
    // Inverts the value and calls back.
    void Toggle();
    // Calls back with the current value.
    void Fire();

    // callback
    void SetBoolCallback(DebugOptionBoolCallback callback) { boolCallback = std::move(callback); }

private:
    bool boolValue = false;
    DebugOptionBoolCallback boolCallback;
};

}  // namespace game

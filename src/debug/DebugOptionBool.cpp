#include "debug/DebugOptionBool.h"

#include <utility>

namespace game {

DebugOptionBool::DebugOptionBool(std::string name, bool value) : DebugOptionBool(std::move(name), value, nullptr) {}

DebugOptionBool::DebugOptionBool(std::string name, bool value, DebugOptionBoolCallback callback) {
    Init(std::move(name), false, {}, std::nullopt, nullptr, true, 0.0f, 0.0f, 0.0f, DefaultColour);
    boolValue = value;
    boolCallback = std::move(callback);
}

void DebugOptionBool::SetValue(bool value, bool notify) {
    const bool changed = value != boolValue;
    boolValue = value;
    if (notify && changed && boolCallback) boolCallback(boolValue, *this);
}

void DebugOptionBool::Toggle() {
    boolValue = !boolValue;
    if (boolCallback) boolCallback(boolValue, *this);
}

void DebugOptionBool::Fire() {
    if (boolCallback) boolCallback(boolValue, *this);
}

}  // namespace game

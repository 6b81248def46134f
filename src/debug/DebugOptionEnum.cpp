/*
 * Keeps a choice as an integer beside the base class's float range and turns it into a name for
 * display. The constructors set the range through Init, then store the integer, the callback and
 * the enumeration. The float setter clamps and truncates, then hands over to the integer setter,
 * which stores the value as given and reports only changes. Increment and Fire call back even when
 * the value did not move.
 */
#include "debug/DebugOptionEnum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace game {

// construction: the kind's value and callback are stored after Init, so the
// page's presets neither change nor report them.

DebugOptionEnum::DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min,
                                 std::int32_t max)
    : DebugOptionEnum(std::move(name), std::move(enumType), value, min, max, nullptr, false, {}, std::nullopt,
                      DefaultColour) {}

DebugOptionEnum::DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min,
                                 std::int32_t max, DebugOptionEnumCallback callback)
    : DebugOptionEnum(std::move(name), std::move(enumType), value, min, max, std::move(callback), false, {},
                      std::nullopt, DefaultColour) {}

DebugOptionEnum::DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min,
                                 std::int32_t max, DebugOptionEnumCallback callback, bool isAction)
    : DebugOptionEnum(std::move(name), std::move(enumType), value, min, max, std::move(callback), isAction, {},
                      std::nullopt, DefaultColour) {}

DebugOptionEnum::DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min,
                                 std::int32_t max, DebugOptionEnumCallback callback, bool isAction, std::any userData)
    : DebugOptionEnum(std::move(name), std::move(enumType), value, min, max, std::move(callback), isAction,
                      std::move(userData), std::nullopt, DefaultColour) {}

DebugOptionEnum::DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min,
                                 std::int32_t max, DebugOptionEnumCallback callback, bool isAction, std::any userData,
                                 std::optional<std::string> unit)
    : DebugOptionEnum(std::move(name), std::move(enumType), value, min, max, std::move(callback), isAction,
                      std::move(userData), std::move(unit), DefaultColour) {}

DebugOptionEnum::DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min,
                                 std::int32_t max, DebugOptionEnumCallback callback, bool isAction, std::any userData,
                                 std::optional<std::string> unit, engine::Color colour) {
    // A float holds integers exactly only up to 16777216, so a larger bound may round: 16777217
    // becomes 16777216.
    Init(std::move(name), isAction, std::move(userData), std::move(unit), nullptr, true, 0.0f, static_cast<float>(min),
         static_cast<float>(max), colour);
    // Taken as given, even outside [min, max], and without a callback.
    intValue = value;
    enumCallback = std::move(callback);
    this->enumType = std::move(enumType);
}

DebugOptionEnum::DebugOptionEnum(DebugOptionGroup& page, std::string name, DebugEnumType enumType, std::int32_t value,
                                 std::int32_t min, std::int32_t max, DebugOptionEnumCallback callback,
                                 std::any userData, engine::Color colour) {
    Init(std::move(name), true, std::move(userData), std::nullopt, &page, true, 0.0f, static_cast<float>(min),
         static_cast<float>(max), colour);
    intValue = value;
    enumCallback = std::move(callback);
    this->enumType = std::move(enumType);
}

// value

void DebugOptionEnum::SetValue(std::int32_t value, bool notify) {
    // Compared before the store, so that setting the current value again does not call back.
    const bool changed = value != intValue;
    intValue = value;
    if (notify && changed && enumCallback) enumCallback(intValue, *this);
}

// With a range of 0 to 3, 2.9 gives 2, 7 gives 3 and -1 gives 0; NaN gives Min.
void DebugOptionEnum::SetValue(float value, bool notify) {
    // Bounds near the int32 limits round outward as floats, and NaN clamps to
    // NaN: both are kept inside int32 before the conversion.
    double clamped = std::isnan(value) ? get_Min() : std::clamp(value, get_Min(), get_Max());
    // A double holds both int32 limits exactly, whereas a float would round 2147483647 up to
    // 2147483648, which does not fit the conversion below.
    clamped = std::clamp(std::trunc(clamped), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
    // The cast selects the integer overload, whose change test works on the truncated value: 2.9
    // on an option at 2 is silent.
    SetValue(static_cast<std::int32_t>(clamped), notify);
}

// With a range of 0 to 3, 2 becomes 3 and 3 becomes 0. Only the upper bound is tested, so a value
// below Min climbs by one: -5 becomes -4.
void DebugOptionEnum::Increment() {
    // Past Max, back to Min; an IntValue at INT32_MAX wraps the same way instead of overflowing.
    if (intValue == INT32_MAX || static_cast<double>(intValue) + 1.0 > static_cast<double>(get_Max()))
        intValue =
            static_cast<std::int32_t>(std::clamp(std::trunc(static_cast<double>(get_Min())),
                                                 static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
    else
        ++intValue;
    // Also runs when Min equals Max and the wrap lands on the same value.
    if (enumCallback) enumCallback(intValue, *this);
}

void DebugOptionEnum::Fire() {
    if (enumCallback) enumCallback(intValue, *this);
}

// text

std::string DebugOptionEnum::GetValueText() const {
    // The integer setter does not clamp, so the value may have no name; 7 then reads "7".
    if (std::optional<std::string> name = enumType.GetName(intValue)) return *name;
    return std::to_string(intValue);
}

// Prints the number where GetValueText prefers the name: an option named Mode at 2 reads "Mode:
// 2".
std::string DebugOptionEnum::ToString() const {
    return get_Name() + kSeparator + std::to_string(intValue);
}

}  // namespace game

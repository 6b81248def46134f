#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "debug/DebugCallback.h"
#include "debug/DebugEnumType.h"
#include "debug/DebugOption.h"

namespace game {

class DebugOptionEnum;

// Called with (value, option) when a choice option's value changes through a
// notifying setter, is incremented or fired.
using DebugOptionEnumCallback = DebugCallback<std::int32_t, DebugOptionEnum&>;

// A choice among the values of an enumeration, kept as an integer. Min and Max
// hold the integer bounds (as floats); the numeric value stays 0, so presets and
// the base Decrement leave IntValue alone. SetValue(int) does not clamp.
class DebugOptionEnum : public DebugOption {
public:
    // construction: joins the default page unless a page is given
    DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min, std::int32_t max);
    DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min, std::int32_t max,
                    DebugOptionEnumCallback callback);
    DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min, std::int32_t max,
                    DebugOptionEnumCallback callback, bool isAction);
    DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min, std::int32_t max,
                    DebugOptionEnumCallback callback, bool isAction, std::any userData);
    DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min, std::int32_t max,
                    DebugOptionEnumCallback callback, bool isAction, std::any userData,
                    std::optional<std::string> unit);
    DebugOptionEnum(std::string name, DebugEnumType enumType, std::int32_t value, std::int32_t min, std::int32_t max,
                    DebugOptionEnumCallback callback, bool isAction, std::any userData, std::optional<std::string> unit,
                    engine::Color colour);
    // An action on `page`: IsAction true.
    DebugOptionEnum(DebugOptionGroup& page, std::string name, DebugEnumType enumType, std::int32_t value,
                    std::int32_t min, std::int32_t max, DebugOptionEnumCallback callback, std::any userData,
                    engine::Color colour);

    [[nodiscard]] bool IsEnum() const override { return true; }

    // value
    [[nodiscard]] std::int32_t get_IntValue() const { return intValue; }
    [[nodiscard]] const DebugEnumType& get_EnumType() const { return enumType; }
    // With notification.
    void SetValue(std::int32_t value) { SetValue(value, true); }
    // Stores the value; calls back only when `notify` is set and the value changed.
    void SetValue(std::int32_t value, bool notify);
    // Clamped to [Min, Max] and truncated toward zero, then the integer setter.
    void SetValue(float value, bool notify) override;
    void SetValue(float value) { SetValue(value, true); }
    // Next value, wrapping to Min past Max; always calls back.
    void Increment() override;
    // Calls back with the current value.
    void Fire();
    void SetEnumCallback(DebugOptionEnumCallback callback) { enumCallback = std::move(callback); }

    // text
    // The enumeration's name of IntValue, or its decimal text when not defined.
    [[nodiscard]] std::string GetValueText() const override;
    [[nodiscard]] std::string ToString() const override;

private:
    std::int32_t intValue = 0;
    DebugOptionEnumCallback enumCallback;
    DebugEnumType enumType;
};

}  // namespace game

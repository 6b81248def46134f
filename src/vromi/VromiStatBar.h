#pragma once

#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiMeter;
class VromiText;

// One statistic against a range: the value and a value to compare with (say,
// after an upgrade) on two meters, the value as text and the difference in a
// gain or loss colour (on its own label, or coloured after the value).
// Meters are never shown empty: a fill runs from 0.1 to 1.
class VromiStatBar : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi/StatBar";
    // framework texts
    static constexpr std::string_view kWholeNumberDecimals = "0";
    static constexpr int kFractionDecimals = 1;
    static constexpr std::string_view kValueFormat = "{0}";
    static constexpr std::string_view kGainFormat = "+{0}";
    // The colour tag of the text widget: red, green and blue in two hex digits each.
    static constexpr std::string_view kMarkupFormat = "<#{0:X2}{1:X2}{2:X2}FF>";
    static constexpr std::string_view kMarkupClose = "</>";
    static constexpr std::string_view kDefaultCombineFormat = "{0} {1}";
    static constexpr std::string_view kBoundsMessage = "VromiStatBar: the minimum must lie below the maximum";

    engine::Ref<VromiMeter> baseMeter;
    engine::Ref<VromiMeter> compareMeter;
    engine::Ref<VromiText> valueLabel;
    engine::Ref<VromiText> changeLabel;
    std::string combineFormat{kDefaultCombineFormat};
    engine::Color gainColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color lossColor{1.0f, 0.0f, 0.0f, 1.0f};
    bool wholeNumbers = false;
    // Serialized as they are; the setters keep the range ordered and the values in it.
    float value = 0.0f;
    float compareValue = 0.0f;
    float minValue = 0.0f;
    float maxValue = 0.0f;

    [[nodiscard]] float get_Value() const { return value; }
    // Clamped to the range, then Refresh.
    void set_Value(float v);
    [[nodiscard]] float get_CompareValue() const { return compareValue; }
    void set_CompareValue(float v);
    [[nodiscard]] float get_MinValue() const { return minValue; }
    // Taken only below the maximum (else an assertion); values are neither
    // clamped again nor refreshed.
    void set_MinValue(float v);
    [[nodiscard]] float get_MaxValue() const { return maxValue; }
    // Taken only above the minimum (else an assertion); no clamp, no refresh.
    void set_MaxValue(float v);
    // Both values clamped to the new range, then Refresh; min > max is refused with an assertion.
    void Set(float newValue, float newCompareValue, float min, float max);

    // Where v lies in the range, 0 to 1 (reversed for a reversed range, 0 for an empty one).
    [[nodiscard]] float Normalize(float v) const;
    // 0.1 + 0.9 t for t clamped to [0, 1].
    [[nodiscard]] static float FillFraction(float t);
    // Meters, value text and difference from the current values.
    void Refresh();

    // The number as the labels show it.
    [[nodiscard]] std::string FormatNumber(float v) const;

private:
    static const bool registered;
};

}  // namespace game

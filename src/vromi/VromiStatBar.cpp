/*
 * Shows a value beside a comparison value on two meters and in one or two labels. The value
 * setters and Set clamp their input to the bounds and call Refresh, which redraws everything from
 * the stored fields. Normalize and FillFraction turn a number into a meter fill, and FormatNumber
 * produces the label text in the current culture.
 */
#include "vromi/VromiStatBar.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/CompositeFormat.h"
#include "core/DebugAssert.h"
#include "engine/TypeRegistry.h"
#include "services/CultureInfo.h"
#include "services/TextLocale.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

namespace game {
namespace {

std::string Apply(std::string_view format, const std::string& a) {
    const std::array<FormatArg, 1> args{FormatArg(a)};
    return CompositeFormat::Format(format, args);
}

}  // namespace

const bool VromiStatBar::registered = [] {
    engine::TypeRegistry::Register<VromiStatBar, engine::MonoBehaviour>("VromiStatBar")
        .Field("baseMeter", &VromiStatBar::baseMeter)
        .Field("compareMeter", &VromiStatBar::compareMeter)
        .Field("valueLabel", &VromiStatBar::valueLabel)
        .Field("changeLabel", &VromiStatBar::changeLabel)
        .Field("combineFormat", &VromiStatBar::combineFormat)
        .Field("gainColor", &VromiStatBar::gainColor)
        .Field("lossColor", &VromiStatBar::lossColor)
        .Field("wholeNumbers", &VromiStatBar::wholeNumbers)
        .Field("value", &VromiStatBar::value)
        .Field("compareValue", &VromiStatBar::compareValue)
        .Field("minValue", &VromiStatBar::minValue)
        .Field("maxValue", &VromiStatBar::maxValue);
    return true;
}();

void VromiStatBar::set_Value(float v) {
    // Ordering the bounds first keeps std::clamp valid when the minimum field is larger than the
    // maximum.
    value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    Refresh();
}

void VromiStatBar::set_CompareValue(float v) {
    compareValue = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    Refresh();
}

void VromiStatBar::set_MinValue(float v) {
    // Written as a negation so that NaN is refused as well as an equal or larger bound. To move
    // the range from 0..10 to 20..30 the maximum must be set first; Set changes both at once.
    if (!(v < maxValue)) {
        DebugAssert::Assert(false, std::string(kBoundsMessage));
        return;
    }
    minValue = v;
}

void VromiStatBar::set_MaxValue(float v) {
    if (!(minValue < v)) {
        DebugAssert::Assert(false, std::string(kBoundsMessage));
        return;
    }
    maxValue = v;
}

void VromiStatBar::Set(float newValue, float newCompareValue, float min, float max) {
    if (min > max) {
        DebugAssert::Assert(false, std::string(kBoundsMessage));
        return;
    }
    // Both bounds are stored before a single Refresh, so no mixed range is ever drawn. Equal
    // bounds are accepted here, unlike in the single setters.
    minValue = min;
    maxValue = max;
    value = std::clamp(newValue, min, max);
    compareValue = std::clamp(newCompareValue, min, max);
    Refresh();
}

float VromiStatBar::Normalize(float v) const {
    if (minValue < maxValue) {
        if (v <= minValue) return 0.0f;
        if (v >= maxValue) return 1.0f;
        return (v - minValue) / (maxValue - minValue);
    }
    // Equal bounds give 0 and avoid a division by zero. Below this the range is reversed: with
    // minimum 10 and maximum 0, a value of 3 gives 1 - 3 / 10 = 0.7.
    if (minValue == maxValue) return 0.0f;
    if (v <= maxValue) return 1.0f;
    if (v >= minValue) return 0.0f;
    return 1.0f - (v - maxValue) / (minValue - maxValue);
}

// Keeps a tenth of the meter filled at the bottom of the range: 0 gives 0.1, 0.5 gives 0.55 and 1
// gives 1.
float VromiStatBar::FillFraction(float t) {
    return 0.1f + 0.9f * std::clamp(t, 0.0f, 1.0f);
}

std::string VromiStatBar::FormatNumber(float v) const {
    return TextLocale::get_Culture().FormatFixed(v, wholeNumbers ? 0 : kFractionDecimals);
}

void VromiStatBar::Refresh() {
    const float diff = compareValue - value;
    VromiMeter* base = baseMeter.get();
    VromiMeter* compare = compareMeter.get();
    if (base != nullptr && compare != nullptr) {
        compare->set_Active(true);
        // The base meter takes the smaller number and the compare meter the larger. In a range of
        // 0..10, value 4 and comparison 6 fill 0.46 and 0.64; with the two exchanged the base
        // still shows 0.46 and the compare meter is switched off.
        float lower = value, higher = compareValue;
        if (value > compareValue) {
            compare->set_Active(false);
            std::swap(lower, higher);
        }
        base->set_Value(FillFraction(std::clamp(Normalize(lower), 0.0f, 1.0f)));
        compare->set_Value(FillFraction(std::clamp(Normalize(higher), 0.0f, 1.0f)));
    }
    const std::string number = Apply(kValueFormat, FormatNumber(value));
    engine::Color color(0.0f, 0.0f, 0.0f, 1.0f);
    std::string difference;
    if (diff > 0.0f) {
        color = gainColor;
        difference = Apply(kGainFormat, FormatNumber(diff));
    } else if (diff < 0.0f) {
        color = lossColor;
        // A loss needs no special format, since the negative number brings its own sign. Equal
        // values leave the text empty and the colour black.
        difference = Apply(kValueFormat, FormatNumber(diff));
    }
    // With a separate change label the texts go out without colour markup.
    if (VromiText* change = changeLabel.get()) {
        change->set_Text(difference);
        if (VromiText* label = valueLabel.get()) label->set_Text(number);
        return;
    }
    VromiText* label = valueLabel.get();
    if (label == nullptr) return;
    // Scales a 0..1 channel to 0..255 and truncates: 0.5 becomes 127.
    const auto channel = [](float c) { return static_cast<std::int32_t>(c * 255.0f); };
    const std::array<FormatArg, 3> rgb{FormatArg(channel(color.r)), FormatArg(channel(color.g)),
                                       FormatArg(channel(color.b))};
    const std::string wrapped = CompositeFormat::Format(kMarkupFormat, rgb) + difference + std::string(kMarkupClose);
    // The order matters to combineFormat: argument 0 is the value, argument 1 the coloured
    // difference.
    const std::array<FormatArg, 2> parts{FormatArg(number), FormatArg(wrapped)};
    label->set_Text(CompositeFormat::Format(combineFormat, parts));
}

}  // namespace game

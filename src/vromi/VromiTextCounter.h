#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Decimal.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiText;

// Shows an exact decimal number on a text widget and counts it from the value
// shown to a new target over `duration` seconds of the game clock (all at once
// in the next frame without a duration). When the shown value's nearest whole
// number (ties to even) rises or falls, the count-up or count-down sound plays
// from the counter's object. Values whose whole part does not fit 32 bits are
// outside the range the sounds are meant for; they are compared all the same.
class VromiTextCounter : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi/TextCounter";
    // The number as text when `format` is empty.
    static constexpr std::string_view kDefaultNumberFormat = "G";
    // The rate of a count without a duration: it ends in its first frame.
    static constexpr float kInstantRate = 999999.9f;

    engine::Ref<VromiText> text;
    Decimal startValue;
    Decimal shownValue;
    std::optional<Decimal> lastShown;
    Decimal targetValue;
    float progress = 0.0f;
    float duration = 0.0f;
    float durationOverride = 0.0f;
    bool useOverride = false;
    // A numeric format of Decimal::Format, in the current culture; empty: kDefaultNumberFormat.
    std::string format;
    std::string countUpSound;
    std::string countDownSound;

    // A new target starts a count from the value shown; the current target sets
    // everything to it at once. Either way the text is updated, with sounds.
    void CountTo(Decimal value);
    // Shows the value at once, with or without the sounds.
    void SetValueImmediate(Decimal value, bool sounds = false);
    void SetValue(Decimal value, bool sounds = false) { SetValueImmediate(value, sounds); }
    void SetDurationOverride(float seconds);
    void ClearDurationOverride();

    [[nodiscard]] Decimal get_TargetValue() const { return targetValue; }
    [[nodiscard]] Decimal get_ShownValue() const { return shownValue; }
    [[nodiscard]] float get_Progress() const { return progress; }
    [[nodiscard]] float get_Duration() const { return duration; }
    [[nodiscard]] VromiText* get_Text() const { return text.get(); }
    [[nodiscard]] bool get_IsCounting() const { return progress < 1.0f; }
    // Whether this object carries no text widget.
    [[nodiscard]] bool IsMissingText() const;

    void Update() override;

private:
    static const bool registered;
    void UpdateText(bool sounds);
};

}  // namespace game

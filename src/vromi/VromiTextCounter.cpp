/*
 * Counts a shown decimal number towards a target and writes it to the text widget. CountTo sets
 * the start, the target and a progress of 0; Update then moves progress to 1 frame by frame and
 * derives the shown value from it. SetValueImmediate skips the count by setting progress to 1
 * itself. These paths end in UpdateText, which compares with lastShown to choose a sound and to
 * skip a value that is already on the widget.
 */
#include "vromi/VromiTextCounter.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/TypeRegistry.h"
#include "services/CultureInfo.h"
#include "services/GameClock.h"
#include "services/TextLocale.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"

namespace game {

const bool VromiTextCounter::registered = [] {
    engine::TypeRegistry::Register<VromiTextCounter, engine::MonoBehaviour>("VromiTextCounter")
        .Field("text", &VromiTextCounter::text)
        .Field("duration", &VromiTextCounter::duration)
        .Field("format", &VromiTextCounter::format)
        .Field("countUpSound", &VromiTextCounter::countUpSound)
        .Field("countDownSound", &VromiTextCounter::countDownSound);
    return true;
}();

void VromiTextCounter::CountTo(Decimal value) {
    if (value != targetValue) {
        startValue = shownValue;
        targetValue = value;
        progress = 0.0f;
    } else {
        // Repeating the current target during a count ends it: at 3 on the way to 10, CountTo(10)
        // shows 10 at once.
        startValue = shownValue = targetValue = value;
        progress = 1.0f;
    }
    UpdateText(true);
}

void VromiTextCounter::SetValueImmediate(Decimal value, bool sounds) {
    progress = 1.0f;
    startValue = shownValue = targetValue = value;
    UpdateText(sounds);
}

void VromiTextCounter::SetDurationOverride(float seconds) {
    durationOverride = seconds;
    useOverride = true;
}

void VromiTextCounter::ClearDurationOverride() {
    durationOverride = 0.0f;
    useOverride = false;
}

bool VromiTextCounter::IsMissingText() const {
    return GetComponent<VromiText>() == nullptr;
}

void VromiTextCounter::Update() {
    if (text.get() == nullptr || !engine::Application::get_isPlaying() || progress >= 1.0f) return;
    const float d = useOverride ? durationOverride : duration;
    const float rate = d > 0.0f ? 1.0f / d : kInstantRate;
    progress = std::min(1.0f, progress + rate * GameClock::get_DeltaTime());
    // Computed from the fixed start, not added to the last shown value, so rounding does not pile
    // up: from 10 to 20 at progress 0.25 this is 12.5.
    shownValue = startValue + (targetValue - startValue) * Decimal::FromFloat(progress);
    UpdateText(true);
}

void VromiTextCounter::UpdateText(bool sounds) {
    VromiText* widget = text.get();
    if (widget == nullptr) return;
    if (lastShown.has_value() && *lastShown == shownValue) return;
    if (sounds) {
        // Rounded decimals compare exactly at any size.
        const Decimal now = shownValue.RoundToEven();
        // Before the first text the comparison starts from Decimal(). Going from 2.4 to 2.6 rounds
        // to 2 and 3 and plays the count-up sound; 2.6 to 3.4 stays at 3 and plays none.
        const Decimal before = lastShown.has_value() ? lastShown->RoundToEven() : Decimal();
        if (now > before && !countUpSound.empty()) VromiSound::PlaySound(countUpSound, get_gameObject());
        if (now < before && !countDownSound.empty()) VromiSound::PlaySound(countDownSound, get_gameObject());
    }
    const CultureInfo& culture = TextLocale::get_Culture();
    const std::string shown = shownValue.Format(format.empty() ? kDefaultNumberFormat : std::string_view(format), culture);
    lastShown = shownValue;
    widget->SetTextDirect(shown);
}

}  // namespace game

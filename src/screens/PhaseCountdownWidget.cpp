/*
 * Polls the mission countdown on every update and mirrors its state on the HUD. UpdateDisplay
 * takes one reading of phase, time left and duration, then drives the banner, the clock and the
 * meter from it, while the static text helpers turn seconds into strings. The only state kept
 * between frames is colourStage; whether a panel needs switching is read from the panel itself.
 */
#include "screens/PhaseCountdownWidget.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/AppRoot.h"
#include "core/CompositeFormat.h"
#include "debug/DebugOptionBool.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionCountdown.h"
#include "screens/MissionHudController.h"
#include "services/TextLocale.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

namespace game {

const bool PhaseCountdownWidget::registered = [] {
    engine::TypeRegistry::Register<PhaseCountdownWidget, engine::MonoBehaviour>("PhaseCountdownWidget")
        .Field("bannerTitle", &PhaseCountdownWidget::bannerTitle)
        .Field("bannerNumber", &PhaseCountdownWidget::bannerNumber)
        .Field("bannerNumberText", &PhaseCountdownWidget::bannerNumberText)
        .Field("bannerPanel", &PhaseCountdownWidget::bannerPanel)
        .Field("clockPanel", &PhaseCountdownWidget::clockPanel)
        .Field("clockText", &PhaseCountdownWidget::clockText)
        .Field("clockMeter", &PhaseCountdownWidget::clockMeter);
    return true;
}();

namespace {

// Channels are divided by 256, not 255, so 128 gives exactly 0.5 and 255 stays just under 1. Alpha
// is fully opaque.
engine::Color Colour256(int r, int g, int b) {
    return {static_cast<float>(r) / 256.0f, static_cast<float>(g) / 256.0f, static_cast<float>(b) / 256.0f, 1.0f};
}

// A format from the text table may be malformed; that is logged and the fallback used, so a bad
// translation does not break the HUD update. The fallback is formatted outside the try, so it must
// itself be valid.
std::string FormatOne(const std::string& format, const FormatArg& argument, const char* fallback) {
    const std::array<FormatArg, 1> args{argument};
    try {
        return CompositeFormat::Format(format, args);
    } catch (const std::exception&) {
        engine::Debug::LogError(std::string("PhaseCountdownWidget: malformed format '") + format + "'");
        return CompositeFormat::Format(fallback, args);
    }
}

// Drops the fraction instead of rounding: 12.9 gives "12".
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<std::int64_t>(std::trunc(seconds))); }

}  // namespace

std::string PhaseCountdownWidget::BannerNumberText(float remaining, float total) {
    // The lead offsets the truncation. With a total of 3, a first reading of 2.95 becomes 3.15, is
    // capped to 3 and shows "3"; without the lead it would show "2". The cap keeps the number from
    // exceeding the total.
    return WholeSeconds(std::min(remaining + BannerNumberLead, total));
}

std::string PhaseCountdownWidget::ClockText(std::int32_t phase, float remaining, float total) {
    // The starting phase shows the full length of the limit, not the time left: a total of 90.5 is
    // passed to the format as 90.
    if (phase == MissionCountdown::kStateStarting) {
        std::string format = TextLocale::GetText(UiTextTable, TextKeyPhaseLimitFormat);
        // off the device a missing text reads as its key
        if (format.empty() || format == TextKeyPhaseLimitFormat) format = PhaseLimitFormatFallback;
        return FormatOne(format, static_cast<std::int64_t>(std::trunc(total)), PhaseLimitFormatFallback);
    }
    // The comparison is strict: 10.0 still reads "10", while 9.4 reads "9.4".
    if (remaining < ShortTimeSeconds) return FormatOne(FloatNumberFormat, remaining, "{0}");
    return WholeSeconds(remaining);
}

void PhaseCountdownWidget::HidePanels() {
    if (engine::GameObject* banner = bannerPanel.get()) banner->SetActive(false);
    if (engine::GameObject* clock = clockPanel.get()) clock->SetActive(false);
}

void PhaseCountdownWidget::UpdateDisplay() {
    // Without a countdown the panels, texts and meter keep their last state.
    if (!MissionCountdown::get_Exists()) return;
    const MissionCountdown* timer = MissionCountdown::get_Instance();
    const std::int32_t phase = timer->get_State();
    const float remaining = timer->get_Remaining();
    const float total = timer->get_Duration();
    const bool meterless = AppRoot::get_MeterlessModeOption().get_BoolValue();

    if (engine::GameObject* banner = bannerPanel.get()) {
        // The banner needs a lead-in phase, no active tracked object and the meterless option off.
        const bool wanted = (phase == MissionCountdown::kStateFirstLeadIn || phase == MissionCountdown::kStateSecondLeadIn) &&
                            !MissionHudController::IsTrackedObjectActive() && !meterless;
        if (banner->get_activeSelf() != wanted) {
            banner->SetActive(wanted);
            // Title and number are written once, as the banner turns on; they do not follow the
            // time left while it stays up.
            if (wanted) {
                if (VromiText* title = bannerTitle.get())
                    title->set_Text(TextLocale::GetText(
                        UiTextTable, phase == MissionCountdown::kStateFirstLeadIn ? TextKeyPhaseBannerA : TextKeyPhaseBannerB));
                if (bannerNumber.get() != nullptr && bannerNumberText.get() != nullptr) {
                    if (!bannerNumber->get_activeSelf()) bannerNumber->SetActive(true);
                    bannerNumberText->set_Text(BannerNumberText(remaining, total));
                }
            }
        }
    }

    if (engine::GameObject* clock = clockPanel.get()) {
        // In meterless mode the clock takes over for the banner and shows in any phase above 0.
        const bool wanted = phase == MissionCountdown::kStateFirstCountdown ||
                            phase == MissionCountdown::kStateSecondCountdown || (meterless && phase > 0);
        if (clock->get_activeSelf() != wanted) clock->SetActive(wanted);
        // The active state is read again after the switch above, so the text is filled in the same
        // frame the clock appears.
        if (VromiText* text = clockText.get(); text != nullptr && clock->get_activeSelf()) {
            text->set_Text(ClockText(phase, remaining, total));
            if (colourStage == 0) {
                colourStage = 1;
                text->set_Color1(Colour256(238, 241, 14));
                text->set_Color2(Colour256(187, 128, 1));
            }
            // This is a separate test, not an else: a clock first shown with 8 seconds left passes
            // through stage 1 to stage 2 in one frame and ends up red.
            if (colourStage == 1 && remaining < ShortTimeSeconds) {
                colourStage = 2;
                text->set_Color1(Colour256(241, 43, 14));
                text->set_Color2(Colour256(187, 24, 1));
            }
        }
    }

    // The meter is updated even while the clock panel is hidden. 15 of 60 seconds gives 0.25; a
    // total of 0 is skipped to avoid dividing by it.
    if (VromiMeter* meter = clockMeter.get(); meter != nullptr && total > 0.0f) meter->set_Value(remaining / total);
}

}  // namespace game

#pragma once

#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VromiMeter;
class VromiText;

// The mission countdown's timed phase on the HUD: a banner with a number
// during a lead-in, then a running clock with a draining meter. The banner and
// the clock panel are written only when their wanted state changes; the clock
// text on every frame its panel shows.
class PhaseCountdownWidget : public engine::MonoBehaviour {
public:
    static constexpr const char* UiTextTable = "UI";
    static constexpr const char* TextKeyPhaseBannerA = "hud_phase_banner_first";
    static constexpr const char* TextKeyPhaseBannerB = "hud_phase_banner_second";
    static constexpr const char* TextKeyPhaseLimitFormat = "hud_phase_limit_format";
    static constexpr const char* PhaseLimitFormatFallback = "{0}";
    static constexpr const char* FloatNumberFormat = "{0:F1}";
    // below this many seconds the clock shows tenths and turns red
    static constexpr float ShortTimeSeconds = 10.0f;
    // the banner number runs this far ahead of the time left
    static constexpr float BannerNumberLead = 0.2f;

    engine::Ref<VromiText> bannerTitle;
    engine::Ref<engine::GameObject> bannerNumber;
    engine::Ref<VromiText> bannerNumberText;
    engine::Ref<engine::GameObject> bannerPanel;
    engine::Ref<engine::GameObject> clockPanel;
    engine::Ref<VromiText> clockText;
    engine::Ref<VromiMeter> clockMeter;

    void Start() override { HidePanels(); }
    void Update() override { UpdateDisplay(); }
    void HidePanels();
    void UpdateDisplay();

    // The clock's text in `phase` with `remaining` of `total` seconds.
    [[nodiscard]] static std::string ClockText(std::int32_t phase, float remaining, float total);
    [[nodiscard]] static std::string BannerNumberText(float remaining, float total);
    // 0 at creation, then 1 and 2; it never goes back
    [[nodiscard]] std::int32_t get_ColourStage() const { return colourStage; }

private:
    static const bool registered;
    std::int32_t colourStage = 0;
};

}  // namespace game

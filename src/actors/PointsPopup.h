#pragma once

#include "core/TrackedMonoBehaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "vromi/VromiText.h"

namespace game {

// The streak points of one hit, shown on a clone of the marker's pop-up. Every
// live pop-up is restacked when one is shown, the newest lowest.
class PointsPopup : public TrackedMonoBehaviour<PointsPopup> {
public:
    static constexpr const char* kPointsFormat = "+{0}";
    static constexpr int kHighlightedKillCode = 2;

    void Awake() override { Register(); }
    void OnDestroy() override { Unregister(); }

    // Writes the points (tinted for the highlighted kill code) and restacks the
    // live pop-ups by the text's height. A pop-up without its text is skipped
    // with a logged error.
    void Show(int points, int killCode);

    engine::Ref<VromiText> text;
    engine::Color highlightColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);

private:
    static const bool registered;
};

}  // namespace game

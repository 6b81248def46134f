#pragma once

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The mission scene's tap handler; aids hide its tap indicator while they
// show and bring it back afterwards.
class MissionTapHandler : public MonoSingleton<MissionTapHandler> {
public:
    engine::Ref<engine::GameObject> indicator;

    // Shows or hides the indicator object (when set).
    void SetIndicatorVisible(bool visible);
    [[nodiscard]] bool get_IndicatorVisible() const { return indicatorVisible; }

private:
    static const bool registered;
    bool indicatorVisible = true;
};

}  // namespace game

#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// Scales its object by one factor on near-4:3 screens and by another elsewhere.
class ScreenAspectScaler : public engine::MonoBehaviour {
public:
    // longer side over shorter side below this counts as near 4:3
    static constexpr float TabletAspectLimit = 1.35f;

    float tabletScale = 1.4f;
    float otherScale = 2.0f;

    [[nodiscard]] static bool IsTabletAspect();
    [[nodiscard]] static bool IsTabletAspect(int width, int height);

    void Start() override;

private:
    static const bool registered;
};

}  // namespace game

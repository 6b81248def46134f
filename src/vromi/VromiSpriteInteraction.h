#pragma once

#include "vromi/VromiSprite.h"

namespace game {

// A sprite that declines every input, so touches go on to what lies below it.
// Like a sprite, it draws with its object's mesh filter and renderer, added with it.
class VromiSpriteInteraction : public VromiSprite {
public:
    static constexpr const char* kMenuPath = "Vromi/SpriteInteraction";

    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;

private:
    static const bool registered;
};

}  // namespace game

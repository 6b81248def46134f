#pragma once

#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "screens/tutorial/ITutorialStepCondition.h"

namespace game {

// A step passes once the player's aim holds every ability bit of the mask.
class AimAbilityCondition : public engine::MonoBehaviour, public ITutorialStepCondition {
public:
    std::int32_t abilityMask = 0;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

}  // namespace game

#pragma once

#include <cstdint>

#include "gamedata/ContentReference.h"

namespace game {

// The curve of a counted-mode mission's reward: the base factor, raised by the
// logarithm (to logBase) of the steps counted above the threshold.
struct CountedRewardCurve {
    float threshold = 0.0f;
    float baseFactor = 0.0f;
    float step = 0.0f;
    float logBase = 0.0f;
};

// Two references a game-state component reads; it switches itself off when both
// are empty.
struct MissionStateRecord {
    ContentReference first;
    ContentReference second;

    [[nodiscard]] bool get_IsEmpty() const { return first.get_IsEmpty() && second.get_IsEmpty(); }
};

// How many targets of a mission act at once (maxActive) and how many act
// before the first release (initialCount); the activation director runs while
// rate is above 0. A record of zeros is no settings.
struct ActivationSettingsRecord {
    std::int32_t maxActive = 0;
    std::int32_t initialCount = 0;
    float rate = 0.0f;

    [[nodiscard]] bool get_IsEmpty() const { return maxActive == 0 && initialCount == 0 && rate == 0.0f; }
};

}  // namespace game

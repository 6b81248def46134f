#pragma once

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

}  // namespace game

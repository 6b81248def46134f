#pragma once

#include <cstdint>

#include "gamedata/ContentDefinition.h"

namespace game {

// Per-mission numbers the mission flow and its game-state records read while a
// mission runs; its id is the mission id. Read-only after load.
class MissionTuningDefinition : public ContentDefinition {
public:
    // The mission flow's threshold for a running count; 0 or less switches its checks off.
    [[nodiscard]] std::int32_t get_MinCount() const { return minCount; }
    [[nodiscard]] float get_MinCountFactor() const { return minCountFactor; }
    [[nodiscard]] std::int32_t get_SecondMinCount() const { return secondMinCount; }
    // The count a game-state counter works toward.
    [[nodiscard]] std::int32_t get_TargetCount() const { return targetCount; }
    // Added to the game-state total each time the mission's event happens.
    [[nodiscard]] std::int32_t get_StepBonus() const { return stepBonus; }
    // The counter starts full.
    [[nodiscard]] bool get_AltMode() const { return altMode; }
    // False keeps the results screen from replaying the mission.
    [[nodiscard]] bool get_AllowsReplay() const { return allowsReplay; }
    void set_AllowsReplay(bool value) { allowsReplay = value; }

    // counter rules over TargetCount
    // The goal is met once the counter reaches the target count.
    [[nodiscard]] bool IsGoalMet(std::int32_t counter) const { return counter >= targetCount; }
    // counter / target count within 0..1; 0 for a target count of 0.
    [[nodiscard]] float GetProgress(std::int32_t counter) const;
    // target count - counter within 0..target count.
    [[nodiscard]] std::int32_t GetRemaining(std::int32_t counter) const;
    // The counter a reset starts from: the target count in the alternative mode, else 0.
    [[nodiscard]] std::int32_t GetResetCounter() const { return altMode ? targetCount : 0; }
    // The counter the near-finish debug action sets: target count - offset, not below 0.
    [[nodiscard]] std::int32_t GetNearFinishCounter(std::int32_t offset) const;
    // target count x factor, truncated toward zero (saturating).
    [[nodiscard]] std::int32_t GetBonus(float factor) const;

private:
    static const bool registered;
    std::int32_t minCount = 0;
    float minCountFactor = 0.0f;
    std::int32_t secondMinCount = 0;
    std::int32_t targetCount = 0;
    std::int32_t stepBonus = 0;
    bool altMode = false;
    bool allowsReplay = true;
};

}  // namespace game

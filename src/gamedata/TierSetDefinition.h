#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/NamedDefinition.h"

namespace game {

class CountedGoalDefinition;

// Names one counted goal per tier (0, 1, 2) of a tiered challenge.
class TierSetDefinition : public NamedDefinition {
public:
    [[nodiscard]] static bool IsValidTier(std::int32_t tier) { return static_cast<std::uint32_t>(tier) <= 2u; }
    // The tier's counted-goal id; null for a tier other than 0, 1 and 2.
    [[nodiscard]] const std::string* GetTierGoalId(std::int32_t tier) const;
    void SetTierGoalId(std::int32_t tier, std::string id);
    // 0, 1 or 2 for the first tier whose goal id equals `goalId` (exact
    // comparison, tier 0 first); -1 for the empty id and an unlisted one.
    [[nodiscard]] std::int32_t GetTierIndex(std::string_view goalId) const;

    // The counted goal of the tier; null without a database, for a null set,
    // an invalid tier or an empty tier goal id.
    [[nodiscard]] static CountedGoalDefinition* GetForTier(const TierSetDefinition* tierSet, std::int32_t tier);

private:
    static const bool registered;
    std::string tier0GoalId;
    std::string tier1GoalId;
    std::string tier2GoalId;
};

}  // namespace game

#pragma once

#include <cstdint>
#include <string>

#include "gamedata/NamedDefinition.h"

namespace game {

// Names one counted goal per tier (0, 1, 2) of a tiered challenge.
class TierSetDefinition : public NamedDefinition {
public:
    [[nodiscard]] static bool IsValidTier(std::int32_t tier) { return static_cast<std::uint32_t>(tier) <= 2u; }
    // The tier's counted-goal id; null for a tier other than 0, 1 and 2.
    [[nodiscard]] const std::string* GetTierGoalId(std::int32_t tier) const;
    void SetTierGoalId(std::int32_t tier, std::string id);

private:
    static const bool registered;
    std::string tier0GoalId;
    std::string tier1GoalId;
    std::string tier2GoalId;
};

}  // namespace game

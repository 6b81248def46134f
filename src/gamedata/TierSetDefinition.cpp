/*
 * Registers a set of three goal ids, maps tiers to ids and back, and resolves a tier to its
 * counted goal through the game database. An unknown tier gives null when read but throws when
 * written.
 */
#include "gamedata/TierSetDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Exceptions.h"
#include "gamedata/GameDatabase.h"

namespace game {

const bool TierSetDefinition::registered = [] {
    engine::TypeRegistry::Register<TierSetDefinition, NamedDefinition>("TierSetDefinition")
        .Field("tier0GoalId", &TierSetDefinition::tier0GoalId)
        .With<DataMemberCategory1Attribute>()
        .Field("tier1GoalId", &TierSetDefinition::tier1GoalId)
        .With<DataMemberCategory1Attribute>()
        .Field("tier2GoalId", &TierSetDefinition::tier2GoalId)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// The pointer refers to the field itself, so it sees later SetTierGoalId calls and must not
// outlive this object. An unset tier gives a pointer to an empty string, not null.
const std::string* TierSetDefinition::GetTierGoalId(std::int32_t tier) const {
    switch (tier) {
        case 0: return &tier0GoalId;
        case 1: return &tier1GoalId;
        case 2: return &tier2GoalId;
        default: return nullptr;
    }
}

void TierSetDefinition::SetTierGoalId(std::int32_t tier, std::string id) {
    switch (tier) {
        case 0: tier0GoalId = std::move(id); break;
        case 1: tier1GoalId = std::move(id); break;
        case 2: tier2GoalId = std::move(id); break;
        default: throw engine::ArgumentOutOfRangeException("tier must be 0, 1 or 2");
    }
}

std::int32_t TierSetDefinition::GetTierIndex(std::string_view goalId) const {
    // Without this test an empty id would match the first unset tier.
    if (goalId.empty()) return -1;
    if (goalId == tier0GoalId) return 0;
    if (goalId == tier1GoalId) return 1;
    if (goalId == tier2GoalId) return 2;
    return -1;
}

CountedGoalDefinition* TierSetDefinition::GetForTier(const TierSetDefinition* tierSet, std::int32_t tier) {
    // Tested before get_Instance is called; the set and tier are passed on unchecked.
    if (!GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetCountedGoalForTier(tierSet, tier);
}

}  // namespace game

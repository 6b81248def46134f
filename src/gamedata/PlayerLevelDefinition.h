#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// One player level; its id is the level number in decimal. The profile's level
// progress reads the experience that completes the level, and the level reward
// adds the reward count of the reward item to the wallet.
class PlayerLevelDefinition : public ContentDefinition {
public:
    [[nodiscard]] std::int32_t get_Level() const { return level; }
    [[nodiscard]] std::int32_t get_RequiredExperience() const { return requiredExperience; }
    [[nodiscard]] const std::string& get_RewardItemId() const { return rewardItemId; }
    [[nodiscard]] std::int32_t get_RewardCount() const { return rewardCount; }

private:
    static const bool registered;
    std::int32_t level = 0;
    std::int32_t requiredExperience = 0;
    std::string rewardItemId;
    std::int32_t rewardCount = 0;
};

}  // namespace game

#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "gamedata/NamedDefinition.h"

namespace game {

class PlayerProfile;

class GoalProgressStore;
class StoreItemDefinition;

// A goal with a target count, found by its number. The player's progress is
// stored by goal id; completing it grants a store item.
class CountedGoalDefinition : public NamedDefinition {
public:
    // The grant reason of a completed goal's reward.
    static constexpr const char* kRewardGrantReason = "22";
    static constexpr std::int32_t kStageCount = 4;

    // fields
    [[nodiscard]] std::int32_t get_Number() const { return number; }
    void set_Number(std::int32_t value) { number = value; }
    [[nodiscard]] std::int32_t get_Target() const { return target; }
    void set_Target(std::int32_t value) { target = value; }
    [[nodiscard]] const std::string& get_RewardStoreItemId() const { return rewardStoreItemId; }
    void set_RewardStoreItemId(std::string value) { rewardStoreItemId = std::move(value); }

    // progress
    // 0 to 100; 0 when the target is 0 or less.
    [[nodiscard]] double GetPercent(std::int32_t progress) const;
    // The progress reaching the percent of the target, truncated; 0 for a percent of 0 or less.
    [[nodiscard]] std::int32_t GetProgressForPercent(double percent) const;
    // False without progress; else whether the stored progress of this goal's id reaches the target.
    [[nodiscard]] bool IsComplete(const GoalProgressStore* progress) const;
    // False without a profile; else whether its progress on the goal reaches the target.
    [[nodiscard]] bool IsComplete(const PlayerProfile* profile) const;

    // stage entries (0 to 3; other stages give 0 and the empty text)
    [[nodiscard]] std::int32_t GetStageValue(std::int32_t stage) const;
    [[nodiscard]] const std::string& GetStageText(std::int32_t stage) const;

    // reward
    // Looked up once in the database by its exact id; null when the id is
    // empty, the database does not exist or holds no such item.
    [[nodiscard]] StoreItemDefinition* GetRewardStoreItem();
    // Grants the reward store item when it exists.
    void GrantReward();

private:
    static const bool registered;
    engine::Ref<StoreItemDefinition> storeItemCache;
    std::int32_t number = 0;
    std::int32_t target = 0;
    std::int32_t stage0Value = 0;
    std::string stage0Text;
    std::int32_t stage1Value = 0;
    std::string stage1Text;
    std::int32_t stage2Value = 0;
    std::string stage2Text;
    std::int32_t stage3Value = 0;
    std::string stage3Text;
    std::string rewardStoreItemId;
};

}  // namespace game

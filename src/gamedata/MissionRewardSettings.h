#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "gamedata/ContentDefinition.h"
#include "gamedata/ItemDefinition.h"

namespace game {

// The single record of how mission earnings are paid.
class MissionRewardSettings : public ContentDefinition {
public:
    // The id of the default currency: the default second item id.
    static constexpr const char* kDefaultCurrencyId = "coins";

    // items
    // The wallet item the mission end pays its earnings in. Looked up while the
    // cache is empty and the database exists; the database owns the item.
    [[nodiscard]] ItemDefinition* GetRewardItem();
    [[nodiscard]] ItemDefinition* GetSecondItem();
    [[nodiscard]] const std::string& get_RewardItemId() const { return rewardItemId; }
    void set_RewardItemId(std::string value) { rewardItemId = std::move(value); }
    [[nodiscard]] const std::string& get_SecondItemId() const { return secondItemId; }
    void set_SecondItemId(std::string value) { secondItemId = std::move(value); }

    // kill values
    // Multiplies the summed kill values of targets with a size value below 3.
    [[nodiscard]] float get_SmallTargetFactor() const { return smallTargetFactor; }
    // The same for size value 3 and above.
    [[nodiscard]] float get_LargeTargetFactor() const { return largeTargetFactor; }
    [[nodiscard]] std::int32_t get_PerCountAmount() const { return perCountAmount; }

    // values read by the mission result
    [[nodiscard]] std::int32_t get_ResultValue1() const { return resultValue1; }
    [[nodiscard]] std::int32_t get_ResultValue2() const { return resultValue2; }
    [[nodiscard]] std::int32_t get_ResultValue3() const { return resultValue3; }
    [[nodiscard]] std::int32_t get_ResultValue4() const { return resultValue4; }
    [[nodiscard]] std::int32_t get_ResultValue5() const { return resultValue5; }

    // weights
    [[nodiscard]] float get_Weight1() const { return weight1; }
    [[nodiscard]] float get_Weight2() const { return weight2; }
    [[nodiscard]] float get_Weight3() const { return weight3; }
    [[nodiscard]] float get_Weight4() const { return weight4; }
    // The four weights summed first to last.
    [[nodiscard]] float GetWeightSum() const { return weight1 + weight2 + weight3 + weight4; }

private:
    static const bool registered;
    // Refs, not raw pointers: they read null once the database that owns the items is gone.
    engine::Ref<ItemDefinition> rewardItemCache;
    engine::Ref<ItemDefinition> secondItemCache;
    std::int32_t resultValue1 = 0;
    std::int32_t resultValue2 = 0;
    std::int32_t resultValue3 = 0;
    std::string rewardItemId;
    std::string secondItemId = kDefaultCurrencyId;
    float smallTargetFactor = 1.0f;
    float largeTargetFactor = 1.0f;
    std::int32_t resultValue4 = 0;
    std::int32_t resultValue5 = 0;
    std::int32_t perCountAmount = 11;
    float weight1 = 20.0f;
    float weight2 = 30.0f;
    float weight3 = 30.0f;
    float weight4 = 20.0f;
};

}  // namespace game

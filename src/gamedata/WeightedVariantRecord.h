#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"

namespace game {

// One weighted choice of a group: the pick draws a record of the group with a
// chance proportional to its weight and hands its value to the caller.
class WeightedVariantRecord : public engine::ScriptableObject {
public:
    // picking
    // Draws one of `records` with the engine's random generator, each with a
    // chance of its weight over the total. Records whose weight is 0 or less
    // (and null entries) are never drawn; null when no record has a positive
    // weight. The total is capped at the largest 32-bit int.
    [[nodiscard]] static WeightedVariantRecord* PickWeighted(const std::vector<WeightedVariantRecord*>& records);
    // The same over the game data's records of a group (in table order); null
    // for an empty group, a group without records or without a database.
    [[nodiscard]] static WeightedVariantRecord* PickWeighted(std::string_view group);
    // The record a draw of `r` (0 <= r < total positive weight) selects: the
    // first whose running sum of weights exceeds r; null when none does.
    // (Taking the first sum that reaches r would let a record of weight 0 win
    // a draw of 0 and give the first record one draw more than its weight.)
    [[nodiscard]] static WeightedVariantRecord* PickAt(const std::vector<WeightedVariantRecord*>& records,
                                                       std::int64_t r);
    // The sum of the positive weights.
    [[nodiscard]] static std::int64_t TotalWeight(const std::vector<WeightedVariantRecord*>& records);

    // fields
    [[nodiscard]] const std::string& get_Key() const { return key; }
    [[nodiscard]] const std::string& get_Group() const { return group; }
    [[nodiscard]] engine::Object* get_Value() const { return value.get(); }
    [[nodiscard]] std::int32_t get_Weight() const { return weight; }

private:
    static const bool registered;
    std::string key;
    std::string group;
    engine::Ref<engine::Object> value;
    std::int32_t weight = 0;
};

}  // namespace game

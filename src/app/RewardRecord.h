#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ItemAmount.h"

namespace game {

// An item amount whose count is computed: a fixed amount (kind 1) or a top-up
// that brings the player's balance of the item to at least Min and at most Max
// (kind 2). Sale offers grant their rewards as these, and sales keep their price
// in them. Plain value type.
class RewardRecord : public ItemAmount {
public:
    static constexpr std::int32_t kKindFixed = 1;
    static constexpr std::int32_t kKindTopUp = 2;

    RewardRecord() = default;
    RewardRecord(std::string id, std::int32_t kind, std::int32_t base, std::int32_t min = 0, std::int32_t max = 0);

    // fields
    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    void set_Kind(std::int32_t value) { kind = value; }
    [[nodiscard]] std::int32_t get_Min() const { return min; }
    void set_Min(std::int32_t value) { min = value; }
    [[nodiscard]] std::int32_t get_Max() const { return max; }
    void set_Max(std::int32_t value) { max = value; }
    [[nodiscard]] std::int32_t get_Base() const { return base; }
    void set_Base(std::int32_t value) { base = value; }

    // Stores and returns the count: Base for kind 1; for kind 2 Base plus the
    // current profile's balance of the item (0 without a profile), kept within
    // [Min, Max]; 0 for any other kind.
    std::int32_t ComputeCount();

    // ordering: resolved items first, then by the item's sort order (unresolved
    // ones by id, ordinal), then Base, Max, Min ascending. Records that compare 0
    // are Equals and hash alike.
    [[nodiscard]] int CompareTo(const RewardRecord& other) const;
    [[nodiscard]] bool Equals(const RewardRecord& other) const { return CompareTo(other) == 0; }
    [[nodiscard]] std::int32_t GetHashCode() const;
    [[nodiscard]] bool operator==(const RewardRecord& other) const { return Equals(other); }
    [[nodiscard]] bool operator<(const RewardRecord& other) const { return CompareTo(other) < 0; }

    // "<base> x <id>" for kind 1, "<min>..<max> (+<base>) x <id>" otherwise.
    [[nodiscard]] std::string ToString() const;

private:
    std::int32_t kind = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t base = 0;
};

}  // namespace game

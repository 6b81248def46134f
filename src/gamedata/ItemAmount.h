#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "gamedata/ItemDefinition.h"

namespace game {

class ExperimentOverride;
class ExperimentOverrideLimits;

// A number of one wallet item (a currency or a countable good): the value of
// every price, sale price, pack and reward. Besides the stored count an amount
// may carry an experiment override count, in force while it is 1 or more; every
// reader of get_Count sees the override. Plain value type; only the id and the
// stored count are document data.
class ItemAmount {
public:
    ItemAmount() = default;
    ItemAmount(std::string id_, std::int32_t count_) : id(std::move(id_)), count(count_) {}

    // item
    [[nodiscard]] const std::string& get_Id() const { return id; }
    // Changing a non-empty id to another value (or to empty) drops the cached
    // definition; setting the first id keeps whatever definition was cached.
    void set_Id(std::string value);
    // The record the id names, looked up in the game database on first use and
    // cached; null while the database does not exist or has no such item (a later
    // call tries again).
    [[nodiscard]] ItemDefinition* get_Definition() const;
    // Stores the definition and, when it is not null, takes its id.
    void set_Definition(ItemDefinition* value);

    // counts
    // The effective count: the override when it is 1 or more, else the stored count.
    [[nodiscard]] std::int32_t get_Count() const { return overrideCount >= 1 ? overrideCount : count; }
    // Stores the base count; the override is untouched.
    void set_Count(std::int32_t value) { count = value; }
    [[nodiscard]] std::int32_t get_BaseCount() const { return count; }
    void set_BaseCount(std::int32_t value) { count = value; }
    [[nodiscard]] std::int32_t get_OverrideCount() const { return overrideCount; }
    void set_OverrideCount(std::int32_t value) { overrideCount = value; }
    // Neither an override nor a stored count of 1 or more (equivalently: an
    // effective count below 1).
    [[nodiscard]] bool get_IsEmpty() const { return overrideCount < 1 && count < 1; }

    // experiments
    // An override whose field name is this amount's id sets the override count:
    // mode Replace takes the value, Multiply the base count times the value (both
    // truncated toward zero). Null or addressed elsewhere: nothing.
    void ApplyExperimentOverride(const ExperimentOverride* override);
    // Keeps an override of 1 or more within base x [minimum factor, maximum
    // factor]: tested in double precision, clamped in single precision and
    // truncated. Null limits: nothing.
    void ClampOverride(const ExperimentOverrideLimits* limits);

    // ordering: non-empty amounts first, then amounts with a definition before
    // those without, then by the definition's sort order (unresolved amounts by
    // id, ordinal), then by effective count. A strict weak ordering; amounts that
    // compare 0 are Equals and hash alike.
    [[nodiscard]] int CompareTo(const ItemAmount& other) const;
    [[nodiscard]] bool Equals(const ItemAmount& other) const { return CompareTo(other) == 0; }
    // False for null.
    [[nodiscard]] bool Equals(const ItemAmount* other) const { return other != nullptr && Equals(*other); }
    [[nodiscard]] std::int32_t GetHashCode() const;
    // Element-wise CompareTo; at equal prefixes the longer list sorts first, and
    // a null list sorts after any list.
    [[nodiscard]] static int CompareLists(const std::vector<ItemAmount>& a, const std::vector<ItemAmount>& b);
    [[nodiscard]] static int CompareLists(const std::vector<ItemAmount>* a, const std::vector<ItemAmount>* b);
    // Stable sort in CompareTo order (the order every "sorted price" means).
    static void Sort(std::vector<ItemAmount>& amounts);

    [[nodiscard]] bool operator==(const ItemAmount& other) const { return Equals(other); }
    [[nodiscard]] bool operator<(const ItemAmount& other) const { return CompareTo(other) < 0; }

    // "<count> x <id>".
    [[nodiscard]] std::string ToString() const;

private:
    static const bool registered;
    mutable engine::Ref<ItemDefinition> definition;
    std::string id;
    std::int32_t count = 0;
    std::int32_t overrideCount = 0;
};

}  // namespace game

template <>
struct std::hash<game::ItemAmount> {
    std::size_t operator()(const game::ItemAmount& value) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(value.GetHashCode()));
    }
};

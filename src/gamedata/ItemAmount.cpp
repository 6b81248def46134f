/*
 * Implements an item amount whose effective count feeds its ordering, hash and text. The id is
 * resolved lazily to an ItemDefinition, and ordering and hashing go through that lookup, so both
 * can change once an id becomes resolvable. Experiments write only the override count, which
 * ClampOverride can then bound relative to the stored count. CompareTo is the base for equality,
 * list comparison and sorting, and GetHashCode must stay in step with it.
 */
#include "gamedata/ItemAmount.h"

#include <algorithm>

#include "app/DataMemberCategoryAttribute.h"
#include "core/StableHash.h"
#include "engine/Mathf.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"
#include "gamedata/GameDatabase.h"

namespace game {

const bool ItemAmount::registered = [] {
    engine::TypeRegistry::Register<ItemAmount>("ItemAmount")
        .Field("id", &ItemAmount::id)
        .With<DataMemberCategory1Attribute>()
        .Field("count", &ItemAmount::count)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

void ItemAmount::set_Id(std::string value) {
    if (id.empty()) {
        id = std::move(value);
        return;
    }
    if (!value.empty() && value == id) return;
    definition = nullptr;
    id = std::move(value);
}

ItemDefinition* ItemAmount::get_Definition() const {
    if (ItemDefinition* cached = definition.get()) return cached;
    if (GameDatabase::get_Exists() && !id.empty()) definition = GameDatabase::get_Instance().GetItem(id);
    return definition.get();
}

// Null clears only the cached definition; the id stays, so a later get_Definition can look it up
// again.
void ItemAmount::set_Definition(ItemDefinition* value) {
    definition = value;
    if (value != nullptr) id = value->GetId();
}

void ItemAmount::ApplyExperimentOverride(const ExperimentOverride* override) {
    if (override == nullptr || override->get_FieldName() != id) return;
    switch (override->get_Mode()) {
        case ExperimentOverrideMode::Replace: overrideCount = ExperimentOverride::TruncateToInt(override->GetValue()); break;
        case ExperimentOverrideMode::Multiply:
            // Multiplies the stored count, not the current override, so applying it twice does not
            // compound: count 10 and value 1.5 give 15 each time. A result below 1 leaves the
            // stored count in force.
            overrideCount = ExperimentOverride::TruncateToInt(static_cast<double>(count) * override->GetValue());
            break;
        default: break;
    }
}

void ItemAmount::ClampOverride(const ExperimentOverrideLimits* limits) {
    if (limits == nullptr || overrideCount < 1) return;
    // The test is made in double precision, the clamp itself in single precision.
    const double value = overrideCount;
    // An override already in range returns here untouched, avoiding the single precision round
    // trip. With count 100 and factors 0.5 and 2, an override of 150 stays, while 250 goes on and
    // becomes 200.
    if (!(value > count * limits->get_MaxFactor() || value < count * limits->get_MinFactor())) return;
    const auto base = static_cast<float>(count);
    const float low = base * static_cast<float>(limits->get_MinFactor());
    const float high = base * static_cast<float>(limits->get_MaxFactor());
    overrideCount = ExperimentOverride::TruncateToInt(engine::Mathf::Clamp(static_cast<float>(overrideCount), low, high));
}

int ItemAmount::CompareTo(const ItemAmount& other) const {
    if (&other == this) return 0;
    // One lexicographic key, so the order stays a strict weak ordering whatever
    // mix of empty, resolved and unresolved amounts a list holds.
    if (const int byEmpty = CompareInts(get_IsEmpty(), other.get_IsEmpty())) return byEmpty;
    const ItemDefinition* mine = get_Definition();
    const ItemDefinition* theirs = other.get_Definition();
    if (const int byResolved = CompareInts(mine == nullptr, theirs == nullptr)) return byResolved;
    if (mine != nullptr) {
        // Different items with one sort order tie here and fall through to the count; their ids
        // are not compared.
        if (const int byItem = CompareInts(mine->get_SortOrder(), theirs->get_SortOrder())) return byItem;
    } else if (const int byId = id.compare(other.id)) {
        return byId < 0 ? -1 : 1;
    }
    return CompareInts(get_Count(), other.get_Count());
}

std::int32_t ItemAmount::GetHashCode() const {
    // Reads exactly what CompareTo reads (the emptiness follows from the effective count).
    const ItemDefinition* item = get_Definition();
    // Follows the same split as CompareTo: the sort order's hash for a resolved item, the id's
    // hash otherwise.
    const std::uint32_t itemHash =
        item != nullptr ? static_cast<std::uint32_t>(item->GetHashCode()) : StableHash(id);
    // Unsigned arithmetic wraps where signed would overflow. Sort order 2 gives an item hash of
    // 16399, so with count 5 the result is 16399 * 31 + 5 + 16337 = 524711.
    return static_cast<std::int32_t>(itemHash * 31u + static_cast<std::uint32_t>(get_Count()) + 16337u);
}

int ItemAmount::CompareLists(const std::vector<ItemAmount>& a, const std::vector<ItemAmount>& b) {
    const std::size_t shared = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < shared; ++i)
        if (const int order = a[i].CompareTo(b[i])) return order;
    // The longer list (the one with more left) first.
    return CompareInts(static_cast<std::int64_t>(b.size()), static_cast<std::int64_t>(a.size()));
}

int ItemAmount::CompareLists(const std::vector<ItemAmount>* a, const std::vector<ItemAmount>* b) {
    // Inside this branch the pointers are equal only when both are null, which compares as 0.
    if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? 1 : -1);
    return CompareLists(*a, *b);
}

void ItemAmount::Sort(std::vector<ItemAmount>& amounts) {
    std::stable_sort(amounts.begin(), amounts.end(),
                     [](const ItemAmount& x, const ItemAmount& y) { return x.CompareTo(y) < 0; });
}

std::string ItemAmount::ToString() const { return std::to_string(get_Count()) + " x " + id; }

}  // namespace game

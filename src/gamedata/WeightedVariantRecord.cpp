/*
 * Picks a record by weight in two steps: TotalWeight gives the span of the draw, then PickAt walks
 * the same list to the record whose share holds the drawn number. Both read weights through
 * WeightOf, so span and shares agree. The group overload fetches its list from the database and
 * then goes the same way.
 */
#include "gamedata/WeightedVariantRecord.h"

#include <algorithm>
#include <limits>

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Random.h"

#include "gamedata/GameDatabase.h"

namespace game {

WeightedVariantRecord* WeightedVariantRecord::PickWeighted(std::string_view group) {
    if (!GameDatabase::get_Exists()) return nullptr;
    return PickWeighted(GameDatabase::get_Instance().GetWeightedVariants(group));
}
namespace {

std::int64_t WeightOf(const WeightedVariantRecord* record) {
    return record != nullptr ? std::max<std::int64_t>(record->get_Weight(), 0) : 0;
}

}  // namespace

const bool WeightedVariantRecord::registered = [] {
    using W = WeightedVariantRecord;
    using Data = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<W, engine::ScriptableObject>("WeightedVariantRecord")
        .Field("key", &W::key).With<Data>()
        .Field("group", &W::group).With<Data>()
        .Field("value", &W::value).With<Data>()
        .Field("weight", &W::weight).With<Data>();
    return true;
}();

std::int64_t WeightedVariantRecord::TotalWeight(const std::vector<WeightedVariantRecord*>& records) {
    std::int64_t total = 0;
    for (const WeightedVariantRecord* record : records) total += WeightOf(record);
    return total;
}

// With weights 3, 0 and 2 the running sums are 3, 3 and 5: draws 0 to 2 take the first record, 3
// and 4 the third.
WeightedVariantRecord* WeightedVariantRecord::PickAt(const std::vector<WeightedVariantRecord*>& records,
                                                     std::int64_t r) {
    std::int64_t sum = 0;
    for (WeightedVariantRecord* record : records) {
        sum += WeightOf(record);
        if (sum > r) return record;
    }
    return nullptr;
}

WeightedVariantRecord* WeightedVariantRecord::PickWeighted(const std::vector<WeightedVariantRecord*>& records) {
    // The sum is 64-bit but the draw takes an int, hence the cap; a record whose share starts
    // beyond it cannot be drawn.
    const std::int64_t total = std::min<std::int64_t>(TotalWeight(records), std::numeric_limits<std::int32_t>::max());
    if (total <= 0) return nullptr;
    return PickAt(records, engine::Random::Range(0, static_cast<int>(total)));
}

}  // namespace game

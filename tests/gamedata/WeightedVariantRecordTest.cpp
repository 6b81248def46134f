/*
 * Checks how a record is drawn from a weighted group, at a fixed position through PickAt and at
 * random through PickWeighted. WeightedGroup makes the records and lends raw pointers to both
 * calls, and IndexOf turns the returned pointer back into a position that the expectations can
 * compare.
 */
#include "gamedata/WeightedVariantRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/RecordFields.h"
#include "engine/Random.h"

namespace {

using game::WeightedVariantRecord;

class WeightedGroup {
public:
    explicit WeightedGroup(const std::vector<std::int32_t>& weights) {
        for (std::int32_t weight : weights) {
            auto record = engine::ScriptableObject::CreateInstance<WeightedVariantRecord>();
            SetRecordField(*record, "weight", weight);
            // The shared pointer keeps the record alive for as long as the group, so the raw
            // pointers in `records` must not outlive it.
            owned.push_back(record);
            records.push_back(record.get());
        }
    }
    [[nodiscard]] int IndexOf(const WeightedVariantRecord* record) const {
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i] == record) return static_cast<int>(i);
        // A null pointer ends here too, since the group holds no null records; -1 therefore stands
        // for "nothing drawn".
        return -1;
    }
    std::vector<WeightedVariantRecord*> records;

private:
    std::vector<std::shared_ptr<WeightedVariantRecord>> owned;
};

// Weights cover consecutive ranges of r: {5, 0, 5} gives 0 to 4 to the first record and 5 to 9 to
// the third. A zero or negative weight covers nothing, and r equal to the total, 20 for {10, 10},
// selects none.
TEST(WeightedVariantRecord, EachDrawSelectsTheRecordWhoseWeightCoversIt) {
    struct Case {
        std::vector<std::int32_t> weights;
        std::int64_t r;
        int expected;  // -1: none
    } cases[] = {
        {{10, 10}, 0, 0},  {{10, 10}, 9, 0},  {{10, 10}, 10, 1}, {{10, 10}, 19, 1}, {{10, 10}, 20, -1},
        {{0, 10}, 0, 1},   {{0, 10}, 9, 1},   {{5, 0, 5}, 4, 0}, {{5, 0, 5}, 5, 2}, {{5, -3, 5}, 5, 2},
        {{0, 0}, 0, -1},   {{}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weights " << testing::PrintToString(c.weights) << " r " << c.r);
        const WeightedGroup group(c.weights);
        EXPECT_EQ(group.IndexOf(WeightedVariantRecord::PickAt(group.records, c.r)), c.expected);
    }
}

TEST(WeightedVariantRecord, DrawsFollowTheWeightsAndNeverAZeroWeight) {
    struct Case {
        std::vector<std::int32_t> weights;
    } cases[] = {{{10, 10}}, {{0, 1, 3}}, {{1, 0, 0, 1}}, {{7}}};
    engine::Random::InitState(20260314);
    constexpr int kDraws = 40000;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.weights));
        const WeightedGroup group(c.weights);
        std::vector<int> counts(c.weights.size(), 0);
        for (int i = 0; i < kDraws; ++i) {
            const int index = group.IndexOf(WeightedVariantRecord::PickWeighted(group.records));
            // Stops the test before a -1 could be cast to a huge index into `counts`.
            ASSERT_GE(index, 0);
            ++counts[static_cast<std::size_t>(index)];
        }
        const double total = static_cast<double>(WeightedVariantRecord::TotalWeight(group.records));
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (c.weights[i] <= 0) {
                EXPECT_EQ(counts[i], 0) << "record " << i;
                continue;
            }
            // For {0, 1, 3} the total is 4, so the shares are 0.25 and 0.75; the tolerance allows
            // 600 of the 40000 draws either way.
            EXPECT_NEAR(counts[i] / static_cast<double>(kDraws), c.weights[i] / total, 0.015) << "record " << i;
        }
    }
}

TEST(WeightedVariantRecord, AGroupWithoutPositiveWeightsYieldsNothing) {
    for (const std::vector<std::int32_t>& weights : {std::vector<std::int32_t>{}, {0}, {0, 0, -2}}) {
        SCOPED_TRACE(testing::PrintToString(weights));
        const WeightedGroup group(weights);
        EXPECT_EQ(WeightedVariantRecord::PickWeighted(group.records), nullptr);
    }
    EXPECT_EQ(WeightedVariantRecord::PickWeighted(std::vector<WeightedVariantRecord*>{nullptr}), nullptr);
}

}  // namespace

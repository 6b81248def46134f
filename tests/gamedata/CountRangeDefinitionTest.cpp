/*
 * Checks how a count range interpolates, what a new range holds, and how GroupById gathers ranges
 * under the definition that precedes them. The Range helper fills the fields by name, and the
 * tests read them back through GetCount or through the groups.
 */
#include "gamedata/CountRangeDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameDataTables.h"
#include "common/LogCapture.h"
#include "common/RecordFields.h"
#include "gamedata/RecordList.h"

namespace {

using game::ContentDefinition;
using game::CountRangeDefinition;

// Leaving out refId gives a range without reference, the kind that grouping drops.
std::shared_ptr<CountRangeDefinition> Range(std::int32_t minCount, std::int32_t maxCount, std::string refId = {}) {
    auto range = engine::ScriptableObject::CreateInstance<CountRangeDefinition>();
    SetRecordField(*range, "minCount", minCount);
    SetRecordField(*range, "maxCount", maxCount);
    SetRecordField(*range, "refId", std::move(refId));
    return range;
}

TEST(CountRangeDefinition, TheCountInterpolatesBetweenTheEndsWithoutClamping) {
    struct Case {
        std::int32_t minCount, maxCount;
        // The count is min + (max - min) * t: 2..6 at 2 gives 2 + 4 * 2 = 10, and the reversed
        // 6..2 at 0.25 gives 6 - 1 = 5. The last case spans the whole int32 range, whose width
        // does not fit in an int32, so the difference must not be taken in that type.
        float t, expected;
    } cases[] = {{2, 6, 0.5F, 4}, {2, 6, 2, 10}, {2, 6, 0, 2},   {2, 6, 1, 6},      {2, 6, -1, -2},
                 {6, 2, 0.25F, 5}, {1, 1, 0.7F, 1}, {0, 3, 0.5F, 1.5F}, {-2147483647 - 1, 2147483647, 1, 2147483647.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minCount << ".." << c.maxCount << " at " << c.t);
        EXPECT_FLOAT_EQ(Range(c.minCount, c.maxCount)->GetCount(c.t), c.expected);
    }
}

TEST(CountRangeDefinition, ANewRangeCountsOneAtBothEnds) {
    auto range = engine::ScriptableObject::CreateInstance<CountRangeDefinition>();
    EXPECT_EQ(range->get_MinCount(), 1);
    EXPECT_EQ(range->get_MaxCount(), 1);
    EXPECT_EQ(range->get_RefId(), "");
}

TEST(CountRangeDefinition, GroupingAttachesRangesToTheGroupBeforeThemAndDropsThoseWithoutReference) {
    LogCapture log;
    auto wave = engine::ScriptableObject::CreateInstance<ContentDefinition>();
    wave->set_Id("wave_1");
    auto named = Range(2, 4, "deer");
    auto unnamed = Range(5, 9);
    auto second = engine::ScriptableObject::CreateInstance<ContentDefinition>();
    second->set_Id("wave_2");
    auto another = Range(1, 3, "boar");
    // Order carries the grouping: each wave opens a group and is its first member, and the ranges
    // after it join until the next wave. The range 5..9 has no refId, so wave_1 ends up with two
    // records, not three.
    const game::RecordList records = {wave, named, unnamed, second, another};

    const auto groups = game::GameDataTables::GroupById<ContentDefinition>(records, "GameData/MissionExtras");
    ASSERT_NE(groups, nullptr);
    const auto* first = groups->Find("wave_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, (std::vector<std::shared_ptr<ContentDefinition>>{wave, named}));
    const auto* later = groups->Find("wave_2");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(*later, (std::vector<std::shared_ptr<ContentDefinition>>{second, another}));
    // Dropping a range without reference is normal and must not be logged as an error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

/*
 * Tests the notice value and the queue that carries it. A notice checks its record and tier when
 * it is built, and the static queue hands notices out first in, first out. Since that queue is
 * shared by the whole process, the fixture empties it around each test.
 */
#include "core/TierGoalNotices.h"

#include <gtest/gtest.h>

#include "gamedata/TierSetDefinition.h"

namespace {

using game::TierGoalNotices;
using game::TierGoalReachedNotice;

class TierGoalNoticesTest : public ::testing::Test {
protected:
    // Without this, notices left by earlier code in the same process would upset the counts and
    // the empty-queue check.
    void SetUp() override { TierGoalNotices::Clear(); }
    void TearDown() override { TierGoalNotices::Clear(); }
    game::TierSetDefinition first;
    game::TierSetDefinition second;
};

TEST_F(TierGoalNoticesTest, ANoticeKeepsItsRecordAndTierOnlyForAValidTier) {
    struct Case {
        game::TierSetDefinition* record;
        int tier;
        bool kept;
    };
    // A default definition accepts tiers 0 to 2. If either part is bad, both are dropped: tier 1
    // with a null record also reads back as -1.
    const Case cases[] = {{&first, 0, true}, {&first, 2, true}, {&first, 3, false},
                          {&first, -1, false}, {nullptr, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        const TierGoalReachedNotice notice(c.record, c.tier);
        EXPECT_EQ(notice.get_Record(), c.kept ? c.record : nullptr);
        EXPECT_EQ(notice.get_Tier(), c.kept ? c.tier : -1);
    }
}

TEST_F(TierGoalNoticesTest, NoticesAreTakenInTheOrderTheyCame) {
    TierGoalReachedNotice taken;
    // An empty queue is reported by the return value, not by an exception.
    EXPECT_FALSE(TierGoalNotices::TryDequeue(taken));
    TierGoalNotices::Enqueue(TierGoalReachedNotice(&first, 1));
    TierGoalNotices::Enqueue(TierGoalReachedNotice(&second, 0));
    EXPECT_EQ(TierGoalNotices::get_Count(), 2);
    ASSERT_TRUE(TierGoalNotices::TryDequeue(taken));
    EXPECT_EQ(taken.get_Record(), &first);
    EXPECT_EQ(taken.get_Tier(), 1);
    ASSERT_TRUE(TierGoalNotices::TryDequeue(taken));
    EXPECT_EQ(taken.get_Record(), &second);
    EXPECT_EQ(TierGoalNotices::get_Count(), 0);
    EXPECT_FALSE(TierGoalNotices::TryDequeue(taken));
}

}  // namespace

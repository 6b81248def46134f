/*
 * Checks the tuning record of a mission: reading it from a document of text fields, the arithmetic
 * it does on a progress counter, and its lookup in the game database. The counter is passed in by
 * the caller on each call, so the rules depend on the record's own fields and that argument. Most
 * records here are built by a small helper that sets just the target count and the mode flag,
 * which leaves the other numbers at zero.
 */
#include "gamedata/MissionTuningDefinition.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/MissionDatabaseFixture.h"
#include "common/RecordDocuments.h"

namespace {

using game::MissionTuningDefinition;

// Values go in as text because the record is read from a document. The result can be null, so
// tests that keep the pointer assert on it first.
std::shared_ptr<MissionTuningDefinition> Tuning(int targetCount, bool altMode = false) {
    return ReadRecordRow<MissionTuningDefinition>(
        "MissionTuningDefinition",
        {{"id", "m"}, {"targetCount", std::to_string(targetCount)}, {"altMode", altMode ? "true" : "false"}});
}

TEST(MissionTuningDefinition, ADocumentFillsEveryFieldAndDefaultsAreZero) {
    auto tuning = ReadRecordRow<MissionTuningDefinition>("MissionTuningDefinition",
                                                         {{"id", "hunt"},
                                                          {"minCount", "3"},
                                                          {"minCountFactor", "0.5"},
                                                          {"secondMinCount", "2"},
                                                          {"targetCount", "10"},
                                                          {"stepBonus", "25"},
                                                          {"altMode", "true"}});
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->get_Id(), "hunt");
    EXPECT_EQ(tuning->get_MinCount(), 3);
    // Exact comparison works here because 0.5 has an exact binary form; computed progress below is
    // compared with a tolerance instead.
    EXPECT_EQ(tuning->get_MinCountFactor(), 0.5f);
    EXPECT_EQ(tuning->get_SecondMinCount(), 2);
    EXPECT_EQ(tuning->get_TargetCount(), 10);
    EXPECT_EQ(tuning->get_StepBonus(), 25);
    EXPECT_TRUE(tuning->get_AltMode());

    auto plain = ReadRecordRow<MissionTuningDefinition>("MissionTuningDefinition", {{"id", "plain"}});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->get_MinCount(), 0);
    EXPECT_EQ(plain->get_MinCountFactor(), 0.0f);
    EXPECT_EQ(plain->get_SecondMinCount(), 0);
    EXPECT_EQ(plain->get_TargetCount(), 0);
    EXPECT_EQ(plain->get_StepBonus(), 0);
    EXPECT_FALSE(plain->get_AltMode());
}

// Progress is counter / target held within 0 and 1, and remaining is target - counter held within
// 0 and the target. With target 10, counter 4 gives 0.4 and 6; counter 13 gives 1 and 0 rather
// than 1.3 and -3; counter -2 gives 0 and 10, not 12.
TEST(MissionTuningDefinition, CounterRulesWorkTowardTheTargetCount) {
    struct Case {
        int targetCount;
        int counter;
        bool met;
        float progress;
        int remaining;
    } cases[] = {
        {10, 0, false, 0.0f, 10}, {10, 4, false, 0.4f, 6}, {10, 10, true, 1.0f, 0},
        {10, 13, true, 1.0f, 0},  {10, -2, false, 0.0f, 10},
        // A target of nothing is met from the start, never divided by; its meter stays empty.
        {0, 0, true, 0.0f, 0},  {0, 5, true, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.targetCount) + " / " + std::to_string(c.counter));
        auto tuning = Tuning(c.targetCount);
        ASSERT_NE(tuning, nullptr);
        EXPECT_EQ(tuning->IsGoalMet(c.counter), c.met);
        EXPECT_FLOAT_EQ(tuning->GetProgress(c.counter), c.progress);
        EXPECT_EQ(tuning->GetRemaining(c.counter), c.remaining);
    }
}

TEST(MissionTuningDefinition, ResetNearFinishAndBonusCounters) {
    auto tuning = Tuning(10);
    auto full = Tuning(10, true);
    ASSERT_NE(tuning, nullptr);
    ASSERT_NE(full, nullptr);
    // The mode flag picks where the counter restarts: 0 without it, the target count with it.
    EXPECT_EQ(tuning->GetResetCounter(), 0);
    EXPECT_EQ(full->GetResetCounter(), 10);
    // Target 10 less 15 would be -5: the counter stops at 0.
    EXPECT_EQ(tuning->GetNearFinishCounter(15), 0);
    EXPECT_EQ(Tuning(40)->GetNearFinishCounter(15), 25);
    struct Case {
        float factor;
        int bonus;
    } bonuses[] = {{0.5f, 5}, {0.25f, 2}, {1.99f, 19}, {-0.35f, -3}, {0.0f, 0}};
    // The bonus is the target count times the factor, with the fraction cut off toward zero. For
    // target 10, 0.25 gives 2.5 and so 2, 1.99 gives 19.9 and so 19, and -0.35 gives -3.5 and so
    // -3, where rounding down would give -4.
    for (const Case& c : bonuses) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(tuning->GetBonus(c.factor), c.bonus);
    }
}

class MissionTuningLookup : public MissionDatabaseFixture {};

TEST_F(MissionTuningLookup, TuningsAreKeyedByTheMissionId) {
    // The first list holds the missions and the second the tunings, matched by id. "untuned"
    // appears only among the missions, so its lookup must give null rather than a record of zeros.
    game::GameDatabase& database =
        LoadDatabase({{{"id", "hunt"}}, {{"id", "untuned"}}}, {{{"id", "hunt"}, {"targetCount", "6"}}});
    ASSERT_NE(database.GetMissionTuning("hunt"), nullptr);
    EXPECT_EQ(database.GetMissionTuning("hunt")->get_TargetCount(), 6);
    EXPECT_EQ(database.GetMissionTuning("untuned"), nullptr);
}

}  // namespace

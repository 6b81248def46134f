/*
 * Checks how hit records are judged against a mission and how an attempt's outcome is kept,
 * cleared and tallied. A record passes through the target test and the kill type test, and the
 * counting methods combine the two over the stored records. The remaining tests treat the progress
 * object as plain state: flags, failure reason and counter, with ClearOutcome and Reset differing
 * in how much they wipe.
 */
#include "missions/MissionProgress.h"

#include <memory>

#include <gtest/gtest.h>

#include "common/MissionDatabaseFixture.h"
#include "gamedata/AnimalDefinition.h"

namespace {

using game::AnimalDefinition;
using game::HitValue;
using game::MissionProgress;
using game::TargetHitRecord;

// Animal definitions of a given id and kind, owned by the test.
class Animals {
public:
    // Callers get a raw pointer, which stays valid as long as this object lives because the vector
    // shares ownership. Hit records are built from such pointers, so the animals must outlive
    // their use.
    AnimalDefinition* Make(const std::string& id, std::int32_t kind) {
        auto definition = engine::ScriptableObject::CreateInstance<AnimalDefinition>();
        definition->set_Id(id);
        definition->set_Kind(kind);
        owned.push_back(definition);
        return definition.get();
    }

private:
    std::vector<std::shared_ptr<AnimalDefinition>> owned;
};

// Builds a record from the parts the tests vary. With killed false it stands for a wounded animal,
// even though it carries a kill code.
TargetHitRecord Record(const AnimalDefinition* definition, std::int32_t killCode, bool killed,
                       std::int32_t spawnIndex = 0) {
    HitValue hit;
    hit.killCode = killCode;
    return TargetHitRecord(7, definition, spawnIndex, hit, killed);
}

class MissionProgressTest : public MissionDatabaseFixture {
protected:
    // The id has to be the first field of the row, since its value is used to look the mission up.
    // Each call loads the database anew, and the tests finish with one mission before they load
    // the next.
    game::MissionDefinition& LoadMission(const DataAssetRow& row) {
        LoadDatabase({row});
        return *Mission(row.front().second);
    }
    Animals animals;
};

// Kinds 3 and 6 are refused even by a mission that names no target id, while an ordinary kind 0 is
// accepted there.
TEST_F(MissionProgressTest, ForbiddenAndExcludedKindsAreNeverTargets) {
    game::MissionDefinition& mission = LoadMission({{"id", "any"}});
    EXPECT_FALSE(MissionProgress::IsTargetOf(mission, animals.Make("boar", 3), 0));
    EXPECT_FALSE(MissionProgress::IsTargetOf(mission, animals.Make("crate", 6), 0));
    EXPECT_TRUE(MissionProgress::IsTargetOf(mission, animals.Make("hare", 0), 0));
}

TEST_F(MissionProgressTest, TargetIdIgnoresCaseAndTheRequiredSpawnIndexNarrowsIt) {
    game::MissionDefinition& narrowed =
        LoadMission({{"id", "elk_hunt"}, {"targetId", "ELK"}, {"requiredSpawnIndex", "2"}});
    AnimalDefinition* elk = animals.Make("elk", 0);
    EXPECT_TRUE(MissionProgress::IsTargetOf(narrowed, elk, 2));
    EXPECT_FALSE(MissionProgress::IsTargetOf(narrowed, elk, 1));
    EXPECT_FALSE(MissionProgress::IsTargetOf(narrowed, animals.Make("fox", 0), 2));
    // Kinds 1 and 4 count whatever the target id says.
    EXPECT_TRUE(MissionProgress::IsTargetOf(narrowed, animals.Make("bear", 1), 5));
    // The spawn index of 5 does not match the required 2 either, so these kinds pass by the index
    // test as well as the target id.
    EXPECT_TRUE(MissionProgress::IsTargetOf(narrowed, animals.Make("hawk", 4), 5));

    game::MissionDefinition& open = LoadMission({{"id", "elk_any"}, {"targetId", "ELK"}});
    // Without a required spawn index each index given here is accepted, 0 included.
    EXPECT_TRUE(MissionProgress::IsTargetOf(open, elk, 1));
    EXPECT_TRUE(MissionProgress::IsTargetOf(open, elk, 0));
}

TEST(MissionProgressKillType, WideRequiredTypesCoverTheirFamilies) {
    struct Case {
        std::int32_t killType;
        std::int32_t required;
        bool matches;
    };
    // Required type 2 takes in 5 and 9 but not 6, 99 takes in 6 and 7 but not 10, and 98 takes in
    // 11 and 12 but not 9. Here 100 matches only itself: 3 against 100 is false, so a mission that
    // accepts any type has to be recognised before this function is asked.
    const Case cases[] = {{4, 4, true},   {5, 2, true},   {9, 2, true},   {6, 2, false}, {6, 99, true},
                          {7, 99, true},  {10, 99, false}, {12, 98, true}, {11, 98, true}, {9, 98, false},
                          {100, 100, true}, {3, 100, false}};
    for (const Case& c : cases)
        EXPECT_EQ(MissionProgress::MatchesKillType(c.killType, c.required), c.matches)
            << c.killType << " against " << c.required;
}

// Runs each record through three strictness levels. The mission wants type 2, which covers code 5
// but not 6, so the second row counts only once the kill type is no longer required.
TEST_F(MissionProgressTest, CountingTable) {
    game::MissionDefinition& mission = LoadMission({{"id", "elk_heads"}, {"targetId", "elk"}, {"killType", "2"}});
    AnimalDefinition* elk = animals.Make("elk", 0);
    AnimalDefinition* bear = animals.Make("bear", 1);
    AnimalDefinition* boar = animals.Make("boar", 3);
    struct Case {
        const char* what;
        TargetHitRecord record;
        std::int32_t both;         // target and kill type required
        std::int32_t targetOnly;   // kill type not required
        // With both tests off, each killed record counts, even the forbidden boar; a wounded
        // animal still does not.
        std::int32_t neither;
    };
    const Case cases[] = {
        {"elk killed with a matching type", Record(elk, 5, true), 1, 1, 1},
        {"elk killed with another type", Record(elk, 6, true), 0, 1, 1},
        {"elk wounded", Record(elk, 2, false), 0, 0, 0},
        {"kind-1 of another definition counts at once", Record(bear, 6, true), 1, 1, 1},
        {"forbidden kind is no target", Record(boar, 2, true), 0, 0, 1},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps the counts from adding up across rows.
        MissionProgress progress;
        progress.AddKillRecord(c.record);
        EXPECT_EQ(progress.CountKills(mission, true, true), c.both) << c.what;
        EXPECT_EQ(progress.CountKills(mission, true, false), c.targetOnly) << c.what;
        EXPECT_EQ(progress.CountKills(mission, false, false), c.neither) << c.what;
    }

    // A mission naming the kind-1 definition itself applies the kill type to it.
    game::MissionDefinition& bears = LoadMission({{"id", "bears"}, {"targetId", "bear"}, {"killType", "2"}});
    MissionProgress progress;
    progress.AddKillRecord(Record(bear, 6, true));
    // The free pass for kind 1 applies only when the mission names another target. Here the bear
    // is the target itself, so code 6 is held against type 2 and fails.
    EXPECT_EQ(progress.CountKills(bears, true, true), 0);
    // Any kill type (100) skips the kill-type test.
    game::MissionDefinition& anyType = LoadMission({{"id", "elk_any"}, {"targetId", "elk"}});
    MissionProgress elkOnly;
    elkOnly.AddKillRecord(Record(elk, 6, true));
    EXPECT_EQ(elkOnly.CountKills(anyType, true, true), 1);
}

// The extra record is counted as if it had been added, which allows asking what a hit would bring
// before it is stored.
TEST_F(MissionProgressTest, MatchingKillsWithAnExtraRecordLeaveTheRecordsAlone) {
    game::MissionDefinition& mission = LoadMission({{"id", "elk_hunt"}, {"targetId", "elk"}});
    AnimalDefinition* elk = animals.Make("elk", 0);
    MissionProgress progress;
    progress.AddKillRecord(Record(elk, 3, true));
    progress.AddKillRecord(Record(elk, 3, false));
    const TargetHitRecord extra = Record(elk, 4, true);
    EXPECT_EQ(progress.CountMatchingKills(mission, nullptr), 1);
    EXPECT_EQ(progress.CountMatchingKills(mission, &extra), 2);
    EXPECT_EQ(progress.get_RecordCount(), 2);
    EXPECT_EQ(progress.CountKilled(), 1);
    // This count includes the wounded animal, while the call with true below it leaves only the
    // kill.
    EXPECT_EQ(progress.CountRecordsOfKillType(3), 2);
    EXPECT_EQ(progress.CountKillType(3, true), 1);
    // Type 4 occurs only in the extra record, so a count of 0 confirms that it was not stored.
    EXPECT_EQ(progress.CountKillType(4, false), 0);
}

TEST(MissionProgressOutcome, TheFirstReasonIsKeptAndTheCounterStaysAtOrAboveZero) {
    MissionProgress progress;
    EXPECT_EQ(progress.AddToCounter(3), 3);
    // 3 - 5 would be -2; the counter stops at 0 and returns the value it was left with.
    EXPECT_EQ(progress.AddToCounter(-5), 0);
    EXPECT_EQ(progress.get_Counter(), 0);

    progress.success = true;
    progress.SetFailureReasonIfUnset(3);
    progress.MarkFailed();
    // Failing withdraws a success set earlier, so the two never stand together after MarkFailed.
    EXPECT_FALSE(progress.success);
    EXPECT_TRUE(progress.get_IsFailed());
    EXPECT_EQ(progress.get_FailureReason(), 3);
    // The plain setter overwrites an existing reason, unlike SetFailureReasonIfUnset and
    // MarkFailed.
    progress.set_FailureReason(6);
    EXPECT_EQ(progress.get_FailureReason(), 6);

    MissionProgress abandoned;
    abandoned.MarkFailed();
    // Failing without a reason given beforehand falls back to the abandoned one.
    EXPECT_EQ(abandoned.get_FailureReason(), MissionProgress::kReasonAbandoned);
}

TEST(MissionProgressOutcome, ClearOutcomeKeepsWhatAContinuedAttemptCarriesOverAndResetDropsIt) {
    MissionProgress progress;
    progress.AddKillRecord(Record(nullptr, 2, true));
    progress.AddToCounter(40);
    progress.forbiddenKill = true;
    progress.woundedEscaped = true;
    progress.endedByActor = true;
    progress.hintSuppressed = true;
    progress.newBest = true;
    progress.bestStreak = 4;
    progress.killActionsReported = true;
    progress.secondaryFlag = true;
    progress.struckByActor = true;
    progress.MarkFailed();

    progress.ClearOutcome();
    EXPECT_FALSE(progress.forbiddenKill || progress.woundedEscaped || progress.endedByActor ||
                 progress.hintSuppressed || progress.get_IsFailed() || progress.success);
    // Back at 0 the reason counts as unset, so a continued attempt can record a reason of its own.
    EXPECT_EQ(progress.get_FailureReason(), 0);
    EXPECT_EQ(progress.get_RecordCount(), 1);
    EXPECT_EQ(progress.get_Counter(), 40);
    EXPECT_TRUE(progress.newBest && progress.killActionsReported);
    EXPECT_EQ(progress.bestStreak, 4);

    progress.Reset();
    EXPECT_EQ(progress.get_RecordCount(), 0);
    // Reset empties the records but leaves room for the initial number, so the next attempt can
    // add that many without reallocating.
    EXPECT_GE(progress.killRecords.capacity(), MissionProgress::kInitialRecordCapacity);
    EXPECT_EQ(progress.get_Counter(), 0);
    EXPECT_EQ(progress.bestStreak, 0);
    EXPECT_FALSE(progress.newBest || progress.killActionsReported);
    // Every flag goes, the tutorial and charge flags too.
    EXPECT_FALSE(progress.secondaryFlag || progress.struckByActor);
}

TEST(MissionProgressRecords, ADefaultRecordNamesNoActor) {
    const TargetHitRecord record;
    // The default id is -1, so an id of 0 is not mistaken for a missing actor.
    EXPECT_EQ(record.actorInstanceId, -1);
    EXPECT_FALSE(record.killed);
    EXPECT_EQ(record.lastHit.killCode, 0);
}

TEST(MissionProgressTally, SuccessesAndFailuresSurviveASaveRoundTrip) {
    MissionProgress won;
    won.success = true;
    const MissionProgress lost;
    MissionProgress::ProfileDatedEntry entry;
    entry.Tally(won);
    // This progress was never marked as failed; lacking success is enough to be tallied as a
    // failure.
    entry.Tally(lost);
    entry.Tally(won);
    const std::string text = entry.WriteText(false);
    MissionProgress::ProfileDatedEntry read;
    read.ReadText(text);
    EXPECT_EQ(read.successes.get_Value(), 2);
    EXPECT_EQ(read.failures.get_Value(), 1);
    // Successes come first in the saved form.
    const auto successesAt = text.find(std::string(MissionProgress::ProfileDatedEntry::kSuccessesKey) + "=");
    const auto failuresAt = text.find(std::string(MissionProgress::ProfileDatedEntry::kFailuresKey) + "=");
    // Only the failures key needs this check. A missing successes key would give npos, the largest
    // value, and fail the comparison below.
    ASSERT_NE(failuresAt, std::string::npos);
    EXPECT_LT(successesAt, failuresAt);
}

}  // namespace

/*
 * Tests the points, claimed rewards and marked numbers that are kept per scheduled event. The
 * first fixture loads a database with a single store item, "pack", so that claims can be followed
 * through to the purchase counts. The second one sets up a dated entry with missions and a
 * hand-driven clock to find the event that is running. Queries about an event without an entry
 * answer yes and create nothing, while marking a number or claiming a reward creates the entry.
 */
#include "profile/ScheduledEventProgress.h"

#include <gtest/gtest.h>

#include "app/ScheduledContent.h"
#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/ManualTrustedClock.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreItemReference.h"

namespace {

using game::ScheduledEventEntry;
using game::ScheduledEventProgress;
using game::StoreItemReference;

// The database and the purchase counts are shared beyond one test, so they are reset on both
// sides. The order in SetUp matters: the resources must be written before LoadAllTables reads
// them, and the counts are cleared last so that they start at zero.
class ScheduledEventProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"StoreItems", "StoreItems"}}));
        assets.WriteResource("GameData/StoreItems", DataAssetDocument("StoreItemDefinition", {{{"id", "pack"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::StoreItemDefinition::get_PurchaseCounts().clear();
    }
    void TearDown() override {
        game::StoreItemDefinition::get_PurchaseCounts().clear();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }
    // Builds a reward for the event "spring". The id becomes the progress key under which the
    // claim is recorded, and storeItemId names what is granted, so an id that is not in the
    // database gives a reward that cannot be granted.
    static std::shared_ptr<StoreItemReference> Reward(const std::string& id, const std::string& storeItemId) {
        auto reward = engine::ScriptableObject::CreateInstance<StoreItemReference>();
        reward->set_ProgressKey(id);
        reward->set_EventId("spring");
        reward->set_StoreItemId(storeItemId);
        return reward;
    }

    TempAssets assets;
    LogCapture log;
    ScheduledEventProgress progress;
};

TEST_F(ScheduledEventProgressTest, PointsNeverGoBelowZero) {
    progress.CreateEntry("spring", 4);
    // 4 - 10 would give -6, which is held at 0. The next 3 points then count from 0 and give 3,
    // not -3.
    progress.AddPoints("spring", -10);
    EXPECT_EQ(progress.GetEntry("spring")->get_Points(), 0);
    progress.AddPoints("spring", 3);
    EXPECT_EQ(progress.GetEntry("spring")->get_Points(), 3);
    EXPECT_EQ(progress.CreateEntry("spring", 9).get_Points(), 3);  // an existing entry stays
}

TEST_F(ScheduledEventProgressTest, ARewardIsGrantedOnceAndOneWithoutStoreItemStaysUnclaimed) {
    const auto reward = Reward("tier1", "pack");
    progress.ClaimReward(*reward);
    progress.ClaimReward(*reward);
    // The purchase count is the proof that the second claim granted nothing. HasClaimed alone
    // could not show it, since it would also be true after two grants.
    EXPECT_EQ(game::StoreItemDefinition::GetPurchaseCount("pack"), 1);
    EXPECT_TRUE(progress.HasClaimed("spring", "tier1"));

    const auto broken = Reward("tier2", "missing");
    progress.ClaimReward(*broken);
    // By now "spring" has an entry from the first claim, so the answer is about tier2 itself.
    // Without an entry HasClaimed would say true.
    EXPECT_FALSE(progress.HasClaimed("spring", "tier2"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "tier2")) << log.Dump();
}

TEST_F(ScheduledEventProgressTest, EventsWithoutAnEntryAnswerYes) {
    EXPECT_TRUE(progress.HasClaimed("autumn", "tier1"));
    EXPECT_TRUE(progress.HasMarkedNumber("autumn", 7));
    // The two questions above must not have created an entry.
    EXPECT_EQ(progress.get_Count(), 0u);
    progress.MarkNumber("autumn", 7);
    progress.MarkNumber("autumn", 7);
    EXPECT_TRUE(progress.HasMarkedNumber("autumn", 7));
    EXPECT_FALSE(progress.HasMarkedNumber("autumn", 8));
    // The mark created the entry for "autumn", so the same question that was answered yes at the
    // start is now answered no.
    EXPECT_FALSE(progress.HasClaimed("autumn", "tier1"));
    progress.ClearAll();
    EXPECT_EQ(progress.get_Count(), 0u);
}

TEST_F(ScheduledEventProgressTest, EntriesRoundTripInText) {
    progress.CreateEntry("spring", 12);
    progress.MarkNumber("spring", 3);
    progress.ClaimReward(*Reward("tier1", "pack"));
    ScheduledEventProgress read;
    read.ReadText(progress.WriteText(false));
    ScheduledEventEntry* entry = read.GetEntry("spring");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->get_Points(), 12);
    EXPECT_EQ(entry->get_EventId(), "spring");
    EXPECT_TRUE(entry->HasMarkedNumber(3));
    EXPECT_EQ(entry->get_ClaimedIds(), (std::vector<std::string>{"tier1"}));
    EXPECT_EQ(entry->ToString(), "spring: 12 points, claimed [tier1]");
}

// A claimed id of the form "location.<number>" turns into a marked number on reading: "location.7"
// becomes 7 and "location.-1" becomes -1. "location." has no number and "location.7x" has text
// after it, so both stay claims, in their old order. Here 7 is given twice and -1 also exists as a
// real mark, which covers duplicates.
TEST_F(ScheduledEventProgressTest, LocationKeysSavedAmongTheClaimsReadAsMarkedNumbers) {
    ScheduledEventEntry& saved = progress.CreateEntry("spring", 4);
    for (const char* id : {"location.7", "tier1", "location.-1", "location.", "location.7x", "location.7"})
        (void)saved.AddClaimedId(id);
    saved.MarkNumber(-1);
    ScheduledEventProgress read;
    read.ReadText(progress.WriteText(false));
    const ScheduledEventEntry* entry = read.GetEntry("spring");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->HasMarkedNumber(7));
    EXPECT_TRUE(entry->HasMarkedNumber(-1));
    EXPECT_EQ(entry->get_ClaimedIds(), (std::vector<std::string>{"tier1", "location.", "location.7x"}))
        << "only whole location keys move; other claims stay";
    // A second round trip must change nothing more, so the conversion leaves no old keys behind
    // that would be converted again.
    ScheduledEventProgress again;
    again.ReadText(read.WriteText(false));
    EXPECT_EQ(again.WriteText(false), read.WriteText(false)) << "the moved keys are saved once, as numbers";
}

// The running dated entry's progress: two dated missions of one location key
// (neither has a mission location, so both have key -1) and one of another entry.
class CurrentEventProgressTest : public EngineFixture {
protected:
    // Noon UTC on the given day of March 2026.
    static game::DateTime At(int day) { return game::DateTime::FromCivil(2026, 3, day, 12, 0, 0, game::DateTimeKind::Utc); }
    void SetUp() override {
        EngineFixture::SetUp();
        auto entry = std::make_shared<game::ScheduledContentEntry>();
        entry->set_Id("spring");
        entry->set_Start(At(10));
        entry->set_End(At(20));
        game::ScheduledContentManager::get_Instance()->set_Entries(std::vector{entry});
        std::vector<std::shared_ptr<game::ScheduledMissionDefinition>> missions;
        for (const char* entryId : {"spring", "spring", "autumn"}) {
            auto mission = std::make_shared<game::ScheduledMissionDefinition>();
            mission->set_EntryId(entryId);
            // The missions run from 1 to 30 March, wider than the entry's 10 to 20 March. On the
            // days tested, the entry's own dates therefore decide whether something is running.
            mission->SetStartDate(2026, 3, 1, 0, 0);
            mission->SetEndDate(2026, 3, 30, 0, 0);
            missions.push_back(mission);
        }
        game::ScheduledMissionManager::get_Instance()->set_Records(missions);
    }

    ManualTrustedClock clock;
    ScheduledEventProgress progress;
};

TEST_F(CurrentEventProgressTest, TheRunningEntrysUnmarkedLocationKeysAreCountedOnce) {
    EXPECT_EQ(progress.GetCurrentEventEntry(), nullptr) << "no trusted time: nothing runs";
    EXPECT_EQ(progress.CountUnmarkedNumbers(), 0);
    // Day 15 lies within 10 to 20 March. Before this call the clock has no trusted time, and both
    // queries have to cope with that.
    clock.Sync(At(15));
    ScheduledEventEntry* entry = progress.GetCurrentEventEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->get_EventId(), "spring");
    EXPECT_EQ(progress.GetCurrentEventEntry(), entry) << "made once";
    // Two missions belong to "spring" but share the key -1, so they count as one. The "autumn"
    // mission does not count.
    EXPECT_EQ(progress.CountUnmarkedNumbers(), 1);
    progress.MarkNumber("spring", -1);
    EXPECT_EQ(progress.CountUnmarkedNumbers(), 0);
    // Day 25 is past the entry's end although the missions still run, so no entry is returned.
    clock.Sync(At(25));
    EXPECT_EQ(progress.GetCurrentEventEntry(), nullptr);
}

}  // namespace

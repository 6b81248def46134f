/*
 * Exercises the dated content managers: the entry that is running at the trusted time, and the
 * rewards, missions, locations, event texts and prefab that follow from it. Most tests hand
 * records straight to a manager and move the clock with Sync; the later ones write data files
 * first and let a manager read them when it is made. The manager singletons, the player profile,
 * the global settings and the trusted clock are shared state, so a step often depends on what an
 * earlier step in the same test left there. Files must be in place before the first get_Instance
 * call of the manager that reads them.
 */
#include "app/ScheduledContent.h"
#include "app/ScheduledEventSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSingletons.h"
#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/RecordDocuments.h"
#include "common/ManualTrustedClock.h"
#include "common/TempAssets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "debug/GameSettings.h"
#include "engine/Application.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/ScheduledMissionDefinition.h"
#include "missions/EventDataFile.h"
#include "missions/MissionLocation.h"
#include "profile/PlayerProfile.h"

namespace {

using game::DateTime;
using game::ScheduledContentEntry;
using game::ScheduledContentManager;
using game::ScheduledRewardDefinition;
using game::ScheduledRewardManager;

// A moment in March 2026, at noon unless told otherwise. At(20) is therefore 12:00:00 on day 20,
// not midnight, and a window ending At(20) still covers that morning.
DateTime At(int day, int hour = 12, int minute = 0, int second = 0) {
    return DateTime::FromCivil(2026, 3, day, hour, minute, second, game::DateTimeKind::Utc);
}

// TextA is built from the id, so a test can tell from the text alone which entry answered:
// "spring" gives "spring.a".
std::shared_ptr<ScheduledContentEntry> Entry(const std::string& id, DateTime start, DateTime end,
                                             const std::string& location = "") {
    auto entry = std::make_shared<ScheduledContentEntry>();
    entry->set_Id(id);
    entry->set_Start(start);
    entry->set_End(end);
    entry->set_LocationId(location);
    entry->set_TextA(id + ".a");
    return entry;
}

// The count a reward requires and its place in the order are separate values, so a test can list
// records in one sequence and expect them back in another.
std::shared_ptr<ScheduledRewardDefinition> Reward(const std::string& id, const std::string& entry, int required,
                                                  int order) {
    auto reward = std::make_shared<ScheduledRewardDefinition>();
    reward->set_Id(id);
    reward->set_EntryId(entry);
    reward->set_RequiredCount(required);
    reward->set_Order(order);
    return reward;
}

// Runs each test against a profile and settings of its own, installed as the global ones.
class ScheduledContentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The global instance is a bare pointer to a member of this fixture. TearDown sets it back
        // to null before the member is destroyed, so it never dangles.
        game::PlayerProfile::SetInstance(&profile);
        settings = std::make_shared<game::GlobalSettings>();
        // The feature counts as earned once the profile holds this id. Tests that need it earned
        // add "unlock.schedule" to the profile; the others start with the feature locked.
        settings->set_ScheduledContentUnlockId("unlock.schedule");
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
    }
    void TearDown() override {
        game::GameDatabase::get_Instance().set_GlobalSettings(nullptr);
        game::PlayerProfile::SetInstance(nullptr);
        EngineFixture::TearDown();
    }
    ScheduledContentManager& Content() { return *ScheduledContentManager::get_Instance(); }
    // Replaces the manager's whole list, so a test's result does not depend on entries read from a
    // file.
    void SetEntries(std::vector<std::shared_ptr<ScheduledContentEntry>> entries) {
        Content().set_Entries(std::move(entries));
    }

    // Gives no trusted time until a test calls Sync. Until then no entry is running, whatever its
    // dates say.
    ManualTrustedClock clock;
    game::PlayerProfile profile;
    std::shared_ptr<game::GlobalSettings> settings;
};

// Both edges belong to the window: noon on day 10 and noon on day 20 are active, while one second
// outside either edge is not. The pointer, the end date and the text are checked together because
// all three must agree on whether an entry runs.
TEST_F(ScheduledContentTest, AnEntryIsActiveFromItsStartToItsEndInclusive) {
    SetEntries({Entry("spring", At(10), At(20))});
    struct Case {
        const char* name;
        DateTime now;
        bool active;
    } cases[] = {
        {"a second before the start", At(10, 11, 59, 59), false},
        {"on the start", At(10), true},
        {"inside", At(15), true},
        {"on the end", At(20), true},
        {"a second after the end", At(20, 12, 0, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Sync(c.now);
        const ScheduledContentEntry* active = Content().GetActiveEntry();
        EXPECT_EQ(active != nullptr, c.active);
        DateTime end;
        EXPECT_EQ(Content().TryGetActiveEnd(end), c.active);
        // With no running entry the end is expected to read MaxValue, not MinValue. The scheduled
        // mission's own date calls in the next test differ: there a failed call leaves MinValue.
        EXPECT_EQ(end, c.active ? At(20) : DateTime::MaxValue());
        EXPECT_EQ(Content().GetActiveEntryTextA(), c.active ? "spring.a" : "");
    }
}

// The mission has its own dates, day 11 at 08:00 to day 18 at 20:30, but they are given out only
// while the manager has a running entry. On day 15 "spring" runs and both dates come back; on day
// 21 it has ended and both calls return false.
TEST_F(ScheduledContentTest, AScheduledMissionsDatesNeedTheManagersActiveEntry) {
    auto scheduled = engine::ScriptableObject::CreateInstance<game::ScheduledMissionDefinition>();
    scheduled->SetStart(2026, 3, 11, 8, 0);
    scheduled->SetEnd(2026, 3, 18, 20, 30);
    SetEntries({Entry("spring", At(10), At(20))});
    struct Case {
        const char* name;
        DateTime now;
        bool active;
    } cases[] = {{"inside the entry", At(15), true}, {"after the entry", At(21), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Sync(c.now);
        DateTime start;
        DateTime end;
        EXPECT_EQ(scheduled->TryGetStartDate(start), c.active);
        EXPECT_EQ(scheduled->TryGetEndDate(end), c.active);
        EXPECT_EQ(start, c.active ? At(11, 8) : DateTime::MinValue());
        EXPECT_EQ(end, c.active ? At(18, 20, 30) : DateTime::MinValue());
    }
}

TEST_F(ScheduledContentTest, WithoutTrustedTimeOrRecordsNothingIsActive) {
    profile.AddId("unlock.schedule");
    // The second entry has an unset start and would cover any time up to day 20. It checks that
    // such a window does not count as running when there is no trusted time to compare with. On
    // day 15 "spring" still answers, being first in the list.
    SetEntries({Entry("spring", At(10), At(20)), Entry("unset start", DateTime::MinValue(), At(20))});
    EXPECT_EQ(Content().GetActiveEntry(), nullptr);
    EXPECT_TRUE(Content().IsInactive());
    clock.Sync(At(15));
    ASSERT_NE(Content().GetActiveEntry(), nullptr) << "with trusted time the windows count";
    EXPECT_EQ(Content().GetActiveEntry()->get_Id(), "spring");
    // Takes the trusted time away again after an entry has been found, so an answer remembered
    // from day 15 would show up here as a failure.
    game::TrustedClock::ResetSync();
    EXPECT_EQ(Content().GetActiveEntry(), nullptr) << "an unset start is no window without trusted time";
    // Drops the records altogether, which is different from an empty list. The clock is synced
    // again straight after, so the null answers that follow come from the missing records and not
    // from a missing time.
    Content().set_Entries(std::nullopt);
    clock.Sync(At(15));
    EXPECT_EQ(Content().GetActiveEntry(), nullptr);
    EXPECT_EQ(Content().FindEntryByLocation("forest"), nullptr);
    DateTime start;
    EXPECT_FALSE(Content().TryGetActiveStart(start));
    EXPECT_EQ(start, DateTime::MaxValue());
    // The reward and mission managers have to cope with the same state: they give empty lists, and
    // the static reward lookup gives null.
    EXPECT_TRUE(ScheduledRewardManager::get_Instance()->GetActiveEntryRewards().empty());
    EXPECT_TRUE(game::ScheduledMissionManager::get_Instance()->GetActiveEntryMissions().empty());
    EXPECT_TRUE(game::ScheduledMissionManager::get_Instance()->GetActiveLocationKeys().empty());
    EXPECT_EQ(ScheduledRewardManager::GetFirstUnclaimedReward(), nullptr);
}

// A dated mission of the "spring" entry, open from day 10 to day 20.
std::shared_ptr<game::ScheduledMissionDefinition> Dated(const std::string& missionId, const std::string& ids,
                                                         float factor = 0.0f) {
    auto record = std::make_shared<game::ScheduledMissionDefinition>();
    record->set_MissionId(missionId);
    record->set_EntryId("spring");
    // The ids are one text. The tests below separate them once with a space ("deer wolf") and once
    // with a comma ("boar,wolf"), and both forms must be split.
    record->set_IdList(ids);
    record->SetStart(2026, 3, 10, 12, 0);
    record->SetEnd(2026, 3, 20, 12, 0);
    // The warning hours are the number GetFactor returns, hence the parameter's name. Tests that
    // do not look at the factor leave it at zero.
    record->set_WarningHours(factor);
    return record;
}

TEST_F(ScheduledContentTest, AListedIdIsLiveOnlyWhileARecordListingItIsOpen) {
    game::ScheduledMissionManager& missions = *game::ScheduledMissionManager::get_Instance();
    // Starts from a manager without records, so the first question checks that a missing list
    // answers false.
    missions.set_Records(std::nullopt);
    clock.Sync(At(15));
    EXPECT_FALSE(missions.AnyActiveListing("deer"));
    auto closed = Dated("m1", "deer wolf");
    // Shortens the first record to days 10 to 12. "wolf" is listed by both records and "deer" only
    // by this one, so on day 15 "wolf" is still live through the second record and "deer" is not.
    closed->SetEnd(2026, 3, 12, 12, 0);
    missions.set_Records(std::vector{closed, Dated("m2", "boar,wolf")});
    struct Case {
        const char* id;
        DateTime now;
        bool listed;
    } cases[] = {
        {"wolf", At(15), true},    // the second record lists it and is open
        {"deer", At(15), false},   // only the closed record lists it
        {"deer", At(11), true},    // while the first record is still open
        {"boar", At(9), false},    // before every window
        {"fox", At(15), false},    // listed nowhere
        {"", At(15), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " on day " + std::to_string(c.now.get_Day()));
        // Each case sets its own time, and the days do not run in order: after day 15 the clock
        // goes back to day 11 and then to day 9. The answer must therefore come from the current
        // time alone.
        clock.Sync(c.now);
        EXPECT_EQ(missions.AnyActiveListing(c.id), c.listed);
    }
    missions.set_Records(std::nullopt);
}

TEST_F(ScheduledContentTest, TheFactorIsTheFirstRecordsOfTheLocationKeyAndZeroWithoutOne) {
    game::ScheduledMissionManager& missions = *game::ScheduledMissionManager::get_Instance();
    missions.set_Records(std::nullopt);
    EXPECT_FLOAT_EQ(missions.GetFactor(7), 0.0f);
    // Missions "north" and "again" at location key 7, "south" at key 9.
    auto keyed = [](int key) {
        auto definition = std::make_shared<game::MissionLocationDefinition>();
        definition->set_RecordKey(key);
        return definition;
    };
    const auto north = keyed(7);
    const auto south = keyed(9);
    // The locations are given bare pointers, and so are the missions attached to them below. The
    // definitions and locations are locals declared ahead of the table, so they outlive it.
    game::MissionLocation northLocation(north.get());
    game::MissionLocation southLocation(south.get());
    auto table = std::make_shared<game::RecordTable<game::MissionDefinition>>();
    // "north" and "again" share one location, so two missions answer to key 7 and the order of the
    // records has to decide between them.
    for (const auto& [id, location] : {std::pair{"north", &northLocation}, std::pair{"south", &southLocation},
                                       std::pair{"again", &northLocation}}) {
        auto mission = std::make_shared<game::MissionDefinition>();
        mission->set_Id(id);
        mission->AttachLocation(location);
        ASSERT_TRUE(table->TryAdd(id, mission));
    }
    game::GameDatabase::get_Instance().set_Missions(table);
    // The fourth record names a mission that is not in the table, so no location can be found for
    // it.
    missions.set_Records(std::vector{Dated("north", "", 2.5f), Dated("south", "", 4.0f), Dated("again", "", 9.0f),
                                     Dated("unknown", "", 6.0f)});
    // Key 7 matches "north" (2.5) and "again" (9.0), and the earlier record gives 2.5. Key 9 gives
    // 4.0 from "south". Key -1 stands for a record without a location, so "unknown" answers with
    // 6.0. No record has key 3, which leaves zero.
    struct Case {
        int key;
        float factor;
    } cases[] = {{7, 2.5f}, {9, 4.0f}, {-1, 6.0f}, {3, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FLOAT_EQ(missions.GetFactor(c.key), c.factor);
    }
    missions.set_Records(std::nullopt);
    // The database shares ownership of the table, whose missions point at locations on this stack
    // frame. Taking the table out here keeps it from outliving them.
    game::GameDatabase::get_Instance().set_Missions(nullptr);
}

TEST_F(ScheduledContentTest, TheActiveLocationKeysAreTheRunningEntrysOpenRecordsKeysEachOnceFirstSeenFirst) {
    game::ScheduledMissionManager& missions = *game::ScheduledMissionManager::get_Instance();
    auto table = std::make_shared<game::RecordTable<game::MissionDefinition>>();
    std::vector<std::shared_ptr<game::MissionLocationDefinition>> definitions;
    // The locations are held through unique_ptr so that their addresses stay the same while the
    // vector grows; the missions keep the bare pointers passed to AttachLocation.
    std::vector<std::unique_ptr<game::MissionLocation>> locations;
    for (const auto& [id, key] : {std::pair{"south", 9}, std::pair{"north", 7}, std::pair{"again", 7},
                                  std::pair{"again.south", 9}, std::pair{"closed", 5}, std::pair{"other", 3}}) {
        definitions.push_back(std::make_shared<game::MissionLocationDefinition>());
        definitions.back()->set_RecordKey(key);
        locations.push_back(std::make_unique<game::MissionLocation>(definitions.back().get()));
        auto mission = std::make_shared<game::MissionDefinition>();
        mission->set_Id(id);
        mission->AttachLocation(locations.back().get());
        ASSERT_TRUE(table->TryAdd(id, mission));
    }
    game::GameDatabase::get_Instance().set_Missions(table);
    auto closed = Dated("closed", "");
    // Belongs to the running entry, but its own window ends on day 12, so by day 15 it must give
    // no location key.
    closed->SetEnd(2026, 3, 12, 12, 0);
    auto other = Dated("other", "");
    other->set_EntryId("autumn");
    missions.set_Records(
        std::vector{Dated("south", ""), Dated("north", ""), Dated("again", ""), Dated("again.south", ""), closed, other});
    // Both entries run on day 15. "spring" is first and wins, so the record moved to "autumn"
    // stays out although that entry's window is open too.
    SetEntries({Entry("spring", At(10), At(20)), Entry("autumn", At(10), At(20))});
    clock.Sync(At(15));
    // In record order the keys are 9, 7, 7 and 9, then 5 from the closed record and 3 from the
    // other entry. Repeats, the closed record and the other entry fall away, leaving 9 and 7. The
    // result is not sorted: 9 stays first because it was seen first.
    EXPECT_EQ(missions.GetActiveLocationKeys(), (std::vector<std::int32_t>{9, 7}));
    // The entry's mission list goes by entry id alone and ignores each record's own window, so it
    // holds five records where the location keys came from four.
    EXPECT_EQ(missions.GetActiveEntryMissions().size(), 5U) << "the spring entry's records, the closed one too";
    clock.Sync(At(21));
    EXPECT_TRUE(missions.GetActiveLocationKeys().empty()) << "no entry runs";
    missions.set_Records(std::nullopt);
    game::GameDatabase::get_Instance().set_Missions(nullptr);
}

TEST_F(ScheduledContentTest, OverlappingEntriesLetTheEarlierInTheFileWin) {
    // The second window, days 5 to 25, encloses the first, days 10 to 20. On day 12 both are open
    // and the list order decides; on day 21 only the second is left.
    SetEntries({Entry("first", At(10), At(20), "forest"), Entry("second", At(5), At(25), "desert")});
    clock.Sync(At(12));
    EXPECT_EQ(Content().GetActiveEntry()->get_Id(), "first");
    clock.Sync(At(21));
    EXPECT_EQ(Content().GetActiveEntry()->get_Id(), "second");
    EXPECT_EQ(Content().FindEntryByLocation("desert")->get_Id(), "second");
    // The location id must match in case too, unlike the mission value lookup further down, which
    // ignores it.
    EXPECT_EQ(Content().FindEntryByLocation("Desert"), nullptr);
}

TEST_F(ScheduledContentTest, IsInactiveUntilTheFeatureIsEarnedAndWhileSwitchedOff) {
    SetEntries({Entry("spring", At(10), At(20))});
    // Day 15 lies inside the window throughout the test, so the changes in the answer come from
    // the unlock id and the switch alone.
    clock.Sync(At(15));
    EXPECT_TRUE(Content().IsInactive());
    profile.AddId("unlock.schedule");
    EXPECT_FALSE(Content().IsInactive());
    game::GameSettings::get_Instance()->LoadText("scheduledContentOff=1");
    // The switch wins over the earned feature: the profile still holds the unlock id here.
    EXPECT_TRUE(Content().IsInactive());
}

// Scheduled locations (group 3) are offered only while the running entry names them.
TEST_F(ScheduledContentTest, AScheduledLocationIsOfferedWhileItsEntryRuns) {
    // Builds the definition from a row of text fields, so the group passes through the record
    // reader as a number in text form.
    auto location = [](const std::string& id, int group) {
        return ReadRecordRow<game::LocationDefinition>("LocationDefinition",
                                                        {{"id", id}, {"group", std::to_string(group)}});
    };
    const auto forest = location("forest", 3);
    const auto desert = location("desert", 3);
    const auto plains = location("plains", 0);
    ASSERT_TRUE(forest && desert && plains);
    SetEntries({Entry("spring", At(10), At(20), "forest")});
    profile.AddId("unlock.schedule");
    // On day 15 the running entry names "forest", which is offered; on day 21 no entry runs and it
    // is excluded. "desert" is in the same group but no entry names it, so it is excluded on both
    // days, and "plains" in group 0 is unaffected by the schedule.
    struct Case {
        DateTime now;
        bool forestExcluded;
    } cases[] = {{At(15), false}, {At(21), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forestExcluded);
        clock.Sync(c.now);
        EXPECT_EQ(forest->IsExcluded(), c.forestExcluded);
        EXPECT_TRUE(desert->IsExcluded()) << "the running entry is for another location";
        EXPECT_FALSE(plains->IsExcluded()) << "not a scheduled location";
    }
    // Goes back to a day on which "forest" was just seen to be offered, so the exclusion below can
    // come only from the switch.
    clock.Sync(At(15));
    game::GameSettings::get_Instance()->LoadText("scheduledContentOff=1");
    EXPECT_TRUE(forest->IsExcluded()) << "scheduled content switched off";
}

TEST_F(ScheduledContentTest, MissionValuesMatchIdsIgnoringCaseAndNeverGoNegative) {
    auto value = [](const std::string& entry, const std::string& mission, int number) {
        auto record = std::make_shared<game::ScheduledMissionValue>();
        record->set_EntryId(entry);
        record->set_MissionId(mission);
        record->set_Value(number);
        return record;
    };
    game::ScheduledMissionValueManager& values = *game::ScheduledMissionValueManager::get_Instance();
    // Asked before this test sets any records: a value that cannot be found is zero.
    EXPECT_EQ(values.GetValue("event1", "mission2"), 0);
    // The first record differs from the question in case only and comes before the exact match, so
    // 7 is expected and not 9. The stored -5 is raised to zero when read.
    values.set_Records(std::vector{value("EVENT1", "Mission2", 7), value("event1", "mission3", -5),
                                   value("event1", "mission2", 9)});
    EXPECT_EQ(values.GetValue("event1", "mission2"), 7);
    EXPECT_EQ(values.GetValue("event1", "mission3"), 0);
    EXPECT_EQ(values.GetValue("event2", "mission2"), 0);
}

TEST_F(ScheduledContentTest, RewardsComeInOrderAndTheClaimableOneFollowsTheCount) {
    SetEntries({Entry("spring", At(10), At(20))});
    ScheduledRewardManager& rewards = *ScheduledRewardManager::get_Instance();
    // The records are shuffled on purpose: sorted by their order they must come out as r2, r5, r9.
    // "other" has order 0 and needs no points, so it would come first if rewards of other entries
    // were let in.
    rewards.set_Records(std::vector{Reward("r9", "spring", 9, 3), Reward("other", "autumn", 0, 0),
                                    Reward("r2", "spring", 2, 1), Reward("r5", "spring", 5, 2)});
    clock.Sync(At(15));
    std::vector<std::string> ids;
    for (const ScheduledRewardDefinition* reward : rewards.GetActiveEntryRewards()) ids.push_back(reward->get_Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"r2", "r5", "r9"}));

    // No points have been earned yet and the cheapest reward needs 2, so nothing can be claimed.
    EXPECT_EQ(rewards.GetClaimableReward(), nullptr);
    const game::ScheduledEventEntry* progress = profile.get_ScheduledEventProgress().GetEntry("spring");
    ASSERT_NE(progress, nullptr) << "the running event's progress entry is made on demand";
    EXPECT_EQ(progress->get_Points(), 0);
    // Five points reach r2 (2) and r5 (5) but not r9 (9). Of the two within reach, the one earlier
    // in the order is offered first.
    profile.AddScheduledEventCount("spring", 5);
    ASSERT_NE(rewards.GetClaimableReward(), nullptr);
    EXPECT_EQ(rewards.GetClaimableReward()->get_Id(), "r2");
    // Cleared so that the dirty flag checked after the claim can only have been set by the claim
    // itself.
    profile.set_IsDirty(false);
    EXPECT_TRUE(rewards.ClaimReward(rewards.GetClaimableReward()));
    EXPECT_TRUE(progress->HasClaimed("r2"));
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_EQ(rewards.GetClaimableReward()->get_Id(), "r5");
    // This lookup does not ask whether the points suffice. It agrees with the claimable reward for
    // now, but once r5 is claimed it moves on to r9 while the claimable one becomes null.
    EXPECT_EQ(ScheduledRewardManager::GetFirstUnclaimedReward()->get_Id(), "r5");
    EXPECT_TRUE(rewards.ClaimReward(rewards.GetClaimableReward()));
    EXPECT_EQ(rewards.GetClaimableReward(), nullptr);
    // ClaimReward checks the count itself and refuses, so a caller cannot claim a reward just by
    // getting hold of its pointer.
    EXPECT_FALSE(rewards.ClaimReward(rewards.GetFirstUnclaimedReward()));  // 5 of 9
    clock.Sync(At(21));
    EXPECT_TRUE(rewards.GetActiveEntryRewards().empty());
}

// The dated files' managers are made on first use: asking for the running
// entry's rewards or missions makes the content manager, which reads its file.
TEST_F(ScheduledContentTest, TheRunningEntrysRewardsAndMissionsAreFoundBeforeTheContentManagerWasMade) {
    const std::filesystem::path cache(engine::Application::get_temporaryCachePath());
    std::filesystem::create_directories(cache);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before a manager is made that reads it.
    std::ofstream(cache / ScheduledContentManager::kFileName) << DataAssetDocument(
        "ScheduledContentEntry", {{{"id", "spring"}, {"start", "2026-03-10 00:00:00"}, {"end", "2026-03-20 00:00:00"}}});
    clock.Sync(At(15));
    ScheduledRewardManager& rewards = *ScheduledRewardManager::get_Instance();
    rewards.set_Records(std::vector{Reward("r1", "spring", 1, 1), Reward("other", "autumn", 1, 1)});
    game::ScheduledMissionManager& missions = *game::ScheduledMissionManager::get_Instance();
    auto mission = engine::ScriptableObject::CreateInstance<game::ScheduledMissionDefinition>();
    mission->set_EntryId("spring");
    missions.set_Records(std::vector{mission});
    struct Case {
        const char* name;
        // The calls are wrapped so that each runs inside the loop, after the content manager has
        // been destroyed. Counted here directly, they would make the manager too early.
        std::function<std::size_t()> count;
    } cases[] = {{"rewards", [&] { return rewards.GetActiveEntryRewards().size(); }},
                 {"missions", [&] { return missions.GetActiveEntryMissions().size(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second round finds the manager that the first one made. DestroyImmediate removes it
        // at once, which the check on the next line needs.
        if (ScheduledContentManager::get_Exists()) engine::Object::DestroyImmediate(Content().get_gameObject());
        ASSERT_FALSE(ScheduledContentManager::get_Exists());
        // One of the two rewards belongs to "spring", and the only mission does too. The count can
        // be 1 only if the call made the content manager and that manager had read the file.
        EXPECT_EQ(c.count(), 1u);
        EXPECT_TRUE(ScheduledContentManager::get_Exists());
    }
}

TEST_F(ScheduledContentTest, TheLocalFileIsReadAtStartAndReplacesTheRecordsWhole) {
    const std::filesystem::path cache(engine::Application::get_temporaryCachePath());
    std::filesystem::create_directories(cache);
    // Opening the stream truncates the old file, so each call replaces its content as a whole.
    const auto write = [&](const std::vector<DataAssetRow>& rows) {
        std::ofstream(cache / ScheduledContentManager::kFileName)
            << DataAssetDocument("ScheduledContentEntry", rows);
    };
    // The second window opens one second after the first closes. As both edges are inclusive, a
    // shared moment would put both entries in force at once.
    write({{{"id", "a"}, {"start", "2026-03-10 00:00:00"}, {"end", "2026-03-12 00:00:00"}},
           {{"id", "b"}, {"start", "2026-03-12 00:00:01"}, {"end", "2026-03-14 00:00:00"}}});
    // The first use of Content() in this test makes the manager, which reads the file written
    // above; no load is asked for.
    ASSERT_NE(Content().get_Entries(), nullptr);
    ASSERT_EQ(Content().get_Entries()->size(), 2u);
    // The manager keeps the file's records as a record-file holder does.
    const game::RecordFileHolder<ScheduledContentManager>& holder = Content();
    ASSERT_NE(holder.get_Records(), nullptr);
    EXPECT_EQ(holder.get_Records()->size(), 2u);
    clock.Sync(At(13));
    EXPECT_EQ(Content().GetActiveEntry()->get_Id(), "b");

    write({{{"id", "c"}, {"start", "2026-03-01 00:00:00"}, {"end", "2026-03-31 00:00:00"}}});
    // After the reload there is one record, not three: the new file's records replace the old ones
    // and are not added to them. Day 13 lies within the new window as well.
    Content().LoadLocal();
    ASSERT_EQ(Content().get_Entries()->size(), 1u);
    EXPECT_EQ(Content().GetActiveEntry()->get_Id(), "c");

    // Leaves a file that exists but holds nothing. Loading it must drop the earlier records and
    // leave no list at all, rather than keep "c" or give an empty list.
    std::ofstream(cache / ScheduledContentManager::kFileName, std::ios::trunc).close();
    Content().LoadLocal();
    EXPECT_EQ(Content().get_Entries(), nullptr);
    EXPECT_EQ(Content().GetActiveEntry(), nullptr);
}

// A downloaded file may repeat a record thousands of times: each mission of an
// entry is kept once, from its first record, with one warning per repeated pair.
TEST_F(ScheduledContentTest, RepeatedMissionsOfAnEntryAreReadOnceWithAWarningNamingTheFileAndRecords) {
    const std::filesystem::path cache(engine::Application::get_temporaryCachePath());
    std::filesystem::create_directories(cache);
    // The hours serve as a mark on each row: the first records carry 1, 2 and 3 and the repeats 9,
    // so the result shows which copy was kept.
    const auto mission = [](const std::string& entry, const std::string& id, const std::string& hours) {
        return DataAssetRow{{"missionId", id}, {"entryId", entry}, {"warningHours", hours}};
    };
    constexpr int kCopies = 20000;
    // These are records 1 to 3, as the warnings count from one. "hunt" appears under two entries,
    // which is no repeat: only the same mission in the same entry counts as one.
    std::vector<DataAssetRow> rows = {mission("spring", "hunt", "1"), mission("spring", "trial", "2"),
                                      mission("autumn", "hunt", "3")};
    for (int i = 0; i < kCopies; ++i) rows.push_back(mission("spring", "hunt", "9"));
    // The loop adds records 4 to 20003, all repeating record 1. This last row is record 20004 and
    // repeats record 3.
    rows.push_back(mission("autumn", "hunt", "9"));
    std::ofstream(cache / game::ScheduledMissionManager::kFileName)
        << DataAssetDocument("ScheduledMissionDefinition", rows);

    // The capture has to start before the manager is made, because the warnings are logged while
    // it reads its file.
    LogCapture log;
    // The manager reads its local file when it starts.
    const game::ScheduledMissionManager& missions = *game::ScheduledMissionManager::get_Instance();
    ASSERT_NE(missions.get_Records(), nullptr);
    std::vector<std::string> kept;
    for (const auto& record : *missions.get_Records())
        kept.push_back(record->get_EntryId() + "/" + record->get_MissionId() + "/" +
                       std::to_string(static_cast<int>(record->get_WarningHours())));
    EXPECT_EQ(kept, (std::vector<std::string>{"spring/hunt/1", "spring/trial/2", "autumn/hunt/3"}));
    EXPECT_EQ(missions.GetMissionsForEntry("spring").size(), 2u);

    // There are 20001 repeated rows but two repeated pairs, so two warnings. One per row would
    // flood the log.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2) << log.Dump();
    // Five repeats are named by number and the rest only counted: 20000 copies less the five
    // listed leaves 19995 more.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "'scheduled_missions.xml': record 1 schedules mission 'hunt' for entry 'spring', and "
                             "records 4, 5, 6, 7, 8 and " + std::to_string(kCopies - 5) + " more repeat the pair"))
        << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "record 3 schedules mission 'hunt' for entry 'autumn', and record " +
                                 std::to_string(kCopies + 4) + " repeats the pair; only record 3 is kept"))
        << log.Dump();
}

// A cached file whose text is damaged is not kept: the shipped file is read instead.
TEST_F(ScheduledContentTest, ACachedFileWithBytesThatAreNotUtf8GivesWayToTheShippedFile) {
    const std::filesystem::path cache(engine::Application::get_temporaryCachePath());
    const std::filesystem::path shipped(engine::Application::get_streamingAssetsPath());
    std::filesystem::create_directories(cache);
    std::filesystem::create_directories(shipped);
    const std::string file = game::ScheduledMissionManager::kFileName;
    std::ofstream(shipped / file) << DataAssetDocument("ScheduledMissionDefinition",
                                                       {{{"missionId", "hunt"}, {"entryId", "spring"}}});
    // In UTF-8 the byte 0xE9 opens a sequence of three bytes, but here the value ends right after
    // it, so the text is not valid.
    std::ofstream(cache / file) << DataAssetDocument("ScheduledMissionDefinition",
                                                     {{{"missionId", "caf\xE9"}, {"entryId", "spring"}},
                                                      {{"missionId", "trial"}, {"entryId", "spring"}}});
    LogCapture log;
    const game::ScheduledMissionManager& missions = *game::ScheduledMissionManager::get_Instance();
    ASSERT_NE(missions.get_Records(), nullptr);
    // One record is expected, from the shipped file. "trial" in the cached file is well formed,
    // yet it is dropped with the rest: the file is rejected whole, not record by record.
    ASSERT_EQ(missions.get_Records()->size(), 1u);
    EXPECT_EQ(missions.get_Records()->front()->get_MissionId(), "hunt");
    // The damaged copy is also deleted from the cache, so it is not met again at the next start.
    EXPECT_FALSE(std::filesystem::exists(cache / file));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, (cache / file).string() + ": the byte 0xE9 at line 4")) << log.Dump();
}

TEST_F(ScheduledContentTest, TheEventFileAnswersFromTheRunningEntryThroughTheInstalledSource) {
    // The source is a static setting, not part of the instance. It is set back to null at the end
    // of the test so that later tests do not answer from it.
    game::EventDataFile::set_ScheduleSource(&game::ScheduledEventSource::Shared());
    game::EventDataFile& events = *game::EventDataFile::EnsureInstance();
    // Ends at 18:00 instead of the usual noon, so the end date checked below is plainly this
    // entry's own.
    auto entry = Entry("autumn", At(10), At(20, 18));
    entry->set_TextB("Harvest");
    SetEntries({entry});
    game::EventEntry dated;
    game::DateTime end;

    // No trusted time: no entry runs, so the event has no name and no end.
    EXPECT_EQ(events.GetEventName(), "");
    EXPECT_FALSE(dated.TryGetEndDate(end));

    clock.Sync(At(15));
    // The event's name comes from the entry's TextA and its theme from TextB.
    EXPECT_EQ(events.GetEventName(), "autumn.a");
    EXPECT_EQ(events.GetEventTheme(), "Harvest");
    // `dated` was given no dates of its own, so the end it reports is that of the running entry.
    // That is also why the same call failed before the clock was synced.
    ASSERT_TRUE(dated.TryGetEndDate(end));
    EXPECT_EQ(end, At(20, 18));
    // No scheduled mission keeps the entry's number.
    EXPECT_TRUE(dated.GetMissionIds().empty());

    clock.Sync(At(21));
    EXPECT_EQ(events.GetEventName(), "");
    game::EventDataFile::set_ScheduleSource(nullptr);
}

// A scheduled prefab shipped in the content folder, beside an engine of its own.
constexpr const char* kBannerPrefab = R"({"objects": [{"id": 1, "name": "SpringBanner", "active": true,
  "children": [{"id": 2, "name": "Ribbon", "active": true}]}]})";

// Tests the prefab with an engine built here, not by the shared fixture, because the content
// folder has to be filled before the engine starts.
class ScheduledPrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Write(std::string("Resources/Content/") + ScheduledContentManager::kPrefabFolder +
                         "SpringBanner.prefab.json",
                     kBannerPrefab);
        world = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        // The engine and its objects go first, then the game singletons. CancelQuit then clears
        // any pending quit request, which would otherwise carry over to the next test in the
        // process.
        world.reset();
        game::ResetGameSingletons();
        engine::Application::CancelQuit();
    }
    static ScheduledContentManager& Content() { return *ScheduledContentManager::get_Instance(); }

    TempAssets assets;
    ManualTrustedClock clock;
    std::unique_ptr<engine::Engine> world;
};

TEST_F(ScheduledPrefabTest, TheRunningEntrysPrefabIsInstantiatedAfreshOnEachCall) {
    auto entry = Entry("spring", At(10), At(20));
    // The entry gives the bare name. The folder and the ".prefab.json" ending of the file written
    // in SetUp are not part of it.
    entry->set_PrefabName("SpringBanner");
    auto plain = Entry("summer", At(21), At(30));
    Content().set_Entries(std::vector{entry, plain});
    EXPECT_EQ(Content().InstantiateActivePrefab(), nullptr);  // no trusted time: nothing runs
    clock.Sync(At(15));
    engine::GameObject* first = Content().InstantiateActivePrefab();
    ASSERT_NE(first, nullptr);
    // The root is the prefab's own "SpringBanner" object, with "Ribbon" as its one child.
    EXPECT_EQ(first->get_transform()->get_childCount(), 1);
    engine::GameObject* second = Content().InstantiateActivePrefab();
    ASSERT_NE(second, nullptr);
    // Every call makes a new object and the earlier one is not reused, so the caller has to
    // destroy each one it receives.
    EXPECT_NE(first, second);
    engine::Object::DestroyImmediate(first);
    engine::Object::DestroyImmediate(second);

    clock.Sync(At(25));  // the running entry names no prefab
    EXPECT_EQ(Content().InstantiateActivePrefab(), nullptr);
    // The running entry now names a prefab that cannot be found. The answer is null, as it is when
    // no prefab is named, so callers have one case to handle.
    plain->set_PrefabName("Missing");  // names one that is not in the content
    EXPECT_EQ(Content().InstantiateActivePrefab(), nullptr);
}

}  // namespace

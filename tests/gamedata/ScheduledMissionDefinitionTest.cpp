/*
 * Checks a scheduled mission's time window, its id list and its lookup of the mission and
 * location. The window test sets a manual clock to noon and places start and end relative to it,
 * so the real time plays no part. The lookup test moves through stages, from no database to a
 * loaded one to an attached location, and the order matters because each stage first expects the
 * result of something still being absent.
 */
#include "gamedata/ScheduledMissionDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ManualTrustedClock.h"
#include "common/MissionDatabaseFixture.h"
#include "common/RecordDocuments.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/MissionLocation.h"

namespace {

using game::DateTime;
using game::ScheduledMissionDefinition;

std::shared_ptr<ScheduledMissionDefinition> Scheduled() {
    return engine::ScriptableObject::CreateInstance<ScheduledMissionDefinition>();
}

TEST(ScheduledMissionDefinition, ADocumentFillsTheWindowAndDefaults) {
    auto scheduled = ReadRecordRow<ScheduledMissionDefinition>("ScheduledMissionDefinition",
                                                               {{"missionId", "hunt"},
                                                                {"warningHours", "24"},
                                                                {"start", "2026-03-14T12:00:00Z"},
                                                                {"idList", "a, b"}});
    ASSERT_NE(scheduled, nullptr);
    EXPECT_EQ(scheduled->get_MissionId(), "hunt");
    EXPECT_EQ(scheduled->get_WarningHours(), 24.0f);
    EXPECT_EQ(scheduled->get_Start(), ManualTrustedClock::Noon());
    // No end is given in the row, so it reads as the minimum date; the text likewise falls back to
    // its default.
    EXPECT_EQ(scheduled->get_End(), DateTime::MinValue());
    EXPECT_EQ(scheduled->get_Text(), ScheduledMissionDefinition::kDefaultText);
    EXPECT_EQ(scheduled->GetIdList(), (std::vector<std::string>{"a", "b"}));
}

TEST(ScheduledMissionDefinition, WindowTestsMeasureFromTheTrustedTime) {
    ManualTrustedClock clock;
    clock.Sync(ManualTrustedClock::Noon());
    const DateTime now = ManualTrustedClock::Noon();
    // The start is inclusive and the end exclusive: a window starting now is active, one ending
    // now has ended. The warning limit is inclusive, so with 24 warning hours an end exactly 24
    // hours away counts as soon and one 30 hours away does not. An entry that has already ended is
    // never ending soon.
    struct Case {
        const char* name;
        double startHours;  // relative to now
        double endHours;
        bool started, ended, beforeEnd, active, endingSoon;
    } cases[] = {
        {"starts now", 0, 30, true, false, true, true, false},
        {"ends now", -5, 0, true, true, false, false, false},
        {"not yet started", 1, 30, false, false, true, false, false},
        {"ending in 30 hours", -1, 30, true, false, true, true, false},
        {"ending in 10 hours", -1, 10, true, false, true, true, true},
        {"ending in exactly 24 hours", -1, 24, true, false, true, true, true},
        {"ended", -5, -1, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scheduled = Scheduled();
        scheduled->set_WarningHours(24.0f);
        // The setters take calendar parts down to the minute, and whole hours from noon lose
        // nothing on the way: 30 hours become 1800 minutes, which is 18:00 the next day.
        const DateTime start = now.AddMinutes(c.startHours * 60.0);
        const DateTime end = now.AddMinutes(c.endHours * 60.0);
        scheduled->SetStart(start.get_Year(), start.get_Month(), start.get_Day(), start.get_Hour(), start.get_Minute());
        scheduled->SetEnd(end.get_Year(), end.get_Month(), end.get_Day(), end.get_Hour(), end.get_Minute());
        EXPECT_EQ(scheduled->HasStarted(), c.started);
        EXPECT_EQ(scheduled->HasEnded(), c.ended);
        EXPECT_EQ(scheduled->IsBeforeEnd(), c.beforeEnd);
        EXPECT_EQ(scheduled->IsActive(), c.active);
        EXPECT_EQ(scheduled->IsEndingSoon(), c.endingSoon);
    }
}

TEST(ScheduledMissionDefinition, SettersDropTheSecondsAndDatesNeedAnActiveEntry) {
    auto scheduled = Scheduled();
    scheduled->SetStart(2026, 3, 14, 12, 0);
    scheduled->SetEnd(2026, 3, 15, 8, 30);
    EXPECT_EQ(scheduled->get_Start(), ManualTrustedClock::Noon());
    EXPECT_EQ(scheduled->get_End().get_Second(), 0);
    EXPECT_EQ(scheduled->get_End().get_Minute(), 30);
    // Starts as a real date so that the failed call below visibly resets it to the minimum.
    DateTime date = ManualTrustedClock::Noon();
    // The second argument says whether the entry is active. When it is false the call fails and
    // still overwrites the date; when it is true the stored date is copied out.
    EXPECT_FALSE(scheduled->TryGetEndDate(date, false));
    EXPECT_EQ(date, DateTime::MinValue());
    EXPECT_FALSE(scheduled->TryGetStartDate(date, false));
    EXPECT_EQ(date, DateTime::MinValue());
    EXPECT_TRUE(scheduled->TryGetEndDate(date, true));
    EXPECT_EQ(date, scheduled->get_End());
    EXPECT_TRUE(scheduled->TryGetStartDate(date, true));
    EXPECT_EQ(date, scheduled->get_Start());
}

TEST(ScheduledMissionDefinition, IdListMatchesWholePartsOnly) {
    auto scheduled = Scheduled();
    // Mixes a comma, a double space and a trailing comma; none of them may produce an empty id.
    scheduled->set_IdList("deer,wolf  boar,");
    EXPECT_EQ(scheduled->GetIdList(), (std::vector<std::string>{"deer", "wolf", "boar"}));
    // The match is case-sensitive and covers the whole id, so "Wolf" and the prefix "wol" both
    // fail.
    struct Case {
        const char* id;
        bool contained;
    } cases[] = {{"wolf", true}, {"boar", true}, {"Wolf", false}, {"wol", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(scheduled->ContainsId(c.id), c.contained);
    }
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the test that needs the database
// fixture gets a suite name of its own.
class ScheduledMissionLookup : public MissionDatabaseFixture {};

TEST_F(ScheduledMissionLookup, TheMissionAndItsLocationComeFromTheDatabase) {
    auto scheduled = Scheduled();
    scheduled->set_MissionId("hunt");
    // The same object finds its mission after the load below, so a failed lookup must not be
    // remembered.
    EXPECT_EQ(scheduled->GetMission(), nullptr);  // no database yet
    EXPECT_EQ(scheduled->GetMissionLocation(), nullptr);
    EXPECT_EQ(scheduled->GetLocationKey(), -1);

    LoadDatabase({{{"id", "hunt"}}});
    ASSERT_EQ(scheduled->GetMission(), Mission("hunt"));
    EXPECT_EQ(scheduled->GetLocationKey(), -1);  // not attached yet
    auto definition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    definition->set_RecordKey(42);
    // The location takes a raw pointer to the definition, and the mission is given the address of
    // the location, so both locals must live until the last check.
    game::MissionLocation location(definition.get());
    Mission("hunt")->AttachLocation(&location);
    EXPECT_EQ(scheduled->GetMissionLocation(), &location);
    // The key 42 is reached from the mission through its location to the definition's record key.
    EXPECT_EQ(scheduled->GetLocationKey(), 42);
}

}  // namespace

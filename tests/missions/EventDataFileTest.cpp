/*
 * Checks the event data object, which answers questions about the current event either from its
 * own text file or from a schedule source. The fixture installs a fake schedule and a synced
 * clock, and its loader sets the source switch before it parses a sample file. The tests put the
 * same queries to both sources, then cover missing entry numbers, debug overrides, damaged text
 * and themed content. The schedule pointer and the options are static, so teardown has to put them
 * back for the next test.
 */
#include "missions/EventDataFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/RecordingAppender.h"
#include "common/ManualTrustedClock.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionEnum.h"
#include "debug/DebugOptionGroup.h"
#include "debug/GameSettings.h"
#include "engine/ScriptableObject.h"
#include "gamedata/ScheduledMissionDefinition.h"
#include "gamedata/ThemedContentDefinition.h"
#include "missions/GameState.h"

namespace {

using game::DateTime;
using game::EventDataFile;
using game::EventScheduleSource;
using game::ScheduledMissionDefinition;

// Two scheduled missions; both list "shared", the first also "early".
class FakeSchedule : public EventScheduleSource {
public:
    // The two missions end at different times, so the end date returned for "shared" tells which
    // of them answered. The first one's end equals that of the active entry.
    FakeSchedule() {
        first->set_IdList("shared, early");
        first->SetStart(2026, 3, 1, 0, 0);
        first->SetEnd(2026, 3, 20, 0, 0);
        second->set_IdList("shared");
        second->SetStart(2026, 3, 1, 0, 0);
        second->SetEnd(2026, 4, 30, 0, 0);
    }
    [[nodiscard]] const ActiveEntry* GetActiveEntry() const override { return &active; }
    [[nodiscard]] bool IsScheduleEnabled() const override { return scheduleEnabled; }
    [[nodiscard]] bool HasContentManager() const override { return managerRunning; }
    // The raw pointers stay owned by this object's shared pointers, so they are valid only while
    // the fake lives.
    [[nodiscard]] std::vector<ScheduledMissionDefinition*> GetScheduledMissions() const override {
        return {first.get(), second.get()};
    }
    // No entry number leads to a scheduled mission here, so lookups by entry get nothing from the
    // schedule.
    [[nodiscard]] ScheduledMissionDefinition* GetMissionForEntry(std::int32_t) const override { return nullptr; }

    // Both flags are public so that a test can flip them between two queries without loading the
    // file again.
    bool scheduleEnabled = true;
    bool managerRunning = true;
    std::shared_ptr<ScheduledMissionDefinition> first = engine::ScriptableObject::CreateInstance<ScheduledMissionDefinition>();
    std::shared_ptr<ScheduledMissionDefinition> second = engine::ScriptableObject::CreateInstance<ScheduledMissionDefinition>();
    ActiveEntry active{"Scheduled event", "scheduled theme", DateTime::FromCivil(2026, 3, 20, 0, 0, 0, game::DateTimeKind::Utc)};
};

// The record and its entries keep plain text.
// Entry 7 and entry 8 both list "shared"; entry 7 has no end; the third entry has no number.
constexpr const char* kFile =
    "enabled=true,level=3,eventName=Spring,featureEnabled=true,eventTheme=Local theme,"
    "entries=(0=(entryId=7,name=Open,missionIds=(0=shared,1=early)),"
    "1=(entryId=8,name=Dated,endDate=2026-05-01 00:00:00,missionIds=(0=shared)),"
    "2=(name=Keyless,missionIds=(0=late)))";

class EventDataFileTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        clock.Sync(ManualTrustedClock::Noon());
        // Only the address is handed over. The fake is a fixture member, so it lives until after
        // TearDown has cleared the pointer.
        EventDataFile::set_ScheduleSource(&schedule);
    }
    void TearDown() override {
        EventDataFile::set_ScheduleSource(nullptr);
        EventDataFile::get_OverrideOption().SetValue(false, false);
        // -1, the option's minimum, is also its default, so this restores the state the options
        // test at the end expects.
        EventDataFile::get_LevelOption().SetValue(-1.0f, false);
        EventDataFile::get_ThemeOption().SetValue(0, false);
        EngineFixture::TearDown();
    }
    // Sets the source switch first: the lookups are built when the file is read.
    EventDataFile& Load(bool local) {
        // "scheduledContentOff=true" makes the file's own entries answer; false hands the event
        // queries to the schedule source.
        GameSettings().LoadText(std::string("scheduledContentOff=") + (local ? "true" : "false"));
        EventDataFile& file = *EventDataFile::EnsureInstance();
        file.LoadText(kFile);
        return file;
    }
    // Inside this class the function's name hides the type of the same name, which is why the type
    // is written with its namespace.
    static game::GameSettings& GameSettings() { return *game::GameSettings::EnsureInstance(); }

    ManualTrustedClock clock;
    FakeSchedule schedule;
};

TEST_F(EventDataFileTest, BothSourcesAnswerTheEventQueries) {
    struct Case {
        bool local;
        std::string name, theme;
        DateTime sharedEnd;  // the end of the first source listing "shared"
    } cases[] = {
        {true, "Spring", "Local theme", DateTime::MaxValue()},
        {false, "Scheduled event", "scheduled theme", DateTime::FromCivil(2026, 3, 20, 0, 0, 0, game::DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local ? "local file" : "schedules");
        EventDataFile& file = Load(c.local);
        ASSERT_NE(file.get_EventData(), nullptr);
        EXPECT_TRUE(file.IsLocalEvent() == c.local);
        EXPECT_EQ(file.GetEventName(), c.name);
        EXPECT_EQ(file.GetEventTheme(), c.theme);
        // The level comes from the file in both modes; the schedule supplies the name, the theme
        // and the end dates but no level.
        EXPECT_EQ(file.GetLevel(), 3);

        // An empty id answers the fallback unchanged.
        EXPECT_TRUE(file.IsMissionInEvent("", true));
        EXPECT_FALSE(file.IsMissionInEvent("", false));
        EXPECT_TRUE(file.IsMissionInEvent("shared", false));
        EXPECT_FALSE(file.IsMissionInEvent("unknown", false));

        // Two sources listing "shared": the first answers. In the file, the
        // first entry has no end date, so it answers false with the maximum.
        DateTime end;
        const bool hasEnd = file.TryGetEndDateForMission("shared", end);
        EXPECT_EQ(end, c.sharedEnd);
        // The maximum date stands for "no end", so the returned flag must be false exactly when
        // that date comes back.
        EXPECT_EQ(hasEnd, c.sharedEnd != DateTime::MaxValue());
        // The output is overwritten on failure too: end still holds the previous answer here and
        // must become the maximum.
        EXPECT_FALSE(file.TryGetEndDateForMission("", end));
        EXPECT_EQ(end, DateTime::MaxValue());
    }
}

// A mission the schedules list: false while the schedule is closed to the
// player, the fallback while no scheduled-content manager runs.
TEST_F(EventDataFileTest, AScheduledMissionAnswersTheFallbackWithoutTheContentManager) {
    EventDataFile& file = Load(false);
    struct Case {
        bool scheduleEnabled, managerRunning, fallback, expected;
    } cases[] = {
        {true, true, false, true}, {false, true, true, false}, {true, false, false, false}, {false, false, true, true},
    };
    // The manager is asked first. With it stopped the fallback comes back even when the schedule
    // is closed, as in the last case; with it running a closed schedule gives false although the
    // fallback is true.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scheduleEnabled << c.managerRunning << c.fallback);
        schedule.scheduleEnabled = c.scheduleEnabled;
        schedule.managerRunning = c.managerRunning;
        EXPECT_EQ(file.IsMissionInEvent("shared", c.fallback), c.expected);
    }
}

TEST_F(EventDataFileTest, AnEntryWithoutNumberBindsToNoLocation) {
    EventDataFile& file = Load(true);
    const std::vector<game::EventEntry*> entries = file.GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    // The missing number reads as -1 and not 0. Were it 0, the lookups for key 0 below would find
    // this entry.
    EXPECT_EQ(entries[2]->entryId, -1);
    EXPECT_EQ(file.GetEntryById(0), nullptr);
    EXPECT_FALSE(file.IsEntryActive(0));
    DateTime end;
    EXPECT_FALSE(file.TryGetEndDateForKey(0, end));
    EXPECT_TRUE(file.IsEntryActive(8));
    EXPECT_TRUE(file.TryGetEndDateForKey(8, end));
    // The date in the text names no time zone, so the expected value is built as Unspecified,
    // unlike the schedule's UTC dates.
    EXPECT_EQ(end, DateTime::FromCivil(2026, 5, 1, 0, 0, 0, game::DateTimeKind::Unspecified));
    // Its mission still belongs to the event.
    EXPECT_TRUE(file.IsMissionInEvent("late", false));
}

TEST_F(EventDataFileTest, OverridesSetTheLevelAndTheTheme) {
    for (bool local : {true, false}) {
        SCOPED_TRACE(local ? "local file" : "schedules");
        EventDataFile& file = Load(local);
        // The second text replaces the sample record with a disabled one at level 1, so that the
        // unlocked feature and the level 50 below can come from the overrides alone.
        file.LoadText("enabled=false,level=1");
        EXPECT_FALSE(file.IsFeatureUnlocked());

        EventDataFile::get_OverrideOption().SetValue(true, false);
        EventDataFile::get_LevelOption().SetValue(50.0f, false);
        EXPECT_EQ(file.GetLevel(), 50);
        EXPECT_TRUE(file.IsFeatureUnlocked());
        // The first enumeration value means no theme.
        EventDataFile::get_ThemeOption().SetValue(0, false);
        EXPECT_EQ(file.GetEventTheme(), "");
        EventDataFile::get_ThemeOption().SetValue(2, false);
        EXPECT_EQ(file.GetEventTheme(), "Harvest");
        // Switched off before the next round, which first expects the feature to be locked; an
        // override still in force would unlock it.
        EventDataFile::get_OverrideOption().SetValue(false, false);
    }
}

TEST_F(EventDataFileTest, ADamagedFileIsLoggedByNameAndKeepsTheRecordItHad) {
    // The first text has a level that is not a number, the second leaves its brackets open. Both
    // begin with a valid enabled=false, so a record applied halfway would show as disabled.
    for (const char* damaged : {"enabled=false,level=many", "enabled=false,entries=(0=(entryId=9"}) {
        SCOPED_TRACE(damaged);
        EventDataFile& file = Load(true);
        auto recorder = std::make_shared<RecordingAppender>();
        // Attached after the good load, so the one line counted below belongs to the damaged text.
        game::CachedDataFileLog::AddAppender(recorder);
        file.LoadText(damaged);
        // Detached before the first assertion, since a failing ASSERT leaves the test at once and
        // would keep the recorder attached.
        game::CachedDataFileLog::RemoveAppender(recorder);
        const std::vector<std::string> lines = recorder->Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(EventDataFile::kFileKey), std::string::npos) << lines[0];
        ASSERT_NE(file.get_EventData(), nullptr);
        EXPECT_TRUE(file.get_EventData()->enabled);
        EXPECT_EQ(file.GetLevel(), 3);
        // The entries and the mission lookup must survive together with the record, because the
        // queries go through them.
        EXPECT_EQ(file.GetEntries().size(), 3u);
        EXPECT_TRUE(file.IsMissionInEvent("shared", false));
    }
}

TEST(EventDataFileOptions, TheOverridesAreOnTheDebugPageFromTheStartWithTheirDefaults) {
    // Looked up by name before anything asks for them.
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    // Walks the page by index and returns the option's address, so the checks below can compare
    // identity and not just equal names.
    const auto listed = [&page](const std::string& name) -> const game::DebugOption* {
        for (int at = 0; at < page.get_Count(); ++at)
            if (page.GetOption(at).get_Name() == name) return &page.GetOption(at);
        return nullptr;
    };
    const game::DebugOption* level = listed("Event level");
    const game::DebugOption* overrides = listed("Event overrides");
    const game::DebugOption* theme = listed("Event theme");
    // The accessors are called only after the lookups. An option created on its first access would
    // otherwise put itself on the page and hide that it was missing at the start.
    EXPECT_EQ(level, &EventDataFile::get_LevelOption());
    EXPECT_EQ(overrides, &EventDataFile::get_OverrideOption());
    EXPECT_EQ(theme, &EventDataFile::get_ThemeOption());
    EXPECT_EQ(EventDataFile::get_LevelOption().get_Value(), -1.0f);
    EXPECT_EQ(EventDataFile::get_LevelOption().get_Min(), -1.0f);
    EXPECT_EQ(EventDataFile::get_LevelOption().get_Max(), 2000.0f);
    EXPECT_FALSE(EventDataFile::get_OverrideOption().get_BoolValue());
    EXPECT_EQ(EventDataFile::get_ThemeOption().get_IntValue(), 0);
}

TEST_F(EventDataFileTest, ThemedContentFollowsTheEventTheme) {
    game::GameState& state = game::GameState::get_Instance();
    state.set_ThemeName("");
    // Refresh comes after the theme is set, so the record is brought up to date with its final
    // fields.
    const auto themed = [](const char* theme) {
        auto record = std::make_shared<game::ThemedContentDefinition>();
        record->set_FirstAssetName("pen_a");
        record->set_SecondAssetName("pen_b");
        record->set_Theme(theme);
        record->Refresh();
        return record;
    };
    // The capitals differ from the file's "Local theme" on purpose: the record must still become
    // active, so the comparison ignores case.
    const auto local = themed("LOCAL theme");
    const auto harvest = themed("Harvest");
    (void)Load(true);
    EXPECT_EQ(state.get_ThemeName(), "Local theme");
    EXPECT_TRUE(local->IsActive());
    EXPECT_FALSE(harvest->IsActive());
    // The debug override picks the theme in force.
    EventDataFile::get_OverrideOption().SetValue(true, false);
    EventDataFile::get_ThemeOption().SetValue(2, false);
    // The test does not refresh the records after changing the options, yet their answers must
    // follow the override.
    EXPECT_FALSE(local->IsActive());
    EXPECT_TRUE(harvest->IsActive());
}

}  // namespace

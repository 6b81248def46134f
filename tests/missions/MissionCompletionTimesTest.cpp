/*
 * Checks completion windows, their text form, and the object that records when missions were last
 * completed. The fixture sets the trusted clock to 14 March 12:00, and the window texts are laid
 * out around that moment, so the expected key lists depend on it. Loading text into the holder
 * changes what the static window lookups return. A completion is stored with the time the clock
 * shows when RecordCompletion runs, so the last test moves the clock before recording. Tear-down
 * sets the forced-window option to -1, because the option is static and would carry over into
 * later tests.
 */
#include "missions/MissionCompletionTimes.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/ManualTrustedClock.h"
#include "debug/DebugOption.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/CompletionWindowFile.h"
#include "missions/MissionLocation.h"

namespace {

using game::CompletionWindow;
using game::CompletionWindowFile;
using game::CompletionWindowFileHolder;
using game::DateTime;
using game::MissionCompletionTimes;

// Month and year are fixed, so At(14, 12) is 2026-03-14 12:00 UTC and can be compared by eye with
// the window texts.
DateTime At(int day, int hour) { return DateTime::FromCivil(2026, 3, day, hour, 0, 0, game::DateTimeKind::Utc); }

TEST(CompletionWindow, BothEndsCountAndANewWindowHoldsNothing) {
    CompletionWindow window;
    EXPECT_EQ(window.Key, -1);
    for (const DateTime& time : {DateTime::MinValue(), At(14, 12), DateTime::MaxValue()})
        EXPECT_FALSE(window.Contains(time));
    window.Start = At(14, 12);
    window.End = At(14, 12);
    EXPECT_TRUE(window.Contains(At(14, 12)));
    // With both ends on the same instant the window holds exactly that instant. One unit to either
    // side is already outside.
    EXPECT_FALSE(window.Contains(At(14, 12) + game::TimeSpan{1}));
    EXPECT_FALSE(window.Contains(At(14, 12) - game::TimeSpan{1}));
}

TEST(CompletionWindow, AWindowWithoutKeyReadsAsKey0AndAnUnsetKeyIsWritten) {
    CompletionWindowFile file;
    // Entry 0 has times but no key, entry 1 a key but no times. The missing key reads as 0, not as
    // the -1 that a new window starts with.
    file.ReadText("enabled=true,windows=(0=(start=2026-03-14 00:00:00,end=2026-03-15 00:00:00),1=(key=7))");
    ASSERT_EQ(file.Windows.get_Items().size(), 2u);
    EXPECT_EQ(file.Windows.get_Items()[0]->Key, 0);
    EXPECT_EQ(file.Windows.get_Items()[1]->Key, 7);
    EXPECT_TRUE(file.Windows.get_Items()[0]->Contains(At(14, 12)));
    // A new window's -1 differs from the default, so it survives a round trip.
    CompletionWindowFile written;
    written.Windows.get_Items().emplace_back(new CompletionWindow());
    CompletionWindowFile read;
    // If the writer dropped the -1, this read would give key 0, as for the first file above.
    read.ReadText(written.WriteText(false));
    ASSERT_EQ(read.Windows.get_Items().size(), 1u);
    EXPECT_EQ(read.Windows.get_Items()[0]->Key, -1);
}

class MissionCompletionTimesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // 12:00 on the 14th lies inside the window of key 4, six hours after key 5's has ended and
        // days before key 6's starts.
        clock.Sync(At(14, 12));
    }
    void TearDown() override {
        MissionCompletionTimes::get_ForcedWindowOption().SetValue(-1.0f, false);
        EngineFixture::TearDown();
    }
    ManualTrustedClock clock;
    MissionCompletionTimes times;
};

TEST_F(MissionCompletionTimesTest, OpenWindowsFollowTheTrustedTimeAndTheDebugOption) {
    // No loaded file: no window is open.
    EXPECT_EQ(CompletionWindowFile::GetLoaded(), nullptr);
    EXPECT_TRUE(times.GetOpenWindowKeys().empty());

    CompletionWindowFileHolder& holder = *CompletionWindowFileHolder::EnsureInstance();
    holder.LoadText(
        "enabled=true,windows=(0=(key=4,start=2026-03-14 00:00:00,end=2026-03-15 00:00:00),"
        "1=(key=5,start=2026-03-13 00:00:00,end=2026-03-14 06:00:00),"
        "2=(key=6,start=2026-03-20 00:00:00,end=2026-03-21 00:00:00))");
    ASSERT_NE(CompletionWindowFile::GetLoaded(), nullptr);
    EXPECT_EQ(times.GetOpenWindowKeys(), (std::vector<std::int32_t>{4}));
    // The lookup by key does not ask for the time: the window of key 5 is over and is still found.
    ASSERT_NE(MissionCompletionTimes::GetWindowByKey(5), nullptr);
    EXPECT_EQ(MissionCompletionTimes::GetWindowByKey(7), nullptr);

    // Index 2 forced open is listed though its time has not come.
    MissionCompletionTimes::get_ForcedWindowOption().SetValue(2.0f, false);
    // The option counts positions in the file, not keys: position 2 is the third entry, whose key
    // is 6. Key 4 stays listed beside it.
    EXPECT_EQ(times.GetOpenWindowKeys(), (std::vector<std::int32_t>{4, 6}));

    // A file that is not enabled opens nothing.
    holder.LoadText("enabled=false");
    // The option still holds 2 here and adds nothing either.
    EXPECT_TRUE(times.GetOpenWindowKeys().empty());
}

TEST_F(MissionCompletionTimesTest, TheTableKeepsCompletionTimesThroughItsText) {
    auto entry = std::make_unique<game::MissionCompletionEntry>();
    entry->completedAt = At(14, 9);
    times.get_Table().completions.Set("hunt", std::move(entry));
    const std::string text = times.get_Table().WriteText(false);
    MissionCompletionTimes other;
    // Read into a second object, so the time can come from the text alone.
    other.get_Table().ReadText(text);
    ASSERT_NE(other.get_Table().completions.Find("hunt"), nullptr);
    EXPECT_EQ((*other.get_Table().completions.Find("hunt"))->completedAt, At(14, 9));
}

// A mission counts as done for its location's window only when its last
// completion lies inside that window.
TEST_F(MissionCompletionTimesTest, AMissionIsDoneForItsLocationsWindowOnlyWhenCompletedInsideIt) {
    CompletionWindowFileHolder::EnsureInstance()->LoadText(
        "enabled=true,windows=(0=(key=5,start=2026-03-13 00:00:00,end=2026-03-14 06:00:00),"
        "1=(key=4,start=2026-03-14 08:00:00,end=2026-03-15 00:00:00))");
    // Keeps alive what the missions point to by raw pointer. Members are destroyed in reverse
    // order, so missions go before the locations attached to them, and those before their
    // definitions.
    struct Records {
        std::vector<std::shared_ptr<game::MissionLocationDefinition>> places;
        std::vector<std::unique_ptr<game::MissionLocation>> locations;
        std::vector<std::shared_ptr<game::MissionDefinition>> missions;
    } records;
    // A mission at a location of the record key.
    const auto makeMission = [&records](const char* id, std::int32_t key) {
        auto place = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
        place->set_RecordKey(key);
        auto location = std::make_unique<game::MissionLocation>(place.get());
        auto mission = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
        mission->set_Id(id);
        mission->AttachLocation(location.get());
        records.places.push_back(std::move(place));
        records.locations.push_back(std::move(location));
        records.missions.push_back(mission);
        // The raw pointer stays valid because records.missions holds a share of the mission.
        return mission.get();
    };
    const game::MissionDefinition* hunt = makeMission("hunt", 4);
    const game::MissionDefinition* elsewhere = makeMission("elsewhere", 9);

    EXPECT_FALSE(times.IsCompletedInCurrentWindow(*hunt)) << "never completed";
    // Completed yesterday, in the window that ended this morning.
    clock.Sync(At(13, 12));
    // Recorded at 12:00 on the 13th. The location of hunt has key 4, whose window opens at 08:00
    // on the 14th, so this completion is too early to count.
    times.RecordCompletion(*hunt);
    clock.Sync(At(14, 12));
    EXPECT_FALSE(times.IsCompletedInCurrentWindow(*hunt));
    // The new time replaces the old one: 12:00 on the 14th lies between 08:00 and midnight.
    times.RecordCompletion(*hunt);
    EXPECT_TRUE(times.IsCompletedInCurrentWindow(*hunt));
    times.RecordCompletion(*elsewhere);
    EXPECT_FALSE(times.IsCompletedInCurrentWindow(*elsewhere)) << "no window has its location's key";
}

}  // namespace

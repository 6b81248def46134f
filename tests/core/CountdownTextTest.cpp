/*
 * Checks a countdown that turns the seconds left into short text such as "3h 20m". The constructor
 * or Start sets the length, to which 0.9 s is added, and get_Text gives the time in whole units,
 * named from the UI string table of the current language. The clock moves with stepped frames
 * while the countdown is running and stops once the deadline has passed. Format and option choose
 * which units appear; a label can lead the text, and a run-out text can replace the time.
 */
#include "core/CountdownText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "engine/Time.h"
#include "services/TextLocale.h"

using game::CountdownText;

namespace {

// The names go into the XML as they are, so they must not contain characters such as < or &.
std::string UnitTable(const char* d, const char* h, const char* m, const char* s) {
    return std::string("<Strings><Table name=\"UI\">") + "<Entry name=\"countdown_days\">" + d + "</Entry>" +
           "<Entry name=\"countdown_hours\">" + h + "</Entry>" + "<Entry name=\"countdown_minutes\">" + m +
           "</Entry>" + "<Entry name=\"countdown_seconds\">" + s + "</Entry></Table></Strings>";
}

// The unit names of the content's UI table, in English and French.
class CountdownTextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->WriteResource("Text/en", UnitTable("d", "h", "m", "s"));
        assets->WriteResource("Text/fr", UnitTable("j", "h", "min", "s"));
        game::ContentStore::InitializeWith({});
        game::ContentStringTables::set_Language("en");
    }
    void TearDown() override {
        game::ContentStore::Shutdown();
        engine::Time::set_timeScale(1.0f);
        EngineFixture::TearDown();
        assets.reset();
    }

    std::unique_ptr<TempAssets> assets;
    // As a member it is in place before SetUp and lasts until after TearDown.
    DeviceLocaleScope device{"IPhonePlayer", "English", "US"};
};

// Whole seconds stay exact in a float up to 2^24; the longest case here, 2 days and 5 hours, is
// 190800.
constexpr float kHour = 3600.0f;
constexpr float kDay = 24.0f * kHour;

}  // namespace

TEST_F(CountdownTextTest, FormatsTheTimeLeftByUnitsOptionAndLanguage) {
    struct Case {
        const char* name;
        float seconds;  // the 0.9 s every deadline gets are never shown
        bool totalHours;
        // The largest number of units to show; 0 sets no limit.
        int format;
        // -1 starts at the first unit that is not zero. 2 keeps leading zero units, so 3 h 20 min
        // 5 s reads "0d 3h" when two units are allowed.
        int option;
        bool localised;
        const char* language;
        const char* text;
    };
    // A larger unit takes over only beyond one whole of it, so exactly a day reads "24h 0m" and
    // exactly an hour "60m 0s". After the first unit shown, smaller ones follow even at zero until
    // the limit, as in "2d 0h 4m". With total hours, days are folded in: 2 x 24 + 2 = 50.
    const Case cases[] = {
        {"two units from the first that is not zero", 3 * kHour + 20 * 60 + 5, false, 2, -1, true, "en", "3h 20m"},
        {"the default option shows a zero day", 3 * kHour + 20 * 60 + 5, false, 2, 2, true, "en", "0d 3h"},
        {"no limit", 2 * kDay + 3 * kHour + 4 * 60 + 5, false, 0, -1, true, "en", "2d 3h 4m 5s"},
        {"a zero unit after the first still shows", 2 * kDay + 4 * 60, false, 3, -1, true, "en", "2d 0h 4m"},
        {"exactly one day is 24 hours", kDay, false, 2, -1, true, "en", "24h 0m"},
        {"exactly one hour is 60 minutes", kHour, false, 2, -1, true, "en", "60m 0s"},
        {"exactly one minute is 60 seconds", 60, false, 2, -1, true, "en", "60s"},
        {"total hours: no day unit", 50 * kHour, true, 2, 2, true, "en", "50h 0m"},
        {"total hours without a limit", 50 * kHour + 7, true, 0, -1, true, "en", "50h 0m 7s"},
        {"not localised: numbers and separators", 3 * kHour + 20 * 60 + 5, false, 3, -1, false, "en", "3 20 5"},
        {"seconds only", 10, false, 2, -1, true, "en", "10s"},
        {"French", 2 * kDay + 5 * kHour, false, 2, -1, true, "fr", "2j 5h"},
        {"French minutes", 25 * 60 + 3, false, 2, -1, true, "fr", "25min 3s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ContentStringTables::set_Language(c.language);
        // Texts are cached, so without this a case could show the unit names of the language
        // before it.
        game::TextLocale::ClearCache();
        CountdownText countdown(c.totalHours, c.format, c.localised, c.seconds);
        countdown.set_Option(c.option);
        countdown.set_TotalHours(c.totalHours);  // marks it dirty: rebuilt with the option
        EXPECT_EQ(countdown.get_Text(), c.text);
    }
}

TEST_F(CountdownTextTest, ARunningCountdownRefreshesOnceASecondAndKeepsItsLastTextAfterTheDeadline) {
    CountdownText countdown(false, 2, true, 10.0f);
    countdown.set_Option(-1);
    countdown.set_Running(true);
    // The value stays the same, but the call marks the text for rebuilding, so the option set
    // above takes effect.
    countdown.set_TotalHours(false);
    EXPECT_EQ(countdown.get_Text(), "10s");
    StepSeconds(0.5f);
    EXPECT_EQ(countdown.get_Text(), "10s") << "half a second: no refresh yet";
    // Now 1.1 s have run: 10.9 - 1.1 = 9.8 s are left, and the fraction is cut. After 8.6 s more,
    // 1.2 s are left and the text is "1s".
    StepSeconds(0.6f);
    EXPECT_EQ(countdown.get_Text(), "9s");
    StepSeconds(8.6f);
    EXPECT_EQ(countdown.get_Text(), "1s");
    StepSeconds(1.4f);
    EXPECT_EQ(countdown.get_Text(), "") << "0.3 s left: every unit is zero and the option forces none";
    // The steps add up to 11.1 s, past the 10.9 s deadline, so the clock has already stopped when
    // this is read.
    const double left = countdown.get_RemainingSeconds();
    StepSeconds(2.0f);
    EXPECT_EQ(countdown.get_RemainingSeconds(), left) << "the clock stops once the deadline passed";
}

TEST_F(CountdownTextTest, AStoppedCountdownNeverChangesByItself) {
    CountdownText countdown(false, 2, true, 10.0f);
    countdown.set_Option(-1);
    countdown.set_TotalHours(false);
    EXPECT_EQ(countdown.get_Text(), "10s");
    StepSeconds(3.0f);
    EXPECT_EQ(countdown.get_Text(), "10s");
    EXPECT_FLOAT_EQ(static_cast<float>(countdown.get_RemainingSeconds()), 10.9f);
}

TEST_F(CountdownTextTest, ACountdownStartedAfterAPauseEndsOnTime) {
    CountdownText countdown(false, 2, true, 5.0f);
    countdown.set_Option(-1);
    StepSeconds(10.0f);  // made long before it is used, not running meanwhile
    // Start sets a fresh deadline, so the 10 s spent idle do not count: 5.9 - 3.1 leaves 2.8 s.
    countdown.Start(false, 2, true, 5.0f);
    countdown.set_Running(true);
    EXPECT_EQ(countdown.get_Text(), "5s");
    StepSeconds(3.1f);
    EXPECT_NEAR(countdown.get_RemainingSeconds(), 2.8, 0.05);
    EXPECT_EQ(countdown.get_Text(), "2s");
    StepSeconds(3.0f);
    // About 6.1 s have run against 5.9: the clock stops only after passing zero, so the remainder
    // can end slightly negative.
    EXPECT_LT(countdown.get_RemainingSeconds(), 0.0);
}

TEST_F(CountdownTextTest, SettingsRebuildWhenTheySay) {
    CountdownText countdown(false, 3, true, 2 * kDay + 3 * kHour + 4 * 60);
    // The constructor sets the option to its format; set_Format and Start below leave it at 3.
    EXPECT_EQ(countdown.get_Option(), 3);
    EXPECT_EQ(countdown.get_Text(), "2d 3h 4m");
    countdown.set_Format(1);
    EXPECT_EQ(countdown.get_Text(), "2d");
    countdown.set_TotalHours(true);
    EXPECT_EQ(countdown.get_Text(), "51h");
    countdown.Start(false, 2, false, 90.0f);
    EXPECT_EQ(countdown.get_Option(), 3) << "Start keeps the option";
    // 90 s hold no day and no hour, but option 3 keeps leading zeros, and these two use up the two
    // units allowed.
    EXPECT_EQ(countdown.get_Text(), "0 0") << "two units, both within the option";
    EXPECT_EQ(countdown.get_Remaining().ticks, game::TimeSpan::FromSecondsInMilliseconds(90.9).ticks);
}

TEST_F(CountdownTextTest, TheRunOutTextReplacesTheTimeOnceNoWholeSecondIsLeft) {
    CountdownText countdown(false, 2, true, 2.0f);
    countdown.set_Option(-1);
    countdown.set_Running(true);
    countdown.set_RunOutText("Ended");
    EXPECT_EQ(countdown.get_Text(), "2s");
    // 2.9 - 2.2 leaves 0.7 s, so the run-out text appears shortly before the deadline itself,
    // where the time would have no whole second to show.
    StepSeconds(2.2f);
    EXPECT_EQ(countdown.get_Text(), "Ended") << "0.7 s left";
    // A length of zero still has 0.9 s to go, yet the run-out text shows at once and without
    // running.
    CountdownText over(false, 2, true, 0.0f);
    over.set_Option(-1);
    over.set_RunOutText("Ended");
    EXPECT_EQ(over.get_Text(), "Ended");
    over.set_RunOutText("");
    EXPECT_EQ(over.get_Text(), "");
}

TEST_F(CountdownTextTest, ALabelLeadsTheTimeAndTheRunOutText) {
    CountdownText countdown(false, 2, true, 2.0f);
    countdown.set_Option(-1);
    countdown.set_Running(true);
    countdown.set_Label("Ends in");
    EXPECT_EQ(countdown.get_Text(), "Ends in 2s");
    countdown.set_RunOutText("now");
    StepSeconds(2.2f);
    EXPECT_EQ(countdown.get_Text(), "Ends in now");
    // An empty label also takes away the space that joined it to the text.
    countdown.set_Label("");
    EXPECT_EQ(countdown.get_Text(), "now");
}

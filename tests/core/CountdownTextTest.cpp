#include "core/CountdownText.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"

namespace {

class CountdownTextTest : public EngineFixture {};

TEST_F(CountdownTextTest, TheTextShowsTheTimeLeftInEitherFormat) {
    struct Case {
        float seconds;
        int format;
        const char* text;
    };
    const Case cases[] = {
        {65.0f, 2, "0:01:05"}, {3 * 3600.0f + 5 * 60.0f, 2, "3:05:00"}, {2 * 86400.0f + 3 * 3600.0f, 2, "2d 3:00:00"},
        {65.0f, 1, "1m 5s"},   {3 * 3600.0f + 5 * 60.0f, 1, "3h 5m"},   {2 * 86400.0f + 3 * 3600.0f, 1, "2d 3h"},
        {0.0f, 2, "0:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game::CountdownText countdown(false, c.format, 1, c.seconds);
        EXPECT_EQ(countdown.get_Text(), c.text);
    }
}

TEST_F(CountdownTextTest, ItAdvancesOnlyWhileRunningAndRestartsFromNow) {
    game::CountdownText countdown(false, 2, 1, 10.0f);
    StepSeconds(3.0f);
    EXPECT_EQ(countdown.get_Text(), "0:00:10") << "not running: the text stays";
    EXPECT_NEAR(countdown.get_SecondsLeft(), 7.9f, 0.05f);
    countdown.set_Running(true);
    EXPECT_EQ(countdown.get_Text(), "0:00:07");
    StepSeconds(20.0f);
    EXPECT_EQ(countdown.get_Text(), "0:00:00");
    EXPECT_EQ(countdown.get_SecondsLeft(), 0.0f);
    countdown.Start(true, 1, 1, 90.0f);
    EXPECT_EQ(countdown.get_Format(), 1);
    EXPECT_EQ(countdown.get_Text(), "1m 30s");
}

}  // namespace

/*
 * Checks DateTime's text form, its 64-bit binary form, its zone conversion and its arithmetic. A
 * value is a count of 100-nanosecond ticks together with a kind, so expectations are written
 * either in ticks or as civil dates. The conversion test changes the process's TZ variable and has
 * to put it back before other tests read local time.
 */
#include "storage/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using game::DateTime;
using game::DateTimeKind;

TEST(DateTime, TextFormReadsBackAndRejectsOtherText) {
    const DateTime utc = DateTime::FromCivil(2024, 2, 29, 23, 59, 58, DateTimeKind::Utc);
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // 2024 is a leap year, so 29 February reads and the 30th does not; hour 24 is rejected, not
    // rolled over to the next day. Half a second is 5,000,000 ticks.
    const Case cases[] = {
        {"2024-02-29T23:59:58.0000000Z", utc},
        {"2024-02-29 23:59:58Z", utc},
        {"2024-02-29T23:59:58.5Z", DateTime(utc.get_Ticks() + 5'000'000, DateTimeKind::Utc)},
        {"0001-01-01T00:00:00", DateTime(0)},
        {"2024-02-30T00:00:00Z", std::nullopt},
        {"2024-02-29T24:00:00Z", std::nullopt},
        {"29.02.2024 23:59:58", std::nullopt},
        {"2024-02-29T23:59:58Zjunk", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, DateTime::TryParse(c.text));
    }
    EXPECT_EQ("2024-02-29T23:59:58.0000000Z", utc.ToString());
    // Without the UTC kind the text ends after the seven decimals, with no Z.
    EXPECT_EQ("0001-01-01T00:00:00.0000000", DateTime(0).ToString());
}

TEST(DateTime, BinaryFormFlagsTheKind) {
    // Bit 62 marks UTC, so 7 ticks become 2^62 + 7; a value without a kind is its plain tick
    // count.
    EXPECT_EQ((std::int64_t{1} << 62) + 7, DateTime(7, DateTimeKind::Utc).ToBinary());
    EXPECT_EQ(7, DateTime(7).ToBinary());
    EXPECT_EQ(DateTime(7, DateTimeKind::Utc), DateTime::FromBinary((std::int64_t{1} << 62) + 7));
    EXPECT_EQ(DateTime(7), DateTime::FromBinary(7));
    // A zone with daylight saving, pinned by its rule (no zone files needed), and
    // instants in winter and summer, away from its changes.
    const char* previous = std::getenv("TZ");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::optional<std::string> savedZone = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    struct Case {
        DateTime utc;
        DateTime local;
    };
    // The zone is one hour ahead in winter and two in summer: 12:00 becomes 13:00, and 23:30 on 1
    // July becomes 01:30 on 2 July.
    const Case cases[] = {
        {DateTime::FromCivil(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc),
         DateTime::FromCivil(2024, 1, 15, 13, 0, 0, DateTimeKind::Local)},
        {DateTime::FromCivil(2024, 7, 1, 23, 30, 0, DateTimeKind::Utc),
         DateTime::FromCivil(2024, 7, 2, 1, 30, 0, DateTimeKind::Local)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc.ToString());
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(c.local, local);
        // Bit 63 flags a local time; the low bits hold its UTC ticks.
        EXPECT_EQ(static_cast<std::int64_t>(static_cast<std::uint64_t>(c.utc.get_Ticks()) | (std::uint64_t{1} << 63)),
                  local.ToBinary());
        EXPECT_EQ(local, DateTime::FromBinary(local.ToBinary()));
        EXPECT_EQ(c.utc, local.ToUniversalTime());
    }
    // A variable that was not set is removed again, as an empty TZ is not the same as none.
    if (savedZone)
        ::setenv("TZ", savedZone->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

namespace {

TEST(DateTimeArithmetic, AddsSpansClampsAtTheEndsAndGivesCivilParts) {
    using game::DateTime;
    using game::TimeSpan;
    const DateTime start = DateTime::FromCivil(2026, 12, 31, 23, 59, 30, game::DateTimeKind::Utc);
    // 23:59:30 plus 45 seconds passes midnight and the year's end, giving 00:00:15 on 1 January
    // 2027.
    const DateTime later = start.AddSeconds(45);
    EXPECT_EQ(later.get_Year(), 2027);
    EXPECT_EQ(later.get_Month(), 1);
    EXPECT_EQ(later.get_Day(), 1);
    EXPECT_EQ(later.get_Hour(), 0);
    EXPECT_EQ(later.get_Minute(), 0);
    EXPECT_EQ(later.get_Second(), 15);
    EXPECT_EQ(later.get_Kind(), game::DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ((later - start).get_TotalSeconds(), 45.0);
    EXPECT_LT(start, later);
    // Fractions of a minute count: 1.5 minutes back from 23:59:30 is 23:58:00.
    EXPECT_EQ(start.AddMinutes(-1.5).get_Second(), 0);
    EXPECT_EQ(start.AddMinutes(-1.5).get_Minute(), 58);

    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddMinutes(10), DateTime::MaxValue());
    EXPECT_EQ((DateTime::MaxValue() - DateTime::MinValue()).ticks, 3'155'378'975'999'999'999);  // 9999-12-31 23:59:59.9999999
}

}  // namespace

#include "storage/DateTime.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ("0001-01-01T00:00:00.0000000", DateTime(0).ToString());
}

TEST(DateTime, BinaryFormFlagsTheKind) {
    EXPECT_EQ((std::int64_t{1} << 62) + 7, DateTime(7, DateTimeKind::Utc).ToBinary());
    EXPECT_EQ(7, DateTime(7).ToBinary());
    EXPECT_EQ(DateTime(7, DateTimeKind::Utc), DateTime::FromBinary((std::int64_t{1} << 62) + 7));
    EXPECT_EQ(DateTime(7), DateTime::FromBinary(7));
    DateTime now = DateTime::get_UtcNow();
    DateTime local = now.ToLocalTime();
    EXPECT_EQ(DateTimeKind::Local, local.get_Kind());
    EXPECT_LT(local.ToBinary(), 0);  // bit 63
    EXPECT_EQ(local, DateTime::FromBinary(local.ToBinary()));
    EXPECT_EQ(now, local.ToUniversalTime());
}

namespace {

TEST(DateTimeArithmetic, AddsSpansClampsAtTheEndsAndGivesCivilParts) {
    using game::DateTime;
    using game::TimeSpan;
    const DateTime start = DateTime::FromCivil(2026, 12, 31, 23, 59, 30, game::DateTimeKind::Utc);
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
    EXPECT_EQ(start.AddMinutes(-1.5).get_Second(), 0);
    EXPECT_EQ(start.AddMinutes(-1.5).get_Minute(), 58);

    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddMinutes(10), DateTime::MaxValue());
    EXPECT_EQ((DateTime::MaxValue() - DateTime::MinValue()).ticks, 3'155'378'975'999'999'999);  // 9999-12-31 23:59:59.9999999
}

}  // namespace

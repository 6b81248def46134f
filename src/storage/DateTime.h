#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/TimeSpan.h"

namespace game {

enum class DateTimeKind { Unspecified, Utc, Local };

// A date and time as 100-nanosecond ticks since 0001-01-01 00:00, with the
// kind saying whether the ticks are UTC, local or unspecified. Its text form is
// invariant ("2024-03-05T07:08:09.1234567Z" for UTC, a "+hh:mm" offset for
// local, no suffix for unspecified), whatever the process locale.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // construction
    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks(ticks), kind(kind) {}
    // engine::ArgumentOutOfRangeException for a date outside years 1 to 9999.
    [[nodiscard]] static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind = DateTimeKind::Unspecified);
    [[nodiscard]] static DateTime get_UtcNow();
    // The smallest and largest values (the minimum stands for "no time").
    [[nodiscard]] static constexpr DateTime MinValue() { return DateTime(0); }
    [[nodiscard]] static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }

    // queries
    [[nodiscard]] constexpr std::int64_t get_Ticks() const { return ticks; }
    [[nodiscard]] constexpr DateTimeKind get_Kind() const { return kind; }
    // The civil parts of the reading (no time-zone conversion).
    [[nodiscard]] int get_Year() const;
    [[nodiscard]] int get_Month() const;
    [[nodiscard]] int get_Day() const;
    [[nodiscard]] int get_Hour() const;
    [[nodiscard]] int get_Minute() const;
    [[nodiscard]] int get_Second() const;
    [[nodiscard]] DateTime ToLocalTime() const;
    [[nodiscard]] DateTime ToUniversalTime() const;

    // The 64-bit binary form: UTC ticks with bit 62 set; a local date as the
    // ticks of the same instant in UTC with bit 63 set; unspecified bare.
    [[nodiscard]] std::int64_t ToBinary() const;
    [[nodiscard]] static DateTime FromBinary(std::int64_t data);

    // text
    [[nodiscard]] std::string ToString() const;
    // Reads the form ToString writes, and also "yyyy-MM-dd HH:mm:ss", with or
    // without fraction or suffix; none for any other text.
    [[nodiscard]] static std::optional<DateTime> TryParse(std::string_view text);

    // arithmetic; the kind is kept. Results are clamped to MinValue..MaxValue.
    [[nodiscard]] DateTime Add(TimeSpan span) const;
    [[nodiscard]] DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    [[nodiscard]] DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    friend DateTime operator+(const DateTime& date, TimeSpan span) { return date.Add(span); }
    friend DateTime operator-(const DateTime& date, TimeSpan span) { return date.Add(TimeSpan{-span.ticks}); }
    // The span between two readings, whatever their kinds.
    friend constexpr TimeSpan operator-(const DateTime& a, const DateTime& b) { return {a.ticks - b.ticks}; }

    // Same instant and kind.
    friend constexpr bool operator==(const DateTime&, const DateTime&) = default;
    // Orders by the reading alone, as dates of one kind compare.
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks <=> b.ticks;
    }

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace game

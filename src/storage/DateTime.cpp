#include "storage/DateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/Exceptions.h"

namespace game {
namespace {

constexpr std::int64_t kFlagUtc = std::int64_t{1} << 62;
constexpr std::uint64_t kFlagLocal = std::uint64_t{1} << 63;
constexpr std::int64_t kTicksMask = (std::int64_t{1} << 62) - 1;

// Seconds east of UTC at the given UTC instant, from the process time zone.
std::int64_t LocalOffsetTicks(std::int64_t utcTicks) {
    std::int64_t unixSeconds = (utcTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
}

std::int64_t DaysFromCivil(int year, int month, int day) {
    using namespace std::chrono;
    sys_days days{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    return days.time_since_epoch().count() + DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
}

bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    std::chrono::year_month_day ymd{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    if (year < 1 || year > 9999 || !ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        throw engine::ArgumentOutOfRangeException("DateTime: the date or time is out of range.");
    }
    std::int64_t ticks = DaysFromCivil(year, month, day) * kTicksPerDay +
                         (std::int64_t{hour} * 3600 + minute * 60 + second) * kTicksPerSecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::get_UtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    std::int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return DateTime(ticks + LocalOffsetTicks(ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // The offset at the local reading taken as UTC: exact except within the
    // hour of a daylight-saving change.
    return DateTime(ticks - LocalOffsetTicks(ticks), DateTimeKind::Utc);
}

std::int64_t DateTime::ToBinary() const {
    switch (kind) {
        case DateTimeKind::Utc:
            return ticks | kFlagUtc;
        case DateTimeKind::Local:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(ToUniversalTime().ticks) | kFlagLocal);
        case DateTimeKind::Unspecified:
            break;
    }
    return ticks;
}

DateTime DateTime::FromBinary(std::int64_t data) {
    std::uint64_t bits = static_cast<std::uint64_t>(data) >> 62;
    std::int64_t low = data & kTicksMask;
    if (bits == 0) return DateTime(low, DateTimeKind::Unspecified);
    if (bits == 1) return DateTime(low, DateTimeKind::Utc);
    return DateTime(low, DateTimeKind::Utc).ToLocalTime();
}

std::string DateTime::ToString() const {
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    using namespace std::chrono;
    year_month_day ymd{sys_days{std::chrono::days{days - kUnixEpochTicks / kTicksPerDay}}};
    std::int64_t seconds = rest / kTicksPerSecond;
    std::int64_t fraction = rest % kTicksPerSecond;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60), static_cast<long long>(fraction));
    std::string text = buffer;
    if (kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind == DateTimeKind::Local) {
        std::int64_t offsetMinutes = (ticks - ToUniversalTime().ticks) / (kTicksPerSecond * 60);
        char sign = offsetMinutes < 0 ? '-' : '+';
        if (offsetMinutes < 0) offsetMinutes = -offsetMinutes;
        std::snprintf(buffer, sizeof buffer, "%c%02lld:%02lld", sign, static_cast<long long>(offsetMinutes / 60),
                      static_cast<long long>(offsetMinutes % 60));
        text += buffer;
    }
    return text;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day)) {
        return std::nullopt;
    }
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (digits < 7) {
                fraction = fraction * 10 + (text[pos] - '0');
                ++digits;
            }
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        for (; digits < 7; ++digits) fraction *= 10;
    }
    DateTime civil;
    try {
        civil = FromCivil(year, month, day, hour, minute, second);
    } catch (const engine::ArgumentOutOfRangeException&) {
        return std::nullopt;
    }
    std::int64_t ticks = civil.ticks + fraction;
    if (pos == text.size()) return DateTime(ticks, DateTimeKind::Unspecified);
    if (text[pos] == 'Z' && pos + 1 == text.size()) return DateTime(ticks, DateTimeKind::Utc);
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    bool negative = text[pos] == '-';
    ++pos;
    int offsetHours = 0, offsetMinutes = 0;
    if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, offsetMinutes) ||
        pos != text.size() || offsetHours > 14 || offsetMinutes > 59) {
        return std::nullopt;
    }
    std::int64_t offset = (std::int64_t{offsetHours} * 60 + offsetMinutes) * 60 * kTicksPerSecond;
    std::int64_t utc = negative ? ticks + offset : ticks - offset;
    if (utc < 0 || utc > kMaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace game

namespace game {

namespace {
struct CivilParts {
    int year, month, day, hour, minute, second;
};

CivilParts ToCivil(std::int64_t ticks) {
    using namespace std::chrono;
    const std::int64_t days = ticks / DateTime::kTicksPerDay;
    const std::int64_t seconds = (ticks % DateTime::kTicksPerDay) / DateTime::kTicksPerSecond;
    const year_month_day ymd{sys_days{std::chrono::days{days - DateTime::kUnixEpochTicks / DateTime::kTicksPerDay}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
}
}  // namespace

int DateTime::get_Year() const { return ToCivil(ticks).year; }
int DateTime::get_Month() const { return ToCivil(ticks).month; }
int DateTime::get_Day() const { return ToCivil(ticks).day; }
int DateTime::get_Hour() const { return ToCivil(ticks).hour; }
int DateTime::get_Minute() const { return ToCivil(ticks).minute; }
int DateTime::get_Second() const { return ToCivil(ticks).second; }

DateTime DateTime::Add(TimeSpan span) const {
    std::int64_t result = ticks;
    if (span.ticks > 0)
        result = ticks > kMaxTicks - span.ticks ? kMaxTicks : ticks + span.ticks;
    else if (span.ticks < 0)
        result = ticks < -span.ticks ? 0 : ticks + span.ticks;
    return DateTime(result, kind);
}

}  // namespace game

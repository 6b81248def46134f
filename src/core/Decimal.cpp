/*
 * Does fixed-point arithmetic on a 128-bit count of billionths and converts it to and from text
 * and floating point. Inexact results go through DivideRounded: ties go to even for
 * multiplication, float conversion and RoundToEven, and away from zero for the fixed formats. The
 * text side splits the magnitude by a power of ten, writes both halves with Digits and pads the
 * fraction with leading zeros. ToInt64 alone cuts the fraction off instead of rounding.
 */
#include "core/Decimal.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "services/CultureInfo.h"

namespace game {
namespace {

using Raw = Decimal::Raw;

// Gives 1 for zero or less. 10^38 is the largest power a signed 128-bit integer holds, which sets
// the lower limit on the shift in FromFloat.
Raw Pow10(int n) {
    Raw p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// value / divisor (divisor > 0) to the nearest integer; ties to even, or away from zero.
Raw DivideRounded(Raw value, Raw divisor, bool tiesToEven) {
    Raw quotient = value / divisor;
    const Raw remainder = value % divisor;
    const Raw twice = (remainder < 0 ? -remainder : remainder) * 2;
    // The sign comes from value because the truncated quotient may be 0: -7 / 10 gives quotient 0
    // and must still round to -1. For -25 / 10 the quotient is -2 and twice the remainder equals
    // the divisor, so ties to even keeps -2 and the other mode gives -3.
    const int sign = value < 0 ? -1 : 1;
    if (twice > divisor || (twice == divisor && (!tiesToEven || quotient % 2 != 0))) quotient += sign;
    return quotient;
}

// Needs a magnitude of zero or more; a negative one would skip the loop and give an empty string.
// Digits come out lowest first, hence the insertion at the front.
std::string Digits(Raw magnitude) {
    if (magnitude == 0) return "0";
    std::string digits;
    while (magnitude > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    return digits;
}

std::string Grouped(const std::string& digits, const std::string& separator) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes in wherever a multiple of three digits remains: "1234567" gets one
        // before index 1 and one before index 4. The test on i keeps "123456" from starting with a
        // separator.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out.push_back(digits[i]);
    }
    return out;
}

// Sign, whole part (grouped or not), separator and exactly `places` decimals.
std::string Fixed(Raw raw, int places, bool grouped, const CultureInfo& culture) {
    // The raw value holds nine decimals, so "F12" prints nine.
    places = places > Decimal::kPlaces ? Decimal::kPlaces : places;
    const Raw scaled = DivideRounded(raw, Pow10(Decimal::kPlaces - places), false);
    const Raw magnitude = scaled < 0 ? -scaled : scaled;
    const Raw unit = Pow10(places);
    std::string whole = Digits(magnitude / unit);
    if (grouped) whole = Grouped(whole, culture.groupSeparator);
    // The sign is taken after rounding, so -0.001 at two places prints "0.00" and not "-0.00".
    std::string out = (scaled < 0 ? "-" : "") + whole;
    if (places > 0) {
        std::string fraction = Digits(magnitude % unit);
        // Digits drops leading zeros, so they are put back: magnitude 105 at two places has the
        // fraction "5", which becomes "05" and gives 1.05.
        fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
        out += culture.decimalSeparator + fraction;
    }
    return out;
}

// Prints as many decimals as the value needs: 2250000000 splits into 2 and "250000000", which is
// stripped to "25". A zero fraction is stripped to nothing and the separator is left out with it.
std::string Plain(Raw raw, const std::string& separator) {
    const Raw magnitude = raw < 0 ? -raw : raw;
    std::string out = (raw < 0 ? "-" : "") + Digits(magnitude / Decimal::kUnit);
    std::string fraction = Digits(magnitude % Decimal::kUnit);
    fraction.insert(0, static_cast<std::size_t>(Decimal::kPlaces) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) out += separator + fraction;
    return out;
}

}  // namespace

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value) || value == 0.0f) return {};
    // Seven significant digits of the float's exact value, rounded to nearest, ties to even.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    const std::string_view text(buffer);
    const std::size_t e = text.find('e');
    Raw mantissa = 0;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') mantissa = mantissa * 10 + (text[i] - '0');
    // The printed exponent belongs to the first digit, but the mantissa was read as a seven-digit
    // integer, hence the 6. For 0.1f the text is "1.000000e-01": mantissa 1000000, exponent -7,
    // shift 2, raw 100000000.
    const int exponent = std::atoi(buffer + e + 1) - 6;
    if (text[0] == '-') mantissa = -mantissa;
    const int shift = exponent + kPlaces;
    if (shift >= 0) return FromRaw(mantissa * Pow10(shift));
    // The mantissa has at most seven digits, so dividing it by more than 10^38 would round to 0
    // anyway.
    if (shift < -38) return {};
    return FromRaw(DivideRounded(mantissa, Pow10(-shift), true));
}

bool Decimal::TryParse(std::string_view text, Decimal& out) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    Raw whole = 0;
    int wholeDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++wholeDigits) {
        // At most 29 whole digits keep whole * kUnit below 10^38, inside the 128-bit range.
        // Leading zeros count towards the limit.
        if (wholeDigits >= 29) return false;
        whole = whole * 10 + (text[i] - '0');
    }
    Raw fraction = 0;
    int places = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++places) {
            if (places >= kPlaces) return false;
            fraction = fraction * 10 + (text[i] - '0');
        }
        // A point needs digits on both sides: "3." fails here and ".5" fails below for want of a
        // whole digit.
        if (places == 0) return false;
    }
    if (i != text.size() || wholeDigits == 0) return false;
    // The fraction is scaled up by the places it lacks: "0.05" has fraction 5 and two places, so
    // it becomes 5 * 10^7 billionths. The sign is applied to the sum, which keeps it for "-0.5",
    // where the whole part is 0.
    const Raw raw = whole * kUnit + fraction * Pow10(kPlaces - places);
    out = FromRaw(negative ? -raw : raw);
    return true;
}

Decimal operator*(Decimal a, Decimal b) {
    // a = q * unit + r, so a * b / unit = q * b + r * b / unit without a wider product.
    const Raw q = a.raw / Decimal::kUnit;
    const Raw r = a.raw % Decimal::kUnit;
    // The first term is already a whole number of billionths, so only the second needs rounding.
    // For 1.5 * 2.5, q is 1 and r is 500000000, giving 2500000000 + 1250000000, which is 3.75.
    return Decimal::FromRaw(q * b.raw + DivideRounded(r * b.raw, Decimal::kUnit, true));
}

// 2.5 gives 2 and 3.5 gives 4.
Decimal Decimal::RoundToEven() const {
    return FromRaw(DivideRounded(raw, kUnit, true) * kUnit);
}

std::int64_t Decimal::ToInt64() const {
    const Raw whole = raw / kUnit;
    // The limits are compared in 128 bits before the cast, which would otherwise drop the high
    // bits.
    if (whole > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (whole < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
}

double Decimal::ToDouble() const {
    // Quotient and remainder both carry the sign of raw, so negatives add up correctly: -2.25 is
    // -2 plus -0.25.
    return static_cast<double>(raw / kUnit) + static_cast<double>(raw % kUnit) / static_cast<double>(kUnit);
}

std::string Decimal::ToString() const {
    return Plain(raw, ".");
}

std::string Decimal::Format(std::string_view format, const CultureInfo& culture) const {
    const char kind = format.empty() ? 'G' : format[0];
    int places = 2;
    if (format.size() > 1) {
        places = 0;
        for (const char c : format.substr(1)) {
            // Anything but digits after the letter drops the whole format, even for N and F, and
            // gives the plain form.
            if (c < '0' || c > '9') return Plain(raw, culture.decimalSeparator);
            places = places * 10 + (c - '0');
            // Stops a long run of digits from overflowing the int; Fixed lowers the count to nine
            // in any case.
            if (places > 99) break;
        }
    }
    if (kind == 'N' || kind == 'n') return Fixed(raw, places, true, culture);
    if (kind == 'F' || kind == 'f') return Fixed(raw, places, false, culture);
    return Plain(raw, culture.decimalSeparator);
}

}  // namespace game

/*
 * Turns one stored argument into text according to its kind and a specifier made of a letter and
 * an optional digit count. ToText visits the variant and sends integers to FormatInteger and
 * doubles to FormatDouble, while single floats go to the engine's formatter. Both local formatters
 * read the digit count through Precision and share GroupThousands for the N form. A malformed
 * count or an unknown letter ends in UnknownSpecifier, which throws.
 */
#include "core/FormatArg.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "engine/Exceptions.h"
#include "engine/NumberFormat.h"
#include "engine/Object.h"

namespace game {

namespace {

// Being noreturn, it lets the switch defaults below end without returning a string.
[[noreturn]] void UnknownSpecifier(std::string_view specifier) {
    throw engine::FormatException("format specifier '" + std::string(specifier) + "' is not valid here");
}

// The digit count after the specifier letter; `fallback` when there is none.
int Precision(std::string_view specifier, int fallback) {
    // A bare letter such as "F" has no count, so the caller's default applies.
    if (specifier.size() <= 1) return fallback;
    int digits = 0;
    for (std::size_t i = 1; i < specifier.size(); ++i) {
        // The limit is tested before the next digit is added, so 999 is the largest count: "F1000"
        // throws when its last digit is reached with digits at 100.
        if (!std::isdigit(static_cast<unsigned char>(specifier[i])) || digits > 99) UnknownSpecifier(specifier);
        digits = digits * 10 + (specifier[i] - '0');
    }
    return digits;
}

// Inserts ',' between groups of three integer digits of a plain decimal text.
std::string GroupThousands(std::string text) {
    // A leading minus is not a digit and must not be counted into the first group.
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t end = text.find('.');
    if (end == std::string::npos) end = text.size();
    // Works leftwards from the decimal point, so an insertion does not move the positions still to
    // be visited. "-1234567.5" becomes "-1234,567.5" and then "-1,234,567.5"; the test against
    // start + 3 prevents a comma directly after the sign.
    for (std::size_t i = end; i > start + 3; i -= 3) text.insert(i - 3, 1, ',');
    return text;
}

// Fixed point from the value's 15 significant digits, rounded half away from
// zero on those decimal digits (so 2.25 gives "2.3", not the binary "2.2").
std::string Fixed(double value, int decimals) {
    // The value must be finite, because the fixed offsets below rely on the layout
    // d.dddddddddddddde±xx: one digit, the point, 14 digits from index 2, the 'e' at 16 and the
    // exponent from 17.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value < 0 ? -value : value);
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 14);
    const int exponent = std::atoi(buffer + 17);
    // digits d0 d1 ... stand for d0.d1d2... x 10^exponent; keep the integer
    // digits (exponent + 1) and `decimals` more.
    int integerDigits = exponent + 1;
    // The number of leading digits that survive the rounding. For 2.25 with one decimal the
    // exponent is 0, so 1 + 1 = 2 digits stay and the third, '5', rounds them up from "22" to
    // "23".
    const int keep = integerDigits + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            // The carry runs left through the nines. 9.96 with one decimal keeps "99", which turns
            // to "00"; no digit is left to raise, so a '1' goes in front and the integer part
            // grows to two digits, giving "10.0".
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++integerDigits;
            }
        }
    } else {
        // More places were asked for than the 15 digits provide, so zeros fill the rest instead of
        // binary noise.
        digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
    }
    // Leading zeros up to the decimal point when the value is below 1.
    if (integerDigits <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - integerDigits), '0');
        integerDigits = 1;
    }
    if (static_cast<int>(digits.size()) < integerDigits + decimals)
        digits.append(static_cast<std::size_t>(integerDigits + decimals) - digits.size(), '0');
    std::string text = digits.substr(0, static_cast<std::size_t>(integerDigits));
    if (decimals > 0) text += "." + digits.substr(static_cast<std::size_t>(integerDigits));
    // A value that rounds to zero shows no minus sign.
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return value < 0 && !zero ? "-" + text : text;
}

// NaN and the infinities are spelled out first because printf's %G would write them as "NAN" and
// "INF".
std::string General(double value, int digits) {
    if (value != value) return "NaN";
    if (value == 1.0 / 0.0) return "Infinity";
    if (value == -1.0 / 0.0) return "-Infinity";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return buffer;
}

// Takes the magnitude apart from the sign so that the full signed and unsigned 64-bit ranges share
// one path. signedValue is read just for the hexadecimal form of a negative number.
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::int64_t signedValue, std::string_view spec) {
    const std::string plain = negative ? "-" + std::to_string(magnitude) : std::to_string(magnitude);
    if (spec.empty()) return plain;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    switch (kind) {
        case 'D': {
            std::string digits = std::to_string(magnitude);
            // The width counts digits without the minus sign, so -7 under "D3" gives "-007".
            const int width = Precision(spec, 0);
            if (static_cast<int>(digits.size()) < width)
                digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
            return negative ? "-" + digits : digits;
        }
        case 'X': {
            char buffer[32];
            // A negative number shows its two's complement bits. Signed arguments are widened to
            // 64 bits on construction, so -1 gives sixteen F digits.
            const std::uint64_t bits = negative ? static_cast<std::uint64_t>(signedValue) : magnitude;
            // The case of the specifier letter selects the case of the hexadecimal digits, which
            // is why spec[0] is read here and not the uppercased kind.
            std::snprintf(buffer, sizeof buffer, spec[0] == 'x' ? "%" PRIx64 : "%" PRIX64, bits);
            std::string digits = buffer;
            const int width = Precision(spec, 0);
            if (static_cast<int>(digits.size()) < width)
                digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
            return digits;
        }
        case 'N': {
            // An integer has no fraction, so the decimals are plain zeros: 1234567 under "N" gives
            // "1,234,567.00".
            const int decimals = Precision(spec, 2);
            std::string text = GroupThousands(plain);
            if (decimals > 0) text += "." + std::string(static_cast<std::size_t>(decimals), '0');
            return text;
        }
        case 'F': {
            const int decimals = Precision(spec, 2);
            std::string text = plain;
            if (decimals > 0) text += "." + std::string(static_cast<std::size_t>(decimals), '0');
            return text;
        }
        case 'G':
            // Called for its check alone: a malformed count still throws, but a valid one does not
            // change the text.
            Precision(spec, 0);
            return plain;
        default:
            UnknownSpecifier(spec);
    }
}

std::string FormatDouble(double value, std::string_view spec) {
    if (spec.empty()) return General(value, 15);
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    // Fixed cannot read digits out of NaN or an infinity, so the F and N cases send those to
    // General.
    const bool finite = value == value && value != 1.0 / 0.0 && value != -1.0 / 0.0;
    switch (kind) {
        case 'G': {
            const int digits = Precision(spec, 15);
            // "G0" means the default precision, the same as a bare "G".
            return General(value, digits == 0 ? 15 : digits);
        }
        case 'R':
            // 17 significant digits are enough to read the same double back.
            return General(value, 17);
        case 'F':
            return finite ? Fixed(value, Precision(spec, 2)) : General(value, 15);
        case 'N':
            return finite ? GroupThousands(Fixed(value, Precision(spec, 2))) : General(value, 15);
        default:
            UnknownSpecifier(spec);
    }
}

}  // namespace

std::string FormatArg::ToText(std::string_view specifier) const {
    struct Visitor {
        std::string_view spec;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t v) const {
            const bool negative = v < 0;
            // Negating in unsigned arithmetic avoids signed overflow for the smallest value, whose
            // magnitude 9223372036854775808 does not fit in an int64.
            const std::uint64_t magnitude =
                negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            return FormatInteger(negative, magnitude, v, spec);
        }
        std::string operator()(std::uint64_t v) const { return FormatInteger(false, v, 0, spec); }
        // Not widened to double, since at 15 digits 0.1f would then read 0.100000001490116.
        std::string operator()(float v) const { return engine::FormatNumber(v, spec); }
        std::string operator()(double v) const { return FormatDouble(v, spec); }
        std::string operator()(const std::string& s) const { return s; }
        // The bytes themselves are not printed; a caller that wants them uses GetBytes.
        std::string operator()(const Bytes&) const { return "System.Byte[]"; }
        std::string operator()(const engine::Object* o) const { return o != nullptr ? o->ToString() : std::string(); }
    };
    return std::visit(Visitor{specifier}, value);
}

}  // namespace game

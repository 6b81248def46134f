/*
 * Turns a float into text by way of decimal digits. FormatNumber parses and checks the format,
 * settles NaN and the infinities, and hands finite values to Fixed or General. Both take a Decimal
 * from ToDecimal and round it in place with RoundTo before laying out text, because a carry can
 * change the exponent that the layout depends on.
 */
#include "engine/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/Exceptions.h"

namespace engine {
namespace {

// A decimal value as significant digits and the power of ten of the first one:
// digits "15", exponent 0 is 1.5; digits "15", exponent -2 is 0.015.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    // The digit at 10^(exponent - index); zero outside the stored digits.
    [[nodiscard]] char DigitAt(int index) const {
        // Reading past either end gives '0', which pads small fractions on the left and large
        // values on the right.
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
    }
    [[nodiscard]] bool IsZero() const {
        return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    }
};

Decimal ToDecimal(float value, int significant) {
    Decimal result;
    result.negative = std::signbit(value);
    char buffer[64];
    // Scientific precision counts the digits after the point, so one less is asked for: 0.015 with
    // 7 significant digits prints as 1.500000e-02, giving digits "1500000" and exponent -2.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                            std::chars_format::scientific, significant - 1);
    (void)error;  // the buffer always holds a float in scientific form
    const std::string text(buffer, end);
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') result.digits.push_back(text[i]);
    }
    result.exponent = std::stoi(text.substr(e + 1));
    return result;
}

// Keeps `keep` significant digits, rounding half away from zero.
void RoundTo(Decimal& number, int keep) {
    if (keep >= static_cast<int>(number.digits.size())) return;
    // The first digit lies more than one place below the last kept place, so the value cannot
    // round up to it: 0.001 in F1 gives keep -1.
    if (keep < 0) {
        number.digits = "0";
        return;
    }
    // With keep 0 the first digit alone decides: 0.05 in F1 drops its '5' and carries into an
    // empty string, which becomes "1" with exponent -1, so 0.1.
    const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.digits.resize(static_cast<std::size_t>(keep));
    if (!up) {
        if (number.digits.empty()) number.digits = "0";
        return;
    }
    int i = keep - 1;
    while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
        number.digits[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++number.digits[static_cast<std::size_t>(i)];
    } else {
        // Every kept digit was 9 (or none was kept), so the value gains a leading place: 9.99 kept
        // to 2 digits turns "99" into "100" and exponent 0 into 1, read as 10.0.
        number.digits.insert(number.digits.begin(), '1');
        ++number.exponent;
    }
}

std::string Fixed(float value, int decimals, bool grouping) {
    Decimal number = ToDecimal(value, 7);
    // Digits before the point number exponent + 1, so 12.345 in F1 keeps 1 + 1 + 1 = 3 digits.
    RoundTo(number, number.exponent + 1 + decimals);
    std::string whole;
    if (number.exponent < 0) {
        whole = "0";
    } else {
        for (int i = 0; i <= number.exponent; ++i) whole.push_back(number.DigitAt(i));
    }
    if (grouping) {
        // Working from the right keeps the positions still to come valid: 1234567 gets commas at
        // 4, then at 1.
        for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) {
            whole.insert(static_cast<std::size_t>(at), 1, ',');
        }
    }
    // The sign is decided after rounding, so -0.04 in F1 gives "0.0".
    std::string text = (number.negative && !number.IsZero()) ? "-" + whole : whole;
    if (decimals > 0) {
        text.push_back('.');
        for (int j = 1; j <= decimals; ++j) text.push_back(number.DigitAt(number.exponent + j));
    }
    return text;
}

std::string General(float value, int precision) {
    // Also catches negative zero, which compares equal to 0.
    if (value == 0.0f) return "0";
    Decimal number = ToDecimal(value, std::max(precision, 7));
    RoundTo(number, precision);
    while (number.digits.size() > 1 && number.digits.back() == '0') number.digits.pop_back();
    std::string text = number.negative ? "-" : "";
    // Read after rounding: 99.6 to 2 digits becomes 100 with exponent 2, which no longer fits the
    // precision and prints as "1E+02".
    const int e = number.exponent;
    if (e > -5 && e < precision) {
        if (e < 0) {
            text += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + number.digits;
        } else {
            // DigitAt restores the integer zeros trimmed above: 1500 is held as "15" with exponent
            // 3.
            for (int i = 0; i <= e; ++i) text.push_back(number.DigitAt(i));
            if (static_cast<int>(number.digits.size()) > e + 1) {
                text += "." + number.digits.substr(static_cast<std::size_t>(e + 1));
            }
        }
        return text;
    }
    text.push_back(number.digits[0]);
    if (number.digits.size() > 1) text += "." + number.digits.substr(1);
    const std::string power = std::to_string(std::abs(e));
    text += (e < 0 ? "E-" : "E+") + std::string(power.size() < 2 ? 1 : 0, '0') + power;
    return text;
}

}  // namespace

std::string FormatNumber(float value, std::string_view format) {
    char kind = 'G';
    int precision = -1;
    if (!format.empty()) {
        // The cast matters because toupper is undefined for negative char values.
        kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
        const std::string_view digits = format.substr(1);
        if (!digits.empty()) {
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
            // The parse must reach the end of the text, so "F2x" is refused.
            if (error != std::errc() || end != digits.data() + digits.size() || precision > 99) {
                throw FormatException("Numeric format '" + std::string(format) + "' has a bad precision.");
            }
        }
    }
    // Checked before the special values, so an unsupported kind throws even for NaN.
    if (kind != 'F' && kind != 'N' && kind != 'G') {
        throw FormatException("Numeric format '" + std::string(format) + "' is not supported (use F, N or G).");
    }
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    if (kind == 'G') return General(value, precision > 0 ? precision : 7);
    return Fixed(value, precision < 0 ? 2 : precision, kind == 'N');
}

}  // namespace engine

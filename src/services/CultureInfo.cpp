/*
 * Holds a fixed table of cultures and writes numbers with the separators of the one chosen. The
 * table is built on the first GetCultures call, and Find hands out pointers into it, which stay
 * valid because the vector is const and lives until the program ends. FormatInteger groups the
 * digits itself, while FormatFixed takes the engine's invariant text and replaces its separators.
 */
#include "services/CultureInfo.h"

#include "engine/Exceptions.h"
#include "engine/NumberFormat.h"

namespace game {

namespace {

// Two bytes in UTF-8, so separators have to be appended as strings; a single char could not hold
// this one.
constexpr const char* kNoBreakSpace = "\xC2\xA0";

// Neutral entries carry the invariant separators whatever the language: 1234 is "1,234" in de but
// "1.234" in de-DE.
CultureInfo Neutral(const char* name) { return CultureInfo{name, true, ".", ","}; }
CultureInfo Specific(const char* name, const char* decimal, const char* group) {
    return CultureInfo{name, false, decimal, group};
}

}  // namespace

const std::vector<CultureInfo>& CultureInfo::GetCultures() {
    static const std::vector<CultureInfo> cultures = {
        Neutral("de"),
        Specific("de-AT", ",", "."),
        Specific("de-CH", ".", "'"),
        Specific("de-DE", ",", "."),
        Specific("de-LU", ",", "."),
        Neutral("en"),
        Specific("en-AU", ".", ","),
        Specific("en-CA", ".", ","),
        Specific("en-GB", ".", ","),
        Specific("en-HK", ".", ","),
        Specific("en-IE", ".", ","),
        Specific("en-IN", ".", ","),
        Specific("en-NZ", ".", ","),
        Specific("en-SG", ".", ","),
        Specific("en-US", ".", ","),
        Specific("en-ZA", ",", kNoBreakSpace),
        Neutral("es"),
        Specific("es-AR", ",", "."),
        Specific("es-CL", ",", "."),
        Specific("es-CO", ",", "."),
        Specific("es-ES", ",", "."),
        Specific("es-MX", ".", ","),
        Specific("es-US", ".", ","),
        Neutral("fr"),
        Specific("fr-BE", ",", kNoBreakSpace),
        Specific("fr-CA", ",", kNoBreakSpace),
        Specific("fr-CH", ".", "'"),
        Specific("fr-FR", ",", kNoBreakSpace),
        Specific("fr-LU", ",", "."),
        Neutral("it"),
        Specific("it-CH", ".", "'"),
        Specific("it-IT", ",", "."),
        Neutral("ja"),
        Specific("ja-JP", ".", ","),
        Neutral("ko"),
        Specific("ko-KR", ".", ","),
        Specific("nl-BE", ",", "."),
        Specific("nl-NL", ",", "."),
        Specific("pl-PL", ",", kNoBreakSpace),
        Neutral("pt"),
        Specific("pt-BR", ",", "."),
        Specific("pt-PT", ",", kNoBreakSpace),
        Neutral("ru"),
        Specific("ru-RU", ",", kNoBreakSpace),
        Specific("ru-UA", ",", kNoBreakSpace),
        Specific("sv-SE", ",", kNoBreakSpace),
        Neutral("th"),
        Specific("th-TH", ".", ","),
        Specific("tr-TR", ",", "."),
        Specific("uk-UA", ",", kNoBreakSpace),
        Neutral("zh"),
        Specific("zh-CN", ".", ","),
        Specific("zh-HK", ".", ","),
        Specific("zh-MO", ".", ","),
        Specific("zh-SG", ".", ","),
        Specific("zh-TW", ".", ","),
    };
    return cultures;
}

// A linear scan with no fallback to the language: "de-BE" gives null, not the neutral "de".
const CultureInfo* CultureInfo::Find(std::string_view name) {
    for (const CultureInfo& culture : GetCultures())
        if (culture.name == name) return &culture;
    return nullptr;
}

std::string CultureInfo::FormatInteger(std::int64_t value) const {
    // Through the unsigned magnitude, so the most negative value has one too.
    const bool negative = value < 0;
    // Negating in unsigned arithmetic wraps instead of overflowing: the smallest int64 gives
    // 9223372036854775808, which no int64 can hold.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator precedes a digit when the digits left, itself included, are a multiple of
        // three. 1234567 has 7 digits, so that happens at i = 1 and i = 4; i > 0 keeps 123456 from
        // starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += groupSeparator;
        text += digits[i];
    }
    return text;
}

std::string CultureInfo::FormatFixed(float value, int decimals) const {
    if (decimals < 0 || decimals > 9)
        throw engine::ArgumentOutOfRangeException("decimals must be 0 to 9, not " + std::to_string(decimals));
    // The invariant form groups with ',' and separates with '.'; each is
    // swapped for the culture's.
    const std::string invariant = engine::FormatNumber(value, "N" + std::to_string(decimals));
    std::string text;
    // One pass, not two replacements: de-DE turns "1,234.50" into "1.234,50", but changing every
    // ',' to '.' first would leave the two kinds indistinguishable.
    for (const char c : invariant) {
        if (c == ',') text += groupSeparator;
        else if (c == '.') text += decimalSeparator;
        else text += c;
    }
    return text;
}

}  // namespace game

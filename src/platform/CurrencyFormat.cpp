/*
 * Turns a price into text by combining a table row for the locale with the caller's symbol and
 * currency code. Format finds the row, falls back to the root layout when there is none, lets
 * snprintf round the absolute value, then regroups the integer digits and swaps in the locale's
 * decimal mark. Sign and symbol are added last. The table is constant, so calls share no changing
 * state.
 */
#include "platform/CurrencyFormat.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// These separators take more than one byte in UTF-8, which is why the table holds strings and not
// single characters.
constexpr const char* kNoBreakSpace = "\xC2\xA0";
constexpr const char* kNarrowNoBreakSpace = "\xE2\x80\xAF";
constexpr const char* kRightQuote = "\xE2\x80\x99";

// One row of layout rules. The symbol and currency code in it are only defaults for callers that
// pass empty ones.
struct LocaleFormat {
    std::string_view identifier;
    bool symbolFirst;
    // Between the symbol and the number; empty for none.
    std::string_view symbolSpace;
    std::string_view decimal;
    std::string_view group;
    // The integer digits a number needs before it is grouped at all.
    int minimumGroupedDigits;
    std::string_view symbol;
    std::string_view currencyCode;
};

const std::array<LocaleFormat, 16>& Locales() {
    static const std::array<LocaleFormat, 16> locales = {{
        {"en_US", true, "", ".", ",", 4, "$", "USD"},
        {"en_GB", true, "", ".", ",", 4, "\xC2\xA3", "GBP"},
        {"en_CA", true, "", ".", ",", 4, "$", "CAD"},
        {"en_AU", true, "", ".", ",", 4, "$", "AUD"},
        {"de_DE", false, kNoBreakSpace, ",", ".", 4, "\xE2\x82\xAC", "EUR"},
        {"de_CH", true, kNoBreakSpace, ".", kRightQuote, 4, "CHF", "CHF"},
        {"fr_FR", false, kNoBreakSpace, ",", kNarrowNoBreakSpace, 4, "\xE2\x82\xAC", "EUR"},
        {"it_IT", false, kNoBreakSpace, ",", ".", 4, "\xE2\x82\xAC", "EUR"},
        {"es_ES", false, kNoBreakSpace, ",", ".", 5, "\xE2\x82\xAC", "EUR"},
        {"nl_NL", true, kNoBreakSpace, ",", ".", 4, "\xE2\x82\xAC", "EUR"},
        {"pt_BR", true, kNoBreakSpace, ",", ".", 4, "R$", "BRL"},
        {"ru_RU", false, kNoBreakSpace, ",", kNoBreakSpace, 4, "\xE2\x82\xBD", "RUB"},
        {"sv_SE", false, kNoBreakSpace, ",", kNoBreakSpace, 4, "kr", "SEK"},
        {"ja_JP", true, "", ".", ",", 4, "\xEF\xBF\xA5", "JPY"},
        {"ko_KR", true, "", ".", ",", 4, "\xE2\x82\xA9", "KRW"},
        {"zh_CN", true, "", ".", ",", 4, "\xC2\xA5", "CNY"},
    }};
    return locales;
}

// The root locale's layout, for a locale the device does not offer.
constexpr LocaleFormat kRoot = {"", true, "", ".", ",", 4, "", ""};

// "de-DE@currency=EUR" -> "de_DE".
std::string Normalised(std::string_view identifier) {
    // Without an '@' find gives npos, and substr then keeps the whole identifier.
    identifier = identifier.substr(0, identifier.find('@'));
    std::string text(identifier);
    for (char& c : text)
        if (c == '-') c = '_';
    return text;
}

// The match is exact and case-sensitive after normalising: "de-DE" finds its row, "de" alone does
// not. The pointer refers to the static table and stays valid.
const LocaleFormat* Find(std::string_view identifier) {
    const std::string name = Normalised(identifier);
    for (const LocaleFormat& locale : Locales())
        if (locale.identifier == name) return &locale;
    return nullptr;
}

// The currency decides, not the locale: JPY shown in en_US still has no decimals. An unknown or
// empty code gets two.
int FractionDigits(std::string_view currencyCode) {
    for (std::string_view whole : {"JPY", "KRW", "CLP", "ISK", "VND"})
        if (currencyCode == whole) return 0;
    return 2;
}

std::string Grouped(const std::string& digits, const LocaleFormat& locale) {
    // With a minimum of 5, "1234" stays whole while "12345" becomes "12.345" in es_ES.
    if (static_cast<int>(digits.size()) < locale.minimumGroupedDigits) return digits;
    std::string text;
    // The leading group takes the remainder so that the others have three digits: "1234567" has 7
    // digits, so first is 1 and the result is "1", "234", "567". A multiple of three starts with a
    // full group, never an empty one.
    const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    text.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        text.append(locale.group);
        text.append(digits, i, 3);
    }
    return text;
}

}  // namespace

std::string CurrencyFormat::Format(double price, std::string_view localeIdentifier, std::string_view currencySymbol,
                                   std::string_view currencyCode) {
    const LocaleFormat* found = Find(localeIdentifier);
    const LocaleFormat& locale = found != nullptr ? *found : kRoot;
    const std::string_view symbol = !currencySymbol.empty() ? currencySymbol : locale.symbol;
    const int digits = FractionDigits(!currencyCode.empty() ? currencyCode : locale.currencyCode);
    // NaN and infinities would print as words, which cannot be grouped, so they are shown as zero.
    if (!std::isfinite(price)) price = 0.0;

    char buffer[64];
    // The sign is removed here so that it can be put before the symbol later and is not counted as
    // a digit in Grouped.
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, std::fabs(price));
    const std::string plain = buffer;
    // With zero fraction digits there is no point; npos then makes the substr below take the whole
    // text and skips the decimal part.
    const std::size_t point = plain.find('.');
    std::string number = Grouped(plain.substr(0, point), locale);
    if (point != std::string::npos) {
        number.append(locale.decimal);
        number.append(plain, point + 1, std::string::npos);
    }
    // A minus needs a nonzero digit left after rounding: -0.001 prints as "0.00" without a sign,
    // while -5 in en_US gives "-$5.00".
    const bool negative = price < 0.0 && plain.find_first_not_of("0.") != std::string::npos;
    std::string text = negative ? "-" : "";
    if (symbol.empty()) return text + number;
    if (locale.symbolFirst) return text + std::string(symbol) + std::string(locale.symbolSpace) + number;
    return text + number + std::string(locale.symbolSpace) + std::string(symbol);
}

}  // namespace platform

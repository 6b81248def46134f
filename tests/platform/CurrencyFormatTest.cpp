/*
 * Compares the text CurrencyFormat::Format returns, byte for byte, with tables of prices, locales,
 * symbols and currency codes, and then with prices that are negative or not a number.
 */
#include "platform/CurrencyFormat.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

using platform::CurrencyFormat;

// UTF-8 bytes of U+00A0, U+202F and U+20AC. They are written as escapes because the two spaces
// would look like ordinary ones in the source.
const std::string kNbsp = "\xC2\xA0";
const std::string kNarrowNbsp = "\xE2\x80\xAF";
const std::string kEuro = "\xE2\x82\xAC";

TEST(CurrencyFormat, EachLocalePlacesItsSymbolAndSeparators) {
    struct Case {
        double price;
        const char* locale;
        const char* symbol;
        const char* code;
        std::string text;
    };
    // Some literals are split after an escape because a hex escape takes in all hex digits that
    // follow: "\xA3" directly before "1" would be read as one longer escape. The first German row
    // passes no symbol and still expects the euro sign, so the code supplies it.
    const Case cases[] = {
        {0.99, "en_US", "$", "USD", "$0.99"},
        {1234.5, "en_US", "$", "USD", "$1,234.50"},
        {1234567.891, "en_GB", "\xC2\xA3", "GBP", "\xC2\xA3" "1,234,567.89"},
        {1234.5, "de_DE", "", "EUR", "1.234,50" + kNbsp + kEuro},
        {4.99, "de_DE", kEuro.c_str(), "EUR", "4,99" + kNbsp + kEuro},
        {1234.5, "fr_FR", kEuro.c_str(), "EUR", "1" + kNarrowNbsp + "234,50" + kNbsp + kEuro},
        {1234.5, "nl_NL", kEuro.c_str(), "EUR", kEuro + kNbsp + "1.234,50"},
        // Spanish groups only from five integer digits on.
        {1234.5, "es_ES", kEuro.c_str(), "EUR", "1234,50" + kNbsp + kEuro},
        {12345.5, "es_ES", kEuro.c_str(), "EUR", "12.345,50" + kNbsp + kEuro},
        {19.9, "pt_BR", "R$", "BRL", "R$" + kNbsp + "19,90"},
        {1234.5, "de_CH", "CHF", "CHF", "CHF" + kNbsp + "1\xE2\x80\x99" "234.50"},
        // Currencies without minor units show whole units, rounded.
        {1200.0, "ja_JP", "\xEF\xBF\xA5", "JPY", "\xEF\xBF\xA5" "1,200"},
        {1099.6, "ko_KR", "\xE2\x82\xA9", "KRW", "\xE2\x82\xA9" "1,100"},
        // The platform's identifier forms.
        {2.5, "de-DE", kEuro.c_str(), "EUR", "2,50" + kNbsp + kEuro},
        {2.5, "de_DE@currency=EUR", kEuro.c_str(), "EUR", "2,50" + kNbsp + kEuro},
        // A locale the device does not offer, or none: the root layout.
        {1234.5, "xx_YY", "$", "USD", "$1,234.50"},
        {1.99, "", "", "", "1.99"},
        {0.0, "en_US", "$", "USD", "$0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.price));
        EXPECT_EQ(CurrencyFormat::Format(c.price, c.locale, c.symbol, c.code), c.text);
    }
}

// The sign goes before the symbol. At two decimals -0.001 rounds to zero and loses its sign, and a
// NaN is shown as zero.
TEST(CurrencyFormat, ANegativeOrNonFinitePriceStaysReadable) {
    EXPECT_EQ(CurrencyFormat::Format(-1.5, "en_US", "$", "USD"), "-$1.50");
    EXPECT_EQ(CurrencyFormat::Format(-0.001, "en_US", "$", "USD"), "$0.00") << "no sign on a zero";
    EXPECT_EQ(CurrencyFormat::Format(std::nan(""), "en_US", "$", "USD"), "$0.00");
}

}  // namespace

#pragma once

#include <string>
#include <string_view>

namespace platform {

// The platform's currency formatter, for the price locales the headless
// device offers: each locale places the currency symbol, the decimal and the
// grouping separators as it does on the device ("$1,234.56" in en_US,
// "1.234,56 €" in de_DE, "€ 1.234,56" in nl_NL). Separators and spaces are
// the locale's own characters (no-break spaces where the locale uses them).
class CurrencyFormat {
public:
    // The price in the locale ("de_DE"; "de-DE" and an "@currency=..." suffix
    // are read too) with the currency symbol, else the locale's own symbol;
    // whole units for the currencies without minor units (JPY, KRW, ...) and
    // two decimals otherwise. A locale the device does not offer formats as
    // the root locale does: the symbol, then '.' decimals and ',' groups.
    [[nodiscard]] static std::string Format(double price, std::string_view localeIdentifier,
                                            std::string_view currencySymbol, std::string_view currencyCode);
    CurrencyFormat() = delete;
};

}  // namespace platform

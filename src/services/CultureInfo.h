#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A culture of the game's own table: its name ("fr-CA") and how it writes
// numbers. Formatting never consults the process locale.
struct CultureInfo {
    std::string name;
    // A neutral culture names a language without a country ("fr").
    bool isNeutral = false;
    std::string decimalSeparator = ".";
    // UTF-8; some cultures group with a no-break space (U+00A0).
    std::string groupSeparator = ",";

    // the table
    // Every culture of the table, in its fixed order (by name).
    [[nodiscard]] static const std::vector<CultureInfo>& GetCultures();
    // The culture of that name (exact case); null when the table has none.
    [[nodiscard]] static const CultureInfo* Find(std::string_view name);

    // formatting
    // Digits grouped by three: 1234567 -> "1,234,567" in en-US.
    [[nodiscard]] std::string FormatInteger(std::int64_t value) const;
    // Grouped, with `decimals` digits after the separator (0-9), rounded half
    // away from zero: 1234.5f, 2 -> "1.234,50" in de-DE.
    [[nodiscard]] std::string FormatFixed(float value, int decimals) const;
};

}  // namespace game

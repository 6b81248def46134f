#pragma once

#include <cstdint>
#include <string>

namespace game {

class ItemDefinition;

// Text helpers of the store and game screens.
class UiHelpers {
public:
    // The string table that the game's interface texts come from.
    static constexpr const char* kMainTable = "Main";
    static constexpr const char* kPluralSuffix = ".plural";
    // Put before a price's amount (the currency marker the labels turn into an icon).
    static constexpr const char* kPricePrefix = "@";

    // The localised text of a text key: the main string table's text, or the key
    // itself when the table lacks it (and for an empty key).
    [[nodiscard]] static std::string Localize(const std::string& key);
    // The text of the key's plural form (key + kPluralSuffix) when the main table
    // has one, else Localize(key).
    [[nodiscard]] static std::string LocalizePlural(const std::string& key);
    // kPricePrefix, the amount in invariant decimal and the item's id; empty for a
    // null item.
    [[nodiscard]] static std::string FormatPrice(std::int64_t amount, const ItemDefinition* item);

    // main string table
    // A text set here stands in for the table's (run-time texts, tests) until cleared.
    static void SetText(const std::string& key, std::string text);
    static void ClearTexts();
    // The key's text: one set here, else the main table's through the text
    // locale (the bundle's before the content store is ready); empty when absent.
    [[nodiscard]] static std::string GetText(const std::string& key);
};

}  // namespace game

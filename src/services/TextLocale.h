#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ContentPath;
class DebugOptionBool;
struct CultureInfo;

// The game's localised text and locale-aware numbers. Texts come from the
// content's string tables once the content store is ready (the last
// kMaxEntriesPerTable texts of each table cached, least recently used evicted),
// before that from the application bundle's own localisation. Numbers are
// written in a culture derived from the device's language and country.
class TextLocale {
public:
    static constexpr int kMaxEntriesPerTable = 125;
    // Before every text loaded while the marker option is on.
    static constexpr const char* kMarkerPrefix = "\xC2\xBB";  // U+00BB
    static constexpr const char* kMarkerOptionName = "Mark Localised Texts";
    static constexpr const char* kDefaultCultureName = "en-US";
    // Numbers: floats with two decimals, integers without; both grouped.
    static constexpr int kFloatDecimals = 2;
    // Split by AddSplitText once a text holds a comma.
    static constexpr std::string_view kSplitSeparators = ",;\n\t";

    // texts
    // The text of `key` in `table`. Empty for an empty table or key; with the
    // content store ready, empty for a key the table lacks; before it, the
    // bundle's text (the key itself when it has none, and off the device).
    [[nodiscard]] static std::string GetText(const std::string& table, const std::string& key);
    // The same for a path of table, separator and key; empty for an invalid path.
    [[nodiscard]] static std::string GetTextByCompositeKey(const ContentPath& path);
    // Empties every table's cache.
    static void ClearCache();
    // Texts cached for the table (for diagnostics and tests).
    [[nodiscard]] static int GetCachedCount(const std::string& table);

    // culture and numbers
    // Forgets the culture, so the next number derives it again.
    static void ResetCulture();
    // The culture in use, derived on first use: on the device from its language
    // and country, elsewhere kDefaultCultureName.
    [[nodiscard]] static const CultureInfo& get_Culture();
    // Of the cultures (neither neutral nor without a country) of `country`,
    // ignoring case: the first of `language` (its language part: "zh-Hant" is
    // "zh"), else the first; kDefaultCultureName when the country has none.
    [[nodiscard]] static std::string ChooseCultureName(std::string_view language, std::string_view country);
    // The value in the culture's digits; no-break spaces become plain spaces.
    [[nodiscard]] static std::string FormatFloat(float value);
    [[nodiscard]] static std::string FormatInt(std::int32_t value);
    [[nodiscard]] static std::string FormatLong(std::int64_t value);

    // lists
    // Adds the text's parts to `parts`: the whole text when it has no comma,
    // else its non-empty pieces between kSplitSeparators, in order.
    static void AddSplitText(const std::string& text, std::vector<std::string>& parts);

    // While on, loaded texts carry kMarkerPrefix; changing it empties the caches.
    [[nodiscard]] static DebugOptionBool& get_MarkerOption();

    TextLocale() = delete;
};

}  // namespace game

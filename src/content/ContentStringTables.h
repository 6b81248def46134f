#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The string tables of the content: one text asset per language,
// Resources/Text/<language>, of the form
//   <Strings><Table name="Main"><Entry name="store.title">Store</Entry>...</Table>...</Strings>
// The content language is the device's when the game ships texts for it, else
// the first supported language. Tables load on first use; a missing or
// malformed document is logged and leaves that language without texts.
class ContentStringTables {
public:
    // The languages the game ships texts for; the first is the fallback.
    [[nodiscard]] static const std::vector<std::string>& GetSupportedLanguages();
    // The supported language a device language code stands for: an exact match,
    // else its language part ("fr-CA" -> "fr"); Chinese codes by script
    // ("zh-Hans", "zh-CN", "zh-SG" -> "zh-Hans"; other "zh" forms -> "zh-Hant").
    // Empty when the game does not support the language.
    [[nodiscard]] static std::string MatchSupported(std::string_view deviceCode);

    // The language whose tables are served; chosen from the device on first use.
    [[nodiscard]] static const std::string& get_Language();
    // Serves another language (its tables load on the next lookup).
    static void set_Language(const std::string& language);
    // Forgets the language and the loaded tables.
    static void Reset();

    // The text of `name` in `table` of the content language; `defaultText` when
    // the table or entry is absent.
    [[nodiscard]] static std::string GetString(const std::string& table, const std::string& name,
                                               const std::string& defaultText);

    ContentStringTables() = delete;
};

}  // namespace game

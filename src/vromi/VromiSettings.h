#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/OrderedMap.h"
#include "engine/Coroutine.h"
#include "vromi/KeyValueFile.h"
#include "vromi/VromiFont.h"

namespace engine {
class TextAsset;
}

namespace game {

// One font the framework may use, with the language codes it covers.
struct FontEntry {
    std::string name;
    // The font's files come from downloaded content: it may load only once the
    // content loader is ready.
    bool fromContent = false;
    // Handed to the font as its page-name prefix switch.
    bool secondFlag = false;
    std::int32_t number = 0;
    std::vector<std::string> languages;
};

// The framework-wide settings of the Vromi UI: the default UI layer, the
// widget flag, the fonts with their languages (font objects made on request and
// cached by name) and the named key/value tables behind the text variables.
//
// All state is class-wide. It is made on first use: the settings resource
// (SettingsPath, key=value lines up to the first empty line) is read, then the
// fonts preloaded (when asked) and the tables loaded. When the game runs from
// downloaded content, LoadFromContent fetches the settings' text entry of the
// catalogue and reloads from it. A repeated key, a table
// listed twice or a malformed number or boolean raise (ArgumentException,
// FormatException): the shipped files must be free of them.
class VromiSettings {
public:
    // literals of the settings file
    static constexpr std::string_view SettingsPath = "Vromi/VromiSettings";
    // The downloaded settings' text entry (its asset name): the content loader answers the
    // settings path with it once it is loaded.
    static constexpr std::string_view SettingsEntryName = SettingsPath;
    static constexpr std::string_view KeyDefaultLayer = "DefaultLayer";
    static constexpr std::string_view KeyWidgetFlag = "WidgetFlag";
    static constexpr std::string_view KeyPreloadFonts = "PreloadFonts";
    static constexpr std::string_view KeyFontCount = "FontCount";
    static constexpr std::string_view KeyFontName = "FontName";          // + k
    static constexpr std::string_view KeyFontLanguages = "FontLanguages";  // + k
    static constexpr std::string_view KeyFontFromContent = "FontFromContent";
    static constexpr std::string_view KeyFontFlag = "FontFlag";
    static constexpr std::string_view KeyFontNumber = "FontNumber";
    static constexpr std::string_view KeyTableCount = "TableCount";
    static constexpr std::string_view KeyTableName = "TableName";  // + k
    static constexpr std::string_view KeyDefaultTable = "DefaultTable";
    static constexpr std::string_view Separator = "=";
    static constexpr std::string_view LanguageSeparator = ",";
    static constexpr std::string_view InitialDefaultTable = "Strings";
    // The font name that stands for "the first font, whatever it is" before content is ready.
    static constexpr std::string_view PlaceholderFontName = "Default";

    // settings
    [[nodiscard]] static int get_DefaultLayer();
    static void set_DefaultLayer(int value);
    [[nodiscard]] static bool get_WidgetFlag();
    static void set_WidgetFlag(bool value);
    [[nodiscard]] static bool get_PreloadFonts();
    static void set_PreloadFonts(bool value);
    [[nodiscard]] static const std::vector<FontEntry>& get_FontEntries();
    static void set_FontEntries(std::vector<FontEntry> value);
    [[nodiscard]] static const std::vector<std::string>& get_TableNames();
    static void set_TableNames(std::vector<std::string> value);
    [[nodiscard]] static const std::string& get_DefaultTableName();
    static void set_DefaultTableName(std::string value);
    [[nodiscard]] static bool get_LoadedFromContent();
    static void set_LoadedFromContent(bool value);

    // loading
    // Reads the settings resource (once the content loader is ready, through it: the downloaded
    // settings when their entry is loaded, else the built-in file); a missing one keeps the
    // current values. Bad data is raised and leaves the settings as they were.
    static void LoadSettings();
    // PreloadFonts when asked (always in the editor), then LoadTables.
    static void Init();
    // Forgets every font object, then LoadSettings and Init; bad data is raised and
    // leaves the settings and tables as they were.
    static void Reload();
    // Back to the state before first use; the next use reads the files again (tests).
    static void ResetForTests();
    // Waits for the content loader, then reloads once from downloaded content. Downloaded
    // settings that cannot be read are logged as an error and the settings read before stay.
    [[nodiscard]] static engine::IEnumerator LoadFromContent();

    // fonts
    static void PreloadFonts();
    // The cached font of the entry's name, or a new one when the font may load
    // now; null for an empty name or a font that may not load yet. Shared: a
    // widget keeps its font alive when Reload drops it from the cache. A font whose
    // description cannot be read is logged and stays null until Reload.
    [[nodiscard]] static std::shared_ptr<VromiFont> GetFont(const FontEntry& entry);
    // The font of that name when it is already loaded, else null; loads nothing.
    [[nodiscard]] static std::shared_ptr<VromiFont> GetLoadedFont(const std::string& name);
    // The font for a language: for the placeholder name the placeholder entry,
    // else the first entry covering the language whose font may load; null for
    // an empty language or when none fits.
    [[nodiscard]] static std::shared_ptr<VromiFont> FindFont(const std::string& fontName, const std::string& language);
    [[nodiscard]] static std::string DefaultFontName();
    // Whether a font entry may load now (the content check of VromiFont::CanLoadFonts).
    [[nodiscard]] static bool MayLoad(const FontEntry& entry);
    [[nodiscard]] static int get_FontObjectCount();

    // tables
    static void LoadTables();
    static void SaveTables();
    // The table of that name, or null.
    [[nodiscard]] static VromiKeyValueTable* FindTable(std::string_view name);
    [[nodiscard]] static const OrderedMap<std::string, std::unique_ptr<VromiKeyValueTable>>& get_Tables();

    // values of the settings file
    [[nodiscard]] static std::string GetString(const std::string& key);
    [[nodiscard]] static int GetInt(const std::string& key);
    [[nodiscard]] static bool GetBool(const std::string& key);
    [[nodiscard]] static bool HasKey(const std::string& key);
    // Writes the settings back as a settings file (relative paths inside the data folder).
    static void Save(const std::string& path);

    // text helpers shared with KeyValueFile and VromiFont
    // The asset's lines without line ends or byte-order mark; by default only
    // those before the first empty line.
    [[nodiscard]] static std::vector<std::string> ReadLines(const engine::TextAsset& asset, bool stopAtEmptyLine = true);
    [[nodiscard]] static std::string Trim(std::string_view text);
    // "true"/"false" in any case; FormatException otherwise.
    [[nodiscard]] static bool ParseBool(const std::string& text);
    // FormatException for anything but a decimal integer.
    [[nodiscard]] static int ParseInt(const std::string& text);

    VromiSettings() = default;

private:
    // Every setting from the file's lines.
    static void ReadSettings(const engine::TextAsset& asset);
};

}  // namespace game

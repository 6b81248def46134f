/*
 * Keeps one shared set of settings, read from a text of key=value lines, together with the fonts
 * and tables those settings name. The first use builds the state, reads the text and then runs
 * Init, which loads the tables and, if wanted, the fonts. A reading fills the raw `values` map
 * first and derives the typed fields from it through GetString, GetInt and GetBool.
 * LoadFromContent repeats the reading once the content loader is ready, and a reading that fails
 * puts the earlier settings back. No lock guards the state.
 */
#include "vromi/VromiSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentLoader.h"
#include "core/DebugAssert.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr int kSettingsDownloadRetries = 3;
constexpr std::string_view kSettingsEntryMissing = "Vromi settings: the downloaded settings did not load: ";

struct State {
    int defaultLayer = 8;
    bool widgetFlag = true;
    // Cached by name; a null pointer stands for a font that failed to load.
    OrderedMap<std::string, std::shared_ptr<VromiFont>> fonts;
    std::vector<FontEntry> fontEntries;
    bool preloadFonts = true;
    OrderedMap<std::string, std::unique_ptr<VromiKeyValueTable>> tables;
    std::vector<std::string> tableNames;
    std::string defaultTableName{VromiSettings::InitialDefaultTable};
    // Holds no map until a settings text is read; GetString then answers every key with an empty
    // string.
    std::optional<OrderedMap<std::string, std::string>> values;
    bool loadedFromContent = false;
};

// Gives access to the state without starting a load, which the loading code itself needs while it
// runs.
std::unique_ptr<State>& Storage() {
    static std::unique_ptr<State> state;
    return state;
}

// The class state, made (and the files read) on first use.
State& S() {
    std::unique_ptr<State>& state = Storage();
    if (state == nullptr) {
        // The pointer is set before anything is read, because LoadSettings and Init come back
        // through S(); with a null pointer they would recurse without end.
        state = std::make_unique<State>();
        VromiSettings::LoadSettings();
        VromiSettings::Init();
    }
    return *state;
}

// Numbered keys count from 1, so entry 0 of a vector belongs to the key ending in 1.
std::string Numbered(std::string_view prefix, int k) {
    return std::string(prefix) + std::to_string(k);
}

const char* Word(bool value) {
    return value ? "True" : "False";
}

// Pieces are not trimmed, and FindFont compares them exactly, so a list is written without spaces
// after its commas. "en,,de" gives three pieces, the middle one empty; an empty text gives none.
std::vector<std::string> SplitLanguages(const std::string& text) {
    std::vector<std::string> languages;
    if (text.empty()) return languages;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        languages.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return languages;
        start = comma + 1;
    }
}

int Count(const std::string& key) {
    const int count = VromiSettings::GetInt(key);
    // A missing key counts as 0. A negative number has to stop here, since the cast to size_t in
    // ReadSettings would turn -1 into a huge size.
    if (count < 0)
        throw engine::ArgumentOutOfRangeException("Vromi settings: '" + key + "' is " + std::to_string(count) +
                                                  "; a count cannot be negative");
    return count;
}

// The settings a reading replaces, kept so that a damaged file changes nothing.
struct Snapshot {
    // Fonts, tables and loadedFromContent are not part of it, so Restore leaves those three as
    // they are.
    std::optional<OrderedMap<std::string, std::string>> values;
    int defaultLayer = 0;
    bool widgetFlag = false;
    bool preloadFonts = false;
    std::vector<FontEntry> fontEntries;
    std::vector<std::string> tableNames;
    std::string defaultTableName;
};

Snapshot Take(const State& state) {
    // The values are matched to the fields of Snapshot by position, so both lists must keep the
    // same order.
    return {state.values,      state.defaultLayer, state.widgetFlag,      state.preloadFonts,
            state.fontEntries, state.tableNames,   state.defaultTableName};
}

void Restore(State& state, Snapshot&& before) {
    state.values = std::move(before.values);
    state.defaultLayer = before.defaultLayer;
    state.widgetFlag = before.widgetFlag;
    state.preloadFonts = before.preloadFonts;
    state.fontEntries = std::move(before.fontEntries);
    state.tableNames = std::move(before.tableNames);
    state.defaultTableName = std::move(before.defaultTableName);
}

}  // namespace

// settings

int VromiSettings::get_DefaultLayer() { return S().defaultLayer; }
// The setters change only the typed field. GetInt and its siblings still answer from the text last
// read, while Save writes the typed fields; a later successful reading overwrites what was set.
void VromiSettings::set_DefaultLayer(int value) { S().defaultLayer = value; }
bool VromiSettings::get_WidgetFlag() { return S().widgetFlag; }
void VromiSettings::set_WidgetFlag(bool value) { S().widgetFlag = value; }
bool VromiSettings::get_PreloadFonts() { return S().preloadFonts; }
void VromiSettings::set_PreloadFonts(bool value) { S().preloadFonts = value; }
// The reference points into the live state: a reading refills the vector, and ResetForTests
// destroys it.
const std::vector<FontEntry>& VromiSettings::get_FontEntries() { return S().fontEntries; }
void VromiSettings::set_FontEntries(std::vector<FontEntry> value) { S().fontEntries = std::move(value); }
const std::vector<std::string>& VromiSettings::get_TableNames() { return S().tableNames; }
void VromiSettings::set_TableNames(std::vector<std::string> value) { S().tableNames = std::move(value); }
const std::string& VromiSettings::get_DefaultTableName() { return S().defaultTableName; }
void VromiSettings::set_DefaultTableName(std::string value) { S().defaultTableName = std::move(value); }
bool VromiSettings::get_LoadedFromContent() { return S().loadedFromContent; }
void VromiSettings::set_LoadedFromContent(bool value) { S().loadedFromContent = value; }

// loading

void VromiSettings::LoadSettings() {
    // On first use S() creates the state and calls this method again, this time with storage in
    // place. Returning afterwards avoids reading the same text twice.
    if (Storage() == nullptr) {
        (void)S();  // the first use reads the settings itself
        return;
    }
    State& state = *Storage();
    const engine::TextAsset* asset = nullptr;
    if (ContentLoader::get_IsInitialized())
        asset = dynamic_cast<const engine::TextAsset*>(
            ContentLoader::Load(SettingsPath, &engine::TypeRegistry::Get<engine::TextAsset>(), 0));
    else
        asset = engine::Resources::Load<engine::TextAsset>(SettingsPath);
    // Without an asset the state stays untouched: the defaults at first use, the previous settings
    // on a reload.
    if (asset == nullptr) return;
    // ReadSettings writes straight into the live state, so an exception halfway would otherwise
    // leave old and new settings mixed.
    Snapshot before = Take(state);
    try {
        ReadSettings(*asset);
    } catch (...) {
        Restore(state, std::move(before));
        throw;
    }
}

void VromiSettings::ReadSettings(const engine::TextAsset& asset) {
    State& state = *Storage();
    // The raw map must be in place first, since the typed getters below look their keys up in it.
    // Starting from an empty map also drops the keys of an earlier reading.
    state.values.emplace();
    for (const std::string& line : ReadLines(asset)) {
        // The first '=' divides the line, so a value may contain more of them: "a=b=c" gives key
        // "a" and value "b=c". A blank line has no '=' and is skipped with the same warning.
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            engine::Debug::LogWarning("Vromi settings '" + std::string(SettingsPath) + "': the line '" + line +
                                      "' has no '=' and is skipped");
            continue;
        }
        std::string key = Trim(line.substr(0, equals));
        if (!state.values->TryAdd(key, Trim(line.substr(equals + 1))))
            throw engine::ArgumentException("Vromi settings '" + std::string(SettingsPath) + "': the key '" + key +
                                            "' is listed twice");
    }
    // A missing key gives 0 here, not the 8 that State starts with, and the widget flag likewise
    // becomes false. Only the preload flag tests for its key, to keep true as its default.
    state.defaultLayer = GetInt(std::string(KeyDefaultLayer));
    state.widgetFlag = GetBool(std::string(KeyWidgetFlag));
    state.preloadFonts = HasKey(std::string(KeyPreloadFonts)) ? GetBool(std::string(KeyPreloadFonts)) : true;
    const int fontCount = Count(std::string(KeyFontCount));
    // The count decides how many numbered keys are looked up: with a count of 2, the keys ending
    // in 3 are ignored. Keys missing below the count leave empty, zero or false fields.
    state.fontEntries.assign(static_cast<std::size_t>(fontCount), FontEntry{});
    for (int k = 1; k <= fontCount; ++k) {
        FontEntry& entry = state.fontEntries[static_cast<std::size_t>(k - 1)];
        entry.name = GetString(Numbered(KeyFontName, k));
        entry.languages = SplitLanguages(GetString(Numbered(KeyFontLanguages, k)));
        entry.fromContent = GetBool(Numbered(KeyFontFromContent, k));
        entry.secondFlag = GetBool(Numbered(KeyFontFlag, k));
        entry.number = GetInt(Numbered(KeyFontNumber, k));
    }
    const int tableCount = Count(std::string(KeyTableCount));
    state.tableNames.assign(static_cast<std::size_t>(tableCount), std::string());
    for (int k = 1; k <= tableCount; ++k)
        state.tableNames[static_cast<std::size_t>(k - 1)] = GetString(Numbered(KeyTableName, k));
    state.defaultTableName = GetString(std::string(KeyDefaultTable));
}

void VromiSettings::Init() {
    // The editor preloads even when the setting is off; elsewhere GetFont then loads each font
    // when it is first asked for.
    if (S().preloadFonts || engine::Application::get_isEditor()) PreloadFonts();
    LoadTables();
}

void VromiSettings::Reload() {
    // Emptying the cache makes GetFont build its fonts again and gives failed ones another try.
    // Callers that hold a font keep it alive through their shared_ptr.
    S().fonts = {};
    Snapshot before = Take(S());
    // LoadSettings restores only after its own failure. This outer catch also covers Init, for
    // instance a table name listed twice, which shows up after the reading has succeeded.
    try {
        LoadSettings();
        Init();
    } catch (...) {
        Restore(S(), std::move(before));
        throw;
    }
}

void VromiSettings::ResetForTests() {
    // The next use reads everything anew. References and table pointers obtained earlier are
    // dangling after this.
    Storage().reset();
}

engine::IEnumerator VromiSettings::LoadFromContent() {
    while (!ContentLoader::get_IsInitialized()) co_yield nullptr;
    if (get_LoadedFromContent()) co_return;
    if (ContentLoader::get_LoadingMode() == ContentLoader::kAssetBundles) {
        const std::shared_ptr<ContentCatalog> catalog = ContentLoader::get_Catalog();
        const auto entry = catalog != nullptr ? catalog->Find(ContentKind::Text, std::string(SettingsEntryName)) : nullptr;
        // Leaves the flag unset, so a later run may try again.
        if (entry == nullptr) co_return;
        // The flag is shared because `finish` is copied into the download callback; each copy must
        // set the same bool that the loop below polls once per frame.
        auto done = std::make_shared<bool>(false);
        auto finish = [entry, done] {
            (void)entry->BeginLoad({});
            *done = true;
        };
        if (entry->get_IsAvailable())
            finish();
        else
            entry->Download([finish](ContentEntry&, ContentRequest&) { finish(); }, {}, kSettingsDownloadRetries, false);
        while (!*done) co_yield nullptr;
        DebugAssert::Assert(entry->get_IsAvailable() && entry->get_IsLoaded(),
                            std::string(kSettingsEntryMissing) + entry->ToString());
    }
    try {
        Reload();
    } catch (const std::exception& error) {
        // A damaged download: the settings read before stay.
        engine::Debug::LogError("Vromi settings: the downloaded settings '" + std::string(SettingsEntryName) +
                                "' cannot be read and the settings read before stay: " + error.what());
        co_return;
    }
    // Set only after a successful Reload, so a damaged text leaves the flag false and a later run
    // repeats the attempt.
    set_LoadedFromContent(true);
    co_yield nullptr;
}

// fonts

void VromiSettings::PreloadFonts() {
    // The results are dropped because GetFont keeps each font in the cache.
    for (const FontEntry& entry : S().fontEntries) (void)GetFont(entry);
}

bool VromiSettings::MayLoad(const FontEntry& entry) {
    return VromiFont::CanLoadFonts(entry.fromContent);
}

std::shared_ptr<VromiFont> VromiSettings::GetLoadedFont(const std::string& name) {
    // Looks only in the cache and never starts a load; null means either not loaded yet or failed.
    const auto* cached = S().fonts.Find(name);
    return cached != nullptr ? *cached : nullptr;
}

std::shared_ptr<VromiFont> VromiSettings::GetFont(const FontEntry& entry) {
    if (entry.name.empty()) return nullptr;
    State& state = S();
    // The test is on the map entry, not on the font: a cached null is returned as well, which
    // keeps a failed font from being read again. The name alone is the key, so entries with the
    // same name share one font.
    if (const auto* cached = state.fonts.Find(entry.name)) return *cached;
    // Nothing is cached for this refusal, so the font can still load once MayLoad allows it.
    if (!MayLoad(entry)) return nullptr;
    std::shared_ptr<VromiFont> font;
    try {
        font = std::make_shared<VromiFont>(entry.name, entry.secondFlag, entry.fromContent);
    } catch (const std::exception& error) {
        // Kept as none, so that the damaged font is not read again until a reload.
        engine::Debug::LogError("Vromi settings: the font '" + entry.name + "' (" +
                                VromiFont::DescriptionPath(entry.name, entry.fromContent) +
                                ") cannot be read and is left out: " + error.what());
    }
    state.fonts.Set(entry.name, font);
    return font;
}

std::shared_ptr<VromiFont> VromiSettings::FindFont(const std::string& fontName, const std::string& language) {
    if (language.empty()) return nullptr;
    const std::vector<FontEntry>& entries = S().fontEntries;
    // The placeholder is found by name whatever languages it lists. If no entry has that name, the
    // search by language below takes over.
    if (fontName == PlaceholderFontName) {
        const auto placeholder = std::find_if(entries.begin(), entries.end(),
                                              [](const FontEntry& entry) { return entry.name == PlaceholderFontName; });
        if (placeholder != entries.end()) return GetFont(*placeholder);
    }
    for (const FontEntry& entry : entries) {
        const bool covers = std::find(entry.languages.begin(), entry.languages.end(), language) != entry.languages.end();
        // The first entry that covers the language and may load decides. If its font turns out
        // damaged the answer is null, and later entries are not tried.
        if (covers && MayLoad(entry)) return GetFont(entry);
    }
    return nullptr;
}

std::string VromiSettings::DefaultFontName() {
    const std::vector<FontEntry>& entries = S().fontEntries;
    if (entries.empty()) return {};
    // While playing, the placeholder stands in until the content loader is ready; afterwards the
    // first listed entry is the default.
    if (engine::Application::get_isPlaying() && !ContentLoader::get_IsInitialized())
        return std::string(PlaceholderFontName);
    return entries.front().name;
}

int VromiSettings::get_FontObjectCount() {
    // Failed fonts are counted too, as they occupy an entry in the cache.
    return static_cast<int>(S().fonts.size());
}

// tables

void VromiSettings::LoadTables() {
    State& state = S();
    // Made apart, so that a damaged table leaves the tables as they were.
    OrderedMap<std::string, std::unique_ptr<VromiKeyValueTable>> tables;
    for (const std::string& name : state.tableNames)
        if (!tables.TryAdd(name, std::make_unique<VromiKeyValueTable>(name)))
            throw engine::ArgumentException("Vromi settings: the table '" + name + "' is listed twice");
    // The old tables are destroyed here, so pointers from FindTable do not outlive a LoadTables or
    // Reload.
    state.tables = std::move(tables);
}

void VromiSettings::SaveTables() {
    // An exception from one table ends the loop and leaves the tables after it unsaved.
    for (const auto& [name, table] : S().tables) table->Save();
}

VromiKeyValueTable* VromiSettings::FindTable(std::string_view name) {
    // The state keeps ownership of the table; an unknown name gives null.
    const auto* table = S().tables.Find(std::string(name));
    return table != nullptr ? table->get() : nullptr;
}

const OrderedMap<std::string, std::unique_ptr<VromiKeyValueTable>>& VromiSettings::get_Tables() {
    return S().tables;
}

// values

std::string VromiSettings::GetString(const std::string& key) {
    // Not S(): the class initialiser reads values while it runs.
    if (Storage() == nullptr) (void)S();
    const State& state = *Storage();
    if (!state.values) return {};
    const std::string* value = state.values->Find(key);
    // A missing key and a key with an empty value look the same to callers, which is why HasKey is
    // false for a line such as "key=".
    return value != nullptr ? *value : std::string();
}

int VromiSettings::GetInt(const std::string& key) {
    const std::string text = GetString(key);
    // Only an absent or empty value becomes 0; text that is not a number throws from ParseInt.
    return text.empty() ? 0 : ParseInt(text);
}

bool VromiSettings::GetBool(const std::string& key) {
    const std::string text = GetString(key);
    return text.empty() ? false : ParseBool(text);
}

bool VromiSettings::HasKey(const std::string& key) {
    return !GetString(key).empty();
}

void VromiSettings::Save(const std::string& path) {
    // Writes the typed fields, not the raw map, so keys this class does not know are left out of
    // the file.
    const State& state = S();
    fs::path file(path);
    if (!file.is_absolute()) file = fs::path(engine::Application::get_persistentDataPath()) / file;
    std::error_code error;
    // The error is not looked at here: if the directory is missing, opening the file fails and
    // throws below.
    fs::create_directories(file.parent_path(), error);
    // Opening empties an existing file at once, so an error during writing does not leave the old
    // content behind.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw engine::IOException("Vromi settings cannot be written to '" + file.string() + "'");
    auto line = [&out](std::string_view key, const std::string& value) { out << key << Separator << value << '\n'; };
    line(KeyDefaultLayer, std::to_string(state.defaultLayer));
    line(KeyWidgetFlag, Word(state.widgetFlag));
    line(KeyPreloadFonts, Word(state.preloadFonts));
    line(KeyFontCount, std::to_string(state.fontEntries.size()));
    for (std::size_t i = 0; i < state.fontEntries.size(); ++i) {
        const FontEntry& entry = state.fontEntries[i];
        const int k = static_cast<int>(i) + 1;
        line(Numbered(KeyFontName, k), entry.name);
        std::string languages;
        // LanguageSeparator has to match the comma at which SplitLanguages cuts, or a saved list
        // would come back as one piece.
        for (std::size_t j = 0; j < entry.languages.size(); ++j)
            languages += (j == 0 ? "" : std::string(LanguageSeparator)) + entry.languages[j];
        line(Numbered(KeyFontLanguages, k), languages);
        line(Numbered(KeyFontFromContent, k), Word(entry.fromContent));
        line(Numbered(KeyFontFlag, k), Word(entry.secondFlag));
        line(Numbered(KeyFontNumber, k), std::to_string(entry.number));
    }
    line(KeyTableCount, std::to_string(state.tableNames.size()));
    for (std::size_t i = 0; i < state.tableNames.size(); ++i)
        line(Numbered(KeyTableName, static_cast<int>(i) + 1), state.tableNames[i]);
    line(KeyDefaultTable, state.defaultTableName);
    // A stream that has failed stays failed, so one test after the last line stands for a test
    // after each.
    if (!out) throw engine::IOException("Vromi settings cannot be written to '" + file.string() + "'");
}

// text helpers

std::vector<std::string> VromiSettings::ReadLines(const engine::TextAsset& asset, bool stopAtEmptyLine) {
    const auto& bytes = asset.get_bytes();
    std::string text(bytes.begin(), bytes.end());
    // Drops a UTF-8 byte order mark, which Trim does not remove; it would otherwise become part of
    // the first key.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // A last line without a newline still counts, while a final newline adds no empty line:
        // "a\n\nb\n" gives "a", "" and "b".
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Must come before the test for an empty line, so that a blank line ending in "\r\n"
        // counts as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() && stopAtEmptyLine) break;  // a line of spaces is not empty
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string VromiSettings::Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks leaves here, before the position is used in the arithmetic below.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool VromiSettings::ParseBool(const std::string& text) {
    std::string word = Trim(text);
    // Case does not matter, but only the two words pass: "1" or "yes" throws. The lambda takes
    // unsigned char because std::tolower is undefined for negative values.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (word == "true") return true;
    if (word == "false") return false;
    throw engine::FormatException("Vromi settings: '" + text + "' is not a boolean (True or False)");
}

int VromiSettings::ParseInt(const std::string& text) {
    const std::string trimmed = Trim(text);
    int value = 0;
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // std::from_chars accepts a minus sign but no plus sign, so a leading '+' is stepped over by
    // hand.
    if (!trimmed.empty() && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The test on `stop` rejects trailing text, as in "12px", where from_chars alone would answer
    // 12. A number too large for int sets `error` and throws the same exception.
    if (trimmed.empty() || error != std::errc() || stop != end)
        throw engine::FormatException("Vromi settings: '" + text + "' is not an integer");
    return value;
}

}  // namespace game

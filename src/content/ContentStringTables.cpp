/*
 * Answers text lookups from one process-wide state that is filled lazily. The first lookup settles
 * the language, then parses that language's XML asset into nested maps keyed by table name and
 * entry name; later lookups only search those maps. Switching the language drops the maps, so the
 * next lookup parses again.
 */
#include "content/ContentStringTables.h"

#include <pugixml.hpp>

#include <optional>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "storage/LocalizationManager.h"

namespace game {

namespace {

constexpr const char* kFolder = "Text/";

struct State {
    std::optional<std::string> language;
    // Says that a load was tried, not that it worked: after a missing or malformed asset it stays
    // true with empty tables, so the problem is logged once rather than on every lookup.
    bool loaded = false;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> tables;
};

State& Current() {
    static State state;
    return state;
}

void Load(State& state, const std::string& language) {
    state.tables.clear();
    state.loaded = true;
    const std::string path = kFolder + language;
    const auto* asset = engine::Resources::Load<engine::TextAsset>(path);
    if (asset == nullptr) {
        engine::Debug::LogWarning("No string tables for language '" + language + "' (Resources/" + path +
                                  "); its texts read as missing");
        return;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_string(asset->get_text().c_str());
    // A parse error can leave part of the tree behind, so the parse result is tested below as well
    // as the root.
    const pugi::xml_node root = document.child("Strings");
    if (!result || !root) {
        engine::Debug::LogError("String tables 'Resources/" + path + "' are not a <Strings> document (" +
                                (result ? std::string("no root element") : std::string(result.description())) +
                                "); the language has no texts");
        return;
    }
    for (pugi::xml_node table : root.children("Table")) {
        const std::string tableName = table.attribute("name").as_string();
        if (tableName.empty()) {
            engine::Debug::LogWarning("String tables 'Resources/" + path + "' have a table without a name; skipped");
            continue;
        }
        // Two Table elements of one name share this map, so their entries merge and the first
        // entry of a name wins across both.
        auto& entries = state.tables[tableName];
        for (pugi::xml_node entry : table.children("Entry")) {
            const std::string name = entry.attribute("name").as_string();
            if (name.empty()) continue;
            // An entry without text is stored as an empty string, and lookups then return that
            // instead of the default.
            entries.emplace(name, entry.text().as_string());  // first entry of a name wins
        }
    }
}

}  // namespace

const std::vector<std::string>& ContentStringTables::GetSupportedLanguages() {
    // Order matters beyond the fallback: MatchSupported takes the first hit, so a regional code
    // such as "pt-BR" would have to stand before "pt" to be reachable.
    static const std::vector<std::string> languages = {"en", "fr", "de", "it", "es", "pt",
                                                       "ru", "ja", "ko", "th", "zh-Hans", "zh-Hant"};
    return languages;
}

std::string ContentStringTables::MatchSupported(std::string_view deviceCode) {
    const std::string code(deviceCode);
    const std::string language = code.substr(0, code.find('-'));
    // Plain "zh" is not in the list, so "zh-TW" would find nothing in the loop below; Chinese has
    // to be settled first.
    if (language == "zh") {
        const bool simplified = code == "zh" || code.starts_with("zh-Hans") || code == "zh-CN" || code == "zh-SG";
        return simplified ? "zh-Hans" : "zh-Hant";
    }
    for (const std::string& supported : GetSupportedLanguages())
        if (supported == code || supported == language) return supported;
    return {};
}

const std::string& ContentStringTables::get_Language() {
    State& state = Current();
    if (!state.language) {
        std::string match = MatchSupported(LocalizationManager::DetectLanguage());
        state.language = match.empty() ? GetSupportedLanguages().front() : match;
    }
    return *state.language;
}

void ContentStringTables::set_Language(const std::string& language) {
    State& state = Current();
    // The code is taken unchecked; one without an asset makes lookups return their default texts.
    state.language = language;
    state.loaded = false;
    state.tables.clear();
}

void ContentStringTables::Reset() { Current() = State{}; }

std::string ContentStringTables::GetString(const std::string& table, const std::string& name,
                                           const std::string& defaultText) {
    State& state = Current();
    // Settling the language inside the argument keeps the order right: Load needs it for the asset
    // path and leaves state.language untouched.
    if (!state.loaded) Load(state, get_Language());
    const auto found = state.tables.find(table);
    if (found == state.tables.end()) return defaultText;
    const auto entry = found->second.find(name);
    return entry != found->second.end() ? entry->second : defaultText;
}

}  // namespace game

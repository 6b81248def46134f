/*
 * Resolves texts and files in the Bundle folder below the application's data path. A text lookup
 * turns the system language into a folder code, finds that folder or the English one, and reads
 * the key from the table's JSON file. Nothing is cached: each lookup opens and parses the file
 * again, so a changed table shows at the next call. Absent folders, tables and keys end in a
 * fallback text, not an error.
 */
#include "platform/MainBundle.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// A table that is missing or cannot be read answers as empty; a malformed one
// is also reported, naming the file.
std::optional<std::string> Lookup(const fs::path& file, const std::string& key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so the test below catches it together with valid JSON of another kind. An empty file
    // is reported this way too.
    const nlohmann::json table = nlohmann::json::parse(text.str(), nullptr, false);
    if (!table.is_object()) {
        engine::Debug::LogWarning("Bundle string table '" + file.string() + "' is not a JSON object; it is ignored.");
        return std::nullopt;
    }
    const auto found = table.find(key);
    // A value that is not a string counts as absent. An empty string is a found text and is
    // answered as such, without the caller's fallback.
    if (found == table.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

fs::path BundleFolder() {
    return fs::path(engine::Application::get_dataPath()) / "Bundle";
}

}  // namespace

std::string MainBundle::LocalizationCode(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    switch (language) {
        case L::Arabic:
            return "ar";
        case L::Chinese:
        case L::ChineseSimplified:
            return "zh-Hans";
        case L::ChineseTraditional:
            return "zh-Hant";
        case L::Czech:
            return "cs";
        case L::Danish:
            return "da";
        case L::Dutch:
            return "nl";
        case L::Finnish:
            return "fi";
        case L::French:
            return "fr";
        case L::German:
            return "de";
        case L::Greek:
            return "el";
        case L::Hebrew:
            return "he";
        case L::Hungarian:
            return "hu";
        case L::Indonesian:
            return "id";
        case L::Italian:
            return "it";
        case L::Japanese:
            return "ja";
        case L::Korean:
            return "ko";
        case L::Norwegian:
            return "nb";
        case L::Polish:
            return "pl";
        case L::Portuguese:
            return "pt";
        case L::Romanian:
            return "ro";
        case L::Russian:
            return "ru";
        case L::Slovak:
            return "sk";
        case L::Spanish:
            return "es";
        case L::Swedish:
            return "sv";
        case L::Thai:
            return "th";
        case L::Turkish:
            return "tr";
        case L::Ukrainian:
            return "uk";
        case L::Vietnamese:
            return "vi";
        // English comes through here, as does a language without a case above.
        default:
            return "en";
    }
}

std::optional<std::string> MainBundle::PathForLocalization(const std::string& code) {
    const fs::path folder = BundleFolder() / (code + ".lproj");
    std::error_code error;
    // The error_code overload answers false on a file system error instead of throwing.
    if (!fs::is_directory(folder, error)) return std::nullopt;
    return folder.string();
}

std::string MainBundle::LocalizedString(const std::string& key, const std::string& value, const std::string& table) {
    std::optional<std::string> folder =
        PathForLocalization(LocalizationCode(engine::Application::get_systemLanguage()));
    // English replaces a missing folder, not a missing key: when fr.lproj exists but its table
    // lacks the key, the English table is not asked.
    if (!folder) folder = PathForLocalization("en");
    if (!folder) return value.empty() ? key : value;
    return LocalizedStringIn(*folder, key, value, table);
}

std::string MainBundle::LocalizedStringIn(const std::string& folder, const std::string& key, const std::string& value,
                                          const std::string& table) {
    if (std::optional<std::string> text = Lookup(fs::path(folder) / (table + ".json"), key)) return *text;
    // For key "OK", an absent text gives "Okay" when value is "Okay", and "OK" when value is
    // empty.
    return value.empty() ? key : value;
}

std::optional<std::string> MainBundle::PathForResource(const std::string& name, const std::string& extension) {
    // Without this test an empty name and extension would name the Bundle folder itself.
    if (name.empty()) return std::nullopt;
    // "icon" with "png" gives icon.png; "icon" with an empty extension stays icon.
    const fs::path file = BundleFolder() / (extension.empty() ? name : name + "." + extension);
    std::error_code error;
    // A folder of that name does not count as a resource.
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    return file.string();
}

std::string MainBundle::ShortVersionString() { return engine::Application::get_version(); }

}  // namespace platform

/*
 * Converts between language codes and the engine's numeric language values through one array,
 * whose positions are the values. The reverse lookup is a hash map built from that same array on
 * first use, so the two directions cannot drift apart.
 */
#include "storage/LanguageCodeTable.h"

#include <array>
#include <string>
#include <unordered_map>

namespace game {

namespace {

// Indexed by the engine's language value.
constexpr std::array<const char*, LanguageCodeTable::kNone> kCodes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl",  // 0-9
    "en", "et", "fo", "fi", "fr", "de", "el", "he", "hu", "is",  // 10-19
    "id", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro",  // 20-29
    "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi",  // 30-39
};

const std::unordered_map<std::string, int>& ValuesByCode() {
    static const std::unordered_map<std::string, int> values = [] {
        std::unordered_map<std::string, int> table;
        for (int value = 0; value < LanguageCodeTable::kNone; ++value) table.emplace(kCodes[value], value);
        return table;
    }();
    return values;
}

}  // namespace

int LanguageCodeTable::FromCode(std::string_view code) {
    const auto& values = ValuesByCode();
    const auto found = values.find(std::string(code));
    return found != values.end() ? found->second : kNone;
}

std::string LanguageCodeTable::ToCode(int value) {
    // The range check has to come before the cast, since -1 would turn into a huge index.
    // ToCode(22) gives "ja"; ToCode(40) gives an empty string.
    if (value < 0 || value >= kNone) return {};
    return kCodes[static_cast<std::size_t>(value)];
}

}  // namespace game

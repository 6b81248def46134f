/*
 * Looks up localised texts and writes numbers in the culture of the device. Both text getters ask
 * the bundle's localisation while there is no content store; afterwards they share one locked
 * cache, which loads a missing text from the string tables and evicts the least recently used. The
 * number formatters all go through get_Culture, which derives the culture once and keeps it until
 * ResetCulture. Changing the marker option empties the cache, because the marker is part of the
 * cached text.
 */
#include "services/TextLocale.h"

#include <cstdlib>
#include <list>
#include <mutex>
#include <unordered_map>

#include "Libraries/VromSys.h"
#include "content/ContentPath.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "core/NativeLocalization.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/RuntimePlatform.h"
#include "services/CultureInfo.h"
#include "services/NativeUtilities.h"

namespace game {

namespace {

// The key is repeated here so that evicting the oldest node can also find its entry in the index.
struct Node {
    std::string key;
    std::string text;
};
using RecencyList = std::list<Node>;  // least recently used first

// For each table, an index from key to list node and the list itself in order of use. The index
// holds iterators into the list, so both have to change together under the lock.
struct Caches {
    std::mutex lock;
    std::unordered_map<std::string, std::unordered_map<std::string, RecencyList::iterator>> tables;
    std::unordered_map<std::string, RecencyList> recency;
};

Caches& GetCaches() {
    static Caches caches;
    return caches;
}

const CultureInfo*& CurrentCulture() {
    static const CultureInfo* culture = nullptr;
    return culture;
}

bool OnDevice() { return engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer; }

// Folds only the ASCII letters, which is enough for language and country codes and does not depend
// on the C locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string ReplaceNoBreakSpaces(std::string text) {
    static constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    for (std::size_t at = text.find(kNoBreakSpace); at != std::string::npos; at = text.find(kNoBreakSpace, at))
        text.replace(at, kNoBreakSpace.size(), " ");
    return text;
}

// A missing text stays empty even with the marker on, so callers can still test for it; bundle
// texts carry no marker.
std::string LoadText(const std::string& table, const std::string& key) {
    const ContentPath path(table, key);
    if (ContentPath::IsInvalid(path)) return {};
    if (ContentStore::get_Instance() == nullptr) return NativeLocalization::GetLocalizedString(path.ToString());
    // Table and key as given: keys may hold the separator themselves.
    std::string text = ContentStringTables::GetString(table, key, std::string());
    if (text.empty()) return {};
    return TextLocale::get_MarkerOption() ? TextLocale::kMarkerPrefix + text : text;
}

std::string CachedLookup(const std::string& table, const std::string& key) {
    Caches& caches = GetCaches();
    std::lock_guard guard(caches.lock);
    auto& keys = caches.tables[table];
    RecencyList& recency = caches.recency[table];
    RecencyList::iterator node;
    if (const auto found = keys.find(key); found != keys.end()) {
        node = found->second;
        // Splicing moves the node without copying it, and the iterator kept in the index stays
        // valid.
        recency.splice(recency.end(), recency, node);  // most recent end
    } else {
        // An empty result is cached too, so a missing key is not loaded again while its node stays
        // in the cache.
        node = recency.insert(recency.end(), Node{key, LoadText(table, key)});
        keys.emplace(key, node);
    }
    // The 126th text pushes out the front node, never the one just used, which sits at the back.
    // The index entry goes first, because its key is read from the node that is then destroyed.
    if (recency.size() > static_cast<std::size_t>(TextLocale::kMaxEntriesPerTable)) {
        keys.erase(recency.front().key);
        recency.pop_front();
    }
    return node->text;
}

// A native heap copy as a string; empty for null.
std::string TakeNative(char* native) {
    if (native == nullptr) return {};
    std::string text(native);
    std::free(native);
    return text;
}

// The device language's code as the native side reports it ("fr", "zh-Hant").
std::string DeviceLanguageCode() { return TakeNative(VromSys_GetLanguageCode()); }

// Creates the option during static initialisation instead of at the first text load.
[[maybe_unused]] const bool kMarkerOptionRegistered = (static_cast<void>(TextLocale::get_MarkerOption()), true);

}  // namespace

// Without a content store the bundle is asked for the key alone, and the table plays no part.
std::string TextLocale::GetText(const std::string& table, const std::string& key) {
    if (key.empty() || table.empty()) return {};
    if (ContentStore::get_Instance() == nullptr) return NativeLocalization::GetLocalizedString(key);
    return CachedLookup(table, key);
}

std::string TextLocale::GetTextByCompositeKey(const ContentPath& path) {
    if (ContentPath::IsInvalid(path)) return {};
    // Here the bundle gets the whole path as its key, unlike in GetText.
    if (ContentStore::get_Instance() == nullptr) return NativeLocalization::GetLocalizedString(path.ToString());
    const std::string& text = path.ToString();
    // The table ends at the first separator; the key is the rest, separators and all.
    const std::size_t first = text.find(ContentPath::Separator);
    return CachedLookup(text.substr(0, first), text.substr(first + 1));
}

void TextLocale::ClearCache() {
    Caches& caches = GetCaches();
    std::lock_guard guard(caches.lock);
    for (auto& [table, keys] : caches.tables) keys.clear();
    for (auto& [table, list] : caches.recency) list.clear();
    caches.tables.clear();
    caches.recency.clear();
}

int TextLocale::GetCachedCount(const std::string& table) {
    Caches& caches = GetCaches();
    std::lock_guard guard(caches.lock);
    // A find instead of the index operator, so asking about an unknown table does not add an empty
    // one.
    const auto found = caches.recency.find(table);
    return found != caches.recency.end() ? static_cast<int>(found->second.size()) : 0;
}

void TextLocale::ResetCulture() { CurrentCulture() = nullptr; }

// For "fr" and "CA", an "en-CA" met earlier is only remembered, and "fr-CA" is returned once
// reached. For "de" and "CA" without a "de-CA", the first Canadian culture in table order wins.
std::string TextLocale::ChooseCultureName(std::string_view language, std::string_view country) {
    // The whole code: a Chinese script form ("zh-Hant") matches no culture's language part.
    const std::string wanted(language);
    const CultureInfo* first = nullptr;
    for (const CultureInfo& culture : CultureInfo::GetCultures()) {
        if (culture.isNeutral || culture.name.size() < 3) continue;
        const std::size_t hyphen = culture.name.find('-');
        // Only names with exactly one hyphen pass; in "zh-Hant-TW" the part after the first hyphen
        // would not be a country.
        if (hyphen == std::string::npos || culture.name.find('-', hyphen + 1) != std::string::npos) continue;
        if (!EqualsIgnoreCase(std::string_view(culture.name).substr(hyphen + 1), country)) continue;
        if (EqualsIgnoreCase(std::string_view(culture.name).substr(0, hyphen), wanted)) return culture.name;
        if (first == nullptr) first = &culture;
    }
    return first != nullptr ? first->name : kDefaultCultureName;
}

const CultureInfo& TextLocale::get_Culture() {
    const CultureInfo*& culture = CurrentCulture();
    if (culture == nullptr) {
        const std::string name =
            OnDevice() ? ChooseCultureName(DeviceLanguageCode(), NativeUtilities::GetCountryCode()) : kDefaultCultureName;
        culture = CultureInfo::Find(name);
        // The default culture has to be in the culture table, since the pointer is dereferenced
        // below.
        if (culture == nullptr) culture = CultureInfo::Find(kDefaultCultureName);
    }
    return *culture;
}

std::string TextLocale::FormatFloat(float value) {
    return ReplaceNoBreakSpaces(get_Culture().FormatFixed(value, kFloatDecimals));
}

std::string TextLocale::FormatInt(std::int32_t value) { return FormatLong(value); }

std::string TextLocale::FormatLong(std::int64_t value) {
    return ReplaceNoBreakSpaces(get_Culture().FormatInteger(value));
}

// The comma decides whether to split at all: "a;b" stays whole, while "a;b,,c" gives "a", "b" and
// "c". Spaces are kept, and earlier entries of the list stay.
void TextLocale::AddSplitText(const std::string& text, std::vector<std::string>& parts) {
    if (text.empty()) return;
    if (text.find(',') == std::string::npos) {
        parts.push_back(text);
        return;
    }
    std::string part;
    for (const char c : text) {
        if (kSplitSeparators.find(c) == std::string_view::npos) {
            part += c;
        } else if (!part.empty()) {
            parts.push_back(std::move(part));
            // A moved-from string has unspecified content, so it is emptied before the next piece
            // is collected.
            part.clear();
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
}

DebugOptionBool& TextLocale::get_MarkerOption() {
    // The callback takes the cache lock, which is not recursive, so the option must not be changed
    // from within a lookup.
    static DebugOptionBool option(kMarkerOptionName, false,
                                  [](bool /*value*/, DebugOptionBool& /*option*/) { TextLocale::ClearCache(); });
    return option;
}

}  // namespace game

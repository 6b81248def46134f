/*
 * Answers configuration lookups from one table that merges the entries of all the content store's
 * folders and is built at the first lookup. The named getters are lookups under fixed keys, and
 * some first choose between two keys by the kind of build. Two switches keep their parsed answer
 * beside the table, so rebuilding the table alone does not change them. All of this sits in one
 * static state without a lock, so concurrent callers need their own ordering.
 */
#include "storage/ConfigKeys.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <memory>

#include "content/ContentStore.h"
#include "core/TextCase.h"
#include "engine/Debug.h"

namespace game {

namespace {

// The table keeps first-insertion order for the dump; a later folder's value replaces in place.
struct ValueTable {
    // The index holds a key's position in this vector. Pairs are not erased or reordered, so the
    // positions stay right as it grows.
    std::vector<std::pair<std::string, std::string>> entries;
    std::map<std::string, std::size_t> index;

    void Set(const std::string& key, std::string value) {
        // Offers the position a new pair would take. For a known key emplace changes nothing and
        // gives back the old position, so its value is overwritten there.
        auto [it, added] = index.emplace(key, entries.size());
        if (added) entries.emplace_back(key, std::move(value));
        else entries[it->second].second = std::move(value);
    }
};

// A null table means not built yet, and an empty optional means not read yet, which is different
// from a stored false.
struct State {
    std::unique_ptr<ValueTable> table;
    std::optional<bool> crossPromoEnabled;
    std::optional<bool> remoteLogEnabled;
    bool suppressDebugKeys = false;
};

State& Shared() {
    static State state;
    return state;
}

std::string Trim(const std::string& text) {
    // Takes an unsigned char because std::isspace is undefined for negative values, which bytes
    // above 127 can be as plain char.
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), space);
    // The backward search stops at begin, so text made only of spaces gives an empty string rather
    // than a crossed range.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), space).base();
    return std::string(begin, end);
}

// There is no fallback between the two: when the chosen key is missing the result is none, even if
// the other key has a value.
std::optional<std::string> Pair(const char* releaseKey, const char* developmentKey) {
    return ConfigKeys::GetValue(ConfigKeys::get_BuildFlag() ? releaseKey : developmentKey);
}

// Both conditions are read at each call, so a changed suppress flag counts from the next lookup
// on.
const char* DebugAlternative(const char* normalKey, const char* debugKey) {
    return engine::Debug::get_isDebugBuild() && !Shared().suppressDebugKeys ? debugKey : normalKey;
}

}  // namespace

// This text and the fixed ones below are function-local statics, built at the first call, so
// static initialisers elsewhere can use them and the references stay good until the program ends.
const std::string& ConfigKeys::get_AppName() {
    static const std::string name = "Marksman";
    return name;
}

const std::string& ConfigKeys::get_AppVersion() {
    static const std::string version = "1.0.0";
    return version;
}

const std::string& ConfigKeys::get_PlatformTag() {
    static const std::string tag = "ios";
    return tag;
}

const std::array<std::string, 12>& ConfigKeys::get_ContentLanguages() {
    static const std::array<std::string, 12> languages = {"en", "fr", "de", "it", "es", "zh-Hans",
                                                          "ja", "ko", "pt", "ru", "nl", "sv"};
    return languages;
}

const std::string& ConfigKeys::get_TabletModelMarker() {
    static const std::string marker = "iPad";
    return marker;
}

// The key is the entry's name without its folder, so equal names in two folders meet and the
// folder listed later wins. An entry that loads no value is skipped, leaving an earlier folder's
// value in place.
void ConfigKeys::BuildTable() {
    ContentStore* store = ContentStore::get_Instance();
    // Leaves the table as it was, possibly null. Callers that use the table afterwards therefore
    // test for the store first.
    if (store == nullptr) return;
    State& state = Shared();
    state.table = std::make_unique<ValueTable>();
    for (const std::string& folder : store->GetFolderNames())
        for (const std::string& name : store->GetEntryNames(folder))
            if (std::optional<std::string> value = store->LoadEntry(folder, name))
                state.table->Set(name, std::move(*value));
}

std::optional<std::string> ConfigKeys::GetValue(const std::string& key) {
    // Tested even when the table is built: once the store is gone the answer is none, whatever the
    // table still holds.
    if (ContentStore::get_Instance() == nullptr) return std::nullopt;
    State& state = Shared();
    // Built once and then reused, so a change in the store is not seen until the table is built
    // again.
    if (!state.table) BuildTable();
    auto it = state.table->index.find(key);
    if (it == state.table->index.end()) return std::nullopt;
    return state.table->entries[it->second].second;
}

// A value in the table wins, even an empty text. The shipped entry is also the answer when there
// is no store, as GetValue then gives none.
std::optional<std::string> ConfigKeys::GetShippedValue(const std::string& key) {
    if (std::optional<std::string> value = GetValue(key)) return value;
    return ContentStore::ReadShippedEntry(key);
}

// No store gives none, while a store without entries gives an empty text.
std::optional<std::string> ConfigKeys::DumpTable() {
    if (ContentStore::get_Instance() == nullptr) return std::nullopt;
    State& state = Shared();
    if (!state.table) BuildTable();
    std::string text;
    for (const auto& [key, value] : state.table->entries) text += key + " = " + value + "\n";
    return text;
}

// Orders by key alone, and equal keys give false both ways round, as std::sort requires of a
// comparison.
bool ConfigKeys::CompareEntries(const std::pair<std::string, std::string>& a,
                                const std::pair<std::string, std::string>& b) {
    return TextCase::CompareAsRead(a.first, b.first) < 0;
}

// Also clears the suppress flag, so a caller that wants debug keys kept off must set it again.
void ConfigKeys::Reset() { Shared() = State{}; }

std::optional<int> ConfigKeys::ParseInt(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return std::nullopt;
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // std::from_chars does not accept a plus sign, so it is stepped over: "+7" gives 7. In "+-7"
    // the plus stays and the parse fails; without that test the text would read as -7.
    if (*begin == '+' && trimmed.size() > 1 && begin[1] != '-') ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Rejects trailing characters and overflow alike: "12a" stops early and "99999999999" does not
    // fit an int.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Only the two words count, in any letter case and with spaces around them: " TRUE " gives true,
// while "1" and "yes" give none.
std::optional<bool> ConfigKeys::ParseBool(const std::string& text) {
    std::string word = Trim(text);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

// The default stands in both for a missing key and for text that is no int, so a caller cannot
// tell the two apart.
int ConfigKeys::GetInt(const std::string& key, int defaultValue) {
    const std::optional<std::string> value = GetValue(key);
    if (!value) return defaultValue;
    return ParseInt(*value).value_or(defaultValue);
}

// text
std::optional<std::string> ConfigKeys::get_CrossPromoToken() { return GetValue("CrossPromo.Token"); }
std::optional<std::string> ConfigKeys::get_CrossPromoSecret() { return GetValue("CrossPromo.Secret"); }
std::optional<std::string> ConfigKeys::get_AttributionAppToken() { return GetValue("Attribution.AppToken"); }
std::optional<std::string> ConfigKeys::get_AttributionRevenueEventToken() {
    return GetValue("Attribution.RevenueEventToken");
}
std::optional<std::string> ConfigKeys::get_AttributionUiEventToken() { return GetValue("Attribution.UiEventToken"); }
std::optional<std::string> ConfigKeys::get_ServiceUrlDefaultServer() { return GetValue("Service.DefaultServerUrl"); }
std::optional<std::string> ConfigKeys::get_ServiceUrlOtherServer() { return GetValue("Service.OtherServerUrl"); }
std::optional<std::string> ConfigKeys::get_FeatureGateBase() { return GetValue("Features.GateBase"); }
std::optional<std::string> ConfigKeys::get_FeatureKindValue(int kind) {
    // Kinds 0 to 6 have keys, so 3 reads "Features.Kind3"; any other number gives none without a
    // lookup.
    if (kind < 0 || kind > 6) return std::nullopt;
    return GetValue("Features.Kind" + std::to_string(kind));
}
std::optional<std::string> ConfigKeys::get_FeatureListTail() { return GetValue("Features.ListTail"); }
std::optional<std::string> ConfigKeys::get_OfferWallAppId() { return GetValue("OfferWall.AppId"); }
std::optional<std::string> ConfigKeys::get_OfferWallSecurityToken() { return GetValue("OfferWall.SecurityToken"); }
std::optional<std::string> ConfigKeys::get_OfferWallCurrencyId() { return GetValue("OfferWall.CurrencyId"); }
std::optional<std::string> ConfigKeys::get_SupportApiKey() { return GetValue("Support.ApiKey"); }
std::optional<std::string> ConfigKeys::get_SupportDomain() { return GetValue("Support.Domain"); }
std::optional<std::string> ConfigKeys::get_SupportAppId() { return GetValue("Support.AppId"); }
std::optional<std::string> ConfigKeys::get_AdPluginId() { return GetValue("Ads.PluginId"); }
std::optional<std::string> ConfigKeys::get_InterstitialAdUnitPhone() { return GetValue("Ads.InterstitialPhone"); }
std::optional<std::string> ConfigKeys::get_InterstitialAdUnitTablet() { return GetValue("Ads.InterstitialTablet"); }
std::optional<std::string> ConfigKeys::get_ShareLink() { return GetValue("Social.ShareLink"); }
std::optional<std::string> ConfigKeys::get_UpdateUrl() { return GetValue("App.UpdateUrl"); }
std::optional<std::string> ConfigKeys::get_ActionUrl1() { return GetValue("Actions.Url1"); }
std::optional<std::string> ConfigKeys::get_ActionUrl2() { return GetValue("Actions.Url2"); }
std::optional<std::string> ConfigKeys::get_ActionUrl3() { return GetValue("Actions.Url3"); }

// text pairs
std::optional<std::string> ConfigKeys::get_EventAnalyticsApiKey() {
    return Pair("EventAnalytics.ApiKey", "EventAnalytics.ApiKey.Dev");
}
std::optional<std::string> ConfigKeys::get_CloudAnalyticsFieldA() {
    return Pair("CloudAnalytics.FieldA", "CloudAnalytics.FieldA.Dev");
}
std::optional<std::string> ConfigKeys::get_CloudAnalyticsFieldB() {
    return Pair("CloudAnalytics.FieldB", "CloudAnalytics.FieldB.Dev");
}
std::optional<std::string> ConfigKeys::get_GeolocationRequestValue() {
    return Pair("Geolocation.Request", "Geolocation.Request.Dev");
}
std::optional<std::string> ConfigKeys::get_PushServiceKey() { return Pair("Push.Key", "Push.Key.Dev"); }
std::optional<std::string> ConfigKeys::get_PushServiceSecret() { return Pair("Push.Secret", "Push.Secret.Dev"); }

// cached switches
bool ConfigKeys::get_CrossPromoEnabled() {
    // This false is not stored, so a store created later is still asked.
    if (ContentStore::get_Instance() == nullptr) return false;
    State& state = Shared();
    if (!state.crossPromoEnabled) {
        const std::optional<std::string> value = GetValue("CrossPromo.Enabled");
        if (!value) return false;  // tried again on the next call
        // Text that is neither word is stored as false and, unlike a missing key, not read again
        // before Reset.
        state.crossPromoEnabled = ParseBool(*value).value_or(false);
    }
    return *state.crossPromoEnabled;
}

bool ConfigKeys::get_RemoteLogEnabled() {
    if (ContentStore::get_Instance() == nullptr) return false;
    State& state = Shared();
    if (!state.remoteLogEnabled) {
        const std::optional<std::string> value = GetValue("RemoteLog.Enabled");
        // Here a missing key is stored as false too, so a value that turns up later is not noticed
        // until Reset.
        state.remoteLogEnabled = value ? ParseBool(*value).value_or(false) : false;
    }
    return *state.remoteLogEnabled;
}

// debug alternatives
std::optional<std::string> ConfigKeys::get_ContentHostOverride() {
    return GetValue(DebugAlternative("Content.HostOverride", "Content.HostOverride.Debug"));
}
int ConfigKeys::get_LogUploadLevel() {
    return GetInt(DebugAlternative("Log.UploadLevel", "Log.UploadLevel.Debug"), 0);
}
// Acts on the host override and the upload level, the two values read through DebugAlternative.
// Neither is cached apart from the table, so the next read follows the new setting.
void ConfigKeys::set_SuppressDebugKeys(bool suppress) { Shared().suppressDebugKeys = suppress; }
bool ConfigKeys::get_SuppressDebugKeys() { return Shared().suppressDebugKeys; }

}  // namespace game

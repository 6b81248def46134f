#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The game's build-time and deployment configuration: constants of the build,
// and named text values shipped as configuration entries of the content store.
// The entries are gathered once into a value table (a name in a later folder
// replaces an earlier one); every key getter reads one name from it and
// converts it. While the content store is not ready every key reads as absent:
// text none, int its default, bool false (and nothing is cached).
//
// Numbers parse in one invariant form (optional sign, ASCII digits, int32
// range, surrounding white space allowed), whatever the machine's locale.
class ConfigKeys {
public:
    // constants of the build
    // The application's fixed name: sent with log uploads, part of file stamps and service URLs.
    [[nodiscard]] static const std::string& get_AppName();
    [[nodiscard]] static const std::string& get_AppVersion();
    // Format version written into new save headers, and the legacy one still read.
    [[nodiscard]] static constexpr int get_SaveVersion() { return 6; }
    [[nodiscard]] static constexpr int get_PreviousSaveVersion() { return 5; }
    // True in this build: production services, developer monitors off.
    [[nodiscard]] static constexpr bool get_BuildFlag() { return true; }
    // Fourth argument of the service URL format.
    [[nodiscard]] static const std::string& get_PlatformTag();

    // engine-wide constants
    static constexpr int MaxConcurrentRequests = 2;
    static constexpr int DataFileRefreshSeconds = 300;
    static constexpr int DataFileMaxAgeSeconds = 300;
    static constexpr int CopyBufferSize = 10240;
    // The content languages; the sixth switches file locations to the alternative host.
    [[nodiscard]] static const std::array<std::string, 12>& get_ContentLanguages();

    // value table
    // Builds a new table in place of any earlier one; nothing while the content
    // store is not ready. Content store failures propagate, the table partly filled.
    static void BuildTable();
    // The value under key (ordinal, case-sensitive), building the table when absent.
    [[nodiscard]] static std::optional<std::string> GetValue(const std::string& key);
    // GetValue, or, while the content store is not ready or holds no such
    // key, the value as shipped in the configuration folders: for settings
    // that must not depend on the content store starting (the save key).
    [[nodiscard]] static std::optional<std::string> GetShippedValue(const std::string& key);
    // One "key = value" line per entry, in table order; none while the content store is not ready.
    [[nodiscard]] static std::optional<std::string> DumpTable();
    // Orders two entries by key as people read them (letters ignoring case first), not by byte value.
    [[nodiscard]] static bool CompareEntries(const std::pair<std::string, std::string>& a,
                                             const std::pair<std::string, std::string>& b);
    // Drops the table and the cached switches (a restart, for tests).
    static void Reset();

    // key getters: text
    [[nodiscard]] static std::optional<std::string> get_CrossPromoToken();
    [[nodiscard]] static std::optional<std::string> get_CrossPromoSecret();
    [[nodiscard]] static std::optional<std::string> get_AttributionAppToken();
    [[nodiscard]] static std::optional<std::string> get_AttributionRevenueEventToken();
    [[nodiscard]] static std::optional<std::string> get_AttributionUiEventToken();
    [[nodiscard]] static std::optional<std::string> get_ServiceUrlDefaultServer();
    [[nodiscard]] static std::optional<std::string> get_ServiceUrlOtherServer();
    [[nodiscard]] static std::optional<std::string> get_FeatureGateBase();
    // kind 0 to 6; none for any other kind
    [[nodiscard]] static std::optional<std::string> get_FeatureKindValue(int kind);
    [[nodiscard]] static std::optional<std::string> get_FeatureKind0Value() { return get_FeatureKindValue(0); }
    [[nodiscard]] static std::optional<std::string> get_FeatureKind1Value() { return get_FeatureKindValue(1); }
    [[nodiscard]] static std::optional<std::string> get_FeatureKind2Value() { return get_FeatureKindValue(2); }
    [[nodiscard]] static std::optional<std::string> get_FeatureKind3Value() { return get_FeatureKindValue(3); }
    [[nodiscard]] static std::optional<std::string> get_FeatureKind4Value() { return get_FeatureKindValue(4); }
    [[nodiscard]] static std::optional<std::string> get_FeatureKind5Value() { return get_FeatureKindValue(5); }
    [[nodiscard]] static std::optional<std::string> get_FeatureKind6Value() { return get_FeatureKindValue(6); }
    [[nodiscard]] static std::optional<std::string> get_FeatureListTail();
    [[nodiscard]] static std::optional<std::string> get_OfferWallAppId();
    [[nodiscard]] static std::optional<std::string> get_OfferWallSecurityToken();
    [[nodiscard]] static std::optional<std::string> get_OfferWallCurrencyId();
    [[nodiscard]] static std::optional<std::string> get_SupportApiKey();
    [[nodiscard]] static std::optional<std::string> get_SupportDomain();
    [[nodiscard]] static std::optional<std::string> get_SupportAppId();
    [[nodiscard]] static std::optional<std::string> get_AdPluginId();
    [[nodiscard]] static std::optional<std::string> get_InterstitialAdUnitPhone();
    [[nodiscard]] static std::optional<std::string> get_InterstitialAdUnitTablet();
    [[nodiscard]] static std::optional<std::string> get_ShareLink();
    // The address the blocking open-address alert opens.
    [[nodiscard]] static std::optional<std::string> get_UpdateUrl();
    [[nodiscard]] static std::optional<std::string> get_ActionUrl1();
    [[nodiscard]] static std::optional<std::string> get_ActionUrl2();
    [[nodiscard]] static std::optional<std::string> get_ActionUrl3();
    // The marker text in a device model that selects the tablet ad unit.
    [[nodiscard]] static const std::string& get_TabletModelMarker();

    // key getters: text pairs (the release key while get_BuildFlag(), else the development key)
    [[nodiscard]] static std::optional<std::string> get_EventAnalyticsApiKey();
    [[nodiscard]] static std::optional<std::string> get_CloudAnalyticsFieldA();
    [[nodiscard]] static std::optional<std::string> get_CloudAnalyticsFieldB();
    [[nodiscard]] static std::optional<std::string> get_GeolocationRequestValue();
    [[nodiscard]] static std::optional<std::string> get_PushServiceKey();
    [[nodiscard]] static std::optional<std::string> get_PushServiceSecret();

    // key getters: cached switches
    // False without caching while the value is absent; once read, cached for the run.
    [[nodiscard]] static bool get_CrossPromoEnabled();
    // Caches false for an absent or unparsable value.
    [[nodiscard]] static bool get_RemoteLogEnabled();

    // key getters: debug alternatives (the debug key in a debug build unless suppressed)
    [[nodiscard]] static std::optional<std::string> get_ContentHostOverride();
    [[nodiscard]] static int get_LogUploadLevel();
    static void set_SuppressDebugKeys(bool suppress);
    [[nodiscard]] static bool get_SuppressDebugKeys();

    // conversions the getters share
    // Invariant decimal int32; none when the text is not one.
    [[nodiscard]] static std::optional<int> ParseInt(const std::string& text);
    // "true"/"false" in any letter case, surrounding white space ignored.
    [[nodiscard]] static std::optional<bool> ParseBool(const std::string& text);
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue);

    ConfigKeys() = delete;
};

}  // namespace game

/*
 * Checks how ConfigKeys merges the content store's configuration folders into one table and reads
 * text, integers and switches from it. Most tests build XML with Folder, hand it to ContentStore
 * through Ready and then call the getters; when a test changes the folders after a read, it calls
 * BuildTable to take them in. The two switches keep cached values apart from that table. Store and
 * table are static state, so the fixture drops both before and after a test. The last two tests
 * read the configuration that ships with the game instead.
 */
#include "storage/ConfigKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "common/TempAssets.h"
#include "content/AssetCacheList.h"
#include "content/ContentStore.h"
#include "engine/Resources.h"
#include "engine/Debug.h"

namespace {

using game::ConfigKeys;
using game::ContentStore;

// Names and values go into the XML unescaped, so they must not contain characters such as & or a
// quotation mark. The pair {"Level", "-5"} becomes an Entry element named Level with the text -5;
// an empty list gives a valid configuration without entries.
std::string Folder(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml = "<Configuration>";
    for (const auto& [name, value] : entries) xml += "<Entry name=\"" + name + "\">" + value + "</Entry>";
    return xml + "</Configuration>";
}

class ConfigKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentStore::Shutdown();
        ConfigKeys::Reset();
    }
    void TearDown() override {
        ContentStore::Shutdown();
        ConfigKeys::Reset();
        engine::Debug::SetDebugBuild(debugBuildWas);
    }
    // A pair is a folder's name and its XML text. Order matters: when two folders hold the same
    // entry, the later folder's value is read.
    static void Ready(const std::vector<std::pair<std::string, std::string>>& folders) {
        ContentStore::InitializeWith(folders);
    }
    // Read while the fixture is constructed, before a test body can change it, so TearDown
    // restores the right value even if a test stops halfway.
    bool debugBuildWas = engine::Debug::get_isDebugBuild();
};

TEST_F(ConfigKeysTest, ALaterFolderReplacesAnEarlierValue) {
    Ready({{"Base", Folder({{"Support.Domain", "base.example"}, {"Support.AppId", "7"}})},
           {"Deploy", Folder({{"Support.Domain", "deploy.example"}})}});
    EXPECT_EQ(ConfigKeys::get_SupportDomain(), "deploy.example");
    EXPECT_EQ(ConfigKeys::get_SupportAppId(), "7");
    EXPECT_EQ(ConfigKeys::get_SupportApiKey(), std::nullopt);
    // The dump keeps the order of first insertion. Support.Domain stays ahead of Support.AppId
    // although its value came from the second folder, and sorting would have put AppId first.
    EXPECT_EQ(ConfigKeys::DumpTable(), "Support.Domain = deploy.example\nSupport.AppId = 7\n");
    // Entry names are matched with their exact case, unlike the words of the switches.
    EXPECT_EQ(ConfigKeys::GetValue("support.domain"), std::nullopt);
}

TEST_F(ConfigKeysTest, EveryKeyReadsAsAbsentUntilTheContentStoreIsReady) {
    EXPECT_EQ(ConfigKeys::get_ShareLink(), std::nullopt);
    EXPECT_EQ(ConfigKeys::DumpTable(), std::nullopt);
    // Without a table the typed getters give 0 and false. That false must not be cached, as the
    // same two switches have to read true once the store is ready below.
    EXPECT_EQ(ConfigKeys::get_LogUploadLevel(), 0);
    EXPECT_FALSE(ConfigKeys::get_CrossPromoEnabled());
    EXPECT_FALSE(ConfigKeys::get_RemoteLogEnabled());

    // Case and surrounding blanks do not matter in a switch: " True " and "TRUE" both count as
    // true.
    Ready({{"Base", Folder({{"Social.ShareLink", "https://x"}, {"CrossPromo.Enabled", " True "},
                            {"RemoteLog.Enabled", "TRUE"}})}});
    EXPECT_EQ(ConfigKeys::get_ShareLink(), "https://x");
    EXPECT_TRUE(ConfigKeys::get_CrossPromoEnabled());
    EXPECT_TRUE(ConfigKeys::get_RemoteLogEnabled());
}

TEST_F(ConfigKeysTest, IntegersParseInvariantlyOrGiveTheDefault) {
    struct Case {
        const char* text;
        std::optional<int> parsed;
    };
    // One sign and outer blanks are accepted; a second sign, an inner blank, a comma or a point
    // gives nothing. 2147483647 is the largest 32-bit value, and one more gives nothing instead of
    // wrapping to a negative number.
    const Case cases[] = {
        {"-5", -5},       {"42", 42},          {" 7 ", 7},           {"+3", 3},
        {"1,5", {}},      {"1.5", {}},         {"abc", {}},          {"", {}},
        {"+-5", {}},      {"2147483647", 2147483647}, {"2147483648", {}}, {"12 3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConfigKeys::ParseInt(c.text), c.parsed);
    }
    Ready({{"Base", Folder({{"Level", "-5"}, {"Bad", "five"}})}});
    // The defaults differ from call to call, so each result shows whether it came from the entry
    // or from the default: -5 is parsed, 99 replaces "five" and 102 replaces the absent entry.
    EXPECT_EQ(ConfigKeys::GetInt("Level", 0), -5);
    EXPECT_EQ(ConfigKeys::GetInt("Bad", 99), 99);
    EXPECT_EQ(ConfigKeys::GetInt("Absent", 102), 102);
}

TEST_F(ConfigKeysTest, TheCrossPromotionSwitchRetriesWhileAbsentAndCachesOnceRead) {
    Ready({{"Base", Folder({})}});
    EXPECT_FALSE(ConfigKeys::get_CrossPromoEnabled());
    // Not cached: a rebuilt table that now holds the key is read.
    Ready({{"Base", Folder({{"CrossPromo.Enabled", "tRUE"}})}});
    ConfigKeys::BuildTable();
    EXPECT_TRUE(ConfigKeys::get_CrossPromoEnabled());
    // The table now says false, but the switch was found present in the previous step and stays
    // true. Rebuilding the table does not clear the cached value.
    Ready({{"Base", Folder({{"CrossPromo.Enabled", "false"}})}});
    ConfigKeys::BuildTable();
    EXPECT_TRUE(ConfigKeys::get_CrossPromoEnabled());
}

TEST_F(ConfigKeysTest, TheOtherSwitchCachesFalseForAWordThatIsNoBoolean) {
    // "yes" is no boolean, but the entry is present, so false is cached and the later "true" goes
    // unseen. An absent CrossPromo.Enabled, by contrast, is looked up again on the next read.
    Ready({{"Base", Folder({{"RemoteLog.Enabled", "yes"}})}});
    EXPECT_FALSE(ConfigKeys::get_RemoteLogEnabled());
    Ready({{"Base", Folder({{"RemoteLog.Enabled", "true"}})}});
    ConfigKeys::BuildTable();
    EXPECT_FALSE(ConfigKeys::get_RemoteLogEnabled());
}

TEST_F(ConfigKeysTest, ATextPairReadsTheReleaseKeyInThisBuild) {
    // The expectations below hold only with this flag on, so a build with it off stops here
    // instead of failing on the values.
    ASSERT_TRUE(ConfigKeys::get_BuildFlag());
    Ready({{"Base", Folder({{"Push.Key.Dev", "dev-key"}, {"Push.Secret", "release-secret"},
                            {"Push.Secret.Dev", "dev-secret"}})}});
    // Only the .Dev entry exists for the key. It is not taken as a substitute, so the key reads as
    // absent.
    EXPECT_EQ(ConfigKeys::get_PushServiceKey(), std::nullopt);
    EXPECT_EQ(ConfigKeys::get_PushServiceSecret(), "release-secret");
}

TEST(ConfigKeysEntries, SortByKeyAsReadIgnoringCaseBeforeByteOrder) {
    std::vector<std::pair<std::string, std::string>> entries = {
        {"Zoom", "1"}, {"b", "2"}, {"apple", "3"}, {"B", "4"}, {"a", "5"}};
    std::sort(entries.begin(), entries.end(), &ConfigKeys::CompareEntries);
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(entry.first);
    // Byte order would put the upper-case keys first: B, Zoom, a, apple, b.
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "apple", "b", "B", "Zoom"}));
    // Two entries with the same key must not compare as less, whatever their values: std::sort
    // needs a strict weak ordering.
    EXPECT_FALSE(ConfigKeys::CompareEntries({"same", "1"}, {"same", "2"}));
}

TEST_F(ConfigKeysTest, ADebugBuildReadsTheDebugKeyUntilSuppressed) {
    Ready({{"Base", Folder({{"Content.HostOverride", "normal"}, {"Content.HostOverride.Debug", "debug"},
                            {"Log.UploadLevel", "1"}, {"Log.UploadLevel.Debug", "3"}})}});
    engine::Debug::SetDebugBuild(true);
    EXPECT_EQ(ConfigKeys::get_ContentHostOverride(), "debug");
    EXPECT_EQ(ConfigKeys::get_LogUploadLevel(), 3);
    // Takes effect without rebuilding the table. The choice between the normal and the .Debug
    // entry is made at the time of the read, so these getters must not cache their result.
    ConfigKeys::set_SuppressDebugKeys(true);
    EXPECT_EQ(ConfigKeys::get_ContentHostOverride(), "normal");
    EXPECT_EQ(ConfigKeys::get_LogUploadLevel(), 1);
    ConfigKeys::set_SuppressDebugKeys(false);
    engine::Debug::SetDebugBuild(false);
    EXPECT_EQ(ConfigKeys::get_ContentHostOverride(), "normal");
}

TEST_F(ConfigKeysTest, FeatureKindsReadTheirOwnKeys) {
    Ready({{"Base", Folder({{"Features.Kind0", "a"}, {"Features.Kind6", "g"}})}});
    EXPECT_EQ(ConfigKeys::get_FeatureKindValue(0), "a");
    EXPECT_EQ(ConfigKeys::get_FeatureKindValue(6), "g");
    EXPECT_EQ(ConfigKeys::get_FeatureKind0Value(), "a");
    EXPECT_EQ(ConfigKeys::get_FeatureKind6Value(), "g");
    EXPECT_EQ(ConfigKeys::get_FeatureKindValue(3), std::nullopt);
    // Kinds run from 0 to 6. Kind 3 is in range but has no entry here, while 7 is out of range;
    // both read as absent instead of failing.
    EXPECT_EQ(ConfigKeys::get_FeatureKindValue(7), std::nullopt);
}

TEST_F(ConfigKeysTest, AMalformedFolderHoldsNoEntriesAndTheOthersStillRead) {
    LogCapture log;
    // Entry and Configuration are left unclosed. The folder is dropped as a whole, so even A,
    // whose text had already begun, is not kept, and the logged error names the folder.
    Ready({{"Broken", "<Configuration><Entry name=\"A\">x"}, {"Good", Folder({{"App.UpdateUrl", "u"}})}});
    EXPECT_EQ(ConfigKeys::GetValue("A"), std::nullopt);
    EXPECT_EQ(ConfigKeys::get_UpdateUrl(), "u");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'Broken'"));
}

TEST_F(ConfigKeysTest, ShippedValuesReadWithoutAReadyContentStore) {
    TempAssets assets;
    // Folders enumerate in file-name order: the later one's entry wins.
    assets.WriteResource("Config/A", Folder({{"Save.FileKey", "first"}, {"Only.A", "a"}}));
    assets.WriteResource("Config/B", Folder({{"Save.FileKey", "second"}}));
    // Comes after both files are written, so the reads below find them instead of resources loaded
    // earlier.
    TempAssets::ForgetLoaded();
    EXPECT_EQ(ConfigKeys::GetValue("Save.FileKey"), std::nullopt) << "the table waits for the store";
    // Shipped values are read from the resource folders directly, so they are there while the
    // merged table still waits for the store.
    EXPECT_EQ(ConfigKeys::GetShippedValue("Save.FileKey"), "second");
    EXPECT_EQ(ConfigKeys::GetShippedValue("Only.A"), "a");
    EXPECT_EQ(ConfigKeys::GetShippedValue("Nowhere"), std::nullopt);

    Ready({{"Base", Folder({{"Save.FileKey", "from the store"}})}});
    // Once the store is ready its value goes first, and the shipped folders answer only for
    // entries the store lacks.
    EXPECT_EQ(ConfigKeys::GetShippedValue("Save.FileKey"), "from the store");
    EXPECT_EQ(ConfigKeys::GetShippedValue("Only.A"), "a") << "a key the store lacks";
}

TEST_F(ConfigKeysTest, TheShippedConfigurationHoldsEveryEntryTheGameReads) {
    TempDataFolder folder(ShippedAssetsDir());
    // Drops resources loaded by earlier tests so the shipped ones are read from the folder just
    // set. The call at the end does the same for later tests.
    engine::Resources::UnloadAll();
    using Getter = std::optional<std::string> (*)();
    // The key getters the game's start-up, services, screens and ads read (text pairs in this build's form).
    const std::pair<const char*, Getter> entries[] = {
        {"cross-promotion token", &ConfigKeys::get_CrossPromoToken},
        {"cross-promotion secret", &ConfigKeys::get_CrossPromoSecret},
        {"attribution app", &ConfigKeys::get_AttributionAppToken},
        {"attribution revenue event", &ConfigKeys::get_AttributionRevenueEventToken},
        {"attribution UI event", &ConfigKeys::get_AttributionUiEventToken},
        {"feature gate", &ConfigKeys::get_FeatureGateBase},
        {"feature kind 0", &ConfigKeys::get_FeatureKind0Value},
        {"feature kind 1", &ConfigKeys::get_FeatureKind1Value},
        {"feature kind 2", &ConfigKeys::get_FeatureKind2Value},
        {"feature kind 3", &ConfigKeys::get_FeatureKind3Value},
        {"feature kind 4", &ConfigKeys::get_FeatureKind4Value},
        {"feature kind 5", &ConfigKeys::get_FeatureKind5Value},
        {"feature kind 6", &ConfigKeys::get_FeatureKind6Value},
        {"feature list tail", &ConfigKeys::get_FeatureListTail},
        {"offer wall app", &ConfigKeys::get_OfferWallAppId},
        {"offer wall token", &ConfigKeys::get_OfferWallSecurityToken},
        {"offer wall currency", &ConfigKeys::get_OfferWallCurrencyId},
        {"support key", &ConfigKeys::get_SupportApiKey},
        {"support domain", &ConfigKeys::get_SupportDomain},
        {"support app", &ConfigKeys::get_SupportAppId},
        {"ad plug-in", &ConfigKeys::get_AdPluginId},
        {"phone ad unit", &ConfigKeys::get_InterstitialAdUnitPhone},
        {"tablet ad unit", &ConfigKeys::get_InterstitialAdUnitTablet},
        {"event analytics key", &ConfigKeys::get_EventAnalyticsApiKey},
        {"cloud analytics field A", &ConfigKeys::get_CloudAnalyticsFieldA},
        {"cloud analytics field B", &ConfigKeys::get_CloudAnalyticsFieldB},
        {"geolocation request", &ConfigKeys::get_GeolocationRequestValue},
        {"push key", &ConfigKeys::get_PushServiceKey},
        {"push secret", &ConfigKeys::get_PushServiceSecret},
    };
    // The update alert and the global UI action handler's three links open these.
    const std::pair<const char*, Getter> addresses[] = {
        {"update address", &ConfigKeys::get_UpdateUrl},
        {"link 1", &ConfigKeys::get_ActionUrl1},
        {"link 2", &ConfigKeys::get_ActionUrl2},
        {"link 3", &ConfigKeys::get_ActionUrl3},
    };
    ContentStore::Init(false, false);
    // Checked first because without a store the getters would read as absent, and a long list of
    // missing entries would hide the real cause.
    ASSERT_NE(ContentStore::get_Instance(), nullptr);
    // Only presence and non-empty text are checked, not the values. EXPECT keeps the loop going,
    // so one run lists every role that lacks its entry.
    for (const auto& [role, getter] : entries) {
        const std::optional<std::string> value = getter();
        EXPECT_TRUE(value.has_value() && !value->empty()) << role;
    }
    for (const auto& [role, getter] : addresses) {
        const std::optional<std::string> value = getter();
        // Must stop the test when the value is absent, since the next check dereferences it.
        ASSERT_TRUE(value.has_value()) << role;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the value begins with the https scheme.
        EXPECT_EQ(value->rfind("https://", 0), 0u) << role << " = " << *value;
    }
    EXPECT_TRUE(ConfigKeys::get_CrossPromoEnabled());
    engine::Resources::UnloadAll();
}

TEST_F(ConfigKeysTest, TheShippedConfigurationSetsTheAssetCacheRestartLimit) {
    TempDataFolder folder(ShippedAssetsDir());
    engine::Resources::UnloadAll();
    ContentStore::Init(false, false);
    ASSERT_NE(ContentStore::get_Instance(), nullptr);
    // The asset cache list reads how often a bundle download is restarted without counting a retry.
    const std::optional<std::string> value = ConfigKeys::GetValue(game::AssetCacheList::kRestartLimitEntry);
    ASSERT_TRUE(value.has_value()) << game::AssetCacheList::kRestartLimitEntry;
    // The shipped entry must parse to the same number as the default in the code; changing one
    // without the other fails here.
    EXPECT_EQ(ConfigKeys::GetInt(game::AssetCacheList::kRestartLimitEntry, -1),
              game::AssetCacheList::kDefaultRestartLimit);
    engine::Resources::UnloadAll();
}

}  // namespace

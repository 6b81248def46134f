/*
 * Calls the static functions of AnalyticsReporter and reads the results back from the two outlets
 * behind AnalyticsEventSender: Kontagent's recorded calls, whose "data" is JSON text, and the
 * cloud records of the default stream. The fixtures build on each other: a started sender, then an
 * application root, then a player profile over a small game database written to temporary assets.
 * The purchase context, advice key, screen context, settings and singletons outlive a test, so
 * fixtures or tests restore them. Loops over cases empty Kontagent's calls for each row, and the
 * cloud spool too where cloud records are counted. The last test compares the reporter's texts
 * with one another.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string_view>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Libraries/VromAnalytics.h"
#include "Libraries/VromKontagent.h"
#include "analytics/AnalyticsEventSender.h"
#include "analytics/AnalyticsReporter.h"
#include "analytics/AnalyticsTexts.h"
#include "analytics/KontagentBridge.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/AnalyticsSpool.h"
#include "common/DataAssetDocuments.h"
#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "debug/GameSettings.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/GameState.h"
#include "missions/LocationStateTable.h"
#include "missions/MissionLocation.h"
#include "missions/MissionSession.h"
#include "profile/PersistentActorValues.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "profile/ScheduledEventProgress.h"
#include "content/ContentStore.h"
#include "screens/PopupStack.h"
#include "services/DeviceInfo.h"
#include "storage/ConfigKeys.h"
#include "services/TrustedClock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ScriptableObject.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "engine/NativeMessageQueue.h"
#include "engine/SystemInfo.h"
#include "platform/KontagentClient.h"
#include "platform/UserDefaults.h"
#include "presentation/ImpactEffects.h"

namespace {

using game::AnalyticsEventSender;
using game::AnalyticsReporter;
using platform::KontagentClient;
using platform::KontagentParam;
using Params = AnalyticsReporter::Params;

// Starts every test with a running sender and an empty list of Kontagent calls, so that the counts
// in a test cover its own events and not those of the start. There is no application root at this
// level, which some events need and others do not.
class AnalyticsReporterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Forget();
        game::Singleton<AnalyticsEventSender>::get_Instance().Start();
        KontagentClient::Reset();
    }
    void TearDown() override {
        Forget();
        // The screen context and the advice key are static in the reporter. Left set, they would
        // change the parameters of the next spend that a later test reports.
        AnalyticsReporter::ResetScreenContext();
        AnalyticsReporter::set_AdviceKey("");
        EngineFixture::TearDown();
    }
    static void Forget() { ResetAnalyticsServices(); }
    // The scheduler and the effects component are on the object before AppRoot is added, so they
    // are there from the moment the root exists.
    static void CreateRoot() {
        engine::GameObject* object = engine::GameObject::Create("Root");
        object->AddComponent<game::EventScheduler>();
        object->AddComponent<game::ImpactEffects>();
        object->AddComponent<game::AppRoot>();
    }
    static std::vector<nlohmann::json> CloudRecords(const std::string& st1) {
        return SubmittedRecords(AnalyticsEventSender::kDefaultStreamName, st1);
    }
};

TEST_F(AnalyticsReporterTest, AGoalEventTakesTheOneRoadToKontagentAndTheCloudRecords) {
    // The goal event goes out without an application root, unlike a funnel step. Its level and
    // value are a literal -1, which is sent as such and not dropped. The empty st3 is missing from
    // Kontagent's map, while the cloud record holds it as an empty string.
    AnalyticsReporter::LogGoalEvent("goal_first_kill", 3);
    const auto calls = KontagentClient::CustomEvents("goal_first_kill");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].params,
              (KontagentClient::ParamMap{
                  {"st1", "progress"},
                  {"st2", "goal"},
                  {"l", "-1"},
                  {"v", "-1"},
                  {"data", R"({"catalogue_time":"no_catalogue","goal_id":"goal_first_kill","goal_number":"3",)"
                           R"("ver":"1.0.0","os_version":"ios_8.1","device_version":"iPhone7.2"})"}}));
    const auto records = CloudRecords("progress");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["event_type"], "evt");
    EXPECT_EQ(records[0]["n"], "goal_first_kill");
    EXPECT_EQ(records[0]["st2"], "goal");
    EXPECT_EQ(records[0]["st3"], "");
    EXPECT_EQ(records[0]["l"], -1);
    EXPECT_EQ(records[0]["game_name"], "Marksman");
    // The application version is Kontagent's own key: the cloud never sees it.
    EXPECT_EQ(records[0]["json_data"], (nlohmann::json{{"catalogue_time", "no_catalogue"},
                                                       {"goal_id", "goal_first_kill"},
                                                       {"goal_number", "3"}}));
}

TEST_F(AnalyticsReporterTest, FunnelStepsTakeTheirNumberAndTheCloudStepIsNamedByIt) {
    // A null tag is allowed and sends nothing. The tag after it is well formed, so there the
    // missing root is what stops the event.
    AnalyticsReporter::LogFunnelStep(nullptr);
    const std::string unguarded = "1_aim";
    AnalyticsReporter::LogFunnelStep(&unguarded);  // no application root: nothing
    EXPECT_TRUE(KontagentClient::Calls().empty());
    CreateRoot();
    // A tag needs an underscore to be sent, and the text before the first one is the step. Spaces
    // around the number and one sign are accepted: " 7 _aim" is 7 and "-2_aim" is -2. Text that is
    // no number, two signs, nothing at all, or a number beyond 32 bits gives step 0, and the event
    // is still sent. The cloud tag pads the step to two characters and repeats it plain, so 3
    // becomes "03/3".
    const struct {
        const char* tag;
        bool sent;
        std::int32_t step;
        const char* cloudTag;
    } cases[] = {{"3_aim", true, 3, "03/3"},   {"12_scope_in", true, 12, "12/12"},
                 {"x_aim", true, 0, "00/0"},   {"_shoot", true, 0, "00/0"},
                 {"+4_aim", true, 4, "04/4"},  {" 7 _aim", true, 7, "07/7"},
                 {"-2_aim", true, -2, "-2/-2"}, {"+-2_aim", true, 0, "00/0"},
                 {"99999999999_aim", true, 0, "00/0"},
                 {"aim", false, 0, ""},        {"", false, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Both outlets have to be emptied for a row. The spool is a file that collects records, so
        // without the removal the exact counts below would grow from row to row.
        KontagentClient::Reset();
        std::filesystem::remove(platform::KinesisRecorder::SpoolPath(AnalyticsEventSender::kDefaultStreamName));
        const std::string tag = c.tag;
        AnalyticsReporter::LogFunnelStep(&tag);
        const auto calls = KontagentClient::CustomEvents(tag);
        ASSERT_EQ(calls.size(), c.sent ? 1u : 0u);
        const auto records = CloudRecords("progress");
        if (!c.sent) {
            EXPECT_TRUE(records.empty());
            // Nothing was sent for this tag, so calls and records are empty and the indexed checks
            // below must not run.
            continue;
        }
        EXPECT_EQ(KontagentParam(calls[0].params, "v"), std::to_string(c.step));
        // The closing quote is part of the text searched for, so the whole tag must match and not
        // just its beginning. Kontagent gets the tag as it was passed, while the cloud's funnel
        // step gets the form with the padded number.
        EXPECT_NE(KontagentParam(calls[0].params, "data").find(R"("funnel_tag":")" + tag + "\""), std::string::npos);
        // The custom event, then the funnel step of the cloud sink.
        ASSERT_EQ(records.size(), 2u);
        // The cloud's funnel step is named by the step's number.
        EXPECT_EQ(records[1]["n"], std::to_string(c.step));
        EXPECT_EQ(records[1]["l"], c.step);
        EXPECT_EQ(records[1]["v"], 0);
        EXPECT_EQ(records[1]["json_data"]["funnel_tag"], c.cloudTag);
    }
}

// Every shipped product reports the item id that its content grant strips from it.
TEST(AnalyticsReporterShipped, EveryShippedProductIdLosesTheStoresPrefix) {
    std::ifstream in(std::string(ShippedAssetsDir()) + "/Resources/GameData/Products.xml", std::ios::binary);
    const std::string table{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::regex productId("<productId>([^<]*)</productId>");
    int products = 0;
    // The ids are taken from the raw text of the table with a regular expression, so the check
    // needs neither the content loader nor the game database.
    for (auto it = std::sregex_iterator(table.begin(), table.end(), productId); it != std::sregex_iterator(); ++it) {
        const std::string id = (*it)[1].str();
        SCOPED_TRACE(id);
        ++products;
        const std::string prefix = game::ProductDefinition::kProductIdPrefix;
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a test that the id begins with the prefix.
        ASSERT_EQ(id.rfind(prefix, 0), 0u);
        EXPECT_EQ(AnalyticsReporter::ProductIdToItemId(&id), id.substr(prefix.size()));
    }
    // Without a match the loop body never runs and none of its checks can fail. An unreadable or
    // empty table is caught here.
    EXPECT_GT(products, 0);
}

TEST_F(AnalyticsReporterTest, SharedTextRulesAndParameterBuilders) {
    // The prefix is removed wherever it occurs and not just at the front: prefix + "coins" +
    // prefix + "_small" becomes "coins_small". An id without the prefix is returned unchanged, and
    // null gives an empty text.
    const std::string prefix = AnalyticsReporter::StoreProductPrefix;
    EXPECT_EQ(AnalyticsReporter::ProductIdToItemId(nullptr), "");
    const std::string plain = "coins_small";
    const std::string once = prefix + "coins_small";
    const std::string twice = prefix + "coins" + prefix + "_small";
    EXPECT_EQ(AnalyticsReporter::ProductIdToItemId(&plain), "coins_small");
    EXPECT_EQ(AnalyticsReporter::ProductIdToItemId(&once), "coins_small");
    EXPECT_EQ(AnalyticsReporter::ProductIdToItemId(&twice), "coins_small");

    // The result is what follows the last slash. Text without a slash comes back whole, and text
    // that ends in one gives an empty result.
    EXPECT_EQ(AnalyticsReporter::LastPathComponent("a/b/c"), "c");
    EXPECT_EQ(AnalyticsReporter::LastPathComponent("abc"), "abc");
    EXPECT_EQ(AnalyticsReporter::LastPathComponent("a/"), "");
    // The value 5 has no text of its own and falls back to that of Menu, so an unexpected context
    // still gives a usable text.
    EXPECT_EQ(AnalyticsReporter::ScreenContextText(static_cast<game::ScreenContext>(5)),
              AnalyticsReporter::ScreenContextText(game::ScreenContext::Menu));
    EXPECT_NE(AnalyticsReporter::ScreenContextText(game::ScreenContext::Advice),
              AnalyticsReporter::ScreenContextText(game::ScreenContext::Weapon));

    // Two currency ids have a kind of their own. Any other id, and null, is OtherCurrency, so
    // callers need no check beforehand.
    const std::string gems = "gems", coins = "coins", other = "tickets";
    EXPECT_EQ(AnalyticsReporter::GetCurrencyKind(&gems), game::CurrencySpendKind::SecondCurrency);
    EXPECT_EQ(AnalyticsReporter::GetCurrencyKind(&coins), game::CurrencySpendKind::RewardCurrency);
    EXPECT_EQ(AnalyticsReporter::GetCurrencyKind(&other), game::CurrencySpendKind::OtherCurrency);
    EXPECT_EQ(AnalyticsReporter::GetCurrencyKind(nullptr), game::CurrencySpendKind::OtherCurrency);

    // A pair with an empty key or an empty value is dropped without an error, so of the three
    // calls one leaves a pair behind.
    Params list;
    AnalyticsReporter::AddParam(list, "a", "");
    AnalyticsReporter::AddParam(list, "", "x");
    AnalyticsReporter::AddParam(list, "b", "1");
    EXPECT_EQ(list, (Params{{"b", "1"}}));
    // The first flag asks for the common pairs and the second for the player's. With the second
    // off, the list holds exactly these two, in this order.
    EXPECT_EQ(AnalyticsReporter::NewParams(true, false),
              (Params{{"app_version", "1.0.0"}, {"catalogue_time", "no_catalogue"}}));
}

TEST_F(AnalyticsReporterTest, AdAndUiEventsFollowTheirOwnLevelAndValueRules) {
    // A negative number of seconds means that there is none and leaves the key out, whereas 0 is a
    // real duration and is reported as "0". The pair of calls fixes that border.
    AnalyticsReporter::LogAdEvent("ad_shown", -1);
    AnalyticsReporter::LogAdEvent("ad_closed", 0);
    AnalyticsReporter::LogUiAction("open_store");
    ASSERT_EQ(KontagentClient::CustomEvents("ad_shown").size(), 1u);
    EXPECT_EQ(KontagentParam(KontagentClient::CustomEvents("ad_shown")[0].params, "data").find("seconds"),
              std::string::npos);
    EXPECT_NE(KontagentParam(KontagentClient::CustomEvents("ad_closed")[0].params, "data").find(R"("seconds":"0")"),
              std::string::npos);
    // The action is not the event's name. The event is called "accept", the action goes into st2,
    // and the level and the value are both 1.
    const auto ui = KontagentClient::CustomEvents("accept");
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(KontagentParam(ui[0].params, "st2"), "open_store");
    EXPECT_EQ(KontagentParam(ui[0].params, "l"), "1");
    EXPECT_EQ(KontagentParam(ui[0].params, "v"), "1");
}

TEST_F(AnalyticsReporterTest, LayersGoDownTheWholeHierarchyButNotIntoADestroyedObject) {
    // Builds Top with Child and Sibling below it, and Grandchild below Child. A walk that stopped
    // after one level would miss Grandchild, and one that followed just the first child would miss
    // Sibling.
    engine::GameObject* top = engine::GameObject::Create("Top");
    std::vector<engine::GameObject*> below;
    engine::GameObject* parent = top;
    for (const char* name : {"Child", "Grandchild"}) {
        below.push_back(engine::GameObject::Create(name));
        below.back()->get_transform()->SetParent(parent->get_transform(), false);
        parent = below.back();
    }
    below.push_back(engine::GameObject::Create("Sibling"));
    below.back()->get_transform()->SetParent(top->get_transform(), false);
    AnalyticsReporter::SetLayerRecursively(top, 19);
    EXPECT_EQ(top->get_layer(), 19);
    for (const engine::GameObject* object : below) EXPECT_EQ(object->get_layer(), 19) << object->get_name();

    // The destroyed object gets layer 4 beforehand, so that a change to 19 would show. It counts
    // as an engine null, which SetLayerRecursively leaves alone, as it does a null pointer.
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    gone->set_layer(4);
    engine::Object::DestroyImmediate(gone);
    AnalyticsReporter::SetLayerRecursively(gone, 19);
    EXPECT_EQ(gone->get_layer(), 4);
    AnalyticsReporter::SetLayerRecursively(nullptr, 19);
    engine::Object::DestroyImmediate(top);
}

}  // namespace

namespace {

// Adds the application root after the base set-up has started the sender and emptied the calls.
// Funnel steps and mission events are sent only when this root exists.
class AnalyticsReporterWithRootTest : public AnalyticsReporterTest {
protected:
    void SetUp() override {
        AnalyticsReporterTest::SetUp();
        CreateRoot();
    }
    static std::string Param(const std::string& event, const std::string& key, std::size_t index = 0) {
        const auto calls = KontagentClient::CustomEvents(event);
        if (calls.size() <= index) return "<no event>";
        const nlohmann::json data = nlohmann::json::parse(KontagentParam(calls[index].params, "data"));
        return data.contains(key) ? data[key].get<std::string>() : "<none>";
    }
};

TEST_F(AnalyticsReporterWithRootTest, ASpendAfterAdviceReportsTheAdviceOnceAndPutsTheContextBack) {
    // Without a cloud sink (an OS before 6) the spends stay on Kontagent.
    Forget();
    // SetUp has already started a sender with a sink. The old one is forgotten, the OS text is
    // replaced, and then a new one is started, in that order, because the sink depends on the OS
    // that Start finds.
    engine::SystemInfoSettings settings;
    settings.operatingSystem = "iPhone OS 5.1";
    engine::SystemInfo::Configure(settings);
    game::Singleton<AnalyticsEventSender>::get_Instance().Start();
    ASSERT_EQ(game::Singleton<AnalyticsEventSender>::get_Instance().get_CloudSink(), nullptr);
    KontagentClient::Reset();

    // The key is a path and the event reports its last component, here "buy_scope".
    AnalyticsReporter::set_AdviceKey("advice/weapons/buy_scope");
    AnalyticsReporter::set_ScreenContext(game::ScreenContext::Advice);
    AnalyticsReporter::LogCurrencySpent("", 40, 1, 5, "scope_x4");  // no currency: nothing
    EXPECT_TRUE(KontagentClient::Calls().empty());
    // The call without a currency came first and must not use the advice up. This first real spend
    // reports the advice and clears it, so the second, sent from the Menu context, has no advice
    // key and a different screen text.
    AnalyticsReporter::LogCurrencySpent("Coins", 40, 1, 5, "scope_x4");
    AnalyticsReporter::LogCurrencySpent("Coins", 10, 1, 5, "scope_x4");
    // The reporter fixture's own TearDown does not reset the system information, so the test does
    // it as soon as the events are out.
    engine::SystemInfo::Reset();
    const auto calls = KontagentClient::CustomEvents("BankProduct");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(KontagentParam(calls[0].params, "st2"), "coins_spent");
    EXPECT_EQ(KontagentParam(calls[0].params, "st3"), "0");
    EXPECT_EQ(Param("BankProduct", "advice"), "buy_scope");
    EXPECT_EQ(Param("BankProduct", "screen_text"), AnalyticsReporter::ScreenText1);
    EXPECT_EQ(Param("BankProduct", "currency"), "coins");
    EXPECT_EQ(Param("BankProduct", "advice", 1), "<none>");
    EXPECT_EQ(Param("BankProduct", "screen_text", 1), AnalyticsReporter::ScreenText3);
    // Reporting the advice empties the stored key and puts the context back to Menu. If either
    // stayed, later spends would be counted as results of the same advice.
    EXPECT_EQ(AnalyticsReporter::get_AdviceKey(), "");
    EXPECT_EQ(AnalyticsReporter::get_ScreenContext(), game::ScreenContext::Menu);
}

TEST_F(AnalyticsReporterWithRootTest, CurrencyKeysAreLowerCasedByThePlayersCulture) {
    const struct {
        const char* name;
        const char* language;
        const char* country;
        const char* currency;
        const char* key;
    } cases[] = {
        {"accented capital", "French", "FR", "\xC3\x89" "CUS", "\xC3\xA9" "cus"},
        {"English capital I", "English", "US", "GEMS_IN", "gems_in"},
        {"Turkish capital I", "Turkish", "TR", "GEMS_IN", "gems_\xC4\xB1" "n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The locale object has to live until the spend is logged, because the currency is
        // lower-cased during that call.
        DeviceLocaleScope device{"IPhonePlayer", c.language, c.country};
        // Without a cloud sink (an OS before 6) the spend stays on Kontagent.
        Forget();
        // The fixture's sender has a sink, so this row forgets it and starts another under an OS
        // text that gives none. The locale is already in place by then.
        engine::SystemInfoSettings settings;
        settings.operatingSystem = "iPhone OS 5.1";
        engine::SystemInfo::Configure(settings);
        game::Singleton<AnalyticsEventSender>::get_Instance().Start();
        KontagentClient::Reset();
        AnalyticsReporter::LogCurrencySpent(c.currency, 40, 1, 5, "scope_x4");
        engine::SystemInfo::Reset();
        const auto spent = KontagentClient::CustomEvents("BankProduct");
        ASSERT_EQ(spent.size(), 1u);
        // The lower-cased key is used twice: with "_spent" behind it as st2 and alone as the
        // "currency" value. Both must follow the same culture.
        EXPECT_EQ(KontagentParam(spent[0].params, "st2"), std::string(c.key) + "_spent");
        EXPECT_EQ(Param("BankProduct", "currency"), c.key);
    }
}

TEST_F(AnalyticsReporterWithRootTest, RewardsAreTieredAndMissionEndTotalsAreReported) {
    // Amounts up to 5 are small, 6 to 25 medium and 26 upwards large; the rows sit on both sides
    // of each border. A negative amount falls through to the large tier, and its value is still
    // sent as it is, "-3".
    const struct {
        std::int32_t amount;
        const char* tier;
    } cases[] = {{5, "RewardSmall"}, {6, "RewardMedium"}, {25, "RewardMedium"}, {26, "RewardLarge"}, {-3, "RewardLarge"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        KontagentClient::Reset();
        AnalyticsReporter::LogRewardCredited(c.amount);
        const auto calls = KontagentClient::CustomEvents(c.tier);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(KontagentParam(calls[0].params, "st1"), "reward");
        EXPECT_EQ(KontagentParam(calls[0].params, "v"), std::to_string(c.amount));
    }
    KontagentClient::Reset();
    AnalyticsReporter::ReportKillTotal(41);
    AnalyticsReporter::ReportStreak(3);
    // Access through at(0) throws when the event is missing, so a lost event fails the test
    // instead of reading beyond an empty list.
    EXPECT_EQ(KontagentParam(KontagentClient::CustomEvents("kill_total").at(0).params, "v"), "41");
    EXPECT_EQ(KontagentParam(KontagentClient::CustomEvents("win_streak").at(0).params, "v"), "3");
}

TEST_F(AnalyticsReporterWithRootTest, FeatureEventsAreNamedByKindAndReportTheElapsedMinutesForTimedKinds) {
    // The kind chooses the event's name, and a kind outside the known ones, such as 5 or -1, sends
    // nothing. Kinds 0 and 1 are not timed: even 600 elapsed seconds add no minutes. Timed kinds
    // report whole minutes, cut and not rounded, so 119 seconds read "1". An elapsed time of zero
    // comes with overdue "yes", and the text "rifle" appears for kind 4 alone.
    const struct {
        std::int32_t kind;
        double elapsedSeconds;
        const char* name;  // nullptr: no event
        const char* minutes;
        const char* overdue;
        const char* text;
    } cases[] = {
        {0, 600, "feature_coins", "<none>", "<none>", "<none>"},
        {1, 0, "refill", "<none>", "<none>", "<none>"},
        {2, 119, "feature_location", "1", "no", "<none>"},
        {4, 0, "feature_timer", "0", "yes", "rifle"},
        {5, 0, nullptr, "", "", ""},
        {-1, 0, nullptr, "", "", ""},
    };
    // One definition serves all rows and just its kind changes, so a difference between rows comes
    // from the kind or the elapsed time.
    auto feature = engine::ScriptableObject::CreateInstance<game::FeatureDefinition>();
    feature->set_ReportValue(17);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        KontagentClient::Reset();
        feature->set_Kind(c.kind);
        const game::TimeSpan elapsed = game::TimeSpan::FromSeconds(c.elapsedSeconds);
        // Both calls produce an event of the same name, told apart by st2 and by their order.
        // Opening sends -1 as the value, and claiming sends the number it was given, here 3.
        AnalyticsReporter::LogFeatureOpened(*feature, elapsed, "rifle");
        AnalyticsReporter::LogFeatureClaimed(*feature, 3, elapsed, "rifle");
        if (c.name == nullptr) {
            EXPECT_TRUE(KontagentClient::Calls().empty());
            continue;
        }
        const auto calls = KontagentClient::CustomEvents(c.name);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(KontagentParam(calls[0].params, "st2"), "feature_opened");
        EXPECT_EQ(KontagentParam(calls[0].params, "v"), "-1");
        EXPECT_EQ(KontagentParam(calls[1].params, "st2"), "feature_claimed");
        EXPECT_EQ(KontagentParam(calls[1].params, "v"), "3");
        for (std::size_t at = 0; at < 2; ++at) {
            EXPECT_EQ(Param(c.name, "feature_value", at), "17");
            EXPECT_EQ(Param(c.name, "elapsed_minutes", at), c.minutes);
            EXPECT_EQ(Param(c.name, "overdue", at), c.overdue);
            EXPECT_EQ(Param(c.name, "feature_text", at), c.text);
        }
    }
}

TEST_F(AnalyticsReporterWithRootTest, PopupEventsFollowTheirKindAndContentEventsTheirFlag) {
    auto eventDefinition = engine::ScriptableObject::CreateInstance<game::FeatureDefinition>();
    // Kinds 0 and 1 have fixed names, kind 2 takes the text passed in as its name, and kind 3
    // sends nothing. The same text is passed in every row, so it must be ignored for the others.
    const struct {
        std::int32_t kind;
        const char* name;  // nullptr: no event
    } popups[] = {{0, AnalyticsReporter::ScreenText3}, {1, AnalyticsReporter::PopupText}, {2, "own_text"}, {3, nullptr}};
    for (const auto& c : popups) {
        SCOPED_TRACE(c.kind);
        KontagentClient::Reset();
        AnalyticsReporter::LogScheduledEventPopup(eventDefinition.get(), c.kind, "own_text");
        // Takes the whole list and not the events of one name, so an event under an unexpected
        // name would be noticed as well.
        const auto calls = KontagentClient::Calls();
        if (c.name == nullptr) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, c.name);
        EXPECT_EQ(KontagentParam(calls[0].params, "st2"), "popup");
    }
    KontagentClient::Reset();
    // Kind 0 does send an event for a live definition, so here the null definition is the reason
    // for the silence.
    AnalyticsReporter::LogScheduledEventPopup(nullptr, 0, "");
    EXPECT_TRUE(KontagentClient::Calls().empty());
    // A destroyed definition is an engine null: no event either.
    auto destroyed = engine::ScriptableObject::CreateInstance<game::FeatureDefinition>();
    game::FeatureDefinition* gone = destroyed.get();
    engine::Object::DestroyImmediate(gone);
    AnalyticsReporter::LogScheduledEventPopup(gone, 0, "");
    EXPECT_TRUE(KontagentClient::Calls().empty());

    // The flag is written as "yes" or "no", not as a number like the mission flags. The id goes
    // into the data under "content_id", and the first argument is the event's name.
    AnalyticsReporter::LogScheduledContent("entry_shown", "spring_pack", true);
    AnalyticsReporter::LogScheduledContent("entry_hidden", "spring_pack", false);
    AnalyticsReporter::LogScheduledEventAction("event_action", "opened_rewards");
    EXPECT_EQ(Param("entry_shown", "content_id"), "spring_pack");
    EXPECT_EQ(Param("entry_shown", "content_flag"), "yes");
    EXPECT_EQ(Param("entry_hidden", "content_flag"), "no");
    EXPECT_EQ(Param("event_action", "action_detail"), "opened_rewards");
    EXPECT_EQ(KontagentParam(KontagentClient::CustomEvents("event_action").at(0).params, "st2"),
              "scheduled_event_action");
}

TEST_F(AnalyticsReporterWithRootTest, MissionEventsAreNamedByPhaseOrFailureAndLevelledByTheCountRule) {
    // No profile here: the counted missions read 0.
    using Phase = game::MissionEventPhase;
    // A failure is named by its reason and keeps the phase in st2. Reason 2 has a name; 42 has
    // none and is written as its digits. For kind 3 the level counts missions: with a count of 0,
    // entering and failing report 1, the mission being played, while succeeding reports 0. Kind 12
    // is not counted and gets -1 in both phases.
    const struct {
        Phase phase;
        std::int32_t kind;
        std::int32_t reason;
        const char* name;
        const char* st2;
        const char* level;
    } cases[] = {
        {Phase::MissionEntered, 3, 0, "MissionEntered", "MissionEntered", "1"},
        {Phase::MissionFailed, 3, 2, "ForbiddenKill", "MissionFailed", "1"},
        {Phase::MissionFailed, 3, 42, "42", "MissionFailed", "1"},
        {Phase::MissionSucceeded, 3, 0, "MissionSucceeded", "MissionSucceeded", "0"},
        {Phase::MissionSucceeded, 12, 0, "MissionSucceeded", "MissionSucceeded", "-1"},
        {Phase::MissionEntered, 12, 0, "MissionEntered", "MissionEntered", "-1"},
    };
    auto mission = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
    mission->set_Number(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.st2) + " kind " + std::to_string(c.kind));
        KontagentClient::Reset();
        mission->set_Kind(c.kind);
        AnalyticsReporter::LogMissionEvent(c.phase, *mission, c.reason);
        const auto calls = KontagentClient::CustomEvents(c.name);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(KontagentParam(calls[0].params, "st1"), "progress");
        EXPECT_EQ(KontagentParam(calls[0].params, "st2"), c.st2);
        EXPECT_EQ(KontagentParam(calls[0].params, "l"), c.level);
        EXPECT_EQ(KontagentParam(calls[0].params, "v"), "0");
        EXPECT_EQ(Param(c.name, "mission_number"), "7");
        EXPECT_EQ(Param(c.name, "session"), AnalyticsReporter::SessionTextQ);
    }
    // Without the application root nothing is sent.
    KontagentClient::Reset();
    // Takes the root away in the middle of the test. The event after it is the same kind that was
    // sent above, so the missing root is what suppresses it.
    engine::Object::DestroyImmediate(game::AppRoot::get_Instance()->get_gameObject());
    auto orphan = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
    AnalyticsReporter::LogMissionEvent(Phase::MissionEntered, *orphan, 0);
    EXPECT_TRUE(KontagentClient::Calls().empty());
}

}  // namespace

namespace {

TEST_F(AnalyticsReporterWithRootTest, ACompletedPurchaseTracksRevenueAndSendsTheCloudItsRevenueRecords) {
    const std::string product = std::string(AnalyticsReporter::StoreProductPrefix) + "coins_small";
    // The context is static and is reported by its name: 2 reads "Bank" in the data below. It goes
    // back to 0 at the end, since the fixture's TearDown does not reset it.
    AnalyticsReporter::set_PurchaseContext(2);
    AnalyticsReporter::LogPurchaseCompleted(product, 499, 3, "receipt-1", 0);
    const auto calls = KontagentClient::Calls();
    // One purchase makes two Kontagent calls in a fixed order: the custom event, named by the item
    // id without the store prefix, and then the revenue call, whose recorded name is the amount.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "coins_small");
    EXPECT_EQ(KontagentParam(calls[0].params, "st1"), "store");
    EXPECT_EQ(KontagentParam(calls[0].params, "st2"), "purchase_completed");
    EXPECT_EQ(KontagentParam(calls[0].params, "v"), "499");
    EXPECT_EQ(Param("coins_small", "purchase_context"), "Bank");
    EXPECT_EQ(Param("coins_small", "purchase_item_id"), "coins_small");
    EXPECT_EQ(Param("coins_small", "record"), "receipt-1");
    EXPECT_EQ(Param("coins_small", "code"), "0");
    EXPECT_EQ(calls[1].kind, "revenueTracking");
    EXPECT_EQ(calls[1].name, "499");

    const auto store = CloudRecords("store");
    ASSERT_EQ(store.size(), 2u);  // the custom event, then the revenue event
    EXPECT_EQ(store[0]["n"], "coins_small");
    // The missing "n" is what tells the revenue event from the custom event, since both belong to
    // the "store" group.
    EXPECT_FALSE(store[1].contains("n"));
    EXPECT_EQ(store[1]["v"], 499);
    EXPECT_EQ(store[1]["json_data"]["purchase_item_id"], "coins_small");
    EXPECT_EQ(store[1]["json_data"]["gems"], -1.0);  // no profile: the balances read -1
    // The whole stream is searched here, not just the "store" group, so a second "mtu" record
    // under any other group would be counted too. One purchase must give exactly one, or the
    // revenue would be doubled.
    std::size_t monetisation = 0;
    for (const auto& record : SubmittedRecords(AnalyticsEventSender::kDefaultStreamName))
        if (record["event_type"] == "mtu") {
            ++monetisation;
            EXPECT_EQ(record["v"], 499);
        }
    EXPECT_EQ(monetisation, 1u);
    AnalyticsReporter::set_PurchaseContext(0);
}

TEST_F(AnalyticsReporterWithRootTest, APurchaseWithTheCloudSwitchedOffStillTracksRevenueButSendsNoCloudRecord) {
    // The sink exists and stays. The test therefore shows that the purchase follows the settings
    // switch and does not go by the presence of a sink.
    ASSERT_NE(game::Singleton<AnalyticsEventSender>::get_Instance().get_CloudSink(), nullptr);
    game::GameSettings::get_Instance()->LoadText("cloudAnalyticsOff=1");
    AnalyticsReporter::LogPurchaseCompleted(std::string(AnalyticsReporter::StoreProductPrefix) + "coins_small", 499, 3,
                                            "receipt-2", 0);
    // The settings are shared with later tests and an ASSERT leaves the function when it fails, so
    // the switch is turned back before the first check.
    game::GameSettings::get_Instance()->LoadText("cloudAnalyticsOff=0");
    const auto calls = KontagentClient::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, "revenueTracking");
    EXPECT_EQ(calls[1].name, "499");
    EXPECT_TRUE(CloudRecords("store").empty());
    for (const auto& record : SubmittedRecords(AnalyticsEventSender::kDefaultStreamName))
        EXPECT_NE(record["event_type"], "mtu");
}

}  // namespace

namespace {

// A root with a player profile over a small game database: a reported coin
// currency, a scope part with a store item, a part without one, a rifle, and
// a mission with a group text.
class AnalyticsReporterWithDataTest : public AnalyticsReporterWithRootTest {
protected:
    // The order matters: the root comes from the base, then the old database is dropped, the
    // documents are written, what was loaded before is forgotten, and the tables are loaded. The
    // profile is created last, so it finds the tables filled.
    void SetUp() override {
        AnalyticsReporterWithRootTest::SetUp();
        assets = std::make_unique<TempAssets>();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        const std::vector<std::pair<std::string, std::string>> index = {
            {"Items", "Items"}, {"Weapons", "Weapons"}, {"StoreItems", "StoreItems"}, {"Missions", "Missions"}};
        assets->WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "coins"},
                                                                                     {"trackedCurrency", "true"}}}));
        // The rifle has the same store item as the part on sale but another category. If its event
        // lacks the sale key, the category is the reason and not a missing store item.
        assets->WriteResource("GameData/Weapons",
                              DataAssetDocument("WeaponDefinition", {{{"id", "scope_sale"},
                                                                      {"category", "18"},
                                                                      {"storeItemId", "scope_item"}},
                                                                     {{"id", "scope_plain"}, {"category", "18"}},
                                                                     {{"id", "rifle"}, {"category", "3"},
                                                                      {"storeItemId", "scope_item"}}}));
        assets->WriteResource("GameData/StoreItems",
                              DataAssetDocument("StoreItemDefinition", {{{"id", "scope_item"}, {"kind", "1"}}}));
        assets->WriteResource("GameData/Missions",
                              DataAssetDocument("MissionDefinition", {{{"id", "valley"}, {"modeName", "valley_group"}}}));
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument(index));
        // Resources that were loaded earlier are dropped now that the files are written. Without
        // this step the database could be filled from the earlier content.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::AppRoot::get_Instance()->CreateProfile();
        profile = game::AppRoot::get_Instance()->get_Profile();
        ASSERT_NE(profile, nullptr);
        // Every player is in the cloud sample, as the served settings have it.
        threshold = game::PlayerProfile::get_BucketThreshold();
        // With a threshold of 0, PassesBucketTest accepts a bucket from 0 up, so the cloud records
        // do not depend on the bucket the new profile has.
        game::PlayerProfile::set_BucketThreshold(0);
        // Both outlets are emptied once the profile exists, so anything that its creation reported
        // stays out of the counts in the tests.
        KontagentClient::Reset();
        std::filesystem::remove(platform::KinesisRecorder::SpoolPath(AnalyticsEventSender::kDefaultStreamName));
    }
    void TearDown() override {
        // The threshold is static, so the value found by SetUp is put back for tests that rely on
        // it.
        game::PlayerProfile::set_BucketThreshold(threshold);
        // The profile's set-up starts the trusted clock, whose query thread ends with the test.
        game::TrustedClock::Shutdown();
        // The base takes the root's services down while the database still exists. The database
        // and the loader go next, and the temporary files are removed last, after the parts that
        // read from them.
        AnalyticsReporterWithRootTest::TearDown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        assets.reset();
    }
    // The key that follows `key` in the data of the first event of that name.
    static std::string KeyAfter(const std::string& event, const std::string& key) {
        const auto calls = KontagentClient::CustomEvents(event);
        if (calls.empty()) return "<no event>";
        // The ordered JSON type keeps the pairs as they were written. The plain type sorts its
        // keys, and "the key after" would then mean the next one in the alphabet.
        const nlohmann::ordered_json data = nlohmann::ordered_json::parse(KontagentParam(calls[0].params, "data"));
        bool found = false;
        for (const auto& [each, value] : data.items()) {
            if (found) return each;
            found = each == key;
        }
        return "<none>";
    }
    static game::WeaponDefinition* Weapon(const char* id) {
        return game::GameDatabase::get_Instance().GetWeaponDefinition(id);
    }
    // The cloud's currency-spend records (the economy records without an event name).
    static std::vector<nlohmann::json> CloudSpends() {
        std::vector<nlohmann::json> spends;
        // The "economy" group also holds the custom event of the same spend. That one has a name
        // in "n", so leaving out named records keeps the spend itself.
        for (const auto& record : CloudRecords("economy"))
            if (!record.contains("n")) spends.push_back(record);
        return spends;
    }

    std::unique_ptr<TempAssets> assets;
    // Borrowed from the application root in SetUp; the fixture does not delete it.
    game::PlayerProfile* profile = nullptr;
    std::int32_t threshold = 0;
};

TEST_F(AnalyticsReporterWithDataTest, ASpentWeaponPartReportsItsOwnIdAndWhetherItIsOnSale) {
    ASSERT_NE(Weapon("scope_sale"), nullptr);
    ASSERT_NE(Weapon("scope_sale")->GetStoreItem(), nullptr);
    // The item travels in a std::any, which tells types apart exactly, so a pointer to a const
    // definition is a different case from a pointer to a plain one, and the rows use both. The
    // string "rifle" names a weapon but is none, so it is treated like an empty item. For a weapon
    // the cloud gets the weapon's own id; otherwise it gets the text "Scope X4".
    const struct {
        const char* name;
        std::any item;
        const char* onSale;  // "<none>": no key
        const char* cloudItemId;
    } cases[] = {
        {"a part with a store item", std::any(Weapon("scope_sale")), "1", "scope_sale"},
        {"a part without one", std::any(Weapon("scope_plain")), "0", "scope_plain"},
        {"a gun (another category)", std::any(static_cast<const game::WeaponDefinition*>(Weapon("rifle"))), "<none>",
         "rifle"},
        {"no weapon", std::any(std::string("rifle")), "<none>", "Scope X4"},
        {"nothing", std::any(), "<none>", "Scope X4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KontagentClient::Reset();
        std::filesystem::remove(platform::KinesisRecorder::SpoolPath(AnalyticsEventSender::kDefaultStreamName));
        // Through the profile's purchase report, as the wallet makes it after a paid purchase.
        const game::PurchaseInfo info(std::any(), c.item, "Scope X4", game::ItemAmount("coins", 40), 1, 2);
        profile->ReportPurchase(&info);
        // Kontagent's item id is the display text in every row, even where the cloud record has
        // the weapon's id. The two outlets differ here on purpose of the check, so the
        // expectations must stay separate.
        EXPECT_EQ(Param("Purchase", "item_id"), "Scope X4");
        EXPECT_EQ(Param("Purchase", "weapon_on_sale"), c.onSale);
        const auto spends = CloudSpends();
        ASSERT_EQ(spends.size(), 1u);
        EXPECT_EQ(spends[0]["json_data"]["item_id"], c.cloudItemId);
        if (std::string(c.onSale) == "<none>")
            EXPECT_FALSE(spends[0]["json_data"].contains("weapon_on_sale"));
        else
            EXPECT_EQ(spends[0]["json_data"]["weapon_on_sale"], c.onSale);
    }
    // A destroyed part is no weapon any more.
    KontagentClient::Reset();
    // Category 18 is the one that reports a sale flag: alive and without a store item, this part
    // would give "0". The missing key therefore shows that the destroyed object was not used.
    auto gone = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    gone->set_Id("scope_gone");
    gone->set_Category(18);
    game::WeaponDefinition* raw = gone.get();
    engine::Object::DestroyImmediate(raw);
    AnalyticsReporter::LogCurrencySpent("coins", 5, 2, 1, "Scope X4", raw);
    EXPECT_EQ(Param("Purchase", "weapon_on_sale"), "<none>");
}

TEST_F(AnalyticsReporterWithDataTest, AnItemEventGivenAReasonCodeReportsTheReasonsName) {
    // The carousel's purchase reasons: no sale, a sale with a special price, a sale without one.
    for (const std::int32_t reason : {29, 30, 31}) {
        SCOPED_TRACE(reason);
        KontagentClient::Reset();
        AnalyticsReporter::LogItemEvent("rank_item", 1, reason, "scope_sale", "");
        const std::string name = AnalyticsReporter::TransactionReasonName(reason);
        // Makes sure that the reason has a real name. If the function returned just the digits,
        // the comparison after this one could succeed without any name being involved.
        EXPECT_NE(name, std::to_string(reason));
        EXPECT_EQ(Param("rank_item", "first_reason"), name);
        EXPECT_EQ(Param("rank_item", "item_id"), "scope_sale");
    }
}

TEST_F(AnalyticsReporterWithDataTest, AFunnelStepStoresItsTagInTheProfile) {
    // The rows run on one profile and build on each other. "aim" and the empty tag are not valid
    // steps and leave the stored "3_aim" in place. "_shoot" has no number and counts as step 0,
    // but it is sent and so replaces the stored tag.
    const struct {
        const char* tag;
        const char* stored;
    } cases[] = {{"3_aim", "3_aim"}, {"aim", "3_aim"}, {"", "3_aim"}, {"_shoot", "_shoot"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string tag = c.tag;
        AnalyticsReporter::LogFunnelStep(&tag);
        EXPECT_EQ(profile->get_ReportTag(), c.stored);
    }
    AnalyticsReporter::LogFunnelStep(nullptr);
    EXPECT_EQ(profile->get_ReportTag(), "_shoot");
}

TEST_F(AnalyticsReporterWithDataTest, MissionEventsCarryTheProfilesRecordKindFlagsAndTheMissionsGroup) {
    using Phase = game::MissionEventPhase;
    game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("valley");
    ASSERT_NE(mission, nullptr);
    // The record kind is written by name where it has one: 3 reads "RecordKindNone", 1 reads
    // "RecordKind1", and 7 has no name and stays "7". The flags are written as "1" and "0".
    const struct {
        const char* name;
        bool inSession;  // the session plays the mission (its group text is reported)
        std::int32_t recordKind;
        bool flagB, focusUsed, firedDuringFocus;
        const char* kindName;
    } cases[] = {
        {"defaults outside a mission", false, 3, false, false, false, "RecordKindNone"},
        {"flags set in the mission", true, 1, true, true, true, "RecordKind1"},
        {"a kind without a name", true, 7, false, true, false, "7"},
    };
    game::MissionSession* session = game::AppRoot::get_Instance()->get_MissionSession();
    ASSERT_NE(session, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The group text depends on the session's current mission and not on the mission that is
        // passed in. The same "valley" definition gives the group in one row and no key in
        // another.
        session->set_CurrentMissionId(c.inSession ? "valley" : "");
        profile->set_SetupCount(c.recordKind);
        profile->set_ReportFlagB(c.flagB);
        profile->set_ReportFlagA(c.focusUsed);
        profile->set_FiredDuringFocus(c.firedDuringFocus);
        KontagentClient::Reset();
        AnalyticsReporter::LogMissionEvent(Phase::MissionEntered, *mission, 0);
        // Reason 1 makes the failed event's name "Abandoned", which is why the loop below looks
        // for that name and not for the phase.
        AnalyticsReporter::LogMissionEvent(Phase::MissionFailed, *mission, 1);
        for (const char* name : {"MissionEntered", "Abandoned"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(Param(name, "mission_record_value"), c.kindName);
            EXPECT_EQ(Param(name, "mission_flag"), c.flagB ? "1" : "0");
            EXPECT_EQ(Param(name, "mission_group"), c.inSession ? "valley_group" : "<none>");
        }
        // The focus flags belong to a mission's end only.
        EXPECT_EQ(Param("MissionEntered", "focus_used"), "<none>");
        EXPECT_EQ(Param("Abandoned", "focus_used"), c.focusUsed ? "1" : "0");
        EXPECT_EQ(Param("Abandoned", "fired_during_focus"), c.firedDuringFocus ? "1" : "0");
    }
    // The session belongs to the root and would go on playing "valley", so its mission is cleared
    // again.
    session->set_CurrentMissionId("");
}

TEST_F(AnalyticsReporterWithDataTest, EnteringAKindSixMissionReportsTheGameStatesRecordOfIt) {
    game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("valley");
    ASSERT_NE(mission, nullptr);
    auto locationDefinition = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    locationDefinition->set_SceneName("valley_scene");
    locationDefinition->set_Kind(6);
    // The mission in the database gets a pointer to this local object, so the pointer has to be
    // cleared before the function ends.
    game::MissionLocation location(locationDefinition.get());
    mission->set_Location(&location);
    game::GameState& state = game::GameState::get_Instance();
    // Empties the calls, enters the mission once and returns the four record values in a fixed
    // order. A second call therefore reads its own event and not the one before.
    const auto entered = [&] {
        KontagentClient::Reset();
        AnalyticsReporter::LogMissionEvent(game::MissionEventPhase::MissionEntered, *mission, 0);
        return std::vector<std::string>{Param("MissionEntered", "record_float"), Param("MissionEntered", "record_first"),
                                        Param("MissionEntered", "record_second"), Param("MissionEntered", "record_kind")};
    };
    // No record of the mission: the defaults.
    EXPECT_EQ(entered(), (std::vector<std::string>{"-1", "-1", "-1", "RecordKindNone"}));

    // The record is found through the location's scene name and must name this mission as its
    // current one. The fields then map in this order: 12.5 to "record_float", the bonus count 2 to
    // "record_first", the grant count 4 to "record_second", and the assigned status to
    // "RecordKind1".
    game::LocationState& record = state.get_Table().GetOrCreate("valley_scene");
    record.currentMissionId = "valley";
    record.initialRemaining = 12.5f;
    record.bonusCount = 2;
    record.grantCount = 4;
    record.status = game::LocationState::kStatusAssigned;
    EXPECT_EQ(entered(), (std::vector<std::string>{"12.5", "2", "4", "RecordKind1"}));

    // Only missions of a kind-6 location carry the record, and only when entered.
    AnalyticsReporter::LogMissionEvent(game::MissionEventPhase::MissionFailed, *mission, 1);
    EXPECT_EQ(Param("Abandoned", "record_first"), "<none>");
    // The record is still in the table at this point and just the location's kind has changed, so
    // the missing key is due to the kind.
    locationDefinition->set_Kind(1);
    EXPECT_EQ(entered()[1], "<none>");
    // Detaches the local location from the mission, which lives on in the database, and then
    // empties the shared game state so that no record of "valley_scene" is left.
    mission->set_Location(nullptr);
    state.Reset();
}

TEST_F(AnalyticsReporterWithDataTest, ScheduledEventProgressCarriesTheEntrysStageAndNoLevel) {
    // The stage that is reported is the number of points the profile holds for this id, 9 here.
    // The third argument of the call below is separate and becomes the event's value, 4.
    profile->get_ScheduledEventProgress().RestorePoints("spring_hunt", 9);
    AnalyticsReporter::LogScheduledEventProgress("spring_hunt", "spring_hunt_def", 4);
    const auto calls = KontagentClient::CustomEvents("spring_hunt");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(KontagentParam(calls[0].params, "st1"), "content");
    EXPECT_EQ(KontagentParam(calls[0].params, "st2"), "scheduled_event_progress");
    EXPECT_EQ(KontagentParam(calls[0].params, "st3"), "");
    // The profile exists, yet the level is a fixed -1, so this event does not take the mission
    // level that a spend reports.
    EXPECT_EQ(KontagentParam(calls[0].params, "l"), "-1");
    EXPECT_EQ(KontagentParam(calls[0].params, "v"), "4");
    // the event's own pairs follow the common and player parameters, stage first
    EXPECT_EQ(KeyAfter("spring_hunt", "event_stage"), "event_record");
    EXPECT_EQ(Param("spring_hunt", "event_stage"), "9");
    EXPECT_EQ(Param("spring_hunt", "event_record"), "spring_hunt_def");
    // The id is already the event's name and is not repeated as a parameter.
    EXPECT_EQ(Param("spring_hunt", "scheduled_event_id"), "<none>");
}

TEST_F(AnalyticsReporterWithDataTest, TheProfilesSetUpValuesGiveTheLevelMissionParametersAndRevenueMissionText) {
    // The set-up stored mission 9 (location 2, kind 1) as the one set up last;
    // the last finished mission is number 7.
    profile->set_MissionSetupValue(9);
    profile->set_MissionSetupValue2(1);
    profile->set_MissionSetupValue3(2);
    // The last mission is stored twice, as an id and as a number, and the reports use different
    // ones: the mission parameter shows "valley" while the revenue text shows "7".
    profile->set_LastMissionId("valley");
    profile->SetLastMissionNumber(7);
    AnalyticsReporter::LogAdEvent("ad_shown", -1);
    EXPECT_EQ(Param("ad_shown", "location_number"), "2");
    EXPECT_EQ(Param("ad_shown", "location_kind"), "LocationKind1");
    EXPECT_EQ(Param("ad_shown", "mission_id"), "valley");
    AnalyticsReporter::LogCurrencySpent("coins", 40, 2, 1, "Scope X4");
    const auto spent = KontagentClient::CustomEvents("Purchase");
    ASSERT_EQ(spent.size(), 1u);
    // The level of a spend is the set-up value 9, and not the 7 of the last finished mission.
    EXPECT_EQ(KontagentParam(spent[0].params, "l"), "9");
    // the item parameters end with the mission id, after the amount
    EXPECT_EQ(KeyAfter("Purchase", "amount"), "mission_id");

    std::string missionText, textB, textC;
    std::int64_t secondBalance = 0, rewardBalance = 0;
    // Starts at -1 so that the 0 expected below can come only from the call, which shows that the
    // output was written.
    std::int32_t playSeconds = -1;
    AnalyticsReporter::GetRevenueDetails(missionText, textB, textC, secondBalance, rewardBalance, playSeconds);
    EXPECT_EQ(missionText, "7");
    EXPECT_EQ(textB, "");
    EXPECT_EQ(playSeconds, 0);
}

TEST_F(AnalyticsReporterWithDataTest, PlayerParametersListEveryModuleSlotAndTheRefillMetersShownFraction) {
    const std::string parts = AnalyticsReporter::GetWeaponPartsText("rifle");
    // Every module slot is listed even when nothing is fitted, and an empty slot is written as
    // "-1;". With two slots the list would read "-1;-1;" between the opening and closing texts.
    std::string expected = AnalyticsReporter::PartsListOpen;
    for (int slot = 0; slot < AnalyticsReporter::kModuleSlots; ++slot) expected += "-1;";
    EXPECT_EQ(parts, expected + AnalyticsReporter::PartsListClose);
    // An unknown weapon gives an empty text and not a list of empty slots, so the two cases can be
    // told apart in a report.
    EXPECT_EQ(AnalyticsReporter::GetWeaponPartsText("no_such_gun"), "");

    // A meter without capacity counts as full.
    profile->get_RefillMeter().set_Maximum(0);
    const Params params = AnalyticsReporter::NewParams(false, true);
    const auto refill =
        std::find_if(params.begin(), params.end(), [](const auto& pair) { return pair.first == AnalyticsReporter::KeyRefill; });
    ASSERT_NE(refill, params.end());
    EXPECT_EQ(refill->second, "100");
}

TEST_F(AnalyticsReporterWithDataTest, PlayerParametersTruncateTimesListKeptExperimentsAndKeepFullBalances) {
    const auto value = [](const Params& params, const std::string& key) {
        const auto at = std::find_if(params.begin(), params.end(), [&](const auto& pair) { return pair.first == key; });
        return at != params.end() ? at->second : std::string("<none>");
    };
    game::PersistentActorValues* experiments = game::PersistentActorValues::get_Instance();
    ASSERT_NE(experiments, nullptr);
    // An experiment with the value -1 is left out. As it is the only one set here, the key that
    // introduces the list is missing as well.
    experiments->SetValue("exp_out", -1);
    EXPECT_EQ(value(AnalyticsReporter::NewParams(false, true), AnalyticsReporter::KeyExperiments), "<none>");

    // Fractions are cut and not rounded: 59.9 seconds read "59", and 999 of 1000 in the refill
    // meter, 99.9 percent, read "99". A meter that is almost full must not look full. The maximum
    // is set before the amount is added, so the 999 fits.
    profile->set_PlayTimeSeconds(59.9f);
    profile->get_RefillMeter().set_Maximum(1000);
    profile->get_RefillMeter().Add(999, false);
    experiments->SetValue("exp_b", 2);
    // Zero is a valid experiment value and is listed. Only the -1 of "exp_out" means that the
    // player is not in it.
    experiments->SetValue("exp_c", 0);
    // The amount is above 2147483647, the largest 32-bit value. The parameter list writes it in
    // full as text, while GetCloudBalances returns 32-bit numbers and stops at that largest value
    // instead of wrapping to a negative balance.
    profile->get_Wallet().Add("coins", 3000000000LL, 1, 1, nullptr);
    const Params params = AnalyticsReporter::NewParams(false, true);
    EXPECT_EQ(value(params, "play_time"), "59");
    EXPECT_EQ(value(params, AnalyticsReporter::KeyRefill), "99");
    EXPECT_EQ(value(params, "coins"), "3000000000");
    const auto marker = std::find(params.begin(), params.end(),
                                  Params::value_type{AnalyticsReporter::KeyExperiments, AnalyticsReporter::FlagTextY});
    ASSERT_NE(marker, params.end());
    // Comparing up to the end of the list shows two things: the experiments follow the marker
    // directly, and nothing comes after them. A parameter added behind the experiments would fail
    // here.
    EXPECT_EQ(Params(marker + 1, params.end()), (Params{{"exp_b", "2"}, {"exp_c", "0"}}));
    EXPECT_EQ(value(params, "exp_out"), "<none>");

    std::int32_t secondBalance = 0, rewardBalance = 0, playSeconds = 0;
    AnalyticsReporter::GetCloudBalances(secondBalance, rewardBalance, playSeconds);
    EXPECT_EQ(rewardBalance, 2147483647);
    EXPECT_EQ(playSeconds, 59);
}

TEST_F(AnalyticsReporterWithDataTest, OfferWallCoinsCreditedToTheWalletAreReportedByTheirTier) {
    game::ContentStore::InitializeWith(
        {{"Services", "<Configuration><Entry name=\"OfferWall.CurrencyId\">coins</Entry></Configuration>"}});
    // The keys are read again after the store has its new document, so the offer wall's currency
    // is "coins" when the credit arrives.
    game::ConfigKeys::Reset();
    game::DeviceInfo* info = game::DeviceInfo::EnsureInstance();
    ASSERT_NE(info, nullptr);
    info->OnOfferWallCoins(0);  // nothing credited: nothing reported
    EXPECT_TRUE(KontagentClient::Calls().empty());
    // One call covers the whole path: DeviceInfo credits the wallet, and the reporter sends an
    // event named by the tier. 25 is the highest amount that is still medium.
    info->OnOfferWallCoins(25);
    EXPECT_EQ(profile->get_Wallet().GetBalance("coins"), 25);
    const auto calls = KontagentClient::CustomEvents("RewardMedium");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(KontagentParam(calls[0].params, "st1"), "reward");
    EXPECT_EQ(KontagentParam(calls[0].params, "v"), "25");
    // The fixture's TearDown resets none of these three, so the test clears them itself; otherwise
    // the small Services document would remain for later tests.
    game::PopupStack::ClearInstance();
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
}

}  // namespace

// Parameters share one flat set of keys within an event, so two keys with the same text would
// overwrite each other, and two names with the same text could not be told apart in a report. The
// comparison covers what is listed here, so a new constant needs its own row to be checked.
TEST(AnalyticsReporterTexts, EveryNamedTextDiffersFromEveryOther) {
    // A text named in two roles is one constant; two constants never share a text.
    const std::pair<const char*, std::string_view> texts[] = {
        {"KeyCatalogueTime", AnalyticsReporter::KeyCatalogueTime},
        {"NoCatalogueText", AnalyticsReporter::NoCatalogueText},
        {"KeyPlayer", AnalyticsReporter::KeyPlayer},
        {"KeyRefill", AnalyticsReporter::KeyRefill},
        {"KeyExperiments", AnalyticsReporter::KeyExperiments},
        {"FlagTextX", AnalyticsReporter::FlagTextX},
        {"FlagTextY", AnalyticsReporter::FlagTextY},
        {"KeyPurchaseContext", AnalyticsReporter::KeyPurchaseContext},
        {"KeyItemKind", AnalyticsReporter::KeyItemKind},
        {"KeyError", AnalyticsReporter::KeyError},
        {"KeyRecord", AnalyticsReporter::KeyRecord},
        {"KeyCode", AnalyticsReporter::KeyCode},
        {"KeyFirstReason", AnalyticsReporter::KeyFirstReason},
        {"KeySecondReason", AnalyticsReporter::KeySecondReason},
        {"KeyAmount", AnalyticsReporter::KeyAmount},
        {"KeyScreen", AnalyticsReporter::KeyScreen},
        {"KeyScreenContext", AnalyticsReporter::KeyScreenContext},
        {"KeyAdvice", AnalyticsReporter::KeyAdvice},
        {"KeyExtra", AnalyticsReporter::KeyExtra},
        {"KeyNumber", AnalyticsReporter::KeyNumber},
        {"KeyNoteText", AnalyticsReporter::KeyNoteText},
        {"KeyGoal", AnalyticsReporter::KeyGoal},
        {"KeyGoalNumber", AnalyticsReporter::KeyGoalNumber},
        {"KeyScheduledEvent", AnalyticsReporter::KeyScheduledEvent},
        {"KeySeconds", AnalyticsReporter::KeySeconds},
        {"StoreProductPrefix", AnalyticsReporter::StoreProductPrefix},
        {"ProductAction", AnalyticsReporter::ProductAction},
        {"PurchaseStarted", AnalyticsReporter::PurchaseStarted},
        {"PurchaseFailed", AnalyticsReporter::PurchaseFailed},
        {"PurchaseCancelled", AnalyticsReporter::PurchaseCancelled},
        {"PurchaseDelivered", AnalyticsReporter::PurchaseDelivered},
        {"SpentSuffix", AnalyticsReporter::SpentSuffix},
        {"EarnedSuffix", AnalyticsReporter::EarnedSuffix},
        {"ItemSubtype", AnalyticsReporter::ItemSubtype},
        {"ItemTextA", AnalyticsReporter::ItemTextA},
        {"ScreenSubtype", AnalyticsReporter::ScreenSubtype},
        {"RewardSubtype", AnalyticsReporter::RewardSubtype},
        {"GoalSubtype", AnalyticsReporter::GoalSubtype},
        {"SaveSubtype", AnalyticsReporter::SaveSubtype},
        {"MigrationText", AnalyticsReporter::MigrationText},
        {"AcceptText", AnalyticsReporter::AcceptText},
        {"DeclineText", AnalyticsReporter::DeclineText},
        {"ScheduledEventSubtype", AnalyticsReporter::ScheduledEventSubtype},
        {"ScheduledContentSubtype", AnalyticsReporter::ScheduledContentSubtype},
        {"AdSubtype", AnalyticsReporter::AdSubtype},
        {"ScreenText1", AnalyticsReporter::ScreenText1},
        {"ScreenText2", AnalyticsReporter::ScreenText2},
        {"ScreenText3", AnalyticsReporter::ScreenText3},
        {"KillTotalText", AnalyticsReporter::KillTotalText},
        {"StreakText", AnalyticsReporter::StreakText},
        {"ScheduledEventProgressSubtype", AnalyticsReporter::ScheduledEventProgressSubtype},
        {"KeyEventStage", AnalyticsReporter::KeyEventStage},
        {"KeyEventRecord", AnalyticsReporter::KeyEventRecord},
        {"KeyWeaponOnSale", AnalyticsReporter::KeyWeaponOnSale},
        {"GameCenterSignInText", AnalyticsReporter::GameCenterSignInText},
        {"ServicesSubtype", AnalyticsReporter::ServicesSubtype},
        {"KeyHighestMission", AnalyticsReporter::KeyHighestMission},
        {"KeyPlayerLevel", AnalyticsReporter::KeyPlayerLevel},
        {"KeyFirstWeapon", AnalyticsReporter::KeyFirstWeapon},
        {"KeyFirstWeaponParts", AnalyticsReporter::KeyFirstWeaponParts},
        {"KeySecondWeapon", AnalyticsReporter::KeySecondWeapon},
        {"KeySecondWeaponParts", AnalyticsReporter::KeySecondWeaponParts},
        {"PartsListOpen", AnalyticsReporter::PartsListOpen},
        {"PartsListItemFormat", AnalyticsReporter::PartsListItemFormat},
        {"PartsListClose", AnalyticsReporter::PartsListClose},
        {"KeyLocationNumber", AnalyticsReporter::KeyLocationNumber},
        {"KeyMissionRecordValue", AnalyticsReporter::KeyMissionRecordValue},
        {"KeyMissionFlag", AnalyticsReporter::KeyMissionFlag},
        {"KeyMissionGroup", AnalyticsReporter::KeyMissionGroup},
        {"KeySessionFlag", AnalyticsReporter::KeySessionFlag},
        {"KeyFocusUsed", AnalyticsReporter::KeyFocusUsed},
        {"KeyFiredDuringFocus", AnalyticsReporter::KeyFiredDuringFocus},
        {"KeyUnflaggedShots", AnalyticsReporter::KeyUnflaggedShots},
        {"KeyClass3Shots", AnalyticsReporter::KeyClass3Shots},
        {"KeyClass2Shots", AnalyticsReporter::KeyClass2Shots},
        {"KeyNonTargetAims", AnalyticsReporter::KeyNonTargetAims},
        {"KeyTargetAims", AnalyticsReporter::KeyTargetAims},
        {"KeyFirstShotLabel", AnalyticsReporter::KeyFirstShotLabel},
        {"KeyAbility16Uses", AnalyticsReporter::KeyAbility16Uses},
        {"KeyAbility64Uses", AnalyticsReporter::KeyAbility64Uses},
        {"KeyAbility32Uses", AnalyticsReporter::KeyAbility32Uses},
        {"KeyWeaponSwitches", AnalyticsReporter::KeyWeaponSwitches},
        {"KeyGunStateEntries", AnalyticsReporter::KeyGunStateEntries},
        {"FeatureOpenedSubtype", AnalyticsReporter::FeatureOpenedSubtype},
        {"FeatureClaimedSubtype", AnalyticsReporter::FeatureClaimedSubtype},
        {"KeyFeatureValue", AnalyticsReporter::KeyFeatureValue},
        {"KeyFeatureText", AnalyticsReporter::KeyFeatureText},
        {"KeyElapsedMinutes", AnalyticsReporter::KeyElapsedMinutes},
        {"KeyOverdue", AnalyticsReporter::KeyOverdue},
        {"PopupSubtype", AnalyticsReporter::PopupSubtype},
        {"PopupText", AnalyticsReporter::PopupText},
        {"KeyContent", AnalyticsReporter::KeyContent},
        {"KeyContentFlag", AnalyticsReporter::KeyContentFlag},
        {"ScheduledEventActionSubtype", AnalyticsReporter::ScheduledEventActionSubtype},
        {"KeyActionDetail", AnalyticsReporter::KeyActionDetail},
        {"KeyRecordFloat", AnalyticsReporter::KeyRecordFloat},
        {"KeyRecordFirst", AnalyticsReporter::KeyRecordFirst},
        {"KeyRecordSecond", AnalyticsReporter::KeyRecordSecond},
        {"KeyRecordKind", AnalyticsReporter::KeyRecordKind},
        {"KeyFinished", AnalyticsReporter::KeyFinished},
        {"KeyCounted", AnalyticsReporter::KeyCounted},
        {"KeySession", AnalyticsReporter::KeySession},
        {"KeyMissionNumber", AnalyticsReporter::KeyMissionNumber},
        {"SessionTextP", AnalyticsReporter::SessionTextP},
        {"SessionTextQ", AnalyticsReporter::SessionTextQ},
        {"FeatureKindTexts[0]", AnalyticsReporter::FeatureKindTexts[0]},
        {"FeatureKindTexts[1]", AnalyticsReporter::FeatureKindTexts[1]},
        {"FeatureKindTexts[2]", AnalyticsReporter::FeatureKindTexts[2]},
        {"FeatureKindTexts[3]", AnalyticsReporter::FeatureKindTexts[3]},
        {"FeatureKindTexts[4]", AnalyticsReporter::FeatureKindTexts[4]},
        {"StoreGroup", game::AnalyticsTexts::StoreGroup},
        {"EconomyGroup", game::AnalyticsTexts::EconomyGroup},
        {"ProgressGroup", game::AnalyticsTexts::ProgressGroup},
        {"ContentGroup", game::AnalyticsTexts::ContentGroup},
        {"PurchaseCompleted", game::AnalyticsTexts::PurchaseCompleted},
        {"FunnelSubtype", game::AnalyticsTexts::FunnelSubtype},
        {"RewardCurrencyId", game::AnalyticsTexts::RewardCurrencyId},
        {"SecondCurrencyId", game::AnalyticsTexts::SecondCurrencyId},
        {"KeyMissionId", game::AnalyticsTexts::KeyMissionId},
        {"KeyLocationKind", game::AnalyticsTexts::KeyLocationKind},
        {"KeyPlayTime", game::AnalyticsTexts::KeyPlayTime},
        {"KeyItemId", game::AnalyticsTexts::KeyItemId},
        {"KeyReason", game::AnalyticsTexts::KeyReason},
        {"KeyCurrency", game::AnalyticsTexts::KeyCurrency},
        {"KeyDetail", game::AnalyticsTexts::KeyDetail},
        {"KeyFunnelTag", game::AnalyticsTexts::KeyFunnelTag},
        {"KeyPurchaseItemId", game::AnalyticsTexts::KeyPurchaseItemId},
        {"KeyNote", game::AnalyticsTexts::KeyNote},
        {"KeyChangeReason", game::AnalyticsTexts::KeyChangeReason},
        {"KeyAppVersion", game::AnalyticsTexts::KeyAppVersion},
    };
    // Maps a text to the name of the constant that first used it. The keys are views into the
    // constants, so no text is copied.
    std::map<std::string_view, const char*> seen;
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(text.empty());
        // On a duplicate, emplace changes nothing and returns the entry that is already there. The
        // message can therefore name the earlier constant, while the trace names the current one.
        // EXPECT lets the loop go on, so one run reports every clash.
        const auto [at, added] = seen.emplace(text, name);
        EXPECT_TRUE(added) << "'" << text << "' is also " << at->second;
    }
}

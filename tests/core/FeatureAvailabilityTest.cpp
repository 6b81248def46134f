/*
 * Exercises the gate that decides whether a kind of video feature is available, plays its video
 * and grants its reward. The fixture writes a small feature table, gives the video client its
 * zones and sets the trusted clock. A test then shows a feature, which queues the client's
 * callbacks, and drains the native message queue, which lets the grant reach the profile. Gate,
 * zones, settings and client are static state shared between tests, so setup and teardown both
 * reset them. Later tests cover the debug page and the analytics events.
 */
#include "core/FeatureAvailability.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Libraries/VromKontagent.h"
#include "analytics/AnalyticsEventSender.h"
#include "common/AnalyticsSpool.h"
#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ManualTrustedClock.h"
#include "common/ProjectPaths.h"
#include "common/RootWeaponData.h"
#include "common/SentActions.h"
#include "common/TempAssets.h"
#include "core/Singleton.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "core/VideoAdZones.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "debug/DebugMenu.h"
#include "engine/GameObject.h"
#include "debug/GameSettings.h"
#include "app/PostMissionOfferRules.h"
#include "engine/Application.h"
#include "engine/NativeMessageQueue.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/GameState.h"
#include "missions/MissionLocation.h"
#include "platform/KontagentClient.h"
#include "platform/DeviceProfile.h"
#include "platform/VideoAdClient.h"
#include "profile/PlayerProfile.h"
#include "screens/OfferPanel.h"
#include "screens/PopupStack.h"
#include "storage/ConfigKeys.h"
#include "vromi/VromiActionDispatch.h"

using game::FeatureAvailability;
using game::VideoAdZones;
using game::DateTime;
using game::TimeSpan;

namespace {

// The amounts differ on purpose from the feature table's 25.7, so a test can tell which source a
// grant or a report used. Zone z4 has amount 0 and is therefore not ready, and z6 is a video
// without a reward.
constexpr const char* kZones = R"({"services": {"videoAds": {"zones": {
    "z0": {"video": true, "rewarded": true, "amount": 5, "rewardName": "Coins_Video"},
    "z1": {"video": true, "rewarded": true, "amount": 2, "rewardName": "refill_video"},
    "z2": {"video": true, "rewarded": true, "amount": 1, "rewardName": "location_video"},
    "z3": {"video": true, "rewarded": true, "amount": 1, "rewardName": "mission_video"},
    "z4": {"video": true, "rewarded": true, "amount": 0, "rewardName": "timer_video"},
    "z5": {"video": true, "rewarded": true, "amount": 1, "rewardName": "scheduled_video"},
    "z6": {"video": true, "rewarded": false}}}}})";

// A menu that registers itself, as the shown one does.
class ShownMenu : public game::DebugMenu {
public:
    void Awake() override { RegisterInstance(); }
};

game::VideoAdZones::Zones ZonesOf(const std::vector<std::pair<int, std::string>>& entries) {
    VideoAdZones::Zones zones;
    // Zones are set in the order given, and that order is what the client later receives.
    for (const auto& [kind, zone] : entries) zones.Set(kind, zone);
    return zones;
}

// One feature per kind 0 to 6 (allowance 2; the plain one 0), a profile, the
// stand-in client answering from kZones, and trusted time.
class FeatureAvailabilityTest : public EngineFixture {
protected:
    void SetUp() override {
        // The assets folder comes first: an engine made after it keeps playing.
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        std::vector<DataAssetRow> rows;
        const char* keys[] = {"coins_video",   "refill_video", "location_video", "mission_video",
                              "timer_video", "scheduled_video", "plain_video"};
        // Row n has kind n. A count value of 25.7 shows that grants drop the fraction, giving 25,
        // and only kind 4 has a duration, the 30 minutes its timer reward skips.
        for (int kind = 0; kind < 7; ++kind)
            rows.push_back({{"key", keys[kind]}, {"kind", std::to_string(kind)}, {"countValue", "25.7"},
                            {"useLimit", kind == 6 ? "0" : "2"}, {"durationMinutes", kind == 4 ? "30" : "0"}});
        // Both documents have to be in the assets folder before LoadAllTables runs below, since
        // the features are read from them.
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Features", "Features"}}));
        assets->WriteResource("GameData/Features", DataAssetDocument("FeatureDefinition", rows));
        game::ContentStore::InitializeWith({});
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
        profile = std::make_unique<game::PlayerProfile>();
        // The gate works on this static pointer while the fixture keeps ownership, so TearDown
        // must clear it before the profile is destroyed.
        game::PlayerProfile::SetInstance(profile.get());
        platform::DeviceProfile::Parse(kZones, "video zones").ApplyToEngine();
        platform::VideoAdClient::get_Instance().Reset();
        // Only the first VideoAdZones made after this reset configures the client. Without it,
        // zones from an earlier test would leave this test's zones empty.
        VideoAdZones::ResetConfigured();
        FeatureAvailability::Reset();
        engine::NativeMessageQueue::Clear();
        engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Daily resets and time-left results are measured from this moment, so the tests can
        // expect exact values.
        clock.Sync(ManualTrustedClock::Noon());
        SwitchVideosOn();
    }
    // The shipped switches keep kinds 0 to 4 off.
    static void SwitchVideosOn(int offKind = -1) {
        std::string text;
        for (int kind = 0; kind < 5; ++kind)
            text += (kind > 0 ? "," : "") + std::string("featureKind") + std::to_string(kind) +
                    (kind == offKind ? "Off=1" : "Off=0");
        game::GameSettings::get_Instance()->LoadText(text);
    }
    void TearDown() override {
        // The shared state is taken down while the engine still exists. The base TearDown follows,
        // and the assets folder goes last because it was made before the engine.
        FeatureAvailability::Reset();
        VideoAdZones::ResetConfigured();
        platform::VideoAdClient::get_Instance().Reset();
        engine::NativeMessageQueue::Clear();
        platform::DeviceProfile::Parse("{}", "reference device").ApplyToEngine();
        game::PlayerProfile::SetInstance(nullptr);
        // Puts the five switches back to off for whatever test runs next, and does so only if a
        // settings object exists.
        if (game::GameSettings::get_Exists()) game::GameSettings::get_Instance()->LoadText("featureKind0Off=1,featureKind1Off=1,featureKind2Off=1,featureKind3Off=1,featureKind4Off=1");
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::ContentStore::Shutdown();
        EngineFixture::TearDown();
        assets.reset();
    }
    void InitializeAllZones() {
        FeatureAvailability::InitializeWith(
            ZonesOf({{0, "z0"}, {1, "z1"}, {2, "z2"}, {3, "z3"}, {4, "z4"}, {5, "z5"}, {6, "z6"}}));
    }
    static game::FeatureDefinition* Feature(int kind) {
        return game::GameDatabase::get_Instance().FindFeatureOfKind(kind);
    }
    // Plays the kind's video and delivers the client's callbacks.
    void Watch(int kind) {
        // Showing only queues the client's callbacks. The reward is granted during the drain, so a
        // test that needs the state in between calls Show and Drain itself.
        FeatureAvailability::ShowForKind(kind);
        (void)engine::NativeMessageQueue::Drain();
    }
    std::int64_t Coins() const { return profile->get_Wallet().GetBalance(game::GlobalSettings::RewardCurrencyId); }

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<game::PlayerProfile> profile;
    ManualTrustedClock clock;
    LogCapture log;
};

}  // namespace

// --- zones

TEST_F(FeatureAvailabilityTest, ZonesAreHandedToTheClientInTheOrderTheyWereAdded) {
    // The kinds are added out of numeric order, so a client list sorted by kind would fail the
    // comparison.
    const VideoAdZones zones("1.2", "app",
                             ZonesOf({{6, "z6"}, {2, "z2"}, {4, "z4"}, {0, "z0"}, {5, "z5"}, {1, "z1"}, {3, "z3"}}));
    const std::vector<std::string>& configured = platform::VideoAdClient::get_Instance().get_zones();
    // The eighth entry is the tail zone, which is empty here. The next test fills it from a
    // configuration key.
    EXPECT_EQ(configured, (std::vector<std::string>{"z6", "z2", "z4", "z0", "z5", "z1", "z3", ""}));
    // A second instance configures nothing and has no zones.
    const VideoAdZones second("1.2", "app", ZonesOf({{0, "z0"}}));
    // The later instance stays empty even though it was given a zone for kind 0, because the
    // client had already been configured.
    EXPECT_FALSE(second.IsReady(0));
    EXPECT_FALSE(second.GetZone(0).has_value());
    int configures = 0;
    for (const std::string& call : platform::VideoAdClient::get_Instance().get_calls())
        configures += call.rfind("Configure", 0) == 0;
    // The calls are matched by prefix: rfind with position 0 can only find the text at the start,
    // and each match adds one.
    EXPECT_EQ(configures, 1);
}

TEST_F(FeatureAvailabilityTest, InitializeTakesTheZonesAppIdAndLastZoneFromTheConfigurationKeys) {
    std::string entries;
    auto entry = [&entries](const std::string& name, const std::string& value) {
        entries += "<Entry name=\"" + name + "\">" + value + "</Entry>";
    };
    for (int kind = 0; kind < 7; ++kind) entry("Features.Kind" + std::to_string(kind), "zone" + std::to_string(kind));
    entry("Features.GateBase", "gate-app");
    entry("Features.ListTail", "tail-zone");
    // The store is closed and the cached keys are dropped first, so that Initialize reads the
    // entries supplied here.
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
    game::ContentStore::InitializeWith({{"Base", "<Configuration>" + entries + "</Configuration>"}});

    FeatureAvailability::Initialize();
    ASSERT_NE(FeatureAvailability::get_Zones(), nullptr);
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_EQ(FeatureAvailability::get_Zones()->GetZone(kind), "zone" + std::to_string(kind)) << kind;
    const platform::VideoAdClient& client = platform::VideoAdClient::get_Instance();
    EXPECT_EQ(client.get_zones(), (std::vector<std::string>{"zone0", "zone1", "zone2", "zone3", "zone4", "zone5",
                                                            "zone6", "tail-zone"}));
    // The recorded call must start with the app version followed by the app id from the
    // Features.GateBase entry. Whatever comes after them is not compared.
    bool configured = false;
    for (const std::string& call : client.get_calls())
        configured |= call.rfind("Configure " + game::ConfigKeys::get_AppVersion() + " gate-app ", 0) == 0;
    EXPECT_TRUE(configured);
    // Drops the keys read from this test's configuration so that the next test does not see them.
    game::ConfigKeys::Reset();
}

TEST_F(FeatureAvailabilityTest, AZoneIsReadyWhenTheClientHasItsVideoAndARewardAmount) {
    // Each kind stands for a different outcome: z0 has a video and an amount, kind 3 has an empty
    // zone name, z4 has amount 0, z6 needs no reward, and "unknown" is a zone the client has never
    // heard of.
    VideoAdZones zones("1.2", "app", ZonesOf({{0, "z0"}, {3, ""}, {4, "z4"}, {6, "z6"}, {1, "unknown"}}));
    platform::VideoAdClient& client = platform::VideoAdClient::get_Instance();
    EXPECT_TRUE(zones.IsReady(0));
    EXPECT_FALSE(zones.IsReady(4)) << "a reward amount of 0";
    EXPECT_TRUE(zones.IsReady(6)) << "the plain video needs no reward";
    EXPECT_FALSE(zones.IsReady(1)) << "the client has no video for the zone";
    EXPECT_EQ(zones.GetRewardAmount(0), 5);
    // The number of calls is noted first, so an unchanged number afterwards proves that neither
    // the check nor the show reached the client for the empty zone.
    const std::size_t calls = client.get_calls().size();
    EXPECT_FALSE(zones.IsReady(3));
    zones.ShowRewardedVideo(3);
    EXPECT_EQ(client.get_calls().size(), calls) << "an empty zone never asks the client";
    EXPECT_FALSE(zones.get_PendingZone().has_value());
}

// --- availability

TEST_F(FeatureAvailabilityTest, AvailabilityByKind) {
    InitializeAllZones();

    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<bool> available;  // kinds 0 to 6
    };
    // Kind 4 is unavailable in every row because its zone's reward amount is 0. Kinds 5 and 6 stay
    // open when the counts reach 0, although kind 5 has a use limit of 2 in the table.
    const std::vector<Case> cases = {
        {"every kind with uses and a ready zone", nullptr, {true, true, true, true, false, true, true}},
        {"offline: none, the plain video included",
         [] { engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable); },
         {false, false, false, false, false, false, false}},
        {"the location switch", [] { SwitchVideosOn(2); },
         {true, true, false, true, false, true, true}},
        {"block all", [] { FeatureAvailability::set_BlockAll(true); }, {false, false, false, false, false, false, false}},
        {"no uses left: the counted kinds close",
         [this] {
             for (int kind = 0; kind < 7; ++kind) profile->SetCount(Feature(kind)->get_Key(), 0);
         },
         {false, false, false, false, false, true, true}},
        {"no zones", [] { FeatureAvailability::Reset(); }, {false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case has no arrange function and checks the state SetUp leaves behind.
        if (c.arrange) c.arrange();
        std::vector<bool> available;
        for (int kind = 0; kind < 7; ++kind) available.push_back(FeatureAvailability::IsAvailableById(kind));
        EXPECT_EQ(available, c.available);
        // undo
        engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        SwitchVideosOn();
        FeatureAvailability::set_BlockAll(false);
        for (int kind = 0; kind < 7; ++kind) profile->SetCount(Feature(kind)->get_Key(), 2);
        if (FeatureAvailability::get_Zones() == nullptr) {
            // The case without zones dropped them through Reset. The configured mark has to be
            // cleared as well, or the new VideoAdZones would come up empty.
            VideoAdZones::ResetConfigured();
            InitializeAllZones();
        }
    }
    // A missing feature counts as unavailable even with everything else in order.
    EXPECT_FALSE(FeatureAvailability::IsAvailable(nullptr));
}

TEST_F(FeatureAvailabilityTest, DailyUsesResetOnANewTrustedDateEvenAYearLater) {
    struct Case {
        const char* name;
        DateTime resetDate;
        bool trusted;
        bool reset;
    };
    const DateTime noon = ManualTrustedClock::Noon();
    // What counts is the calendar date, not the time elapsed: 23:00 the day before is only 13
    // hours back and still resets, while 00:05 on the same day does not. The row from 2025 has the
    // same day and month, so it fails if the year is left out of the comparison.
    const Case cases[] = {
        {"earlier the same day", DateTime::FromCivil(2026, 3, 14, 0, 5, 0, game::DateTimeKind::Utc), true, false},
        {"yesterday", DateTime::FromCivil(2026, 3, 13, 23, 0, 0, game::DateTimeKind::Utc), true, true},
        {"the same day a year before", DateTime::FromCivil(2025, 3, 14, 12, 0, 0, game::DateTimeKind::Utc), true, true},
        {"never reset", DateTime::MinValue(), true, true},
        {"without trusted time", DateTime::FromCivil(2026, 3, 13, 12, 0, 0, game::DateTimeKind::Utc), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.trusted) {
            clock.Sync(noon);
        } else {
            // Without a synced clock there is no trusted date to compare with, so the uses stay as
            // they are even though the stored date is a day old.
            game::TrustedClock::ResetSync();
        }
        // Starting from 0 makes a reset visible, since it restores the allowance of 2.
        profile->SetCount("coins_video", 0);
        profile->set_StoredTime(c.resetDate);
        FeatureAvailability::CheckDailyReset();
        EXPECT_EQ(profile->GetCount("coins_video"), c.reset ? 2 : 0);
        if (c.reset) {
            // A reset also stores the current trusted time, so later checks on the same date leave
            // the counts alone.
            EXPECT_EQ(profile->get_StoredTime(), ManualTrustedClock::Now());
        }
    }
}

// --- rewards

TEST_F(FeatureAvailabilityTest, AWatchedVideoGrantsItsKindsRewardOnceAndUsesOneUse) {
    InitializeAllZones();
    ASSERT_TRUE(FeatureAvailability::IsAvailableById(0));
    Watch(0);
    EXPECT_EQ(FeatureAvailability::get_Shown(), (std::vector<std::string>{"coins_video"}));
    // The table's 25.7 is what gets paid out, cut to 25. The 5 in the client's zone is not used
    // for coins.
    EXPECT_EQ(Coins(), 25) << "the reward amount's whole part";
    EXPECT_EQ(profile->GetCount("coins_video"), 1);

    const std::int32_t before = profile->get_RefillMeter().get_Value();
    Watch(1);
    // The refill adds the zone's amount of 2, not the table's 25, and stops at the meter's
    // maximum.
    EXPECT_EQ(profile->get_RefillMeter().get_Value(), std::min(before + 2, profile->get_RefillMeter().get_Maximum()));
    EXPECT_EQ(profile->GetCount("refill_video"), 1);

    Watch(6);  // the plain video: nothing but the video
    EXPECT_EQ(Coins(), 25);
}

TEST_F(FeatureAvailabilityTest, UnmatchedOrRepeatedRewardsGrantNothing) {
    InitializeAllZones();
    platform::VideoAdClient& client = platform::VideoAdClient::get_Instance();
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"no video playing", [&] { client.PostReward(true, "coins_video", 5); }},
        {"a direct call without a request", [] { FeatureAvailability::OnRewardGranted("coins_video", 5); }},
        {"a result for another zone's feature",
         [&] {
             // The location video's own callbacks are drained first. The result posted after that
             // names a feature whose video was not the one shown.
             FeatureAvailability::ShowForKind(2);  // the location video plays
             (void)engine::NativeMessageQueue::Drain();
             client.PostReward(true, "coins_video", 5);
         }},
        {"a failed result", [&] {
             profile->SetCount("coins_video", 2);
             // The coins video really is requested here, so the failed result meets a matching
             // request and still must neither pay nor take a use.
             FeatureAvailability::Show(game::ObjectPair(Feature(0), nullptr));
             engine::NativeMessageQueue::Clear();  // the client's own callbacks are dropped
             client.PostReward(false, "coins_video", 5);
         }},
        {"an unknown reward name", [&] { FeatureAvailability::OnRewardGranted("nothing_like_it", 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile->SetCount("coins_video", 2);
        const std::int64_t coins = Coins();
        c.act();
        (void)engine::NativeMessageQueue::Drain();
        // The balance is compared with its value just before the act, and the count with the 2 set
        // above, so a grant and a used-up use are both noticed.
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(profile->GetCount("coins_video"), 2);
    }

    // A result repeated after the grant.
    profile->SetCount("coins_video", 2);
    Watch(0);
    EXPECT_EQ(Coins(), 25);
    // The first grant has spent the request. Neither a second result from the client nor a direct
    // call may pay again, so the balance stays at 25 and the count at 1.
    client.PostReward(true, "coins_video", 5);
    (void)engine::NativeMessageQueue::Drain();
    FeatureAvailability::OnRewardGranted("coins_video", 5);
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(profile->GetCount("coins_video"), 1);
}

TEST_F(FeatureAvailabilityTest, AUseIsTakenWithoutALowerBoundAndAnUncountedFeatureKeepsItsUses) {
    InitializeAllZones();
    profile->SetCount("coins_video", 0);
    // Show does not look at the uses left; that is the job of the availability check. The count
    // therefore goes from 0 to -1 and is not held at 0.
    FeatureAvailability::Show(game::ObjectPair(Feature(0), nullptr));  // shown although no use is left
    (void)engine::NativeMessageQueue::Drain();
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(profile->GetCount("coins_video"), -1);

    profile->SetCount("plain_video", 7);
    Watch(6);
    // The plain video has a use limit of 0 in the table, so watching it leaves the stored 7 alone.
    EXPECT_EQ(profile->GetCount("plain_video"), 7);
}

// The refill reward's popup dismisses a shown offer panel when it closes; the
// other rewards' popups leave the panel alone.
TEST_F(FeatureAvailabilityTest, ClosingTheRefillRewardsPopupDismissesTheOfferPanel) {
    // The popup needs its real prefab, so the shipped one is copied into the temporary assets
    // folder. Files loaded earlier are then forgotten so that the copy is picked up.
    std::ifstream prefab(std::string(ShippedAssetsDir()) + "/Resources/UI/PopupPrefab.prefab.json");
    std::stringstream text;
    text << prefab.rdbuf();
    assets->Write("Resources/UI/PopupPrefab.prefab.json", text.str());
    TempAssets::ForgetLoaded();
    game::ContentStore::Shutdown();  // without text tables the messages read as their keys
    game::PopupStack::ClearInstance();
    std::vector<std::string> sent;
    // The handler keeps a reference to the local list, so it has to be removed before this test
    // returns, as is done at the end.
    game::VromiActionDispatch::set_GlobalHandler(
        [&sent](const std::string& action, engine::GameObject* sender, const std::any&) {
            // Only actions sent by the offer panel's own object are recorded; those from the popup
            // or other objects are let through unrecorded.
            if (sender != nullptr && sender->get_name() == "Offer") sent.push_back(action);
            return true;
        });
    auto* panel = engine::GameObject::Create("Offer")->AddComponent<game::OfferPanel>();
    InitializeAllZones();
    struct Case {
        const char* name;
        int kind;
        bool dismissed;
    };
    const Case cases[] = {{"the currency reward", 0, false}, {"the refill reward", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        panel->set_Shown(true);
        Watch(c.kind);
        ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
        EXPECT_TRUE(panel->get_Shown()) << "the panel stays while the popup is open";
        // Closing the popup is the trigger. Right after the grant the panel is still shown, and
        // only this Pop may dismiss it.
        game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
        EXPECT_EQ(panel->get_Shown(), !c.dismissed);
        // The order is part of the expectation: the close action goes out before the dismissed
        // action.
        const std::vector<std::string> expected =
            c.dismissed ? std::vector<std::string>{game::OfferPanel::kDefaultCloseAction,
                                                   game::OfferPanel::kDefaultDismissedAction}
                        : std::vector<std::string>{};
        EXPECT_EQ(sent, expected);
    }
    // The first call makes sure the panel is hidden whatever the loop left behind. The list is
    // then cleared, so the second call is judged alone.
    panel->DismissIfShown();
    sent.clear();
    panel->DismissIfShown();
    EXPECT_TRUE(sent.empty()) << "a panel that is not shown sends nothing";
    game::VromiActionDispatch::set_GlobalHandler(nullptr);
    game::PopupStack::ClearInstance();
}

TEST_F(FeatureAvailabilityTest, SuppressedVideosPlayNothingWhileTheFeatureStaysAvailable) {
    InitializeAllZones();
    FeatureAvailability::set_SuppressVideos(true);
    // Suppressing acts on showing, not on availability, so a button that depends on availability
    // would still be offered.
    EXPECT_TRUE(FeatureAvailability::IsAvailableById(0));
    Watch(0);
    EXPECT_TRUE(FeatureAvailability::get_Shown().empty());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(FeatureAvailabilityTest, CooldownAndTimeLeftHelpers) {
    using game::TimeSpan;
    // The first argument is the time already passed and the second the cooldown in minutes: 5
    // minutes are 300 seconds, less 90 leaves 210. Once more time has passed than the cooldown
    // lasts, the result is zero and not negative.
    EXPECT_EQ(FeatureAvailability::RemainingCooldown(TimeSpan::FromSeconds(90), 5.0f), TimeSpan::FromSeconds(210));
    EXPECT_EQ(FeatureAvailability::RemainingCooldown(TimeSpan::FromSeconds(600), 5.0f), TimeSpan{});
    EXPECT_EQ(FeatureAvailability::RemainingCooldown(TimeSpan::FromSeconds(1), 0.0f), TimeSpan{});
    const DateTime later = ManualTrustedClock::Noon() + TimeSpan::FromSeconds(3600);
    // The span is taken off the time between now and the end: 3600 seconds less 600 leaves 3000.
    // Taking off 7200 would go below zero, so the result is held at zero.
    EXPECT_EQ(FeatureAvailability::TimeLeftUntil(TimeSpan::FromSeconds(600), later), TimeSpan::FromSeconds(3000));
    EXPECT_EQ(FeatureAvailability::TimeLeftUntil(TimeSpan::FromSeconds(7200), later), TimeSpan{});
}

TEST_F(FeatureAvailabilityTest, TheProfileAddsAnUnseenFeatureWithItsDailyAllowance) {
    // The mark is cleared first so that the reads and writes below can be told apart: reading an
    // unseen feature leaves it clear, setting a count raises it.
    profile->set_IsDirty(false);
    EXPECT_EQ(profile->GetCount("refill_video"), 2);
    EXPECT_FALSE(profile->get_IsDirty()) << "the allowance stored on first sight does not mark the profile";
    profile->SetCount("refill_video", 1);
    EXPECT_TRUE(profile->get_IsDirty());
    EXPECT_EQ(profile->GetCount("refill_video"), 1) << "stored once seen";
    // A key that is not in the feature table has no allowance to start from, so it reads as 0.
    EXPECT_EQ(profile->GetCount("no_such_feature"), 0);
    profile->SetCount("", 5);
    EXPECT_EQ(profile->GetCount(""), 0) << "an empty key is never stored";
}

TEST_F(FeatureAvailabilityTest, TheDebugPageListsItsEntriesAndItsTogglesNeedAProfile) {
    game::DebugOptionGroup& page = FeatureAvailability::BuildDebugPage();
    std::vector<std::string> names;
    for (int i = 0; i < page.get_Count(); ++i) names.push_back(page.GetOption(i).get_Name());
    // The order matters as much as the names, because the steps below pick entries by their index
    // in this list.
    EXPECT_EQ(names, (std::vector<std::string>{FeatureAvailability::BackName, "OpenFeatureKind1", "OpenFeatureKind2",
                                               "OpenFeatureKind3", "OpenFeatureKind4", "OpenFeatureKind5",
                                               "OpenFeatureKind6", game::PostMissionOfferRules::kForceOptionName,
                                               FeatureAvailability::SimulateOffersName,
                                               FeatureAvailability::SuppressName,
                                               FeatureAvailability::SecondFlagName, FeatureAvailability::BlockAllName,
                                               FeatureAvailability::ResetUsesName}));
    // Entry 0 goes back, 1 to 6 send actions, 7 forces the offer, 8 simulates it, 9 suppresses
    // videos, 10 is the second flag, 11 blocks all and 12 resets the uses. An entry inserted in
    // between shifts the numbers used below. The cast throws if the entry is not a bool option.
    auto option = [&page](int index) -> game::DebugOptionBool& {
        return dynamic_cast<game::DebugOptionBool&>(page.GetOption(index));
    };
    EXPECT_EQ(FeatureAvailability::BuildDebugPage().get_Count(), 13) << "a rebuild replaces the entries";

    {
        // The post-mission offer's entry logs a simulation of 100 draws and switches itself off.
        LogCapture log;
        option(8).SetValue(true);
        EXPECT_FALSE(option(8).get_BoolValue());
        EXPECT_TRUE(log.Contains(engine::LogType::Log, "Post-mission offer: 100 draws")) << log.Dump();
    }

    // Firing a toggle flips the gate's flag, and the entry reads the same value back. A second
    // firing restores it.
    option(11).Fire();
    EXPECT_TRUE(FeatureAvailability::get_BlockAll());
    EXPECT_TRUE(option(11).get_BoolValue());
    option(11).Fire();
    EXPECT_FALSE(FeatureAvailability::get_BlockAll());
    game::PlayerProfile::SetInstance(nullptr);
    option(9).Fire();
    EXPECT_FALSE(FeatureAvailability::get_SuppressVideos()) << "no profile: the toggle does nothing";
    // The profile is put back because the remaining steps read and change its counts.
    game::PlayerProfile::SetInstance(profile.get());

    // The reset entry makes the next check reset every feature's uses.
    FeatureAvailability::CheckDailyReset();
    // The check just before this has settled today's reset, so the next one must leave the 0 in
    // place. That shows that the later return to 2 comes from the reset entry and not from the
    // date.
    profile->SetCount("coins_video", 0);
    FeatureAvailability::CheckDailyReset();
    EXPECT_EQ(profile->GetCount("coins_video"), 0);
    option(12).Fire();
    FeatureAvailability::CheckDailyReset();
    EXPECT_EQ(profile->GetCount("coins_video"), 2);

    // The post-mission offer's entry brings the offer after the next mission and closes the menu.
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<ShownMenu>();
    // Three more missions would be needed at this point. The entry raises the mission count from 1
    // to the threshold of 4.
    profile->set_OfferThreshold(4);
    profile->set_OfferMissionCount(1);
    option(7).SetValue(true);
    EXPECT_FALSE(option(7).get_BoolValue());
    EXPECT_EQ(profile->get_OfferMissionCount(), 4);
    EXPECT_TRUE(menu->get_CloseRequested());
}

TEST_F(FeatureAvailabilityTest, AnActionEntrySendsItsActionSwitchesOffAndClosesTheMenu) {
    game::DebugOptionGroup& page = FeatureAvailability::BuildDebugPage();
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<ShownMenu>();
    const char* const actions[] = {"OpenFeatureKind1", "OpenFeatureKind2", "OpenFeatureKind3",
                                   "OpenFeatureKind4", "OpenFeatureKind5", "OpenFeatureKind6"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(actions[i]);
        // Index 0 is the way back, so the action entries start at 1.
        auto& entry = dynamic_cast<game::DebugOptionBool&>(page.GetOption(1 + i));
        // A fresh recorder for each entry holds just that entry's action.
        SentActions sent;
        // The request is cleared each time, so every entry has to ask for the close itself.
        menu->set_CloseRequested(false);
        entry.SetValue(true);
        EXPECT_EQ(sent.actions, std::vector<std::string>{actions[i]});
        EXPECT_FALSE(entry.get_BoolValue());
        EXPECT_TRUE(menu->get_CloseRequested());
    }

    // Without a debug menu the action is still sent.
    engine::Object::DestroyImmediate(menu->get_gameObject());
    SentActions sent;
    auto& first = dynamic_cast<game::DebugOptionBool&>(page.GetOption(1));
    first.SetValue(true);
    EXPECT_EQ(sent.Count("OpenFeatureKind1"), 1);
    EXPECT_FALSE(first.get_BoolValue());
}

namespace {

// The analytics events the gate sends, by name: each one's data text.
// A feature's logged events of one subtype: their reported values and parameter texts.
struct FeatureEvent {
    std::string value;
    std::string data;
};

// Picks the events with the given name whose "st2" parameter equals the subtype, and keeps their
// "v" and "data" texts in the order they were sent.
std::vector<FeatureEvent> FeatureEvents(const char* name, const char* subtype) {
    std::vector<FeatureEvent> found;
    for (const auto& event : platform::KontagentClient::CustomEvents(name))
        if (platform::KontagentParam(event.params, "st2") == subtype)
            found.push_back({platform::KontagentParam(event.params, "v"), platform::KontagentParam(event.params, "data")});
    return found;
}

// Reports sent when a feature is shown carry one subtype and those sent on a grant the other, so a
// single showing can be checked at both ends.
std::vector<FeatureEvent> Offers(const char* name) { return FeatureEvents(name, "feature_opened"); }
std::vector<FeatureEvent> Rewards(const char* name) { return FeatureEvents(name, "feature_claimed"); }

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(FeatureAvailabilityTest, ALocationVideoChargesTheMissionsLocationOnlyAtTheRewardedKind) {
    InitializeAllZones();
    // Feature events are reported while the game's root runs.
    (void)engine::GameObject::Create("Root")->AddComponent<game::AppRoot>();
    ResetAnalyticsServices();
    // The sender is started only after the services were reset, and the client's record is then
    // emptied so that just this test's events are counted.
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    platform::KontagentClient::Reset();
    game::GameState& state = game::GameState::get_Instance();
    state.Reset();
    game::LocationState& canyon = state.get_Table().GetOrCreate("canyon");
    game::LocationState& forest = state.get_Table().GetOrCreate("forest");

    game::MissionLocationDefinition rewarded;
    // This is the kind of the location, a numbering separate from the feature kinds: 6 is the
    // rewarded one here, while the feature shown is of kind 2.
    rewarded.set_Kind(6);
    rewarded.set_SceneName("canyon");
    game::MissionLocationDefinition ordinary;
    ordinary.set_Kind(1);
    ordinary.set_SceneName("forest");
    game::MissionLocation canyonLocation(&rewarded);
    game::MissionLocation forestLocation(&ordinary);
    game::MissionDefinition canyonMission;
    canyonMission.set_Location(&canyonLocation);
    game::MissionDefinition forestMission;
    forestMission.set_Location(&forestLocation);

    struct Case {
        const char* name;
        game::MissionDefinition* mission;
        std::int32_t canyonCharge;
        const char* reported;
    };
    // Without a rewarded location the event reports 1, the amount of zone z2. With one it reports
    // 25, the whole part of the table's 25.7. The charge is not cleared between cases, so the
    // rewarded mission has to come last.
    const Case cases[] = {
        {"no mission", nullptr, 0, "1"},
        {"a mission at another kind", &forestMission, 0, "1"},
        {"a mission at the rewarded kind", &canyonMission, 25, "25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile->SetCount("location_video", 2);
        // Emptying the record per case is what allows exactly one offer and one reward to be
        // expected below.
        platform::KontagentClient::Reset();
        // The mission travels as the second half of the pair, and the gate finds the location to
        // charge through it.
        FeatureAvailability::Show(game::ObjectPair(Feature(2), c.mission));
        (void)engine::NativeMessageQueue::Drain();
        EXPECT_EQ(canyon.pendingCharge, c.canyonCharge) << "the reward amount's whole part";
        // A single charge is counted for the rewarded location, and the forest never gets one
        // although a mission there was shown too.
        EXPECT_EQ(canyon.grantCount, c.canyonCharge > 0 ? 1 : 0);
        EXPECT_EQ(forest.grantCount, 0);
        ASSERT_EQ(Offers("feature_location").size(), 1U);
        const std::vector<FeatureEvent> rewards = Rewards("feature_location");
        ASSERT_EQ(rewards.size(), 1U);
        EXPECT_EQ(rewards[0].value, c.reported);
        EXPECT_FALSE(Has(rewards[0].data, "feature_text")) << rewards[0].data;
    }
    state.Reset();
    ResetAnalyticsServices();
}

TEST_F(FeatureAvailabilityTest, ATimerVideoSkipsTheRequestsRunningCountdownByTheFeaturesSpan) {
    // The timer zone gets a reward amount, so its video is ready.
    std::string zones = kZones;
    const std::string noAmount = R"("amount": 0, "rewardName": "timer_video")";
    // The search text must match kZones to the letter. If that line changes, find returns npos and
    // replace throws.
    zones.replace(zones.find(noAmount), noAmount.size(), R"("amount": 3, "rewardName": "timer_video")");
    platform::DeviceProfile::Parse(zones, "video zones").ApplyToEngine();
    // The client is reset and the zones are set up after the new profile is applied, so that kind
    // 4 is judged by the amount of 3.
    platform::VideoAdClient::get_Instance().Reset();
    InitializeAllZones();
    ASSERT_TRUE(FeatureAvailability::IsAvailableById(4));
    ResetAnalyticsServices();
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    platform::KontagentClient::Reset();
    game::WeaponData* data = MakeRootWeaponData(*profile);
    game::WeaponDefinition rifle;
    rifle.set_Id("rifle");
    // The length is in minutes, as the expected time left of 120 minutes below shows.
    game::WeaponData::Timer* timer = data->StartTimer("rifle", &rifle, 120.0f);
    ASSERT_NE(timer, nullptr);
    timer->RecomputeRemaining();
    TimeSpan skipped;
    (void)timer->add_Callback([&skipped](game::WeaponData::Timer&, TimeSpan span) { skipped = span; });

    game::ObjectPair request(Feature(4), nullptr);
    // The context holds a plain Timer pointer. An std::any gives its value back only for the exact
    // type stored, so other code that fills the context has to store the same pointer type.
    request.set_Context(std::any(timer));
    FeatureAvailability::Show(request);
    // This is read before the drain, while the request is pending and the countdown still has its
    // full 120 minutes.
    EXPECT_EQ(FeatureAvailability::GetTimerTimeLeft(), TimeSpan::FromMinutes(120.0));
    (void)engine::NativeMessageQueue::Drain();
    // The skip comes from the feature's duration of 30 minutes, not from the zone's amount of 3.
    EXPECT_EQ(skipped, TimeSpan::FromMinutes(30.0));
    EXPECT_TRUE(timer->get_IsSkipping());
    EXPECT_EQ(profile->GetCount("timer_video"), 1);
    const std::vector<FeatureEvent> offers = Offers("feature_timer");
    ASSERT_EQ(offers.size(), 1U);
    // The event sent at showing carries the 120 minutes of the countdown and the timer's id as its
    // text.
    EXPECT_TRUE(Has(offers[0].data, R"("elapsed_minutes":"120")")) << offers[0].data;
    EXPECT_TRUE(Has(offers[0].data, R"("feature_text":"rifle")")) << offers[0].data;
    const std::vector<FeatureEvent> rewards = Rewards("feature_timer");
    ASSERT_EQ(rewards.size(), 1U);
    // The reported value is the number of minutes skipped.
    EXPECT_EQ(rewards[0].value, "30");
    EXPECT_TRUE(Has(rewards[0].data, R"("feature_text":"rifle")")) << rewards[0].data;
    EXPECT_EQ(FeatureAvailability::GetTimerTimeLeft(), TimeSpan{}) << "the request is spent";

    // A countdown the weapon data no longer runs is never touched, nor is a request without one.
    ASSERT_TRUE(timer->Finish());
    skipped = TimeSpan{};
    platform::KontagentClient::Reset();
    // The null needs the cast so that both list elements have the same type; a bare nullptr would
    // not compile here. It also keeps the stored context a Timer pointer.
    for (game::WeaponData::Timer* held : {timer, static_cast<game::WeaponData::Timer*>(nullptr)}) {
        game::ObjectPair stale(Feature(4), nullptr);
        stale.set_Context(std::any(held));
        FeatureAvailability::Show(stale);
        (void)engine::NativeMessageQueue::Drain();
    }
    EXPECT_EQ(skipped, TimeSpan{});
    // Both requests still report a reward, though nothing was skipped. The value falls back to 3,
    // the amount of the timer zone.
    ASSERT_EQ(Rewards("feature_timer").size(), 2U);
    EXPECT_EQ(Rewards("feature_timer")[0].value, "3");
    ResetAnalyticsServices();
}

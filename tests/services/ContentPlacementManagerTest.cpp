#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticsReporter.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/NativeMessageQueue.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "platform/ContentPlacementClient.h"
#include "platform/DeviceProfile.h"
#include "profile/PlayerProfile.h"
#include "services/ContentPlacementManager.h"
#include "services/DeviceClock.h"
#include "storage/ConfigKeys.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::ContentPlacementManager;
using game::DateTime;
using game::PlacementId;
using game::StoreItemDefinition;

platform::ContentPlacementClient& Client() { return platform::ContentPlacementClient::get_Instance(); }

// Game data with store items, placement listings, a counted
// goal and the claim-at-once setting; a profile; the client's badge values
// from the device profile; a device clock the test moves.
class ContentPlacements : public ::testing::Test {
protected:
    void SetUp() override { Load(true); }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        game::DeviceClock::SetSource({});
        game::PlayerProfile::SetInstance(nullptr);
        ContentPlacementManager::Reset();
        Client().Reset();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        platform::DeviceProfile().ApplyToEngine();
    }

    void Load(bool claimAtOnce) {
        ContentPlacementManager::Reset();
        Client().Reset();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"StoreItems", "StoreItems"},
                                                     {"PlacementListings", "PlacementListings"},
                                                     {"CountedGoals", "CountedGoals"}}));
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition", {{{"id", "gem_pack"}, {"kind", "6"}},
                                                                       {{"id", "premium_bundle"}, {"kind", "6"}},
                                                                       {{"id", "reward_3"}, {"kind", "6"}}}));
        assets.WriteResource("GameData/PlacementListings",
                             DataAssetDocument("PlacementListingRecord",
                                               {{{"key", "offers"}, {"placementNames", "gem_pack , reward_3"}},
                                                {{"key", "reward_3"}, {"placementNames", "reward_3"}}}));
        assets.WriteResource("GameData/CountedGoals", DataAssetDocument("CountedGoalDefinition", {{{"id", "hunt10"}}}));
        assets.WriteResource("GameData/GlobalSettings",
                             DataAssetDocument("GlobalSettings",
                                               {{{"claimPlacementAtOnce", claimAtOnce ? "true" : "false"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::PlayerProfile::SetInstance(&profile);
        game::DeviceClock::SetSource([this] { return localNow; });
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject*,
                                                            const std::any& data) {
            if (action == StoreItemDefinition::kGrantedAction)
                granted.push_back(std::any_cast<StoreItemDefinition*>(data)->get_Id());
            return true;
        });
    }
    [[nodiscard]] static std::vector<std::string> Requests() { return Client().get_calls(); }

    TempAssets assets;
    LogCapture log;
    game::PlayerProfile profile;
    DateTime localNow = DateTime::FromCivil(2026, 6, 1, 9, 0, 0, game::DateTimeKind::Local);
    std::vector<std::string> granted;
};

TEST_F(ContentPlacements, RequestsBecomeTheClientsPlacementNames) {
    struct Case {
        const char* name;
        std::function<void()> request;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"by id", [] { ContentPlacementManager::RequestPlacement(PlacementId::StoreOpened); }, {"ContentRequest store_opened"}},
        {"variant form", [] { ContentPlacementManager::RequestPlacement(PlacementId::MainMenu, true); },
         {"ContentRequestVariant main_menu"}},
        {"numbered", [] { ContentPlacementManager::RequestNumberedPlacement(4); }, {"ContentRequest mission_4"}},
        {"secondary numbered", [] { ContentPlacementManager::RequestSecondaryNumberedPlacement(12); },
         {"ContentRequest location_12"}},
        {"purchase: prefix stripped, negative price 0, lower case",
         [] { ContentPlacementManager::RequestPurchasePlacement("store.Gem_Pack", -5); }, {"ContentRequest purchase_gem_pack_0"}},
        {"purchase with price", [] { ContentPlacementManager::RequestPurchasePlacement("Gold", 499); },
         {"ContentRequest purchase_gold_499"}},
        {"purchase without item id", [] { ContentPlacementManager::RequestPurchasePlacement("", 499); }, {}},
        {"missing currency", [] { ContentPlacementManager::RequestCurrencyPlacement("gems"); }, {"ContentRequest currency_gems"}},
        {"formatted", [] { ContentPlacementManager::RequestFormattedPlacement("Big Sale", 7); },
         {"ContentRequest custom_big sale_7"}},
        {"by free name", [] { ContentPlacementManager::RequestPlacementByName("anything"); }, {"ContentRequest anything"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Client().Reset();
        c.request();
        EXPECT_EQ(Requests(), c.calls);
    }
}

TEST_F(ContentPlacements, RequestingTheBadgePlacementHidesTheBadgeForThreeHours) {
    platform::DeviceProfile::Parse(R"({"services": {"contentPlacement": {"notificationValues": {"more_games": "4"}}}})", "test")
        .ApplyToEngine();
    EXPECT_EQ(ContentPlacementManager::GetBadgeCount(), 4);
    ContentPlacementManager::RequestPlacement(PlacementId::MoreGames);
    EXPECT_TRUE(ContentPlacementManager::get_IsBadgePlacementOpen());
    localNow = localNow.AddMinutes(179);
    EXPECT_EQ(ContentPlacementManager::GetBadgeCount(), 0);
    localNow = localNow.AddMinutes(2);
    EXPECT_EQ(ContentPlacementManager::GetBadgeCount(), 4);
    localNow = localNow.AddMinutes(1);
    EXPECT_EQ(ContentPlacementManager::GetBadgeCount(), 4);

    platform::DeviceProfile::Parse(R"({"services": {"contentPlacement": {"notificationValues": {"more_games": "lots"}}}})", "t")
        .ApplyToEngine();
    EXPECT_EQ(ContentPlacementManager::GetBadgeCount(), 0);
}

TEST_F(ContentPlacements, RewardNamesFollowTheFirstMatchingRule) {
    struct Case {
        const char* reward;
        std::vector<std::string> granted;
        bool noticeKept;
        int goalProgress;
    };
    const Case cases[] = {
        {"gem_pack", {"gem_pack"}, true, 0},                 // the whole name is a store item
        {"premium_bundle", {"premium_bundle"}, true, 0},     // whether or not a listing names it
        {"item_gem_pack", {"gem_pack"}, false, 0},           // store-item reward: the resave notice is answered
        {"item_premium_bundle", {"premium_bundle"}, false, 0},
        {"item_unknown", {}, true, 0},                       // no such store item: the notice stays
        {"goal_hunt10", {}, true, 1},                        // goal progress, no item
        {"goal_unknown", {}, true, 0},
        {"item_reward_3", {}, true, 0},                      // holds the reward name: a claim, never a store item
        {"", {}, true, 0},
        {"nothing_we_know", {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        game::PlayerProfile fresh;
        game::PlayerProfile::SetInstance(&fresh);
        fresh.set_ResaveNotice(true);
        granted.clear();
        Client().RaiseRewardGranted(c.reward);  // not registered: nothing
        EXPECT_TRUE(granted.empty());
        ContentPlacementManager::OnRewardGranted(c.reward);
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(fresh.get_ResaveNotice(), c.noticeKept);
        EXPECT_EQ(fresh.GetGoalProgress(c.reward), c.goalProgress);
    }
}

TEST_F(ContentPlacements, ARewardPlacementIsClaimedAtOnceOrWhenItsRewardArrives) {
    ContentPlacementManager::RequestRewardPlacement(3);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"ContentRequest reward_3"}));
    EXPECT_EQ(granted, (std::vector<std::string>{"reward_3"}));
    EXPECT_FALSE(profile.HasPendingPlacement("reward_3"));

    Load(false);
    granted.clear();
    ContentPlacementManager::RequestRewardPlacement(3);
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(profile.HasPendingPlacement("reward_3"));
    ContentPlacementManager::Initialise("token", "secret");
    Client().RaiseRewardGranted("reward_3");
    EXPECT_EQ(granted, (std::vector<std::string>{"reward_3"}));
    EXPECT_FALSE(profile.HasPendingPlacement("reward_3"));
    Client().RaiseRewardGranted("reward_3");  // claimed once only
    EXPECT_EQ(granted.size(), 1u);
}

TEST_F(ContentPlacements, ClientEventsReachTheirHandlersOnceRegistered) {
    std::vector<std::string> popups;
    std::vector<std::string> purchases;
    ContentPlacementManager::set_PopupPresenter([&](const std::string& title) { popups.push_back(title); });
    ContentPlacementManager::set_PurchaseStarter([&](const std::string& product) { purchases.push_back(product); });
    ContentPlacementManager::Initialise("the-token", "the-secret");
    ContentPlacementManager::Initialise("the-token", "the-secret");  // handlers are not doubled
    EXPECT_EQ(Client().get_token(), "the-token");
    EXPECT_EQ(Client().get_secret(), "the-secret");
    for (const std::string& call : Requests()) EXPECT_EQ(call.find("secret"), std::string::npos);

    ContentPlacementManager::RequestPlacement(PlacementId::MoreGames);
    Client().RaiseContentDismissed();
    EXPECT_FALSE(ContentPlacementManager::get_IsBadgePlacementOpen());

    ContentPlacementManager::RequestPlacement(PlacementId::MoreGames);
    Client().RaiseContentRequestFailed("store_opened");
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(ContentPlacementManager::get_IsBadgePlacementOpen());
    Client().RaiseContentRequestFailed("more_games");
    EXPECT_EQ(popups.size(), 1u);

    game::AnalyticsReporter::set_PurchaseContext(0);
    Client().RaisePurchasePresented("com.example.gems");
    EXPECT_EQ(purchases, (std::vector<std::string>{"com.example.gems"}));
    EXPECT_EQ(game::AnalyticsReporter::get_PurchaseContext(), ContentPlacementManager::kPlacementPurchaseContext);
    EXPECT_FALSE(Client().AskShouldMakeRequest());
}

TEST_F(ContentPlacements, WithAContentListTheServiceAnswersEachRequestBetweenFrames) {
    engine::NativeMessageQueue::Clear();
    std::vector<std::string> popups;
    ContentPlacementManager::set_PopupPresenter([&](const std::string& title) { popups.push_back(title); });
    const auto answerFor = [](const char* content) {
        platform::DeviceProfile::Parse(std::string(R"({"services": {"contentPlacement": {"content": )") + content + "}}}",
                                       "test")
            .ApplyToEngine();
    };
    ContentPlacementManager::Initialise("token", "secret");

    // Content the service holds is shown and closed: the badge placement is no longer open.
    answerFor(R"(["level_up", "more_games"])");
    ContentPlacementManager::RequestPlacement(PlacementId::MoreGames);
    EXPECT_TRUE(ContentPlacementManager::get_IsBadgePlacementOpen()) << "the answer waits for the next frame";
    engine::NativeMessageQueue::Drain();
    EXPECT_FALSE(ContentPlacementManager::get_IsBadgePlacementOpen());
    EXPECT_TRUE(popups.empty());

    // A placement without content fails; only the badge placement's failure shows the popup.
    answerFor(R"(["level_up"])");
    ContentPlacementManager::RequestPlacement(PlacementId::MoreGames);
    ContentPlacementManager::RequestPlacement(PlacementId::Sale, true);
    ContentPlacementManager::RequestPlacement(PlacementId::LevelUp);
    engine::NativeMessageQueue::Drain();
    EXPECT_FALSE(ContentPlacementManager::get_IsBadgePlacementOpen());
    EXPECT_EQ(popups.size(), 1u);
    const std::vector<std::string> calls = Requests();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"Answer failed more_games", "Answer failed sale", "Answer shown level_up"}));

    // Without a content list the service answers nothing, nor does a client that has stopped.
    answerFor("null");
    ContentPlacementManager::RequestPlacement(PlacementId::MoreGames);
    engine::NativeMessageQueue::Drain();
    EXPECT_TRUE(ContentPlacementManager::get_IsBadgePlacementOpen());
    answerFor(R"([])");
    ContentPlacementManager::RequestPlacement(PlacementId::MoreGames);
    Client().Shutdown();
    engine::NativeMessageQueue::Drain();
    EXPECT_TRUE(ContentPlacementManager::get_IsBadgePlacementOpen());
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
}

TEST_F(ContentPlacements, ShutdownActsOnlyWithTheContentPlacementSwitchOn) {
    struct Case {
        const char* name;
        const char* configuration;  // null: the content store is not ready
        bool stops;
    };
    const Case cases[] = {{"no configuration", nullptr, false},
                          {"switch off", "false", false},
                          {"switch on", "true", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        if (c.configuration != nullptr)
            game::ContentStore::InitializeWith(
                {{"Base", std::string("<Configuration><Entry name=\"CrossPromo.Enabled\">") + c.configuration +
                              "</Entry></Configuration>"}});
        Client().Reset();
        ContentPlacementManager::Initialise("token", "secret");
        ContentPlacementManager::Shutdown();
        EXPECT_EQ(Client().get_isStarted(), !c.stops);
        EXPECT_EQ(Client().rewardGranted.get_count(), c.stops ? 0u : 1u);
        EXPECT_EQ(Client().shouldShowPushContent.get_count(), c.stops ? 0u : 1u);
    }
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
}

TEST_F(ContentPlacements, AnUnavailableClientIsNotStarted) {
    platform::DeviceProfile::Parse(R"({"services": {"contentPlacement": {"available": false}}})", "test").ApplyToEngine();
    ContentPlacementManager::Initialise("token", "secret");
    EXPECT_FALSE(Client().get_isStarted());
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Client().rewardGranted.get_count(), 0u);
}

TEST_F(ContentPlacements, TheQueuedPlacementsAreRequestedInOrderEvenWhenOneIsClaimedOnTheWay) {
    Load(false);
    profile.AddPendingPlacement("reward_3");
    profile.AddPendingPlacement("offers");
    profile.AddPendingPlacement("reward_3");
    ASSERT_EQ(profile.get_PendingPlacements(), (std::vector<std::string>{"reward_3", "offers"}));
    Load(true);  // the first request claims its reward and unqueues it during the walk
    profile.RequestPendingPlacements();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"ContentRequest reward_3", "ContentRequest offers"}));
    EXPECT_EQ(granted, (std::vector<std::string>{"reward_3"})) << "a listing whose store item is missing grants nothing";
    EXPECT_TRUE(profile.get_PendingPlacements().empty());
}

}  // namespace

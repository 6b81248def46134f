/*
 * Tests the shortfall screen on its own, without booting the game, against small hand-written
 * tables of packs, products and features. The fixture builds an engine, loads those tables, starts
 * the store on a described device and records the actions that reach the global handler. Open
 * hands the screen a request, Listed turns its items into ids, and HandleAction is called directly
 * for closing, opening a feature and buying. Much of the state is static or process-wide, so setup
 * clears what an earlier test may have left and teardown clears it again.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "Libraries/VromIAP.h"
#include "analytics/AnalyticsEventSender.h"
#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "app/GameSingletons.h"
#include "app/EventScheduler.h"
#include "app/TimeScaleController.h"
#include "common/AnalyticsSpool.h"
#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ObjectPair.h"
#include "gamedata/StoreItemDefinition.h"
#include "platform/DeviceProfile.h"
#include "platform/KontagentClient.h"
#include "platform/PaymentQueue.h"
#include "presentation/ImpactEffects.h"
#include "profile/NotEnoughCurrencyRequest.h"
#include "profile/PlayerProfile.h"
#include "screens/AnalyticsRoot.h"
#include "screens/NotEnoughCurrencyScreen.h"
#include "services/ReachabilityRelay.h"
#include "services/StoreController.h"
#include "profile/store/IStore.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::NotEnoughCurrencyScreen;
using game::StoreItemDefinition;

// The product ids must match the productId values in the tables below, since that is how a pack
// finds its store product. The outcome makes a started purchase end as cancelled.
constexpr const char* kDevice = R"({"network": {"reachability": "ReachableViaWiFi"}, "services": {"store": {"products": [
    {"id": "coins.s", "title": "S", "price": 0.99, "outcome": "cancel"},
    {"id": "coins.m", "title": "M", "price": 4.99, "outcome": "cancel"},
    {"id": "coins.l", "title": "L", "price": 9.99, "outcome": "cancel"},
    {"id": "coins.xl", "title": "XL", "price": 19.99, "outcome": "cancel"},
    {"id": "coins.off", "title": "Off", "price": 2.99, "outcome": "cancel"},
    {"id": "gems.s", "title": "Gems", "price": 1.99, "outcome": "cancel"}]}}})";

// Coin packs of 100, 500, 1200 and 3000 coins at 0.99, 4.99, 9.99 and 19.99,
// a coin pack not offered as a top-up and a gem pack; coin features of kinds
// 6 and 7 and a gem feature; a suggested pack price of 9.99.
class NotEnoughCurrencyScreenTest : public ::testing::Test {
protected:
    // The order matters: the device is applied before the engine exists, the leftovers are reset
    // before anything is loaded, and the documents are written before the tables are read from
    // them. The store starts last, once the products it sells are known.
    void SetUp() override {
        platform::DeviceProfile::Parse(kDevice, "<test>").ApplyToEngine();
        world = std::make_unique<engine::Engine>();
        // A game booted earlier in this process may leave its store behind.
        game::ResetGameSingletons();
        game::StoreController::Shutdown();
        game::StoreKitEvents::Reset();
        vrom_iap::Reset();
        platform::PaymentQueue::Reset();
        engine::Application::SetPlaying(true);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        // The index names the tables to load, so a new table needs an entry here as well as its
        // own document.
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"},
                                                                                {"StoreItems", "StoreItems"},
                                                                                {"Products", "Products"},
                                                                                {"Features", "Features"}}));
        assets.WriteResource("GameData/GlobalSettings",
                             DataAssetDocument("GlobalSettings", {{{"suggestedPackPrice", "9.99"}}}));
        assets.WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "coins"}, {"nameKey", "coins_name"}},
                                                                                    {{"id", "gems"}}}));
        // Builds one table row with its values as text. The isTopUp flag decides whether the
        // screen may offer the pack at all.
        const auto pack = [](const char* id, const char* currency, const char* count, const char* product,
                             const char* topUp) {
            return std::vector<std::pair<std::string, std::string>>{{"id", id},          {"kind", "3"},
                                                                    {"contentId", currency}, {"count", count},
                                                                    {"productId", product}, {"isTopUp", topUp}};
        };
        // The rows are out of order on purpose of the check: the expected lists run from small to
        // large, which this table does not. The 5000 coin pack and the 9000 gem pack are both
        // bigger than the largest valid pack, so they would show up in the lists if the top-up
        // flag or the currency were ignored.
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition", {pack("pack_xl", "coins", "3000", "coins.xl", "true"),
                                                                       pack("pack_s", "coins", "100", "coins.s", "true"),
                                                                       pack("pack_l", "coins", "1200", "coins.l", "true"),
                                                                       pack("pack_m", "coins", "500", "coins.m", "true"),
                                                                       pack("pack_off", "coins", "5000", "coins.off", "false"),
                                                                       pack("pack_gems", "gems", "9000", "gems.s", "true")}));
        assets.WriteResource(
            "GameData/Products",
            DataAssetDocument("ProductDefinition", {{{"productId", "coins.xl"}, {"storeItemId", "pack_xl"}, {"price", "19.99"}},
                                                    {{"productId", "coins.s"}, {"storeItemId", "pack_s"}, {"price", "0.99"}},
                                                    {{"productId", "coins.l"}, {"storeItemId", "pack_l"}, {"price", "9.99"}},
                                                    {{"productId", "coins.m"}, {"storeItemId", "pack_m"}, {"price", "4.99"}},
                                                    {{"productId", "coins.off"}, {"storeItemId", "pack_off"}, {"price", "2.99"}},
                                                    {{"productId", "gems.s"}, {"storeItemId", "pack_gems"}, {"price", "1.99"}}}));
        // The expected lists name coins_offers before coins_video, the reverse of their order
        // here, so table order alone does not satisfy them. The gem feature must stay out of a
        // coin shortfall.
        assets.WriteResource("GameData/Features",
                             DataAssetDocument("FeatureDefinition", {{{"key", "coins_video"}, {"kind", "6"}, {"currencyId", "coins"}},
                                                                     {{"key", "gems_video"}, {"kind", "6"}, {"currencyId", "gems"}},
                                                                     {{"key", "coins_offers"}, {"kind", "7"}, {"currencyId", "coins"}}}));
        // Forgets assets loaded before, so that the tables come from the documents written above.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        // The instance is a plain pointer to this fixture's member, so teardown has to clear it
        // before the member is destroyed.
        game::PlayerProfile::SetInstance(&profile);
        game::StoreController::get_Instance()->StartInit();
        // The store's answers arrive as native messages, which nothing else handles here because
        // no game loop runs.
        Drain();
        // Takes the place of the game's own handler: it notes the action and reports it as
        // handled. It captures this, so teardown removes it first.
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject*, const std::any&) {
            sent.push_back(action);
            return true;
        });
        screen = engine::GameObject::Create("NotEnough")->AddComponent<NotEnoughCurrencyScreen>();
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        game::StoreController::Shutdown();
        game::StoreKitEvents::Reset();
        vrom_iap::Reset();
        platform::PaymentQueue::Reset();
        // Messages still queued are dropped, so they do not reach objects of a later test.
        engine::NativeMessageQueue::Clear();
        game::PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        // The engine goes before the asset folders, which are destroyed with the fixture's members
        // after this method.
        world.reset();
        engine::Application::CancelQuit();
        game::ResetGameSingletons();
        // Puts the device back to an empty description, so the products and network state above do
        // not carry over.
        platform::DeviceProfile::Parse("{}", "<default>").ApplyToEngine();
    }
    // Several passes are made because handling one message may queue another.
    static void Drain() {
        for (int i = 0; i < 10; ++i) (void)engine::NativeMessageQueue::Drain();
    }
    // A new screen: the suggested price is read once per screen.
    void Reopen() {
        // The old screen is destroyed at once, so two screens never exist side by side. A request
        // given to it is lost, and callers must call Open again.
        engine::Object::DestroyImmediate(screen->get_gameObject());
        screen = engine::GameObject::Create("NotEnough")->AddComponent<NotEnoughCurrencyScreen>();
    }
    static StoreItemDefinition* Item(const char* id) { return game::GameDatabase::get_Instance().GetStoreItem(id); }
    // Opens the screen for a purchase of `need` coins; the callback counts its cancels.
    std::shared_ptr<game::NotEnoughCurrencyRequest> Open(std::int32_t need, const char* currency = "coins") {
        // The wallet starts empty in this fixture, so the need is also the shortfall unless a test
        // adds coins first.
        auto info = std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "gun", game::ItemAmount(currency, need), 1, 7);
        auto request = std::make_shared<game::NotEnoughCurrencyRequest>(info, [this](const auto&, bool cancelled) {
            if (cancelled) ++cancels;
            return true;
        });
        // The request travels inside a std::any as a shared pointer of exactly this type; any
        // other content makes the list fail, as a test below shows. The caller gets the same
        // request and can watch its callback.
        screen->set_Request(std::any(request));
        return request;
    }
    // What the list shows: feature keys, then pack ids with their badges.
    std::vector<std::string> Listed() {
        std::vector<std::any> items;
        screen->GetItems(std::nullopt, 0, 0, items);
        std::vector<std::string> shown;
        for (const std::any& item : items) {
            if (const auto* pair = std::any_cast<game::ObjectPair>(&item)) {
                shown.push_back(static_cast<game::FeatureDefinition*>(pair->get_First())->get_Key());
            } else {
                // The value form of any_cast throws when the entry is neither a feature pair nor a
                // pack, so an unexpected type fails the test.
                StoreItemDefinition* pack = std::any_cast<StoreItemDefinition*>(item);
                // The screen writes badges and captions on what it lists, so it must work on
                // copies; the same pointer as in the database would mean that the shared record
                // gets changed.
                EXPECT_NE(pack, Item(pack->get_Id().c_str())) << "a clone, not the shared record";
                shown.push_back(pack->get_Id());
            }
        }
        return shown;
    }

    TempAssets assets;
    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
    // Owned by the engine world through its game object, and replaced by Reopen, so tests should
    // not keep an older copy of this pointer.
    NotEnoughCurrencyScreen* screen = nullptr;
    // The names of the actions that reached the global handler, in the order they were sent.
    std::vector<std::string> sent;
    int cancels = 0;
};

// For a need of 50 all four packs cover the shortfall, so the list is cut to the first and one
// more. At a suggested 9.99 that is pack_l; at 7.0 no pack has that price, and pack_m, the next
// after the first, stays. A need of 1000 leaves only the packs of 1200 and 3000, and a need of
// 100000 falls back to the one with 3000.
TEST_F(NotEnoughCurrencyScreenTest, FeaturesComeFirstThenTheCoveringPacksTrimmedToTwo) {
    const struct {
        const char* name;
        float suggested;
        std::int32_t need;
        std::vector<std::string> listed;
    } cases[] = {
        {"one covering pack costs the suggested price", 9.99f, 50,
         {"coins_offers", "coins_video", "pack_s", "pack_l"}},
        {"no pack at the suggested price", 7.0f, 50, {"coins_offers", "coins_video", "pack_s", "pack_m"}},
        {"the first pack at the suggested price or more", 0.5f, 50, {"coins_offers", "coins_video", "pack_s", "pack_m"}},
        {"two covering packs stay", 9.99f, 1000, {"coins_offers", "coins_video", "pack_l", "pack_xl"}},
        {"no pack covers: the largest", 9.99f, 100000, {"coins_offers", "coins_video", "pack_xl"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The price has to change before Reopen, since a screen that has already read it keeps the
        // old value.
        game::GameDatabase::get_Instance().get_GlobalSettings()->set_SuggestedPackPrice(c.suggested);
        Reopen();
        Open(c.need);
        EXPECT_EQ(Listed(), c.listed);
    }
}

TEST_F(NotEnoughCurrencyScreenTest, TheBalanceLowersTheShortfall) {
    // 1000 - 950 leaves 50 missing, so the list equals that of a need of 50. Without the balance
    // it would be pack_l and pack_xl.
    profile.get_Wallet().AddWithReason("coins", 950, 0, 0);
    Open(1000);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"coins_offers", "coins_video", "pack_s", "pack_l"}));
}

TEST_F(NotEnoughCurrencyScreenTest, TheFirstPackWearsTheFirstBadgeAndLaterBadgesGetTheCaption) {
    // The badge goes on the shared record before the screen opens, so the listed copy carries it
    // too.
    Item("pack_l")->SetBadge("Best value");
    Open(50);
    std::vector<std::any> items;
    screen->GetItems(std::nullopt, 0, 0, items);
    // Two features take the places 0 and 1, which puts the packs at 2 and 3 below.
    ASSERT_EQ(items.size(), 4u);
    auto* first = std::any_cast<StoreItemDefinition*>(items[2]);
    auto* second = std::any_cast<StoreItemDefinition*>(items[3]);
    // No text table is written by this fixture, so the texts expected from the screen are keys in
    // brackets, while the badge set by the test comes back as it is.
    EXPECT_EQ(first->GetBadge(), "[store_first_pack_badge]");
    EXPECT_EQ(second->GetBadge(), "Best value");
    EXPECT_EQ(second->GetCaption(), "[store_badged_pack_caption]");
    EXPECT_EQ(Item("pack_s")->GetBadge(), "") << "the shared record keeps its texts";
}

TEST_F(NotEnoughCurrencyScreenTest, APackWithoutAProductIsNeverTheSuggestedPack) {
    // The product still sells the pack, but the pack no longer names it.
    Item("pack_l")->set_ProductId("");
    Open(50);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"coins_offers", "coins_video", "pack_s", "pack_m"}));
    Item("pack_s")->set_ProductId("");
    // The change to pack_l still holds, so in this second round neither the first pack nor the one
    // at the suggested price has a product.
    Reopen();
    Open(50);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"coins_offers", "coins_video", "pack_s", "pack_m"}))
        << "a first pack without a product counts as below the suggested price";
}

TEST_F(NotEnoughCurrencyScreenTest, WithoutARequestTheListFails) {
    // Setting a wrong type is accepted without complaint; the error comes only when the list is
    // asked for its items.
    screen->set_Request(std::any(std::string("not a request")));
    std::vector<std::any> items;
    try {
        screen->GetItems(std::nullopt, 0, 0, items);
        FAIL() << "no error";
    } catch (const engine::InvalidOperationException& error) {
        // The message is compared as text, since both sides are C strings and comparing them
        // directly would compare addresses.
        EXPECT_STREQ(error.what(), NotEnoughCurrencyScreen::MissingShortfallRequestMessage);
    }
}

TEST_F(NotEnoughCurrencyScreenTest, CloseCancelsThePurchaseOnceAndResumesTheGame) {
    game::TimeScaleController* time = game::TimeScaleController::get_Instance();
    // No game loop runs here, so Start is called by hand; it is what pauses the game.
    screen->Start();
    ASSERT_TRUE(time->get_IsPaused());
    Open(5000);
    EXPECT_TRUE(screen->HandleAction(NotEnoughCurrencyScreen::CloseAction, nullptr, {}));
    EXPECT_TRUE(screen->HandleAction(NotEnoughCurrencyScreen::CloseAction, nullptr, {}));
    EXPECT_EQ(cancels, 1) << "a second close does not cancel again";
    EXPECT_FALSE(time->get_IsPaused());
    // Each close still asks for the panel to be closed, and only the cancel is held back the
    // second time.
    EXPECT_EQ(sent, (std::vector<std::string>{"CloseCurrentPanel", "CloseCurrentPanel"}));
    // The controller sits on a game object of its own, which the test removes while the engine
    // still exists.
    engine::Object::DestroyImmediate(time->get_gameObject());
}

TEST_F(NotEnoughCurrencyScreenTest, OpeningAFeatureLeavesThePurchaseUntoldAndIsNotHandled) {
    game::TimeScaleController* time = game::TimeScaleController::get_Instance();
    screen->Start();
    const auto request = Open(5000);
    // The result is false although the screen acts on it by resuming the game, so the action can
    // go on to another handler. The request keeps its callback and the purchase can still be
    // finished or cancelled later.
    EXPECT_FALSE(screen->HandleAction(NotEnoughCurrencyScreen::OpenFeatureAction, nullptr, {}));
    EXPECT_FALSE(time->get_IsPaused());
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(request->get_HasCallback());
    EXPECT_FALSE(screen->HandleAction("SomethingElse", nullptr, {}));
    engine::Object::DestroyImmediate(time->get_gameObject());
}

TEST_F(NotEnoughCurrencyScreenTest, ABoughtPackReportsItsPriceRoundedToTheCent) {
    (void)StartAnalyticsUnderRoot();

    Open(400);
    // The action data must hold a StoreItemDefinition pointer, which is the type that Item
    // returns.
    EXPECT_TRUE(screen->HandleAction(NotEnoughCurrencyScreen::BuyItemAction, nullptr, std::any(Item("pack_m"))));
    std::string reported = "<no purchase-started event>";
    // Analytics calls are told apart by their st2 parameter, and the value is sent as whole cents
    // in v. The price 4.99 has no exact binary form, so cutting off the product with 100 could
    // give 498; rounding gives 499.
    for (const auto& call : platform::KontagentClient::Calls())
        if (platform::KontagentParam(call.params, "st2") == game::AnalyticsReporter::PurchaseStarted)
            reported = platform::KontagentParam(call.params, "v");
    EXPECT_EQ(reported, "499") << "4.99 is 499 cents";
    EXPECT_EQ(game::AnalyticsReporter::get_PurchaseContext(), NotEnoughCurrencyScreen::kPackPurchaseContext);
    ResetAnalyticsServices();
    // The purchase context is static and was set by the buy action, so it is put back to 0 for the
    // tests that follow.
    game::AnalyticsReporter::set_PurchaseContext(0);
}

TEST_F(NotEnoughCurrencyScreenTest, ABoughtPackLogsItsProductActionAfterTheStoreStartsThePurchase) {
    (void)StartAnalyticsUnderRoot();
    struct Case {
        const char* name;
        bool requested;
        std::string context;  // the product action's event name
    };
    // The 1 is the fifth argument that Open passes to PurchaseInfo, so the first case expects the
    // context of the waiting purchase itself. Without a request the screen has to use its own
    // constant.
    const Case cases[] = {
        {"for a waiting purchase: its purchase context", true, game::AnalyticsReporter::TransactionReasonName(1)},
        {"without one", false, game::AnalyticsReporter::TransactionReasonName(NotEnoughCurrencyScreen::kUnrequestedPackContext)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the calls of the previous case, since the check below compares the complete list
        // of matching events.
        platform::KontagentClient::Reset();
        // The second case replaces the request left by the first with an empty value. Buying works
        // without a request, although listing the items does not.
        if (c.requested) (void)Open(400);
        else screen->set_Request(std::any());
        EXPECT_TRUE(screen->HandleAction(NotEnoughCurrencyScreen::BuyItemAction, nullptr, std::any(Item("pack_m"))));
        std::vector<std::string> events;
        for (const auto& call : platform::KontagentClient::Calls()) {
            const std::string st2 = platform::KontagentParam(call.params, "st2");
            if (st2 == game::AnalyticsReporter::PurchaseStarted) events.push_back(st2);
            if (st2 == game::AnalyticsReporter::ProductAction) {
                events.push_back(call.name + "/" + st2);
                EXPECT_NE(platform::KontagentParam(call.params, "data").find("\"coins\""), std::string::npos)
                    << "the pack's currency is named";
            }
        }
        // The vector keeps the order of the calls, so this checks both that each event was sent
        // once and that the purchase start came before the product action.
        EXPECT_EQ(events, (std::vector<std::string>{game::AnalyticsReporter::PurchaseStarted,
                                                     c.context + "/" + game::AnalyticsReporter::ProductAction}));
    }
    ResetAnalyticsServices();
    game::AnalyticsReporter::set_PurchaseContext(0);
}

}  // namespace

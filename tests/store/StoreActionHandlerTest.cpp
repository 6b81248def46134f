/*
 * Drives the store's action handler from end to end: a test sends it an action with an item, a
 * listing or link data, then checks the wallet, the owned weapons, the listed rows and the actions
 * sent on. Coin purchases finish inside the call, while real-money ones go to a simulated platform
 * store and are complete only after the native message queue is drained. The global action handler
 * is replaced by a recorder, so screens are not opened but noted down. Game data, profile,
 * application root and store controller build on one another, and SetUp creates them in that
 * order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Libraries/VromIAP.h"
#include "analytics/AnalyticsEventSender.h"
#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/AnalyticsSpool.h"
#include "common/TempDataFolder.h"
#include "common/WokenRoot.h"
#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "platform/DeviceProfile.h"
#include "platform/KeychainWrapper.h"
#include "platform/KontagentClient.h"
#include "platform/PaymentQueue.h"
#include "presentation/ImpactEffects.h"
#include "profile/ProfileFixture.h"
#include "profile/store/IStore.h"
#include "screens/BouncyScrollList.h"
#include "screens/ListPager.h"
#include "screens/PopupStack.h"
#include "screens/UiActionData.h"
#include "services/ReachabilityRelay.h"
#include "services/StoreController.h"
#include "services/TrustedClock.h"
#include "storage/ConfigKeys.h"
#include "storage/EncryptedSaveStore.h"
#include "storage/SecureStorage.h"
#include "store/StoreActionHandler.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiPersistentDataCache.h"

namespace {

using game::StoreActionHandler;
using game::StoreItemDefinition;

// The simulated platform store: `outcome` decides how the purchase of a product ends.
// com.test.goal would succeed if it were requested, so a test that sees no purchase of it knows
// that the handler refused it.
constexpr const char* kDevice =
    R"({"network": {"reachability": "ReachableViaWiFi"}, "services": {"store": {"products": [
    {"id": "com.test.gems", "title": "Gems", "price": 4.99, "currencyCode": "USD", "outcome": "succeed"},
    {"id": "com.test.cancel", "title": "Cancel", "price": 1.99, "outcome": "cancel"},
    {"id": "com.test.goal", "title": "Goal", "price": 2.99, "outcome": "succeed"}]}}})";

const game::EncryptedSaveStore::Key kKey = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,
                                            0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};

// One action that reached the recorder. The data is held by value, so it can still be examined
// after the dispatch has returned; the sender is only a pointer into the engine's world.
struct SentAction {
    std::string name;
    engine::GameObject* sender;
    std::any data;
};

// A store of coins and gems: a gun sold for coins, a gem pack and a goal sold
// for real money, a bundle, the special offer and an earn-offers row; the main
// group lists the gun twice around the pack, the featured group only a hidden
// (owned-out) row.
class StoreActionHandlerTest : public ProfileFixture {
protected:
    void SetUp() override {
        platform::KeychainWrapper::sharedInstance().Reload();
        std::filesystem::create_directories(game::SecureStorage::get_DataPath());
        // Applied before the engine is created, so the network state and the products are already
        // in place when the store is set up.
        platform::DeviceProfile::Parse(kDevice, "<test>").ApplyToEngine();
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        LoadStore();
        game::EncryptedSaveStore::Reset();
        game::EncryptedSaveStore::SetKey(kKey);
        profile = std::make_unique<game::PlayerProfile>();
        game::PlayerProfile::SetInstance(profile.get());
        profile->Load("profile");
        // The store's set-up waits for the application root's profile.
        root = CreateWokenRoot();
        game::StoreController::get_Instance()->StartInit();
        (void)world->Step();
        // Lets the messages of the store's initialisation arrive before the recorder and the
        // handler exist.
        Drain();
        // Answering true marks an action as handled. The list grows in sending order, which the
        // tests rely on when they compare names.
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject* sender, const std::any& data) {
                sent.push_back({action, sender, data});
                return true;
            });
        game::PopupStack::ClearInstance();
        engine::GameObject* object = engine::GameObject::Create("Store");
        listPager = object->AddComponent<game::StoreListPager>();
        // The handler wakes inside AddComponent, before it gets its pager on the next line, so
        // waking must not depend on the pager.
        handler = object->AddComponent<StoreActionHandler>();
        handler->listPager = listPager;
        // Keeps what the handler sent while waking, then empties the record, so that tests start
        // from an empty list and one of them can still check these actions.
        awakeActions = SentNames();
        sent.clear();
    }
    void TearDown() override {
        game::StoreController::Shutdown();
        game::StoreKitEvents::Reset();
        vrom_iap::Reset();
        platform::PaymentQueue::Reset();
        engine::NativeMessageQueue::Clear();
        // The recorder captures `this`, so it is removed before the fixture goes away.
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        game::PopupStack::ClearInstance();
        EndWokenRoot(world);
        // The world has ended by now. The instance pointer is cleared before the profile it points
        // to is destroyed.
        game::PlayerProfile::SetInstance(nullptr);
        profile.reset();
        platform::DeviceProfile::Parse("{}", "<default>").ApplyToEngine();
        // The list of granted transactions is static and would otherwise carry this test's
        // purchases into the next.
        game::StoreController::get_GrantedTransactions().get_Items().clear();
        ProfileFixture::TearDown();
    }
    void LoadStore() {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"},
                                                                                {"Weapons", "Weapons"},
                                                                                {"StoreItems", "StoreItems"},
                                                                                {"Products", "Products"},
                                                                                {"StoreListings", "StoreListings"}}));
        assets.WriteResource("GameData/GlobalSettings",
                             DataAssetDocument("GlobalSettings", {{{"defaultCurrencyId", "coins"}}}));
        assets.WriteResource(
            "GameData/Items",
            DataAssetDocument("ItemDefinition", {{{"id", "coins"}, {"profileValue", "250"}}, {{"id", "gems"}}}));
        assets.WriteResource("GameData/Weapons",
                             DataAssetDocument("WeaponDefinition", {{{"id", "rifle"}, {"weaponClass", "1"}},
                                                                    {{"id", "owned_gun"}, {"weaponClass", "1"}}}));
        // Prices are set against the starting 250 coins: 200 leaves 50, 300 is 50 short, and
        // gun_owned at 1 coin can be bought once. gun_free has neither a coin price nor a product.
        assets.WriteResource(
            "GameData/StoreItems",
            DataAssetDocument(
                "StoreItemDefinition",
                {{{"id", "gun_rifle"},
                  {"kind", "1"},
                  {"contentId", "rifle"},
                  {"legacyCostId1", "coins"},
                  {"legacyCostCount1", "200"}},
                 {{"id", "gun_owned"},
                  {"kind", "1"},
                  {"contentId", "owned_gun"},
                  {"purchaseLimit", "1"},
                  {"legacyCostId1", "coins"},
                  {"legacyCostCount1", "1"}},
                 {{"id", "gun_dear"},
                  {"kind", "1"},
                  {"contentId", "rifle"},
                  {"legacyCostId1", "coins"},
                  {"legacyCostCount1", "300"}},
                 {{"id", "gun_free"}, {"kind", "1"}, {"contentId", "rifle"}},
                 {{"id", "pack_gems"},
                  {"kind", "3"},
                  {"contentId", "gems"},
                  {"count", "100"},
                  {"productId", "com.test.gems"}},
                 {{"id", "pack_cancel"},
                  {"kind", "3"},
                  {"contentId", "gems"},
                  {"count", "100"},
                  {"productId", "com.test.cancel"}},
                 {{"id", "goal_paid"}, {"kind", "5"}, {"productId", "com.test.goal"}},
                 {{"id", "bundle_a"}, {"kind", "2"}, {"bundleItemIds", "gun_rifle"}},
                 {{"id", StoreItemDefinition::SpecialOfferItemId}, {"kind", "2"}, {"bundleItemIds", "gun_rifle"}},
                 {{"id", "earn"}, {"kind", "6"}}}));
        assets.WriteResource(
            "GameData/Products",
            DataAssetDocument("ProductDefinition",
                              {{{"productId", "com.test.gems"}, {"storeItemId", "pack_gems"}, {"price", "4.99"}},
                               {{"productId", "com.test.cancel"}, {"storeItemId", "pack_cancel"}, {"price", "1.99"}},
                               {{"productId", "com.test.goal"}, {"storeItemId", "goal_paid"}, {"price", "2.99"}}}));
        // The rows' order matters: gun_rifle comes first and third in the main group, and
        // pack_cancel is listed in store_side before store_timed. row_timed's limit of 0.5 is in
        // minutes.
        assets.WriteResource(
            "GameData/StoreListings",
            DataAssetDocument(
                "StoreListingDefinition",
                {{{"id", "row_rifle_a"}, {"groupKeys", "store_main"}, {"storeItemId", "gun_rifle"}},
                 {{"id", "row_gems"}, {"groupKeys", "store_main"}, {"storeItemId", "pack_gems"}},
                 {{"id", "row_rifle_b"}, {"groupKeys", "store_main"}, {"storeItemId", "gun_rifle"}},
                 {{"id", "row_owned"}, {"groupKeys", "store_featured,store_main"}, {"storeItemId", "gun_owned"}},
                 {{"id", "row_side"}, {"groupKeys", "store_side"}, {"storeItemId", "pack_cancel"}},
                 {{"id", "row_timed"}, {"groupKeys", "store_timed"}, {"storeItemId", "pack_gems"}, {"timeLimit", "0.5"}},
                 {{"id", "row_lasting"}, {"groupKeys", "store_timed"}, {"storeItemId", "pack_cancel"}}}));
        // After the last write and before the load, so that the tables are built from these files.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    static void Drain() {
        // Handling one message can queue another, so the queue is drained several times; ten
        // rounds are ample for a purchase here.
        for (int i = 0; i < 10; ++i) (void)engine::NativeMessageQueue::Drain();
    }
    static StoreItemDefinition* Item(const char* id) { return game::GameDatabase::get_Instance().GetStoreItem(id); }
    bool Buy(const char* id) {
        // The action expects a StoreItemDefinition pointer. std::any matches the exact type, so
        // passing the id itself would not count as an item.
        return handler->HandleAction(StoreActionHandler::BuyItemAction, nullptr, std::any(Item(id)));
    }
    [[nodiscard]] std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const SentAction& action : sent) names.push_back(action.name);
        return names;
    }
    [[nodiscard]] std::vector<std::string> ListedIds() {
        std::vector<std::any> items;
        handler->GetItems(std::nullopt, 0, 0, items);
        std::vector<std::string> ids;
        // any_cast throws if a row is anything but a listing pointer, which fails the test instead
        // of hiding a wrong type.
        for (const std::any& item : items) ids.push_back(std::any_cast<game::StoreListingDefinition*>(item)->get_Id());
        return ids;
    }
    static StoreItemDefinition* LastStoreItem() {
        // Gives null as long as nothing has been remembered under the key; a value of another type
        // would throw.
        const auto value =
            game::VromiPersistentDataCache::get_Instance()->GetValue(StoreActionHandler::LastStoreItemKey);
        return value != nullptr ? std::any_cast<StoreItemDefinition*>(*value) : nullptr;
    }
    [[nodiscard]] std::int64_t Balance(const char* id) const { return profile->get_Wallet().GetBalance(id); }

    // The base class, and with it `assets`, is built before this member, so the path is ready to
    // be read here.
    TempDataFolder folder{assets.get_path()};
    std::unique_ptr<engine::Engine> world;
    engine::GameObject* root = nullptr;
    // Held by pointer because it is created in the middle of SetUp, after the game data and the
    // save key, and has to be destroyed before the fixture itself.
    std::unique_ptr<game::PlayerProfile> profile;
    std::vector<SentAction> sent;
    std::vector<std::string> awakeActions;
    game::StoreListPager* listPager = nullptr;
    StoreActionHandler* handler = nullptr;
};

TEST_F(StoreActionHandlerTest, ACurrencyPurchaseGrantsTheItemAndTheWalletFalls) {
    ASSERT_EQ(Balance("coins"), 250);
    EXPECT_TRUE(Buy("gun_rifle"));
    // 250 - 200 = 50. No drain is needed, as a coin purchase is settled within the call.
    EXPECT_EQ(Balance("coins"), 50);
    EXPECT_TRUE(profile->get_OwnedWeapons().Contains("rifle"));
}

TEST_F(StoreActionHandlerTest, AShortfallOpensTheNotEnoughCurrencyFlowAndGrantsNothing) {
    // The call counts as handled although nothing is bought: the result says that the action was
    // recognised, not that the purchase succeeded.
    EXPECT_TRUE(Buy("gun_dear"));
    EXPECT_EQ(Balance("coins"), 250);
    EXPECT_FALSE(profile->get_OwnedWeapons().Contains("rifle"));
    EXPECT_FALSE(SentNames().empty()) << "the shortfall steps took over";
}

TEST_F(StoreActionHandlerTest, AnItemWithoutAnyPriceAndForeignDataDoNothingButAreHandled) {
    EXPECT_TRUE(Buy("gun_free"));
    // The id of a real item, but as a string and not as the item's pointer, so it is treated like
    // any foreign data.
    EXPECT_TRUE(handler->HandleAction(StoreActionHandler::BuyItemAction, nullptr, std::any(std::string("gun_rifle"))));
    EXPECT_TRUE(handler->HandleAction(StoreActionHandler::BuyItemAction, nullptr, std::any()));
    EXPECT_EQ(Balance("coins"), 250);
    EXPECT_FALSE(profile->get_OwnedWeapons().Contains("rifle"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(StoreActionHandlerTest, BundlesOpenTheirScreenAndTheSpecialIdOpensTheOfferFromTheRoot) {
    engine::GameObject* rootObject = root;
    sent.clear();
    EXPECT_TRUE(Buy(StoreItemDefinition::SpecialOfferItemId.c_str()));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, game::UiActionData::ShowSaleOfferAction);
    // The offer is sent from the application root, while the bundle below is sent from the store's
    // own object.
    EXPECT_EQ(sent[0].sender, rootObject);
    const auto data = std::any_cast<std::shared_ptr<game::UiActionData>>(sent[0].data);
    // The offer screen gets a UiActionData that names neither a purchase nor an item.
    EXPECT_EQ(data->Purchase, nullptr);
    EXPECT_FALSE(data->Item.has_value());

    sent.clear();
    EXPECT_TRUE(Buy("bundle_a"));
    EXPECT_EQ(SentNames(), std::vector<std::string>{StoreActionHandler::OpenBundleScreenAction});
    EXPECT_EQ(sent[0].sender, handler->get_gameObject());
    sent.clear();
    EXPECT_TRUE(Buy("earn"));
    EXPECT_EQ(SentNames(), std::vector<std::string>{StoreActionHandler::OpenEarnOffersAction});
    // Both kinds only open a screen; the 250 coins are untouched.
    EXPECT_EQ(Balance("coins"), 250);
}

TEST_F(StoreActionHandlerTest, AWalletProductReportsItsPriceRoundedToTheCentAndIsBought) {
    game::ReachabilityRelay::get_Instance()->set_Status(game::ReachabilityStatus::ReachableViaWiFi);
    ResetAnalyticsServices();
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    // Empties the recorded calls, so that whatever is found below belongs to this purchase.
    platform::KontagentClient::Reset();

    EXPECT_TRUE(Buy("pack_gems"));
    EXPECT_EQ(LastStoreItem(), Item("pack_gems"));
    // A text that no event can carry, so a missing event shows up differently from a wrong amount.
    std::string reported = "<no purchase-started event>";
    for (const auto& call : platform::KontagentClient::Calls())
        if (platform::KontagentParam(call.params, "st2") == game::AnalyticsReporter::PurchaseStarted)
            reported = platform::KontagentParam(call.params, "v");
    // The float nearest to 4.99 lies slightly below it, so a hundred times that is just under 499
    // in single precision and cutting off the fraction would lose a cent.
    EXPECT_EQ(reported, "499") << "4.99 is 499 cents, not the truncated 498";
    // The platform's answer comes through the message queue. Only after that are the pack's 100
    // gems in the wallet.
    Drain();
    EXPECT_EQ(Balance("gems"), 100) << testing::PrintToString(SentNames());
    ResetAnalyticsServices();
    // The purchase context is static, so it is put back for the tests that follow.
    game::AnalyticsReporter::set_PurchaseContext(0);
}

TEST_F(StoreActionHandlerTest, AWalletProductLogsTheProductActionBeforeTheStoreStartsThePurchase) {
    game::ReachabilityRelay::get_Instance()->set_Status(game::ReachabilityStatus::ReachableViaWiFi);
    ResetAnalyticsServices();
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    struct Case {
        const char* item;
        std::vector<std::string> events;  // store events in order, as name/st2
    };
    // Only the wallet pack produces the two events, with the product action first. The goal costs
    // real money too but is refused before either is logged, and the rifle is paid in coins.
    const Case cases[] = {
        {"pack_gems", {"StoreAction/product_action", "com.test.gems/purchase_started"}},
        {"goal_paid", {}},
        {"gun_rifle", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Cleared for each case; otherwise the pack's events would be counted again for the goal
        // and the rifle.
        platform::KontagentClient::Reset();
        EXPECT_TRUE(Buy(c.item));
        std::vector<std::string> events;
        std::string walletItem;
        std::string purchaseContext;
        for (const auto& call : platform::KontagentClient::Calls()) {
            const std::string st2 = platform::KontagentParam(call.params, "st2");
            // Other analytics calls may lie in between, so only these two event kinds are
            // compared, in the order they were made.
            if (st2 != game::AnalyticsReporter::ProductAction && st2 != game::AnalyticsReporter::PurchaseStarted) continue;
            events.push_back(call.name + "/" + st2);
            if (st2 == game::AnalyticsReporter::ProductAction) {
                const auto data = nlohmann::json::parse(platform::KontagentParam(call.params, "data"));
                walletItem = data[game::AnalyticsReporter::KeyItemKind].get<std::string>();
                purchaseContext = data[game::AnalyticsReporter::KeyPurchaseContext].get<std::string>();
            }
        }
        EXPECT_EQ(events, c.events);
        if (!c.events.empty()) {
            EXPECT_EQ(walletItem, "gems") << "the product action names the wallet item the pack grants";
            EXPECT_EQ(purchaseContext, "Screen") << "a store row's purchase keeps the context the store set at its start";
        }
        // Finishes the pending platform purchase before the next case starts its own.
        Drain();
    }
    ResetAnalyticsServices();
    game::AnalyticsReporter::set_PurchaseContext(0);
}

TEST_F(StoreActionHandlerTest, ACancelledPlatformPurchaseChangesNothing) {
    EXPECT_TRUE(Buy("pack_cancel"));
    // The cancellation also arrives as a message, so the balances mean something only after the
    // drain.
    Drain();
    EXPECT_EQ(Balance("gems"), 0);
    EXPECT_EQ(Balance("coins"), 250);
}

TEST_F(StoreActionHandlerTest, AProductOfAnotherKindOnlyRemembersTheItemAndLogsAnError) {
    EXPECT_TRUE(Buy("goal_paid"));
    // The item is remembered before its kind is refused, so a remembered item is no proof that a
    // purchase was started.
    EXPECT_EQ(LastStoreItem(), Item("goal_paid"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "goal_paid")) << "the refused purchase is reported";
    Drain();
    EXPECT_TRUE(game::StoreController::get_Instance()->get_LastProductId().empty()) << "no platform purchase started";
}

TEST_F(StoreActionHandlerTest, TheListShowsTheVisibleListingsAndCentresTheLastRowOfTheLinkedItem) {
    handler->set_LinkData(std::any(Item("gun_rifle")));
    ASSERT_NE(handler->get_LinkData(), nullptr);
    EXPECT_EQ(handler->get_LinkData()->get_GroupKey(), "store_main");
    // row_owned is in the list because its gun has not been bought yet; it disappears only once
    // the purchase limit of 1 is reached.
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"row_rifle_a", "row_gems", "row_rifle_b", "row_owned"}));
    // The index counts from 0 over the visible rows, so 2 is row_rifle_b and not row_rifle_a at 0.
    EXPECT_EQ(listPager->get_StartIndex(), 2) << "the later of the two rows of the item";

    handler->set_LinkData(std::any(std::string("store_side")));
    EXPECT_EQ(ListedIds(), std::vector<std::string>{"row_side"});
    // A link by group key names no item, so there is no row to centre and the list starts at its
    // beginning.
    EXPECT_EQ(listPager->get_StartIndex(), 0);
    handler->set_LinkData(std::any(std::string("no_such_group")));
    EXPECT_TRUE(ListedIds().empty());
}

TEST_F(StoreActionHandlerTest, LinkDataConversions) {
    handler->set_LinkData(std::any(Item("pack_cancel")));
    // pack_cancel is listed in two groups, and the link takes that of its first row, row_side,
    // rather than that of row_lasting.
    EXPECT_EQ(handler->get_LinkData()->get_GroupKey(), "store_side");
    EXPECT_EQ(handler->get_LinkData()->get_Item(), Item("pack_cancel"));
    handler->set_LinkData(std::any(Item("earn")));
    EXPECT_EQ(handler->get_LinkData()->get_GroupKey(), StoreActionHandler::DefaultListingGroupKey)
        << "an item without a listing falls back to the default group";
    // A type that cannot be converted still yields a link, with the default group and without an
    // item, so get_LinkData does not return null here.
    handler->set_LinkData(std::any(42));
    EXPECT_EQ(handler->get_LinkData()->get_GroupKey(), StoreActionHandler::DefaultListingGroupKey);
    EXPECT_EQ(handler->get_LinkData()->get_Item(), nullptr);
    // A finished link is adopted and not copied: the same pointer comes back, and the group key is
    // filled in on the caller's object.
    auto link = std::make_shared<game::ItemLinkData>(std::string(), Item("gun_rifle"), true);
    handler->set_LinkData(std::any(link));
    EXPECT_EQ(handler->get_LinkData(), link);
    EXPECT_EQ(link->get_GroupKey(), StoreActionHandler::DefaultListingGroupKey);
}

TEST_F(StoreActionHandlerTest, ActionsOutsideTheTableAndTheSaleOfferWithoutItsFlagAreNotHandled) {
    EXPECT_FALSE(handler->HandleAction("SomethingElse", nullptr, {}));
    EXPECT_FALSE(handler->HandleAction(StoreActionHandler::ShowSaleOfferAction, nullptr, {}));
    // The true is the flag in question: the handler takes the sale-offer action only while its
    // link data carries it, which is why the same call was refused one step earlier.
    handler->set_LinkData(std::any(std::make_shared<game::ItemLinkData>(std::nullopt, nullptr, true)));
    EXPECT_TRUE(handler->HandleAction(StoreActionHandler::ShowSaleOfferAction, nullptr, {}));
    // Foreign data does not make a known action unhandled. The record is emptied afterwards, so
    // that only the real listing's action is counted.
    EXPECT_TRUE(handler->HandleAction(StoreActionHandler::OpenListingAction, nullptr, std::any(42)));
    sent.clear();
    game::StoreListingDefinition* listing = game::GameDatabase::get_Instance().GetStoreListing("row_gems");
    EXPECT_TRUE(handler->HandleAction(StoreActionHandler::OpenListingAction, nullptr, std::any(listing)));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, StoreActionHandler::OpenStoreListingGroupAction);
    // What is sent on is the id of the listing, as a string, and neither its group key nor its
    // pointer.
    EXPECT_EQ(std::any_cast<std::string>(sent[0].data), "row_gems");
}

TEST_F(StoreActionHandlerTest, TheStoreClosesTheOverlaysAndThePanelAsItWakes) {
    EXPECT_EQ(awakeActions, (std::vector<std::string>{StoreActionHandler::HideOverlaysAction,
                                                      StoreActionHandler::CloseCurrentPanelAction}));
    // Any value but 0 would do. The handler was created after SetUp's frame, so its start happens
    // in the Step below and overwrites the 7.
    game::AnalyticsReporter::set_PurchaseContext(7);
    world->Step();
    EXPECT_EQ(game::AnalyticsReporter::get_PurchaseContext(), 0) << "the store's start resets the purchase context";
}

TEST_F(StoreActionHandlerTest, FeaturedListingsWithOnlyHiddenRowsTellThePlayer) {
    (void)Buy("gun_owned");
    // One purchase reaches the limit of 1, and that hides row_owned, the only row of the featured
    // group.
    ASSERT_TRUE(Item("gun_owned")->IsOwned());
    sent.clear();
    StoreActionHandler::OpenFeaturedListings();
    // With no row to show, no action goes out to open the listings; a popup appears instead.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
}

TEST_F(StoreActionHandlerTest, TheListIsRebuiltOnceTheFirstTimedListingRunsOut) {
    // Starts the row's half minute, before the list is built from it.
    game::GameDatabase::get_Instance().GetStoreListing("row_timed")->StartTimer();
    auto* list = handler->get_gameObject()->AddComponent<game::BouncyScrollList>();
    handler->set_LinkData(std::any(std::string("store_timed")));
    // The first build fills the pager from the handler and is what the later timer has to replace.
    list->Rebuild(std::any());
    // Reads the rows the pager already holds. ListedIds would ask the handler again and get a
    // fresh answer, which would not reveal whether the shown list was rebuilt.
    const auto shownIds = [this] {
        std::vector<std::string> ids;
        for (const std::any& item : listPager->GetItems())
            ids.push_back(std::any_cast<game::StoreListingDefinition*>(item)->get_Id());
        return ids;
    };
    ASSERT_EQ(shownIds(), (std::vector<std::string>{"row_timed", "row_lasting"}));

    // The row's half minute of play passes; the list keeps it until its own timer fires.
    profile->AddPlayTime(30.0f);
    // The 30 seconds of play end the listing at once, but the list's own timer runs on frames: 100
    // steps of 0.25 are 25 seconds, too early for the half minute. Another 24 steps bring it to 31
    // seconds, just past it.
    world->set_frameStep(0.25f);
    for (int frame = 0; frame < 100; ++frame) world->Step();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"row_timed", "row_lasting"})) << "25 s in, no rebuild yet";
    for (int frame = 0; frame < 24; ++frame) world->Step();
    EXPECT_EQ(shownIds(), std::vector<std::string>{"row_lasting"}) << "the timer rebuilt the list without the run-out row";
}

}  // namespace

/*
 * Runs purchases from start to end against a scripted payment queue: a JSON device profile says
 * how each product's payment ends, the plug-in passes the answers on, and the store controller
 * grants gems, sends UI actions and informs the analytics, placement and attribution clients.
 * Answers travel through the native message queue, so a test typically calls BuyProduct, then
 * Drain, and then looks at the wallet, the recorded actions and the payment queue. StopRun
 * followed by Run acts as a restart of the game that keeps what is on disk. Singletons, static
 * registries and engine flags outlive a single test, so the fixture and the tests that change them
 * put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Libraries/VromIAP.h"
#include "analytics/AnalyticsEventSender.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/AnalyticsSpool.h"
#include "common/LevelAssetsFixture.h"
#include "common/TempDataFolder.h"
#include "common/WokenRoot.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "platform/AttributionClient.h"
#include "platform/ContentPlacementClient.h"
#include "platform/CustomAppController.h"
#include "platform/DeviceProfile.h"
#include "platform/KontagentClient.h"
#include "platform/KeychainWrapper.h"
#include "platform/InfoNotifications.h"
#include "platform/NotificationCenter.h"
#include "platform/PaymentQueue.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "profile/ProfileFixture.h"
#include "presentation/ImpactEffects.h"
#include "profile/store/IStore.h"
#include "screens/UiFrame.h"
#include "services/ContentPlacementManager.h"
#include "services/DeviceInfo.h"
#include "services/ReachabilityRelay.h"
#include "services/TextLocale.h"
#include "services/TrustedClock.h"
#include "services/StoreController.h"
#include "core/Singleton.h"
#include "storage/ConfigKeys.h"
#include "store/StoreActionHandler.h"
#include "storage/EncryptedSaveStore.h"
#include "storage/SecureStorage.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiPersistentDataCache.h"

namespace {

namespace fs = std::filesystem;
using game::PlayerProfile;
using game::StoreController;
using game::StoreKitEvents;
using platform::PaymentQueue;

// The same key serves every run, so a save written before StopRun can be read again after the next
// Run.
const game::EncryptedSaveStore::Key kKey = {0x31, 0x43, 0x65, 0x87, 0xa9, 0xcb, 0xed, 0x0f,
                                            0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf1};

// The outcome field scripts how a payment ends, and the error code 5 of the failing product comes
// back as the text "5" in the analytics test. Five products are listed, while the game database
// also sells com.test.unlisted, which so plays a product the platform does not know. The failing
// product costs 1.99 here but 0.99 in the database, which lets a test tell which of the two prices
// is in force.
constexpr const char* kDevice = R"({"services": {"store": {"products": [
    {"id": "com.test.gems", "title": "Gems", "description": "100 gems", "price": 0.99,
     "currencyCode": "USD", "currencySymbol": "$", "locale": "en_US", "country": "US", "outcome": "succeed"},
    {"id": "com.test.fail", "title": "Fail", "price": 1.99, "outcome": "fail", "errorCode": 5,
     "errorMessage": "Payment refused"},
    {"id": "com.test.cancel", "title": "Cancel", "price": 2.99, "outcome": "cancel"},
    {"id": "com.test.deferred", "title": "Later", "price": 3.99, "outcome": "deferred"},
    {"id": "com.test.restorable", "title": "Vault", "price": 4.99, "outcome": "succeed", "restorable": true}]}}})";

// Owns the engine world and the profile of the current run; the root and the recorded senders are
// plain pointers to objects in that world. The temporary assets and the captured log come from the
// base fixture.
class StoreTest : public ProfileFixture {
protected:
    // The device profile is applied before the world is made, and the database is loaded before
    // Run, because StartInit takes its products from it at once. The action handler is installed
    // ahead of the run so that actions sent during set-up are recorded as well.
    void SetUp() override {
        platform::KeychainWrapper::sharedInstance().Reload();
        fs::create_directories(game::SecureStorage::get_DataPath());
        platform::DeviceProfile::Parse(kDevice, "<test>").ApplyToEngine();
        world.emplace();
        LoadStoreDatabase();
        // The handler captures the fixture itself, which is why TearDown has to take it away
        // before the fixture is destroyed.
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject* sender, const std::any&) {
                actions.push_back(action);
                senders.push_back(sender);
                return true;
            });
        // The store's set-up waits for the application root's profile.
        root = CreateWokenRoot();
        // The root's services started the relay, which has heard no status: the network is up here.
        game::ReachabilityRelay::get_Instance()->set_Status(game::ReachabilityStatus::ReachableViaWiFi);
        Run();
    }
    // Ends the run before the world, since the run's controller and profile work with objects in
    // it. What follows resets process-wide state: a test may have left the editor flag or a pause
    // flag set, and the list of granted transactions would otherwise carry over into the next
    // test.
    void TearDown() override {
        StopRun();
        EndWokenRoot(world);
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        platform::DeviceProfile::Parse("{}", "<default>").ApplyToEngine();
        game::StoreController::get_GrantedTransactions().get_Items().clear();
        game::DeviceInfo::set_IgnoreNextPause(false);
        game::DeviceInfo::set_PurchaseInProgress(false);
        engine::Application::set_isEditor(false);
        ProfileFixture::TearDown();
    }
    // Builds a database in which six products all sell the same store item, a pack of 100 gems, so
    // any granted purchase adds exactly 100 whatever its product. Calling it again also brings
    // back the authored prices after a run has replaced them with the platform's.
    void LoadStoreDatabase() {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"},
                                                                                {"StoreItems", "StoreItems"},
                                                                                {"Products", "Products"}}));
        assets.WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "gems"}}}));
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition",
                                               {{{"id", "pack_gems"}, {"kind", "3"}, {"contentId", "gems"}, {"count", "100"}, {"isTopUp", "true"}}}));
        std::vector<DataAssetRow> products;
        // com.test.unlisted appears here and not in the device profile, so the game knows six
        // products and the platform five. All six are authored at 0.99.
        for (const char* id : {"com.test.gems", "com.test.fail", "com.test.cancel", "com.test.deferred",
                               "com.test.restorable", "com.test.unlisted"})
            products.push_back({{"productId", id}, {"storeItemId", "pack_gems"}, {"price", "0.99"}});
        assets.WriteResource("GameData/Products", DataAssetDocument("ProductDefinition", products));
        // The assets written above may replace ones that were loaded earlier, so the loaded copies
        // are forgotten before the tables are read.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    // One run of the game: the save store, the profile, the store set-up (with
    // the frame it waits for unless `step` is false).
    void Run(bool step = true) {
        game::EncryptedSaveStore::Reset();
        game::EncryptedSaveStore::SetKey(kKey);
        profile = std::make_unique<PlayerProfile>();
        // The profile is registered and loaded before StartInit, so that a transaction replayed
        // from an earlier run finds the saved wallet to add to.
        PlayerProfile::SetInstance(profile.get());
        profile->Load("profile");
        StoreController::get_Instance()->StartInit();
        if (!step) return;
        // The set-up starts the reachability relay and goes on in the next frame.
        (void)world->Step();
        Drain();
    }
    // Ends a run abruptly: messages still waiting are thrown away instead of delivered, and
    // nothing is saved here. The next Run therefore starts from what had already reached the disk,
    // which is how the tests model a process that dies between a payment and its answer.
    void StopRun() {
        StoreController::Shutdown();
        StoreKitEvents::Reset();
        vrom_iap::Reset();
        PaymentQueue::Reset();
        engine::NativeMessageQueue::Clear();
        // The registered pointer is cleared first, so the global accessor never points at a
        // destroyed profile.
        PlayerProfile::SetInstance(nullptr);
        profile.reset();
    }
    // Handling a message can post another one, for instance when a purchase answer finishes a
    // transaction whose removal is then announced. Repeated passes let such chains run out. No
    // frame is stepped here, so a coroutine that waits for a frame does not move on until the test
    // calls Step.
    static void Drain() {
        for (int i = 0; i < 10; ++i) (void)engine::NativeMessageQueue::Drain();
    }
    // Reads the wallet of the current run, so it must not be called between StopRun and Run, when
    // there is no profile.
    [[nodiscard]] std::int64_t Gems() const { return profile->get_Wallet().GetBalance("gems"); }
    [[nodiscard]] bool Saw(const std::string& action) const {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    }

    // Built from the base fixture's assets, which exist before any member declared here and are
    // destroyed after them.
    TempDataFolder folder{assets.get_path()};
    // Optional so that SetUp can create the engine after the device profile has been applied, and
    // TearDown can end it at a chosen point.
    std::optional<engine::Engine> world;
    engine::GameObject* root = nullptr;
    std::unique_ptr<PlayerProfile> profile;
    std::vector<std::string> actions;
    // Filled in step with the actions, so the sender at index i sent the action at index i.
    // Several tests clear only the actions; the two line up again only after both have been
    // cleared.
    std::vector<engine::GameObject*> senders;
};

// Six products are asked for and the device lists five, so the store holds five and answers null
// for com.test.unlisted. The last check goes through the controller rather than the store, to show
// that the currency also reached the game's own product definition.
TEST_F(StoreTest, ProductsComeFromTheDeviceAndTheStoreBecomesReady) {
    StoreController* controller = StoreController::get_Instance();
    ASSERT_TRUE(controller->get_IsStoreReady());
    game::IStore* store = controller->get_Store();
    EXPECT_EQ(store->get_ProductCount(), 5) << "the unlisted product is not validated";
    const game::StoreProduct* gems = store->GetProduct("com.test.gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->FormattedPrice, "$0.99");
    EXPECT_EQ(gems->CurrencyCode, "USD");
    EXPECT_EQ(store->GetProduct("com.test.unlisted"), nullptr);
    ASSERT_NE(controller->GetProduct("com.test.gems"), nullptr);
    EXPECT_EQ(controller->GetProduct("com.test.gems")->get_CurrencyCode(), "USD") << "the platform's price reached the product";
}

// The plug-in formats each price as currency of the product's price locale.
TEST_F(StoreTest, APriceIsFormattedAsCurrencyOfItsPriceLocale) {
    // Replaces the device's product list in the middle of a run and asks the plug-in directly. The
    // answer takes the usual way through the message queue into the store the controller already
    // has, so no new run is needed.
    platform::DeviceProfile::Parse(R"({"services": {"store": {"products": [
        {"id": "com.test.euro", "title": "Euro", "price": 1234.5, "currencyCode": "EUR",
         "currencySymbol": "\u20ac", "locale": "de_DE", "country": "DE"},
        {"id": "com.test.yen", "title": "Yen", "price": 1200, "currencyCode": "JPY",
         "currencySymbol": "\uffe5", "locale": "ja_JP", "country": "JP"},
        {"id": "com.test.dollar", "title": "Dollar", "price": 1999.99, "currencyCode": "USD",
         "currencySymbol": "$", "locale": "en_US", "country": "US"}]}}})",
                                   "<test>")
        .ApplyToEngine();
    // The count handed over with the ids is 3: it leaves out the closing null pointer.
    const char* ids[] = {"com.test.euro", "com.test.yen", "com.test.dollar", nullptr};
    VromIAP_RequestProducts(ids, 3);
    Drain();
    const game::IStore* store = StoreController::get_Instance()->get_Store();
    // Returns a marker text for a missing product, so a failed lookup shows up as a readable
    // mismatch instead of a null dereference.
    const auto formatted = [store](const char* id) {
        const game::StoreProduct* product = store->GetProduct(id);
        return product != nullptr ? product->FormattedPrice : std::string("<none>");
    };
    // In the German locale 1234.5 takes a dot between thousands, a comma before two decimals and
    // the sign behind the number. The escaped bytes are the UTF-8 forms of a no-break space
    // (U+00A0) and the euro sign, so an ordinary space would not match.
    EXPECT_EQ(formatted("com.test.euro"), "1.234,50\xC2\xA0\xE2\x82\xAC");
    // The yen has no minor unit, so 1200 is shown without decimals, behind the full-width yen sign
    // U+FFE5. The literal is split in two because a hex escape takes in every hex digit that
    // follows: joined, the 1 of "1,200" would become part of the escape.
    EXPECT_EQ(formatted("com.test.yen"), "\xEF\xBF\xA5" "1,200");
    EXPECT_EQ(formatted("com.test.dollar"), "$1,999.99");
}

// The plug-in hands prices over as floats; the product keeps the decimal price.
TEST_F(StoreTest, AProductsPriceIsTheDecimalOfThePlugInsFloat) {
    // The nearest float to 0.99 is about 0.9900000095 as a double, and the one to 1999.99 is
    // 1999.989990234375. The comparison below is exact, so simply widening the float would fail;
    // the price has to be brought back to the short decimal it came from.
    platform::DeviceProfile::Parse(R"({"services": {"store": {"products": [
        {"id": "com.test.a", "title": "A", "price": 0.99, "currencyCode": "USD", "locale": "en_US"},
        {"id": "com.test.b", "title": "B", "price": 4.99, "currencyCode": "USD", "locale": "en_US"},
        {"id": "com.test.c", "title": "C", "price": 1999.99, "currencyCode": "USD", "locale": "en_US"}]}}})",
                                   "<test>")
        .ApplyToEngine();
    const char* ids[] = {"com.test.a", "com.test.b", "com.test.c", nullptr};
    VromIAP_RequestProducts(ids, 3);
    Drain();
    const game::IStore* store = StoreController::get_Instance()->get_Store();
    const std::pair<const char*, double> cases[] = {{"com.test.a", 0.99}, {"com.test.b", 4.99}, {"com.test.c", 1999.99}};
    for (const auto& [id, price] : cases) {
        const game::StoreProduct* product = store->GetProduct(id);
        ASSERT_NE(product, nullptr) << id;
        EXPECT_EQ(product->Price, price) << id;
    }
}

// A product hashes as its id, so equal products hash alike.
TEST(StoreProductHash, TheHashIsThatOfTheProductIdAndZeroWithoutOne) {
    game::StoreProduct gems{"Gems", "100 gems", "com.test.gems", 0.99, "$0.99", "$", "USD", "en_US", "US"};
    game::StoreProduct repriced = gems;
    repriced.Price = 1.99;
    repriced.FormattedPrice = "$1.99";
    EXPECT_NE(gems, repriced);
    EXPECT_EQ(gems.GetHashCode(), std::hash<std::string>{}("com.test.gems"));
    EXPECT_EQ(repriced.GetHashCode(), gems.GetHashCode()) << "only the id counts";
    game::StoreProduct unnamed = gems;
    unnamed.ProductId.clear();
    EXPECT_EQ(unnamed.GetHashCode(), 0u);
    game::StoreProduct other = gems;
    other.ProductId = "com.test.coins";
    EXPECT_NE(other.GetHashCode(), gems.GetHashCode());
    // Four values go in and three stay. The copy of gems equals the first entry and is dropped.
    // The repriced product has the same hash but is unequal, so both are kept and the equality
    // check tells them apart. The product with the other id is the third entry.
    const std::unordered_set<game::StoreProduct> set = {gems, game::StoreProduct(gems), repriced, other};
    EXPECT_EQ(set.size(), 3u) << "equal products are one entry, unequal ones of the same id two";
}

// Each case stops the run made by SetUp, takes away one of the two things the set-up waits for,
// and starts again without stepping a frame. The checks then follow the coroutine from one wait to
// the next.
TEST_F(StoreTest, TheSetUpIsACoroutineThatWaitsForTheRelayAndTheRootsProfile) {
    struct Case {
        const char* name;
        bool relayRunning;
        bool profileReady;
    };
    // In the first case StartInit has to create the relay itself, and one frame is enough because
    // the profile is ready. In the second case the relay runs but the profile flag is down, so the
    // first frame changes nothing and the store gets ready only in a frame after the flag is
    // raised.
    const Case cases[] = {{"no relay yet", false, true}, {"no profile yet", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StopRun();
        if (!c.relayRunning) engine::Object::DestroyImmediate(game::ReachabilityRelay::get_Instance()->get_gameObject());
        game::AppRoot::get_Instance()->set_IsProfileReady(c.profileReady);
        Run(false);
        Drain();
        const StoreController* controller = StoreController::get_Instance();
        // Six is the number of rows in the product table, not the five products the device knows:
        // the platform has not been asked yet.
        EXPECT_EQ(controller->get_Products().size(), 6u) << "the products are taken before the first wait";
        EXPECT_TRUE(game::ReachabilityRelay::get_Exists());
        EXPECT_FALSE(controller->get_IsStoreReady()) << "not in the frame of StartInit";
        (void)world->Step();
        Drain();
        // One check covers both cases: after a single frame the store is ready exactly when the
        // profile was ready from the start.
        EXPECT_EQ(controller->get_IsStoreReady(), c.profileReady);
        // For the case that is already ready this changes nothing, and the further frame must
        // leave the store ready.
        game::AppRoot::get_Instance()->set_IsProfileReady(true);
        (void)world->Step();
        Drain();
        EXPECT_TRUE(controller->get_IsStoreReady());
    }
}

// Guards against a set-up that runs twice. A second run would show either as another product
// answer or, because each handler would then be subscribed twice, as two completed actions for one
// purchase.
TEST_F(StoreTest, ASecondStartInitFindsTheSetUpStartedAndDoesNothing) {
    StoreController* controller = StoreController::get_Instance();
    game::IStore* store = controller->get_Store();
    int answers = 0;
    const auto listening = StoreKitEvents::Events().ProductListUpdated.Add([&answers](bool) { ++answers; });
    controller->StartInit();
    (void)world->Step();
    Drain();
    // The listener refers to a local counter, so it is removed as soon as the counting is done.
    StoreKitEvents::Events().ProductListUpdated.Remove(listening);
    EXPECT_EQ(answers, 0) << "no second product request";
    EXPECT_EQ(controller->get_Store(), store);
    EXPECT_TRUE(controller->get_IsStoreReady());
    actions.clear();
    controller->BuyProduct("com.test.gems", false, std::any());
    Drain();
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), std::string(StoreController::kPurchaseCompletedAction)), 1)
        << "the handlers were subscribed once";
}

// Queues two purchases and a restore before anything is delivered, then checks who sent each
// recorded action. UI code can be given the sender along with the action, so the controller must
// pass its own game object every time.
TEST_F(StoreTest, EveryActionCarriesTheControllersObjectAsSender) {
    StoreController* controller = StoreController::get_Instance();
    actions.clear();
    senders.clear();
    controller->BuyProduct("com.test.gems", false, std::any());
    controller->BuyProduct("com.test.cancel", false, std::any());
    controller->RestorePurchases();
    Drain();
    EXPECT_TRUE(Saw(StoreController::kPurchaseCompletedAction));
    EXPECT_TRUE(Saw(StoreController::kPurchaseCancelledAction));
    EXPECT_TRUE(Saw(StoreController::kRestoreFinishedAction));
    // Both lists were cleared together above and grow together in the handler, so equal sizes mean
    // that the indices match.
    ASSERT_EQ(senders.size(), actions.size());
    const std::unordered_set<std::string> controllerActions = {
        StoreController::kInstantPurchaseAction,   StoreController::kNoNetworkAction,
        StoreController::kPurchasingAction,        StoreController::kPurchaseConfirmedAction,
        StoreController::kPurchaseCompletedAction, StoreController::kPurchaseCancelledAction,
        StoreController::kPurchaseFailedAction,    StoreController::kRestoreFinishedAction,
        StoreController::kRestoreFailedAction};
    int fromTheStore = 0;
    for (std::size_t i = 0; i < senders.size(); ++i) {
        // The store item announces its own grant, with no sender.
        if (controllerActions.count(actions[i]) == 0) continue;
        ++fromTheStore;
        EXPECT_EQ(senders[i], controller->get_gameObject()) << actions[i];
    }
    // Guards against a loop that checked nothing. Five is reached by two purchasing announcements,
    // one completion, one cancellation and one finished restore.
    EXPECT_GE(fromTheStore, 5) << testing::PrintToString(actions);
}

// A second component of the same type must not become the instance. When it is destroyed, it must
// neither clear the instance nor unsubscribe the event handlers the first one relies on. The
// purchase at the end would go unanswered if those handlers had gone.
TEST_F(StoreTest, ASecondControllerNeitherTakesOverNorTakesTheStoreHandlersAlong) {
    StoreController* controller = StoreController::get_Instance();
    engine::GameObject* other = engine::GameObject::Create("Second store");
    (void)other->AddComponent<StoreController>();
    EXPECT_EQ(StoreController::get_Instance(), controller);
    engine::Object::DestroyImmediate(other);
    EXPECT_TRUE(StoreController::get_Exists());
    EXPECT_EQ(StoreController::get_Instance(), controller);
    actions.clear();
    controller->BuyProduct("com.test.gems", false, std::any());
    Drain();
    EXPECT_EQ(Gems(), 100);
    EXPECT_TRUE(Saw(StoreController::kPurchaseCompletedAction));
}

// Uses com.test.fail because its two prices differ, 0.99 authored against 1.99 on the device;
// com.test.gems costs 0.99 in both places and would prove nothing.
TEST_F(StoreTest, OnlyOutsideTheEditorDoTheStoresPricesReplaceTheAuthoredOnes) {
    for (const bool editor : {true, false}) {
        SCOPED_TRACE(editor ? "editor" : "player");
        StopRun();
        // The run made by SetUp was not in the editor and has already written the platform's
        // prices into the loaded products. Reloading the database brings the authored prices back,
        // without which the editor case would read 1.99.
        LoadStoreDatabase();
        // Set before Run, because the prices are taken over when the product answer arrives during
        // the run's set-up. TearDown lowers the flag again.
        engine::Application::set_isEditor(editor);
        Run();
        const StoreController* controller = StoreController::get_Instance();
        ASSERT_TRUE(controller->get_IsStoreReady());
        EXPECT_FLOAT_EQ(controller->GetProduct("com.test.fail")->GetPrice(), editor ? 0.99f : 1.99f);
    }
}

// The cases share one run, so the gem balances add up from row to row: 100 after the first grant,
// unchanged through the failed and the cancelled purchase, 200 once the deferred one is paid, and
// still 200 after the product the platform does not know.
TEST_F(StoreTest, TheScriptDecidesEachPurchase) {
    StoreController* controller = StoreController::get_Instance();
    struct Case {
        const char* productId;
        std::int64_t gems;
        const char* action;
    };
    const Case cases[] = {
        {"com.test.gems", 100, StoreController::kPurchaseCompletedAction},
        {"com.test.fail", 100, StoreController::kPurchaseFailedAction},
        {"com.test.cancel", 100, StoreController::kPurchaseCancelledAction},
        {"com.test.deferred", 200, StoreController::kPurchaseCompletedAction},
        {"com.test.unlisted", 200, StoreController::kPurchaseFailedAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        actions.clear();
        controller->BuyProduct(c.productId, false, std::any());
        EXPECT_TRUE(actions.empty()) << "answers come on the main queue";
        Drain();
        EXPECT_EQ(Gems(), c.gems);
        EXPECT_TRUE(Saw(c.action));
        // Holds for failed and cancelled payments too: a transaction left in the queue would be
        // delivered again in the next run.
        EXPECT_TRUE(PaymentQueue::Default().get_Transactions().empty()) << "every transaction was finished";
    }
    // Two of the five purchases were granted, and each adds 99 cents: 2 x 99 = 198. The deferred
    // product counts 99 as well, although the device lists it at 3.99.
    EXPECT_EQ(profile->get_RealMoneySpentCents(), 198);
}

// The first run buys and finishes normally while a copy of the queue file is taken midway. Putting
// that copy back before the second run recreates a crash after the grant was saved but before the
// transaction was finished. The replay must then be recognised as granted, leaving 100 gems, and
// must still be finished.
TEST_F(StoreTest, APaidPurchaseIsSavedBeforeItIsFinishedAndReplayedAfterACrashGrantedOnce) {
    const std::string queueFile = engine::Application::get_persistentDataPath() + "/" + PaymentQueue::kFileName;
    // A handler ahead of the controller's keeps the platform's queue file as it
    // is when the purchase arrives: what a crash before the finish would leave.
    StopRun();
    std::string kept;
    StoreKitEvents::Events().PurchaseSucceeded.Add(
        [&kept, &queueFile](const std::string&, std::int32_t, const std::string&, const std::string&) {
            // The transaction is still in the queue when the success arrives, which shows that the
            // finish comes after the grant and not before it.
            EXPECT_EQ(PaymentQueue::Default().get_Transactions().size(), 1u);
            kept = engine::AtomicFile::ReadAll(queueFile);
        });
    Run();
    StoreController::get_Instance()->BuyProduct("com.test.gems", false, std::any());
    Drain();
    EXPECT_EQ(Gems(), 100);
    EXPECT_TRUE(PaymentQueue::Default().get_Transactions().empty());
    ASSERT_NE(kept.find("com.test.gems"), std::string::npos);

    StopRun();
    // Written between the two runs: earlier, the stopped run could still overwrite the file, and
    // later, the new queue would already have read it.
    engine::AtomicFile::Write(queueFile, kept);
    Run();
    EXPECT_EQ(Gems(), 100) << "the replayed transaction is not granted twice";
    EXPECT_TRUE(PaymentQueue::Default().get_Transactions().empty()) << "it is finished now";
}

// The counterpart of the crash after saving: here the answer is thrown away undelivered, so
// nothing was granted or saved, yet the paid transaction is still in the queue on disk. The second
// run replays it and grants 100. The third finds an empty queue and takes the 100 from the save,
// so the balance does not grow.
TEST_F(StoreTest, AnUnsavedGrantIsReplayedAndGrantedInTheNextRun) {
    StoreController::get_Instance()->BuyProduct("com.test.gems", false, std::any());
    // The process dies before the purchased answer is delivered.
    StopRun();
    Run();
    EXPECT_EQ(Gems(), 100) << "the paid purchase reached the player in the next run";
    EXPECT_TRUE(PaymentQueue::Default().get_Transactions().empty());
    StopRun();
    Run();
    EXPECT_EQ(Gems(), 100);
}

// Enters through the placement manager instead of the controller. The flag is checked before Drain
// because it is set as the purchase starts; the grant itself is the same as for any other
// purchase.
TEST_F(StoreTest, APurchaseAContentPlacementStartsIsAPlacementPurchase) {
    game::ContentPlacementManager::OnPurchasePresented("com.test.gems");
    EXPECT_TRUE(StoreController::get_Instance()->get_IsPlacementPurchase());
    Drain();
    EXPECT_EQ(Gems(), 100);
}

// With the store not ready, the purchase must end in the popup alone. Readiness is restored before
// Drain, so that a purchase which had been queued anyway would still come through and show up in
// the balance or the payment queue.
TEST_F(StoreTest, RefusedPurchasesNeverReachTheStore) {
    StoreController* controller = StoreController::get_Instance();
    std::vector<std::string> popups;
    // The presenter is static and writes to a local list, so it has to be taken back before the
    // test returns.
    StoreController::set_PopupPresenter([&popups](const std::string& title) { popups.push_back(title); });
    // not ready: the popup, nothing bought
    controller->set_IsStoreReady(false);
    controller->BuyProduct("com.test.gems", false, std::any());
    EXPECT_EQ(popups, std::vector<std::string>{StoreController::kNotAvailableText});
    controller->set_IsStoreReady(true);
    Drain();
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(PaymentQueue::Default().get_Transactions().empty());
    StoreController::set_PopupPresenter(nullptr);
}

// With the option on, BuyProduct sends a single action carrying the caller's data and stops there.
// The checks cover each later stage that must stay untouched: analytics, the payment queue, the
// last product id and the wallet.
TEST_F(StoreTest, WithTheInstantPurchaseOptionOnOnlyItsActionIsSent) {
    ResetAnalyticsServices();
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    platform::KontagentClient::Reset();
    StoreController* controller = StoreController::get_Instance();
    StoreController::get_InstantPurchaseOption().SetValue(true, false);
    actions.clear();
    const std::any data = std::string("offer");
    std::any received;
    // Takes the place of the fixture's handler in order to keep the payload as well, which the
    // fixture's own handler ignores.
    game::VromiActionDispatch::set_GlobalHandler([this, &received](const std::string& action, engine::GameObject*,
                                                                   const std::any& sent) {
        actions.push_back(action);
        received = sent;
        return true;
    });
    controller->BuyProduct("com.test.gems", false, data);
    Drain();
    // The option is static, so it is switched off ahead of the checks; a failed ASSERT returns
    // from the test early and would otherwise leave it on for later tests.
    StoreController::get_InstantPurchaseOption().SetValue(false, false);
    EXPECT_EQ(actions, std::vector<std::string>{StoreController::kInstantPurchaseAction});
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(std::any_cast<std::string>(received), "offer");
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // name begins with "purchase_". The other tests in this group pick out purchase events in the
    // same way.
    for (const auto& call : platform::KontagentClient::Calls())
        EXPECT_NE(platform::KontagentParam(call.params, "st2").rfind("purchase_", 0), 0u);
    EXPECT_TRUE(PaymentQueue::Default().get_Transactions().empty());
    EXPECT_TRUE(controller->get_LastProductId().empty());
    EXPECT_EQ(Gems(), 0);
    ResetAnalyticsServices();
}

// SetUp reported WiFi to the relay by hand. Destroying the relay loses that status, and until a
// new one has heard from the network the purchase counts as offline. The refusal sends one action
// and leaves the payment queue alone.
TEST_F(StoreTest, APurchaseBeforeTheRelayHasHeardTheNetworkIsRefusedAsOffline) {
    StoreController* controller = StoreController::get_Instance();
    engine::Object::DestroyImmediate(game::ReachabilityRelay::get_Instance()->get_gameObject());
    ASSERT_FALSE(game::ReachabilityRelay::get_Exists());
    actions.clear();
    controller->BuyProduct("com.test.gems", false, std::any());
    Drain();
    EXPECT_EQ(actions, std::vector<std::string>{StoreController::kNoNetworkAction});
    EXPECT_TRUE(PaymentQueue::Default().get_Transactions().empty());
    EXPECT_EQ(Gems(), 0);
}

TEST_F(StoreTest, APurchaseWhileTheApplicationQuitsIsRefusedAsOffline) {
    StoreController* controller = StoreController::get_Instance();
    // Once the application quits and the relay has gone with its object, the
    // accessor makes no new one and answers null.
    game::ReachabilityRelay* relay = game::ReachabilityRelay::get_Instance();
    // Called directly on the relay, so the rest of the world keeps running while the accessor
    // behaves as it does at shutdown. The controller must read the null it then gets as having no
    // network, not dereference it.
    relay->OnApplicationQuit();
    engine::Object::DestroyImmediate(relay->get_gameObject());
    ASSERT_EQ(game::ReachabilityRelay::get_Instance(), nullptr);
    actions.clear();
    controller->BuyProduct("com.test.gems", false, std::any());
    Drain();
    EXPECT_EQ(actions, std::vector<std::string>{StoreController::kNoNetworkAction});
    EXPECT_TRUE(PaymentQueue::Default().get_Transactions().empty());
}

TEST(StoreControllerOption, TheInstantPurchaseOptionIsOnTheDebugPagesBeforeAnyPurchase) {
    // Nothing here asks the controller for its option: the class made it.
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    // The option is looked up by its displayed name, so renaming it in the controller means
    // changing the text here too.
    bool found = false;
    for (int i = 0; i < page.get_Count(); ++i)
        if (page.GetOption(i).get_Name() == "Store: instant purchase") found = true;
    EXPECT_TRUE(found);
}

// Without a string table the popup shows the controller's built-in text, as the refused-purchase
// test expects. Here a table supplies an entry under the same key, and that entry must win.
TEST_F(StoreTest, TheNotReadyPopupShowsTheLocalisedText) {
    assets.WriteResource("Text/en", std::string("<Strings><Table name=\"Main\"><Entry name=\"") +
                                        StoreController::kNotAvailableKey +
                                        "\">Shop closed for now</Entry></Table></Strings>");
    game::ContentStore::InitializeWith({});
    // The tables and the cache of looked-up texts are dropped, so that a text resolved earlier in
    // the process is not served in place of the new entry.
    game::ContentStringTables::Reset();
    game::ContentStringTables::set_Language("en");
    game::TextLocale::ClearCache();
    std::vector<std::string> popups;
    StoreController::set_PopupPresenter([&popups](const std::string& title) { popups.push_back(title); });
    StoreController* controller = StoreController::get_Instance();
    controller->set_IsStoreReady(false);
    controller->BuyProduct("com.test.gems", false, std::any());
    controller->set_IsStoreReady(true);
    // From here to the check the static state is put back, so it is restored even when the
    // comparison fails.
    StoreController::set_PopupPresenter(nullptr);
    game::ContentStore::Shutdown();
    game::ContentStringTables::Reset();
    game::TextLocale::ClearCache();
    EXPECT_EQ(popups, std::vector<std::string>{"Shop closed for now"});
}

// Counts end-of-answer calls to follow the plug-in's requests. Two calls in a row give one answer,
// because the second finds a request in flight; once that has been answered, a new request goes
// through and the count reaches 2.
TEST_F(StoreTest, ThePlugInAsksOneProductRequestAtATime) {
    int answers = 0;
    StoreKitEvents::Events().ProductListUpdated.Add([&answers](bool) { ++answers; });
    const char* ids[] = {"com.test.gems", nullptr};
    VromIAP_RequestProducts(ids, 1);
    VromIAP_RequestProducts(ids, 1);  // in flight: no second request
    Drain();
    EXPECT_EQ(answers, 1);
    // The null list comes with a count of 3, so the plug-in has to check the pointer before it
    // trusts the count.
    VromIAP_RequestProducts(nullptr, 3);  // an empty set still ends with the end-of-answer call
    Drain();
    EXPECT_EQ(answers, 2);
    EXPECT_NE(StoreController::get_Instance()->get_Store()->GetProduct("com.test.gems"), nullptr)
        << "an empty answer keeps the validated products";
    platform::NotificationCenter::Post(platform::NotificationCenter::kWillEnterForeground);
    Drain();
    EXPECT_EQ(answers, 3) << "back in the foreground the last ids are requested again";
    // Neither an unknown id nor a null one has a transaction to finish; the calls must simply
    // return.
    VromIAP_FinishTransaction("not-in-the-queue");
    VromIAP_FinishTransaction(nullptr);
    EXPECT_TRUE(VromIAP_CanMakePayments());
}

// Looks at the announcement other native code can observe, not at the store's own product list. It
// carries the raw product data, with the currency and country nested under the price locale.
TEST_F(StoreTest, EachProductAnswerIsAnnouncedWithTheProductsAndTheirPriceLocale) {
    std::vector<nlohmann::json> announced;
    const auto observer = platform::InfoNotifications::AddObserver(
        "VromGotResponseForProductsRequest", [&announced](const nlohmann::json& info) { announced.push_back(info); });
    // The same id appears twice and the count is 2, yet the answer below holds a single product.
    const char* ids[] = {"com.test.gems", "com.test.gems", nullptr};
    VromIAP_RequestProducts(ids, 2);  // the ids form a set: asked for once
    Drain();
    (void)platform::InfoNotifications::RemoveObserver(observer);
    ASSERT_EQ(announced.size(), 1u);
    const nlohmann::json& products = announced[0]["ResponseProducts"];
    ASSERT_TRUE(products.is_array());
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0]["productIdentifier"], "com.test.gems");
    EXPECT_EQ(products[0]["priceLocale"]["currencyCode"], "USD");
    ASSERT_TRUE(products[0]["priceLocale"]["countryCode"].is_string());
    EXPECT_FALSE(products[0]["priceLocale"]["countryCode"].get<std::string>().empty());
}

// The wallet is empty, so an amount of 5 falls short in each case. Which action goes out depends
// on whether some store item both contains the missing currency and is marked as a top-up.
TEST_F(StoreTest, AShortfallOpensTheTopUpScreenWhenATopUpProductSellsTheCurrency) {
    struct Case {
        const char* currency;
        bool topUp;
        const char* action;
    };
    // The first two rows differ only in the top-up mark of the same gem pack. In the third the
    // pack is a top-up but holds gems, which is no help to a player short of silver.
    const Case cases[] = {{"gems", true, game::PurchaseManager::kNotEnoughCurrencyAction},
                          {"gems", false, game::PurchaseManager::kShortfallAction},
                          {"silver", true, game::PurchaseManager::kShortfallAction}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + (c.topUp ? " top-up" : " not a top-up"));
        // Changes the loaded definition itself. The next test loads the database afresh, so the
        // change does not outlive this one.
        game::GameDatabase::get_Instance().GetStoreItem("pack_gems")->set_IsTopUp(c.topUp);
        actions.clear();
        int calls = 0;
        const auto info = std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "item",
                                                               game::ItemAmount(c.currency, 5), 1, 5);
        EXPECT_TRUE(game::PurchaseManager::get_Instance().Start(
            info, [&calls](const std::shared_ptr<game::PurchaseInfo>&, bool) { return ++calls > 0; }, false, false));
        EXPECT_EQ(calls, 0) << "the screens the shortfall opened report later";
        EXPECT_EQ(actions, std::vector<std::string>{c.action});
    }
}

// Follows each outcome through two services at once. Analytics gets a started event and then the
// result; the placement service gets a tracking call for each purchase, plus a resolution only
// when a placement started it.
TEST_F(StoreTest, EachPurchaseOutcomeIsReportedToAnalyticsAndThePlacementService) {
    ResetAnalyticsServices();
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    platform::ContentPlacementClient& placements = platform::ContentPlacementClient::get_Instance();
    placements.Reset();
    ASSERT_TRUE(placements.Start("token", "secret"));
    StoreController* controller = StoreController::get_Instance();
    struct Case {
        const char* productId;
        bool reachable;
        bool fromPlacement;
        const char* event;
        const char* error;
        std::vector<std::string> placementCalls;
    };
    // The last number of a TrackPurchase entry is the outcome: 0 bought, 1 cancelled, 2 failed. A
    // resolution repeats that number, so the offline purchase from a placement gives
    // "TrackPurchase com.test.gems 1 2" and then "ReportPurchaseResolution 2". The offline rows
    // also show that a purchase which never reached the platform is still reported as started and
    // failed.
    const Case cases[] = {
        {"com.test.gems", true, true, "purchase_started purchase_completed purchase_delivered", nullptr,
         {"TrackPurchase com.test.gems 1 0", "ReportPurchaseResolution 0"}},
        {"com.test.fail", true, false, "purchase_started purchase_failed", "5", {"TrackPurchase com.test.fail 1 2"}},
        {"com.test.cancel", true, true, "purchase_started purchase_cancelled", nullptr,
         {"TrackPurchase com.test.cancel 1 1", "ReportPurchaseResolution 1"}},
        {"com.test.gems", false, false, "purchase_started purchase_failed", "no_network", {"TrackPurchase com.test.gems 1 2"}},
        {"com.test.gems", false, true, "purchase_started purchase_failed", "no_network",
         {"TrackPurchase com.test.gems 1 2", "ReportPurchaseResolution 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.productId) + (c.reachable ? "" : " offline") + (c.fromPlacement ? " placement" : ""));
        game::ReachabilityRelay::get_Instance()->set_Status(c.reachable ? game::ReachabilityStatus::ReachableViaWiFi
                                                                        : game::ReachabilityStatus::NotReachable);
        platform::KontagentClient::Reset();
        // The placement client keeps its calls across the cases, unlike the analytics client reset
        // above, so the size taken here marks where the calls of this case begin.
        const std::size_t before = placements.get_calls().size();
        controller->BuyProduct(c.productId, c.fromPlacement, std::any());
        Drain();
        std::vector<std::string> events;
        std::string error;
        for (const auto& call : platform::KontagentClient::Calls()) {
            const std::string st2 = platform::KontagentParam(call.params, "st2");
            if (st2.rfind("purchase_", 0) != 0) continue;
            events.push_back(st2);
            const std::string data = platform::KontagentParam(call.params, "data");
            // An event without data is skipped before parsing, because an empty text is not valid
            // JSON and the parser would throw.
            if (!data.empty() && nlohmann::json::parse(data).contains("error"))
                error = nlohmann::json::parse(data)["error"].get<std::string>();
        }
        std::string joined;
        for (const std::string& event : events) joined += (joined.empty() ? "" : " ") + event;
        EXPECT_EQ(joined, c.event);
        if (c.error != nullptr) {
            EXPECT_EQ(error, c.error);
        }
        std::vector<std::string> reports;
        // Leaves out other calls such as content requests, which a cancelled purchase also causes
        // and another test covers.
        for (std::size_t i = before; i < placements.get_calls().size(); ++i)
            if (const std::string& call = placements.get_calls()[i];
                call.rfind("TrackPurchase", 0) == 0 || call.rfind("ReportPurchaseResolution", 0) == 0)
                reports.push_back(call);
        EXPECT_EQ(reports, c.placementCalls);
    }
    placements.Reset();
    ResetAnalyticsServices();
}

// The placement request and the cancelled action depend on the cancellation alone, whereas the
// purchase tracking needs a product to describe. A cancellation for an id missing from the list
// must therefore give the first two and no tracking.
TEST_F(StoreTest, EveryCancelledPurchaseAsksForTheAfterCancelPlacementAlsoForAnUnlistedProduct) {
    platform::ContentPlacementClient& placements = platform::ContentPlacementClient::get_Instance();
    placements.Reset();
    ASSERT_TRUE(placements.Start("token", "secret"));
    const std::string request =
        std::string("ContentRequest ") + game::ContentPlacementManager::GetPlacementName(static_cast<game::PlacementId>(8));
    const auto cancelRequests = [&placements, &request] {
        return std::count(placements.get_calls().begin(), placements.get_calls().end(), request);
    };
    StoreController::get_Instance()->BuyProduct("com.test.cancel", false, std::any());
    Drain();
    EXPECT_EQ(cancelRequests(), 1);
    // A cancellation the platform reports for a product the list does not hold.
    const std::size_t before = placements.get_calls().size();
    actions.clear();
    // Invoked directly on the event, so the handlers run at once and no Drain is needed before the
    // checks.
    StoreKitEvents::Events().PurchaseCancelled.Invoke("com.test.nowhere");
    EXPECT_EQ(actions, std::vector<std::string>{StoreController::kPurchaseCancelledAction});
    EXPECT_EQ(cancelRequests(), 2);
    for (std::size_t i = before; i < placements.get_calls().size(); ++i)
        EXPECT_NE(placements.get_calls()[i].rfind("TrackPurchase", 0), 0u) << "no product, no tracking";
    placements.Reset();
}

// The action handler takes a snapshot at the moment the completed action goes out. Comparing it
// with the final state shows which reports came before the action and which after; a screen that
// reacts to the action can rely on that order.
TEST_F(StoreTest, APaidGrantReportsTheRevenueBeforeTheCompletedActionAndThePlacementTrackingAfter) {
    ResetAnalyticsServices();
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    platform::KontagentClient::Reset();
    platform::ContentPlacementClient& placements = platform::ContentPlacementClient::get_Instance();
    placements.Reset();
    ASSERT_TRUE(placements.Start("token", "secret"));
    // What the other services had heard when the completed action went out, and after.
    const auto heard = [&placements] {
        // Lists the analytics events first and the placement calls second. The result shows the
        // order within each service, but not how calls of the two were interleaved.
        std::vector<std::string> seen;
        for (const auto& call : platform::KontagentClient::Calls())
            if (const std::string st2 = platform::KontagentParam(call.params, "st2"); st2.rfind("purchase_", 0) == 0)
                seen.push_back(st2);
        // Cuts each call down to the name before its first space, so the arguments do not take
        // part in the comparison. The client's own start call is left out.
        for (const std::string& call : placements.get_calls())
            if (call.rfind("Start", 0) != 0) seen.push_back(call.substr(0, call.find(' ')));
        return seen;
    };
    std::vector<std::string> atCompletion;
    // Starts at -1 so that a handler which was never called cannot pass for one that saw a spend
    // of 0.
    std::int64_t spendAtCompletion = -1;
    game::VromiActionDispatch::set_GlobalHandler([&](const std::string& action, engine::GameObject*, const std::any&) {
        if (action == StoreController::kPurchaseCompletedAction) {
            atCompletion = heard();
            spendAtCompletion = profile->get_RealMoneySpentCents();
        }
        return true;
    });
    StoreController::get_Instance()->BuyProduct("com.test.gems", true, std::any());
    Drain();
    EXPECT_EQ(atCompletion, (std::vector<std::string>{"purchase_started", "purchase_completed", "ContentRequest"}));
    EXPECT_EQ(spendAtCompletion, 0) << "the real-money spend follows the completed action";
    // The delivered event stands before ContentRequest because analytics is listed first, although
    // the snapshot shows that the request was already made at completion. What came after the
    // action is the delivered event, the tracking and the resolution.
    EXPECT_EQ(heard(), (std::vector<std::string>{"purchase_started", "purchase_completed", "purchase_delivered",
                                                 "ContentRequest", "TrackPurchase", "ReportPurchaseResolution"}));
    EXPECT_EQ(profile->get_RealMoneySpentCents(), 99);
    placements.Reset();
    ResetAnalyticsServices();
}

// A paid purchase leaves a pointer to its store item under a fixed key, where the screen that
// answers the completed action can find it. The cancelled purchase comes first, to show that the
// entry appears on payment and not at the start.
TEST_F(StoreTest, APaidPurchaseLeavesItsStoreItemInTheUiDataCacheForTheAnsweringScreen) {
    game::VromiPersistentDataCache* cache = game::VromiPersistentDataCache::get_Instance();
    ASSERT_NE(cache, nullptr);
    // Emptied first, because a value left by an earlier purchase would hide the difference between
    // the two steps.
    cache->SetValue(game::StoreActionHandler::PendingStoreItemKey, nullptr);
    StoreController::get_Instance()->BuyProduct("com.test.cancel", false, std::any());
    Drain();
    EXPECT_EQ(cache->GetValue(game::StoreActionHandler::PendingStoreItemKey), nullptr) << "nothing bought";
    StoreController::get_Instance()->BuyProduct("com.test.gems", false, std::any());
    Drain();
    const auto value = cache->GetValue(game::StoreActionHandler::PendingStoreItemKey);
    ASSERT_NE(value, nullptr);
    // The cast needs the exact type that was stored, here a pointer to a non-const store item.
    // Storing a const pointer instead would make it throw.
    EXPECT_EQ(std::any_cast<game::StoreItemDefinition*>(*value), game::GameDatabase::get_Instance().GetStoreItem("pack_gems"));
}

// Revenue is sent only when the configuration names an event token. The expected call carries that
// token and the price in cents, 99 for 0.99. The restore afterwards grants gems as well but must
// not add a second call.
TEST_F(StoreTest, APaidPurchaseSendsTheAttributionRevenueUnderTheConfiguredToken) {
    StoreController* controller = StoreController::get_Instance();
    struct Case {
        const char* configuration;
        std::vector<std::string> calls;
    };
    const Case cases[] = {{nullptr, {}},
                          {R"(<Configuration><Entry name="Attribution.RevenueEventToken">rev1</Entry></Configuration>)",
                           {"TrackRevenue rev1 99"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration != nullptr ? "configured" : "no configuration");
        game::ContentStore::Shutdown();
        // Goes with the content store's shutdown, so that a token read under the previous
        // configuration is not used in this case.
        game::ConfigKeys::Reset();
        if (c.configuration != nullptr) game::ContentStore::InitializeWith({{"Base", c.configuration}});
        platform::AttributionClient::get_calls().clear();
        controller->BuyProduct("com.test.gems", false, std::any());
        Drain();
        controller->RestorePurchases();
        Drain();
        EXPECT_EQ(platform::AttributionClient::get_calls(), c.calls) << "a restore is no revenue";
    }
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
    platform::AttributionClient::get_calls().clear();
}

// Both flags are checked before Drain, because they have to be up as soon as the purchase is
// handed over: the pause caused by the payment sheet arrives later and is judged by them. A
// purchase refused earlier must leave them down, or the next real pause would be mistaken for the
// sheet.
TEST_F(StoreTest, APurchaseHandedToTheStoreMarksBothPauseFlags) {
    StoreController* controller = StoreController::get_Instance();
    controller->set_IsStoreReady(false);
    controller->BuyProduct("com.test.gems", false, std::any());
    EXPECT_FALSE(game::DeviceInfo::get_PurchaseInProgress()) << "a refused purchase opens no store sheet";
    controller->set_IsStoreReady(true);
    controller->BuyProduct("com.test.gems", false, std::any());
    EXPECT_TRUE(game::DeviceInfo::get_PurchaseInProgress());
    EXPECT_TRUE(game::DeviceInfo::get_IgnoreNextPause());
    Drain();
}

// The application's pause messages, with the player's gems at each.
class PauseRecorder : public engine::MonoBehaviour {
public:
    void OnApplicationPause(bool paused) override {
        pauses.push_back(paused);
        // Records -1 when no profile is registered, which no real balance in these tests can be
        // confused with. The recorder lives in the world, and the world outlasts the profile
        // during TearDown.
        gems.push_back(PlayerProfile::get_Instance() != nullptr ? PlayerProfile::get_Instance()->get_Wallet().GetBalance("gems") : -1);
    }
    std::vector<bool> pauses;
    std::vector<std::int64_t> gems;
};

// Pairs each pause message with the balance at that moment. The pause is seen with the old balance
// and the resume with 100 more, which places the grant between the two.
TEST_F(StoreTest, ThePaymentSheetPausesTheGameUntilThePurchaseIsAnswered) {
    auto* recorder = engine::GameObject::Create("Pauses")->AddComponent<PauseRecorder>();
    const std::int64_t before = Gems();
    StoreController::get_Instance()->BuyProduct("com.test.gems", false, std::any());
    Drain();
    // Paused before the purchase is granted, active again once it is, its pause not taken for the player leaving.
    ASSERT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(recorder->gems, (std::vector<std::int64_t>{before, before + 100}));
    EXPECT_FALSE(platform::CustomAppController::get_isSuspended());
    EXPECT_FALSE(game::DeviceInfo::get_PurchaseInProgress()) << "the resume clears it";
    EXPECT_TRUE(Saw(StoreController::kPurchaseCompletedAction));

    // A purchase answered while the game is already in the background neither pauses nor wakes it.
    platform::CustomAppController::WillResignActive();
    Drain();
    // Drops whatever pause the switch to the background sent, so anything recorded afterwards
    // comes from the purchase.
    recorder->pauses.clear();
    StoreController::get_Instance()->BuyProduct("com.test.gems", false, std::any());
    Drain();
    EXPECT_TRUE(recorder->pauses.empty());
    EXPECT_TRUE(platform::CustomAppController::get_isSuspended());
    // The second grant still arrives in the background: only the pause and the resume are left
    // out, not the purchase.
    EXPECT_EQ(Gems(), before + 200);
    platform::CustomAppController::DidBecomeActive();
    Drain();
    platform::CustomAppController::Reset();
}

// A frame whose panel button is shown and whose second button is enabled.
struct FrameButtons {
    // The panel button needs no preparation, as a newly made object is active, while the second
    // button is enabled explicitly. Create it only while the world exists, since the frame and its
    // buttons are objects in it.
    FrameButtons() {
        frame = engine::GameObject::Create("Frame")->AddComponent<game::UiFrame>();
        frame->firstButton = engine::GameObject::Create("Panel")->AddComponent<game::VromiButton>();
        frame->secondButton = engine::GameObject::Create("Second")->AddComponent<game::VromiButton>();
        frame->secondButton->set_Active(true);
    }
    // The two buttons hide in different ways: the panel's by switching off its whole object, the
    // second by its own active flag, which leaves the object alone. A restore therefore has to
    // bring back two kinds of state.
    [[nodiscard]] bool PanelShown() const { return frame->firstButton->get_gameObject()->get_activeSelf(); }
    [[nodiscard]] bool SecondEnabled() const { return frame->secondButton->get_Active(); }
    game::UiFrame* frame = nullptr;
};

// Both ways a purchase can go, refused as offline or handed to the platform, must save the frame's
// button states and hide the buttons. They stay hidden after the answer has been delivered, until
// the restore is called explicitly.
TEST_F(StoreTest, TheStoreHidesTheFrameButtonsUntilAScreenRestoresThem) {
    FrameButtons buttons;
    StoreController* controller = StoreController::get_Instance();
    struct Case {
        const char* name;
        const char* productId;
        bool reachable;
        const char* action;
    };
    const Case cases[] = {
        {"offline", "com.test.gems", false, StoreController::kNoNetworkAction},
        {"the store's sheet", "com.test.cancel", true, StoreController::kPurchasingAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ReachabilityRelay::get_Instance()->set_Status(c.reachable ? game::ReachabilityStatus::ReachableViaWiFi
                                                                        : game::ReachabilityStatus::NotReachable);
        actions.clear();
        controller->BuyProduct(c.productId, false, std::any());
        Drain();
        EXPECT_TRUE(Saw(c.action));
        EXPECT_FALSE(buttons.PanelShown());
        EXPECT_FALSE(buttons.SecondEnabled());
        EXPECT_TRUE(controller->get_FrameStatesSaved());
        // A second save keeps the states of the first.
        controller->SaveAndHideFrameButtons();
        // The save just above found the buttons already hidden. Had it replaced the stored states,
        // this restore would leave both buttons hidden; since the first save counts, they come
        // back.
        controller->RestoreFrameButtons();
        EXPECT_TRUE(buttons.PanelShown());
        EXPECT_TRUE(buttons.SecondEnabled());
        EXPECT_FALSE(controller->get_FrameStatesSaved());
    }
    // Nothing saved: a restore leaves the frame as it is.
    game::UiFrame::SetPanelVisible(false);
    // With no saved states there is nothing to put back: the panel hidden just now stays hidden,
    // and the second button keeps its enabled state.
    controller->RestoreFrameButtons();
    EXPECT_FALSE(buttons.PanelShown());
    EXPECT_TRUE(buttons.SecondEnabled());
}

// In the editor the transaction is finished first, a confirmed action follows, and the grant comes
// after a simulated wait measured in frames. The run was set up outside the editor, so the flag
// raised here must be read at the time of the purchase. Completed and delivered are not reported
// to analytics, so trial purchases do not count as revenue.
TEST_F(StoreTest, TheEditorFinishesAtOnceAndGrantsAfterTheSimulatedSheetWithoutReports) {
    ResetAnalyticsServices();
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    platform::KontagentClient::Reset();
    game::ReachabilityRelay::get_Instance()->set_Status(game::ReachabilityStatus::ReachableViaWiFi);
    engine::Application::set_isEditor(true);
    actions.clear();
    StoreController::get_Instance()->BuyProduct("com.test.gems", false, std::any());
    Drain();
    EXPECT_TRUE(PaymentQueue::Default().get_Transactions().empty()) << "finished before the grant";
    EXPECT_TRUE(Saw(StoreController::kPurchaseConfirmedAction)) << testing::PrintToString(actions);
    EXPECT_FALSE(Saw(StoreController::kPurchaseCompletedAction));
    EXPECT_EQ(Gems(), 0);
    // The quotient is cut to a whole number and the wait may begin a frame late, so the checks
    // keep two frames of distance on either side. If it came to 60, the gems would have to be
    // missing after 58 frames and present after 62.
    const int frames = static_cast<int>(StoreController::kSimulatedPurchaseSeconds / world->get_frameStep());
    for (int i = 0; i < frames - 2; ++i) (void)world->Step();
    EXPECT_EQ(Gems(), 0) << "still inside the simulated sheet";
    for (int i = 0; i < 4; ++i) (void)world->Step();
    EXPECT_EQ(Gems(), 100);
    EXPECT_TRUE(Saw(StoreController::kPurchaseCompletedAction));
    for (const auto& call : platform::KontagentClient::Calls()) {
        const std::string st2 = platform::KontagentParam(call.params, "st2");
        EXPECT_NE(st2, "purchase_completed");
        EXPECT_NE(st2, "purchase_delivered");
    }
    ResetAnalyticsServices();
}

// One product of the device profile is marked restorable, so a restore brings back one
// transaction, worth 100 gems. It has to be finished just like a purchase, or it would stay in the
// queue.
TEST_F(StoreTest, RestoredTransactionsAreGrantedAndFinished) {
    actions.clear();
    StoreController::get_Instance()->RestorePurchases();
    Drain();
    EXPECT_EQ(Gems(), 100);
    EXPECT_TRUE(Saw(StoreController::kRestoreFinishedAction));
    EXPECT_TRUE(PaymentQueue::Default().get_Transactions().empty());
}

// Checks the same events twice: first as the plug-in's log lines during ordinary purchases, then
// as the queue's calls to an observer of the test's own, with the plug-in out of the way.
TEST_F(StoreTest, FinishedTransactionsAreLoggedAsRemovedAndHostedContentAsDownloadsUpdated) {
    const auto count = [this](const std::string& text) {
        // Compares whole messages, so the count in the removal line matters: two transactions
        // reported together would not match the expected text.
        const std::vector<engine::LogMessage> messages = log.Messages();
        return std::count_if(messages.begin(), messages.end(),
                             [&text](const engine::LogMessage& m) { return m.message == text; });
    };
    const std::string removed = "IAP: 1 transaction(s) removed from the queue";
    const std::string downloads = "IAP: downloads updated";
    struct Case {
        const char* productId;
        bool hosted;
        long downloads;
    };
    // A paid purchase the game finishes, a failed one the plug-in finishes, and
    // a purchase with hosted content (one update for both of its downloads).
    const Case cases[] = {{"com.test.gems", false, 0}, {"com.test.fail", false, 0}, {"com.test.gems", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.productId) + (c.hosted ? " with hosted content" : ""));
        nlohmann::json device = nlohmann::json::parse(kDevice);
        // Index 0 is com.test.gems in the list above. The braces make a JSON array of two strings,
        // giving the product two downloads, which the queue reports in a single update and the
        // plug-in logs as one line.
        if (c.hosted) device["services"]["store"]["products"][0]["downloads"] = {"maps", "skins"};
        platform::DeviceProfile::Parse(device.dump(), "<test>").ApplyToEngine();
        log.Clear();
        StoreController::get_Instance()->BuyProduct(c.productId, false, std::any());
        Drain();
        ASSERT_TRUE(PaymentQueue::Default().get_Transactions().empty());
        EXPECT_EQ(count(removed), 1) << log.Dump();
        EXPECT_EQ(count(downloads), c.downloads) << log.Dump();
    }

    // The queue hands the removed transaction and the downloads to its observer.
    struct Recorder : PaymentQueue::Observer {
        // Keeps copies, so the checks can look at the transactions and downloads after the calls
        // that delivered them have returned.
        std::vector<PaymentQueue::Transaction> updated;
        std::vector<PaymentQueue::Transaction> removed;
        std::vector<PaymentQueue::Download> downloads;
        void UpdatedTransactions(const std::vector<PaymentQueue::Transaction>& t) override {
            updated.insert(updated.end(), t.begin(), t.end());
        }
        void RemovedTransactions(const std::vector<PaymentQueue::Transaction>& t) override {
            removed.insert(removed.end(), t.begin(), t.end());
        }
        void UpdatedDownloads(const std::vector<PaymentQueue::Download>& d) override {
            downloads.insert(downloads.end(), d.begin(), d.end());
        }
        void RestoreFinished() override {}
        void RestoreFailed(const std::string&, std::int32_t) override {}
    } recorder;
    // The queue alone: the plug-in, asking for the products again when the game is back from the
    // payment sheet, would start observing the queue in the recorder's place.
    StoreController::Shutdown();
    vrom_iap::Reset();
    PaymentQueue& queue = PaymentQueue::Default();
    queue.AddObserver(&recorder);
    queue.AddPayment("com.test.gems", 1);
    Drain();
    // The device profile of the last case is still applied, which is why this purchase has hosted
    // content too and the two downloads below appear.
    ASSERT_EQ(recorder.updated.size(), 2u) << "purchasing, then purchased";
    const std::string id = recorder.updated.back().transactionId;
    ASSERT_EQ(recorder.downloads.size(), 2u);
    EXPECT_EQ(recorder.downloads[0].contentId, "maps");
    EXPECT_EQ(recorder.downloads[1].contentId, "skins");
    EXPECT_EQ(recorder.downloads[1].transactionId, id);
    EXPECT_TRUE(recorder.removed.empty()) << "nothing is removed before it is finished";
    // Finishing an unknown id must be ignored. The single removal recorded below comes from the
    // real id on the next line.
    queue.FinishTransaction("not-in-the-queue");
    queue.FinishTransaction(id);
    Drain();
    ASSERT_EQ(recorder.removed.size(), 1u);
    EXPECT_EQ(recorder.removed[0].transactionId, id);
    EXPECT_EQ(recorder.removed[0].productId, "com.test.gems");
    // The observer is a local object, so the queue has to let go of it before the test returns.
    queue.RemoveObserver(&recorder);
}

// Covers the three possible lengths of the last group: one byte left over gives two characters and
// "==", two bytes give three and "=", three bytes need no padding.
TEST(VromIAPReceipt, StandardPaddedBase64WithoutLineBreaks) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The last row tells the standard alphabet from the URL variant: the bytes fb ff split into
    // the six-bit values 62, 63 and 60, which are "+", "/" and "8" here, whereas the URL variant
    // would use "-" and "_".
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xfb\xff", "+/8="}};
    for (const Case& c : cases) EXPECT_EQ(vrom_iap::EncodeReceipt(c.bytes), c.text);
    // A hundred bytes make 34 groups of three, the last one padded, and 34 x 4 = 136 characters.
    // That is longer than the 76 at which MIME encoders break a line, so an unwanted break would
    // show.
    const std::string long_ = vrom_iap::EncodeReceipt(std::string(100, '\xff'));
    EXPECT_EQ(long_.size(), 136u);
    EXPECT_EQ(long_.find('\n'), std::string::npos) << "no line breaks however long";
}

using StoreControllerLevelTest = LevelAssetsFixture;

// Uses the fixture with levels instead of the store's, since it needs real scene loads and no
// purchases. The controller must survive a load that destroys the old scene, or a purchase started
// in one level could not be answered in the next.
TEST_F(StoreControllerLevelTest, TheControllerLivesAcrossALevelLoad) {
    engine::SceneManager::LoadLevel("Menu");
    // An engine reference reads as false once its object is destroyed, which a plain pointer could
    // not tell. That is what the checks after the load and after Shutdown rely on.
    engine::Ref<StoreController> controller = StoreController::get_Instance();
    ASSERT_TRUE(controller);
    // A value set before the load and found again after it shows that the same controller went on
    // living, not that a new one was made in its place.
    controller->set_LastProductId("com.test.gems");
    engine::SceneManager::LoadLevel("Range");
    ASSERT_EQ(engine::GameObject::Find("MenuRoot"), nullptr) << "the load replaced the scene";
    EXPECT_TRUE(controller);
    EXPECT_EQ(StoreController::get_Instance(), controller.get());
    EXPECT_EQ(controller->get_LastProductId(), "com.test.gems");
    StoreController::Shutdown();
    EXPECT_FALSE(controller);
    EXPECT_FALSE(StoreController::get_Exists());
}

}  // namespace

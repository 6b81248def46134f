/*
 * Tests the weapon purchase screen against small game data tables written for each test and an
 * object tree built by hand. SetUp loads the tables, then makes the profile, the delivery timers
 * and the clock, and the screen last. Tests open the screen with options or a weapon id, send it
 * actions through Act, and hand the preview a model to stand for a finished load. A global action
 * handler records what the screen sends out, and Sent searches that record. Results are read from
 * the wallet, the owned guns, the timers and the stats panel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/ManualTrustedClock.h"
#include "common/ProjectPaths.h"
#include "common/RootWeaponData.h"
#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "screens/CurrencyDisplay.h"
#include "platform/KeychainWrapper.h"
#include "profile/ProfileFixture.h"
#include "profile/PurchaseManager.h"
#include "app/MenuLayoutManager.h"
#include "screens/BouncyScrollList.h"
#include "screens/ListPager.h"
#include "screens/ListPanel.h"
#include "screens/PopupStack.h"
#include "screens/WeaponPreview.h"
#include "services/StoreController.h"
#include "services/TextLocale.h"
#include "storage/EncryptedSaveStore.h"
#include "storage/SecureStorage.h"
#include "store/WeaponPurchaseScreen.h"
#include "store/WeaponTimerPanel.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiTransitionTweener.h"

namespace {

using game::UiActionOptions;
using game::WeaponPurchaseScreen;
using game::WeaponTimerPanel;

// Used both by SetUp and by the test that loads its save again; a save can be read back only with
// the key it was written with.
const game::EncryptedSaveStore::Key kKey = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,
                                            0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};

// Writes the same text to both range ends, so each of these guns has a single range number. The
// table below gives lay_a 1, lay_b 2 and lay_c 3.
DataAssetRow LayoutGun(const char* id, const char* range) {
    return {{"id", id}, {"weaponClass", "2"}, {"storeItemId", id}, {"rangeMin", range}, {"rangeMaxValue", range}};
}

// Guns of the group "guns": the rifle, delivered over 30 minutes, for 300 coins
// or 40 tokens (a currency that needs no confirmation); the bow for 50 coins;
// the shotgun, which every test profile owns; the pistol, flagged as not sold;
// and the carbine, whose listing only shows during a sale. The lost gun's
// listing names a store item without a weapon record.
class WeaponPurchaseScreenTest : public ProfileFixture {
protected:
    // The order matters. The save key and the data folder must be in place before the profile
    // loads, and the tables before the screen looks up guns.
    void SetUp() override {
        // The keychain, the save store, the popup stack and the action handler are shared by the
        // whole process, so each is put into a known state here and not left as the last test had
        // it.
        platform::KeychainWrapper::sharedInstance().Reload();
        // Without a store a shortfall is told as such, not as a top-up offer.
        game::StoreController::Shutdown();
        game::EncryptedSaveStore::Reset();
        game::EncryptedSaveStore::SetKey(kKey);
        std::filesystem::create_directories(game::SecureStorage::get_DataPath());
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        LoadGuns();
        profile = std::make_unique<game::PlayerProfile>();
        game::PlayerProfile::SetInstance(profile.get());
        profile->Load("weapon_purchase_test");
        (void)profile->get_OwnedWeapons().AddWeapon("shotgun");
        // The balances in the tests count down from these amounts. Buying the bow for 50, for
        // example, has to leave 950 coins.
        profile->get_Wallet().Add("coins", 1000, 0, 0, 0);
        profile->get_Wallet().Add("gems", 100, 0, 0, 0);
        profile->get_Wallet().Add("tokens", 100, 0, 0, 0);
        // The root's start-up leaves the trusted clock unsynchronised: it comes first.
        weapons = MakeRootWeaponData(*profile);
        clock.Sync(ManualTrustedClock::Noon());
        game::PopupStack::ClearInstance();
        // A static member, so a value left by another test would change whether equipping leaves
        // the screen.
        WeaponPurchaseScreen::EntryMode = 0;
        // Answers true to each action, so whatever the screen sends out counts as handled and is
        // only noted down. It captures the fixture and must be removed before the fixture goes.
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any&) {
                sent.push_back(action);
                return true;
            });
        MakeScreen();
    }
    // First cuts the callbacks that point into the test, then destroys the scene, and only then
    // the profile, so that no scene object outlives the profile it works with.
    void TearDown() override {
        // One test installs a presenter that captures a local variable by reference; left in
        // place, it would point at a dead stack frame.
        game::PurchaseManager::set_ConfirmPresenter(nullptr);
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        game::PopupStack::ClearInstance();
        WeaponPurchaseScreen::EntryMode = 0;
        world.reset();
        engine::Application::CancelQuit();
        game::PlayerProfile::SetInstance(nullptr);
        profile.reset();
        game::EncryptedSaveStore::Reset();
        ProfileFixture::TearDown();
    }
    // Drops what earlier tests loaded, writes the full set of tables and then reads them in one
    // go. A new table has to be written before the load at the end and, like the others, named in
    // the index.
    void LoadGuns() {
        game::GameDatabase::ResetInstance();
        game::ContentStore::Shutdown();
        game::TextLocale::ClearCache();
        game::ContentLoader::Initialize();
        // The shipped popup prefab is copied into the test's own assets so that the popup stack
        // can build its confirmation from it.
        std::ifstream prefab(std::string(ShippedAssetsDir()) + "/Resources/UI/PopupPrefab.prefab.json");
        std::stringstream text;
        text << prefab.rdbuf();
        assets.Write("Resources/UI/PopupPrefab.prefab.json", text.str());
        // Names each table written below except the global settings.
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"},
                                                                                {"Weapons", "Weapons"},
                                                                                {"StoreItems", "StoreItems"},
                                                                                {"StoreListings", "StoreListings"},
                                                                                {"WeaponTimers", "WeaponTimers"},
                                                                                {"StoreSales", "StoreSales"}}));
        assets.WriteResource("GameData/GlobalSettings",
                             DataAssetDocument("GlobalSettings", {{{"defaultCurrencyId", "coins"}}}));
        assets.WriteResource("GameData/Items",
                             DataAssetDocument("ItemDefinition", {{{"id", "coins"}},
                                                                  {{"id", "gems"}},
                                                                  {{"id", "tokens"}, {"skipsConfirmation", "true"}}}));
        // The pistol's row sets showFlagB and names no store item. It still has a store item and a
        // listing in the tables below, so it is this row that keeps it out of the group.
        assets.WriteResource(
            "GameData/Weapons",
            DataAssetDocument("WeaponDefinition", {{{"id", "rifle"}, {"weaponClass", "1"}, {"storeItemId", "rifle"}},
                                                   {{"id", "bow"}, {"weaponClass", "3"}, {"storeItemId", "bow"}},
                                                   {{"id", "shotgun"}, {"weaponClass", "2"}, {"storeItemId", "shotgun"}},
                                                   {{"id", "pistol"}, {"weaponClass", "2"}, {"showFlagB", "true"}},
                                                   {{"id", "carbine"}, {"weaponClass", "2"}, {"storeItemId", "carbine"}},
                                                   LayoutGun("lay_a", "1"), LayoutGun("lay_b", "2"), LayoutGun("lay_c", "3")}));
        // A null currency leaves out both fields of that cost instead of writing an empty one. The
        // rifle therefore has two prices to choose from and the bow just one.
        auto gunItem = [](const char* id, const char* currency1, const char* count1, const char* currency2,
                          const char* count2) {
            DataAssetRow fields = {{"id", id}, {"kind", "1"}, {"contentId", id}};
            if (currency1 != nullptr) {
                fields.push_back({"legacyCostId1", currency1});
                fields.push_back({"legacyCostCount1", count1});
            }
            if (currency2 != nullptr) {
                fields.push_back({"legacyCostId2", currency2});
                fields.push_back({"legacyCostCount2", count2});
            }
            return fields;
        };
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition",
                                               {gunItem("rifle", "coins", "300", "tokens", "40"),
                                                gunItem("bow", "coins", "50", nullptr, nullptr),
                                                gunItem("shotgun", "coins", "10", nullptr, nullptr),
                                                gunItem("pistol", "coins", "10", nullptr, nullptr),
                                                gunItem("carbine", "coins", "10", nullptr, nullptr),
                                                {{"id", "lost"}, {"kind", "1"}, {"contentId", "lost"}},
                                                {{"id", "deal_bow"}, {"kind", "1"}, {"contentId", "bow"}},
                                                gunItem("lay_a", "coins", "99", nullptr, nullptr),
                                                gunItem("lay_b", "coins", "99", nullptr, nullptr),
                                                gunItem("lay_c", "coins", "99", nullptr, nullptr)}));
        // The order of the rows is the order the screen lists: "guns" comes out as rifle, bow,
        // shotgun once the pistol, the carbine and the lost gun have dropped out. The bow sits in
        // two groups through one comma-separated field. The three layout guns hang under
        // grp_layout, which itself hangs under the menu layout's root key.
        assets.WriteResource(
            "GameData/StoreListings",
            DataAssetDocument("StoreListingDefinition",
                              {{{"id", "l_rifle"}, {"groupKeys", "guns"}, {"storeItemId", "rifle"}},
                               {{"id", "l_deal"}, {"groupKeys", "deals"}, {"storeItemId", "deal_bow"}},
                               {{"id", "l_pistol"}, {"groupKeys", "guns"}, {"storeItemId", "pistol"}},
                               {{"id", "l_bow"}, {"groupKeys", "guns,bows"}, {"storeItemId", "bow"}},
                               {{"id", "l_carbine"}, {"groupKeys", "guns"}, {"storeItemId", "carbine"}, {"saleRequired", "true"}},
                               {{"id", "l_shotgun"}, {"groupKeys", "guns"}, {"storeItemId", "shotgun"}},
                               {{"id", "l_lost"}, {"groupKeys", "guns"}, {"storeItemId", "lost"}},
                               {{"id", "t_rifle"}, {"groupKeys", "limited"}, {"storeItemId", "rifle"}, {"timeLimit", "5"}},
                               {{"id", "t_bow"}, {"groupKeys", "limited"}, {"storeItemId", "bow"}, {"timeLimit", "2"}},
                               {{"id", "t_shotgun"}, {"groupKeys", "limited"}, {"storeItemId", "shotgun"}, {"timeLimit", "1"}},
                               {{"id", "grp_layout"}, {"groupKeys", game::MenuLayoutManager::kRootGroupKey}},
                               {{"id", "m_a"}, {"groupKeys", "grp_layout"}, {"storeItemId", "lay_a"}},
                               {{"id", "m_b"}, {"groupKeys", "grp_layout"}, {"storeItemId", "lay_b"}},
                               {{"id", "m_c"}, {"groupKeys", "grp_layout"}, {"storeItemId", "lay_c"}}}));
        // The menu layout lists guns on a dated sale, 10 coins each.
        auto sale = [](const char* item) {
            // The sale's cost replaces the store item's 99 coins: buying all three guns takes the
            // wallet from 1000 to 970. The keys come out as sale_lay_a and so on, which the test
            // for seen sales spells out.
            return DataAssetRow{{"key", std::string("sale_") + item}, {"storeItemId", item},
                                {"startText", "2026-03-14 11:00:00"}, {"endText", "2026-03-20 00:00:00"},
                                {"costItemId1", "coins"}, {"costAmount1", "10"}};
        };
        assets.WriteResource("GameData/StoreSales",
                             DataAssetDocument("StoreSaleDefinition", {sale("lay_a"), sale("lay_b"), sale("lay_c")}));
        // The rifle is the one gun with a timer. The others are handed over at purchase, and the
        // skip price for the bow is zero.
        assets.WriteResource("GameData/WeaponTimers",
                             DataAssetDocument("WeaponTimerDefinition", {{{"weaponId", "rifle"}, {"firstDuration", "30"}}}));
        // Has to stand between the last write and the load, so that the tables are read from what
        // was just written.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    // The screen with a gun stats element (sale and owned faces, two price
    // buttons, a purchase hint), a carousel list with its pager, an inspect
    // toggle, a ready marker, an object hidden while inspecting and a preview.
    void MakeScreen() {
        auto child = [](engine::GameObject* parent, const char* name) {
            engine::GameObject* object = engine::GameObject::Create(name);
            object->get_transform()->SetParent(parent->get_transform(), false);
            return object;
        };
        // Overwrites the fixture's pointers, so a test that has destroyed the root can call this
        // again and go on with a fresh screen.
        root = engine::GameObject::Create("WeaponPurchaseScreen");
        screen = root->AddComponent<WeaponPurchaseScreen>();
        engine::GameObject* statsObject = child(root, "GunStats");
        stats = statsObject->AddComponent<game::StoreGunStats>();
        // The panel's parts are plain child objects wired by hand. A test reads their active
        // flags, button actions and disabled state directly.
        WeaponTimerPanel& panel = stats->get_Panel();
        panel.contentRoot = child(statsObject, "Content");
        panel.saleGroup = child(statsObject, "Sale");
        panel.ownedGroup = child(statsObject, "Owned");
        panel.deliveryGroup = child(statsObject, "Delivery");
        panel.mainPriceButton = child(statsObject, "Main")->AddComponent<game::VromiButton>();
        panel.mainPriceDisplay = child(statsObject, "MainPrice")->AddComponent<game::CurrencyBasic>();
        panel.altPriceButton = child(statsObject, "Alt")->AddComponent<game::VromiButton>();
        panel.altPriceDisplay = child(statsObject, "AltPrice")->AddComponent<game::CurrencyBasic>();
        panel.finishNowButton = child(statsObject, "FinishNow")->AddComponent<game::VromiButton>();
        panel.newMarkerA = child(statsObject, "NewA");
        panel.newMarkerB = child(statsObject, "NewB");
        stats->purchaseHint = child(statsObject, "Hint");
        engine::GameObject* listObject = child(root, "List");
        pager = listObject->AddComponent<game::ProviderListPager>();
        // The pager looks for its provider on this object, which carries the screen. That is how
        // the pager gets the screen's items and its focus index.
        pager->providerObject = root;
        list = listObject->AddComponent<game::BouncyScrollList>();
        // The toggle and the marker are not handed over through fields, so they carry the names
        // the screen defines for them. Under another name the inspection and ready checks would
        // have nothing to observe.
        toggle = child(root, WeaponPurchaseScreen::InspectToggleName);
        readyMarker = child(toggle, WeaponPurchaseScreen::ReadyMarkerName);
        // Starts hidden so that a test can see a model's arrival switch it on.
        readyMarker->SetActive(false);
        hiddenWhileInspecting = child(root, "Header");
        preview = child(root, "Preview")->AddComponent<game::WeaponPreview>();
        screen->gunStats = stats;
        screen->weaponList = list;
        screen->weaponPreview = preview;
        screen->inspectHiddenObjects = {hiddenWhileInspecting};
    }
    void Open(const UiActionOptions& options) { screen->SetOptions(std::any(options)); }
    static UiActionOptions Group(const char* groupId, bool ownedOnly = false) {
        return UiActionOptions::Create(std::string(groupId), ownedOnly, false, false);
    }
    // Ids in the order shown, so a comparison with a list checks the order as well as the content.
    [[nodiscard]] std::vector<std::string> ShownIds() const {
        std::vector<std::string> ids;
        for (const game::DefinitionRef& entry : screen->get_ShownWeapons()) ids.push_back(entry.get_Id());
        return ids;
    }
    // Calls the screen directly and not through the dispatcher. The result is the screen's own
    // answer to whether it handled the action, and the action itself does not appear in the record
    // of sent ones.
    bool Act(const std::string& action, const std::any& data = {}) { return screen->HandleAction(action, nullptr, data); }
    // Selects the gun and presses the price button that carries the currency, as the player would.
    bool PressPrice(const char* weaponId, const std::string& currencyId) {
        // Opening with a bare weapon id gives a list of one, so index 0 in the pick that follows
        // is this gun.
        screen->SetOptions(std::any(std::string(weaponId)));
        (void)Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(0));
        // The price buttons are disabled until a model is shown, so the preview gets one before
        // the press.
        preview->SetModel(engine::GameObject::Create("Model"));
        WeaponTimerPanel& panel = stats->get_Panel();
        for (game::VromiButton* button : {panel.mainPriceButton.get(), panel.altPriceButton.get()}) {
            const std::string action = std::string(WeaponPurchaseScreen::BuyActionPrefix) + currencyId;
            // Requires the buy action to be the button's only one. The data comes from the
            // button's getter, as the screen expects the gun's definition with it.
            if (button->clickActions == std::vector<std::string>{action})
                return Act(action, button->get_ActionDataGetter() ? button->get_ActionDataGetter()() : std::any());
        }
        // Reported as a failure here, and the false result also stops a caller that asserts on the
        // press.
        ADD_FAILURE() << "no price button in " << currencyId;
        return false;
    }
    [[nodiscard]] std::int64_t Balance(const char* currency) const { return profile->get_Wallet().GetBalance(currency); }
    // Looks through everything sent since SetUp or the last clear(). A test that asks about one
    // step has to clear the record before it.
    [[nodiscard]] bool Sent(const std::string& action) const {
        return std::find(sent.begin(), sent.end(), action) != sent.end();
    }
    static bool Owned(const char* weaponId) { return WeaponTimerPanel::IsOwned(weaponId); }

    std::unique_ptr<engine::Engine> world;
    std::unique_ptr<game::PlayerProfile> profile;
    ManualTrustedClock clock;
    std::vector<std::string> sent;
    // These point at objects owned by the scene. Once a test destroys the root they dangle until
    // MakeScreen runs again.
    engine::GameObject* root = nullptr;
    WeaponPurchaseScreen* screen = nullptr;
    game::WeaponData* weapons = nullptr;
    game::StoreGunStats* stats = nullptr;
    game::ProviderListPager* pager = nullptr;
    game::BouncyScrollList* list = nullptr;
    engine::GameObject* toggle = nullptr;
    engine::GameObject* readyMarker = nullptr;
    engine::GameObject* hiddenWhileInspecting = nullptr;
    game::WeaponPreview* preview = nullptr;
};

TEST_F(WeaponPurchaseScreenTest, OptionsComeAsTheyAreOrFromAWeaponIdAndOtherDataKeepsThem) {
    Open(Group("bows"));
    EXPECT_EQ(ShownIds(), std::vector<std::string>{"bow"});
    // A plain string is taken as a weapon id and turned into options for that one gun, replacing
    // the group options.
    screen->SetOptions(std::any(std::string("rifle")));
    ASSERT_TRUE(screen->get_Options().has_value());
    EXPECT_TRUE(screen->get_Options()->IsOpenedForWeapon("rifle"));
    EXPECT_EQ(ShownIds(), std::vector<std::string>{"rifle"});
    // An int is neither options nor an id. It must leave both the options and the list as they
    // were.
    screen->SetOptions(std::any(42));
    EXPECT_TRUE(screen->get_Options()->IsOpenedForWeapon("rifle")) << "unexpected data keeps the options";
    EXPECT_EQ(ShownIds(), std::vector<std::string>{"rifle"});
    engine::Object::DestroyImmediate(root);
    EXPECT_EQ(WeaponPurchaseScreen::get_Instance(), nullptr) << "the options go with the screen";
}

TEST_F(WeaponPurchaseScreenTest, AGroupListsOwnedGunsAndVisibleUnownedOnesInItsOrder) {
    // The case that lists nothing has to stay last, because the check after the loop looks at the
    // stats it leaves behind.
    struct Case {
        const char* name;
        UiActionOptions options;
        std::vector<std::string> ids;
    } cases[] = {
        // the pistol is not sold, the carbine's listing is hidden, the lost gun has no weapon
        {"all", Group("guns"), {"rifle", "bow", "shotgun"}},
        {"owned only", Group("guns", true), {"shotgun"}},
        {"one gun of the group", [] {
             UiActionOptions options = Group("guns");
             options.WeaponId = "bow";
             return options;
         }(), {"bow"}},
        {"owned only, nothing owned", Group("bows", true), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.options);
        EXPECT_EQ(ShownIds(), c.ids);
    }
    EXPECT_FALSE(stats->get_Panel().contentRoot->get_activeSelf()) << "an empty list binds the stats to no gun";
}

TEST_F(WeaponPurchaseScreenTest, CarouselItemsNameTheirGunsAndTheFocusFollowsTheSelection) {
    UiActionOptions options = Group("guns");
    // This option comes back as the flag on each carousel item below.
    options.FlagThree = true;
    Open(options);
    std::vector<game::CarrouselItemData> items = screen->GetCarouselItems();
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].index, static_cast<int>(i));
        EXPECT_EQ(items[i].id, ShownIds()[i]);
        EXPECT_EQ(items[i].displayName, game::GameDatabase::get_Instance().GetWeapon(items[i].id)->get_Definition()->GetDisplayName());
        EXPECT_TRUE(items[i].flag);
        ASSERT_NE(items[i].get_Listing(), nullptr);
        EXPECT_EQ(items[i].storeItemId, items[i].id);
    }
    // Without a selection the focus is -1, and the pager stays on its first page instead of
    // following it.
    EXPECT_EQ(screen->get_FocusIndex(), -1) << "no selection, no unlocked location";
    EXPECT_EQ(pager->get_Index(), 0);
    ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(2)));
    EXPECT_EQ(screen->get_WeaponId(), "shotgun");
    // Rebuilt by hand so that the pager reads the focus again after the pick. Index 2 is the
    // shotgun, the last of three.
    list->Rebuild(std::any());
    EXPECT_EQ(screen->get_FocusIndex(), 2);
    EXPECT_EQ(pager->get_Index(), 2) << "the list pages to the selected gun";
    EXPECT_EQ(pager->get_Count(), 3);

    // A listing whose store item has an id of its own: the item carries the gun's id.
    Open(Group("deals"));
    // The store item is deal_bow, yet even the item's storeItemId holds the gun's own id. Only the
    // listing shows that it came from the deal.
    items = screen->GetCarouselItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, "bow");
    EXPECT_EQ(items[0].storeItemId, "bow");
    EXPECT_EQ(items[0].get_Listing()->get_Id(), "l_deal");

    // A listed id without a weapon record still gets an item, named as missing.
    screen->SetOptions(std::any(std::string("lost")));
    items = screen->GetCarouselItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].displayName, WeaponPurchaseScreen::MissingWeaponName);
}

TEST_F(WeaponPurchaseScreenTest, PickingTakesOnlyABoxedIndexAndEveryPickIsHandled) {
    Open(Group("guns"));
    // Handled, but a string is not an index, so no gun becomes selected.
    EXPECT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(std::string("bow"))));
    EXPECT_EQ(screen->get_WeaponId(), "") << "other data changes nothing";
    EXPECT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(1)));
    EXPECT_EQ(screen->get_WeaponId(), "bow");
    EXPECT_EQ(stats->get_Panel().get_WeaponId(), "bow");
    // The list has three rows, so 7 is out of range. It clears the selection made just before and
    // does not keep or clamp it.
    EXPECT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(7)));
    EXPECT_EQ(screen->get_WeaponId(), "") << "an index past the list selects nothing";
    // An action the screen does not know is answered with false.
    EXPECT_FALSE(Act("SomethingElse"));
}

TEST_F(WeaponPurchaseScreenTest, AnOwnedGunShowsItsNewMarkersOnlyTheFirstTimeItIsSelected) {
    Open(Group("guns"));
    // A reference to the profile's own list, so the searches below see what the pick adds to it.
    const auto& seen = profile->get_SeenWeaponIds();
    ASSERT_EQ(std::find(seen.begin(), seen.end(), "shotgun"), seen.end());
    ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(2)));
    EXPECT_TRUE(stats->get_Panel().newMarkerB->get_activeSelf());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "shotgun"), seen.end());
    EXPECT_TRUE(profile->get_IsDirty());
    // The markers are still on from the first pick. Unless they are hidden here, the next check
    // could not tell an old marker from a new one.
    stats->HideMarkers();
    ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(2)));
    EXPECT_FALSE(stats->get_Panel().newMarkerB->get_activeSelf()) << "seen once, no markers again";
    ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(1)));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "bow"), 0) << "an unowned gun is not marked seen";
}

// Buys the bow, which has no timer and so is owned at once, then equips it and reads both back
// through a second profile.
TEST_F(WeaponPurchaseScreenTest, ABoughtGunIsOwnedEquippedAndSavedWithTheProfile) {
    ASSERT_TRUE(PressPrice("bow", "coins"));
    EXPECT_TRUE(Owned("bow"));
    EXPECT_EQ(Balance("coins"), 950);
    ASSERT_EQ(screen->get_BoughtItems().size(), 1u);
    EXPECT_EQ(screen->get_BoughtItems()[0]->get_Id(), "bow");
    EXPECT_EQ(stats->get_Panel().get_Mode(), WeaponTimerPanel::Owned) << "the stats show the gun owned";
    // The purchase object stays available after the purchase has gone through, and its kind sets a
    // gun bought outright apart from a timer skip.
    EXPECT_EQ(screen->get_PendingPurchase()->get_PurchaseKind(), WeaponPurchaseScreen::BuyKind);
    EXPECT_EQ(screen->get_PendingPurchase()->get_SourceContext(), WeaponPurchaseScreen::PurchaseContext);

    ASSERT_TRUE(Act(WeaponPurchaseScreen::EquipWeaponAction));
    const int slot = game::PlayerProfile::SlotForWeapon("bow");
    EXPECT_EQ(profile->GetEquippedWeaponId(slot), "bow");
    ASSERT_TRUE(profile->Save());

    // The old profile is unhooked and the save store is reset, so the second profile has to read
    // the file. The key is set again because the store was reset.
    game::PlayerProfile::SetInstance(nullptr);
    game::EncryptedSaveStore::Reset();
    game::EncryptedSaveStore::SetKey(kKey);
    game::PlayerProfile reloaded;
    game::PlayerProfile::SetInstance(&reloaded);
    reloaded.Load("weapon_purchase_test");
    EXPECT_TRUE(reloaded.get_OwnedWeapons().Contains("bow"));
    EXPECT_EQ(reloaded.GetEquippedWeaponId(slot), "bow");
    EXPECT_EQ(reloaded.get_Wallet().GetBalance("coins"), 950);
    // The second profile is a local that dies with this test, so the fixture's own must be the
    // shared instance again before it goes.
    game::PlayerProfile::SetInstance(profile.get());
}

TEST_F(WeaponPurchaseScreenTest, ABuyActionWithoutAMatchingCostDoesNothingAndIsHandled) {
    Open(Group("guns"));
    const std::string gems = std::string(WeaponPurchaseScreen::BuyActionPrefix) + "gems";
    // The bow is priced in coins only, so a buy action for gems finds no cost to charge. The
    // second action names the right currency but brings an id in place of the gun's definition.
    EXPECT_TRUE(Act(gems, std::any(game::GameDatabase::get_Instance().GetWeapon("bow")->get_Definition())));
    EXPECT_TRUE(Act(std::string(WeaponPurchaseScreen::BuyActionPrefix) + "coins", std::any(std::string("bow"))))
        << "data other than a gun";
    EXPECT_FALSE(Owned("bow"));
    EXPECT_EQ(Balance("coins"), 1000);
    EXPECT_EQ(Balance("gems"), 100);
    EXPECT_EQ(screen->get_PendingPurchase(), nullptr);
}

TEST_F(WeaponPurchaseScreenTest, AnUnaffordableGunIsNotGranted) {
    // Leaves 1000 - 980 = 20 coins, short of the 50 the bow costs. The press is still handled; it
    // reports the shortfall and takes nothing.
    profile->get_Wallet().Spend("coins", 980);
    ASSERT_TRUE(PressPrice("bow", "coins"));
    EXPECT_FALSE(Owned("bow"));
    EXPECT_EQ(Balance("coins"), 20);
    EXPECT_TRUE(Sent(game::PurchaseManager::kShortfallAction));
    EXPECT_TRUE(screen->get_BoughtItems().empty());
}

TEST_F(WeaponPurchaseScreenTest, ATimedGunIsConfirmedThenDeliveredAndItsSkipIsPaidInGems) {
    ASSERT_TRUE(PressPrice("rifle", "coins"));
    ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing()) << "a timed gun asks first";
    // Showing the popup charges nothing; the 300 coins go only when it is confirmed.
    EXPECT_EQ(Balance("coins"), 1000);
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    EXPECT_EQ(Balance("coins"), 700);
    EXPECT_FALSE(Owned("rifle")) << "it is delivered, not handed over";
    game::WeaponData::Timer* timer = weapons->Find("rifle");
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(timer->get_Item()->get_Object(), nullptr);
    // Compares the pointers and not the ids, because the timer can outlive the screen and must not
    // hold something the screen owns.
    EXPECT_EQ(timer->get_Item()->get_Object(), game::GameDatabase::get_Instance().GetWeaponDefinition("rifle"))
        << "it delivers the game data's definition, which outlives the screen";
    EXPECT_FLOAT_EQ(timer->get_RemainingMinutes(), 30.0f);
    EXPECT_TRUE(Sent(WeaponPurchaseScreen::ShowTimerSkipOfferAction));
    // The running timer is also left in the shared cache under this key, as a pointer. The cast
    // below needs exactly that pointer type and throws for any other.
    const auto entry = game::VromiPersistentDataCache::get_Instance()->GetValue(WeaponPurchaseScreen::WeaponTimerEntryKey);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::any_cast<game::WeaponData::Timer*>(*entry), timer);
    EXPECT_EQ(stats->get_Panel().get_Mode(), WeaponTimerPanel::Delivering);
    // The offer on screen is the skip of the whole delivery: 30 min at 2.5 min a gem.
    ASSERT_NE(screen->get_PendingPurchase(), nullptr);
    EXPECT_EQ(screen->get_PendingPurchase()->get_PurchaseKind(), WeaponPurchaseScreen::TimerSkipKind);
    EXPECT_EQ(screen->get_PendingPurchase()->get_Cost().get_Id(), WeaponTimerPanel::PremiumCurrencyId);
    EXPECT_EQ(screen->get_PendingPurchase()->get_Cost().get_Count(), 12);

    // Ten minutes later the finish-now button asks for the 20 minutes left.
    clock.AdvanceMinutes(10);
    // The purchase has already sent one offer, so the record is emptied to show that the button
    // sends another.
    sent.clear();
    WeaponTimerPanel& panel = stats->get_Panel();
    ASSERT_TRUE(Act(WeaponPurchaseScreen::SkipWeaponTimerAction, panel.finishNowButton->get_ActionDataGetter()()));
    EXPECT_TRUE(Sent(WeaponPurchaseScreen::ShowTimerSkipOfferAction));
    // Priced on the time left and not on the full delivery: 20 minutes at 2.5 a gem is 8, where
    // the first offer asked 12.
    EXPECT_EQ(screen->get_PendingPurchase()->get_Cost().get_Count(), 8);
    ASSERT_TRUE(Act(WeaponPurchaseScreen::ConfirmPurchaseAction));
    EXPECT_TRUE(Sent(WeaponPurchaseScreen::DefaultOverlayOnAction));
    EXPECT_EQ(Balance("gems"), 92);
    EXPECT_TRUE(Owned("rifle"));
    // The gun is already owned, but no claim has run yet, so the timer still exists and its
    // pointer may be read.
    EXPECT_TRUE(timer->get_IsFinished()) << "the skip finishes the delivery; the watcher claims it";
}

TEST_F(WeaponPurchaseScreenTest, ADeliveryThatRunsOutIsClaimedIntoTheOwnedGuns) {
    ASSERT_TRUE(PressPrice("rifle", "coins"));
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    ASSERT_NE(weapons->Find("rifle"), nullptr);
    // One minute short of the 30: an update at this point must finish nothing.
    clock.AdvanceMinutes(29);
    weapons->Update();
    EXPECT_EQ(weapons->get_FinishedCount(), 0);
    EXPECT_FALSE(Owned("rifle"));
    // 29 minutes and 61 seconds make 1801 seconds, just past the 1800 of the delivery. The clock
    // alone changes nothing; the update after it finds the timer finished.
    clock.AdvanceSeconds(61);
    weapons->Update();
    EXPECT_EQ(weapons->get_FinishedCount(), 1);
    // A skip asked for while the delivery waits for its claim offers nothing.
    const auto offered = screen->get_PendingPurchase();
    // The earlier offer is kept for comparison and the record cleared, so both a new offer and a
    // repeated announcement would show.
    sent.clear();
    ASSERT_TRUE(Act(WeaponPurchaseScreen::SkipWeaponTimerAction,
                    std::any(game::GameDatabase::get_Instance().GetWeapon("rifle")->get_Definition())));
    EXPECT_FALSE(Sent(WeaponPurchaseScreen::ShowTimerSkipOfferAction));
    EXPECT_EQ(screen->get_PendingPurchase(), offered);
    // Takes the claim step by hand; until then the delivery is finished but the gun is not owned.
    ClaimFinished(*weapons);
    EXPECT_TRUE(Owned("rifle"));
    // The stats notice the change of ownership in their own update, so it has to run before the
    // mode is read.
    stats->Update();
    EXPECT_EQ(stats->get_Panel().get_Mode(), WeaponTimerPanel::Owned) << "the stats follow the claim";
    // A skip asked for once the delivery is over only selects the gun.
    ASSERT_TRUE(Act(WeaponPurchaseScreen::SkipWeaponTimerAction,
                    std::any(game::GameDatabase::get_Instance().GetWeapon("rifle")->get_Definition())));
    EXPECT_EQ(screen->get_SelectedWeapon()->get_Id(), "rifle");
    EXPECT_EQ(screen->get_PendingPurchase()->get_PurchaseKind(), WeaponPurchaseScreen::TimerSkipKind)
        << "the offer made at the purchase is left";
}

TEST_F(WeaponPurchaseScreenTest, AGunOnItsWayKeepsItsOneDelivery) {
    ASSERT_TRUE(PressPrice("rifle", "coins"));
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    game::WeaponData::Timer* first = weapons->Find("rifle");
    ASSERT_NE(first, nullptr);
    // A second timed purchase arriving for it (as from a stale button) starts no second countdown.
    ASSERT_TRUE(Act(std::string(WeaponPurchaseScreen::BuyActionPrefix) + "coins",
                    std::any(game::GameDatabase::get_Instance().GetWeapon("rifle")->get_Definition())));
    // Accepts either way of refusing the second purchase, before the popup or after it. What
    // counts is the single countdown checked below.
    if (game::PopupStack::get_Instance().get_IsShowing()) game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    EXPECT_EQ(weapons->get_RunningCount(), 1);
    // The same timer object, so the first delivery was neither replaced nor started over.
    EXPECT_EQ(weapons->Find("rifle"), first);
}

TEST_F(WeaponPurchaseScreenTest, CancellingATimedGunOrItsSkipChangesNothing) {
    ASSERT_TRUE(PressPrice("rifle", "coins"));
    // Cancelled before anything was paid: no pending purchase, no timer and the full 1000 coins.
    game::PopupStack::get_Instance().Pop(game::PopupResult::Cancelled);
    EXPECT_EQ(screen->get_PendingPurchase(), nullptr);
    EXPECT_EQ(weapons->Find("rifle"), nullptr);
    EXPECT_EQ(Balance("coins"), 1000);

    // This time the gun is paid for and only its skip is turned down, so the gems must stay whole
    // and the gun must stay on its way.
    ASSERT_TRUE(PressPrice("rifle", "coins"));
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    ASSERT_NE(screen->get_PendingPurchase(), nullptr);
    sent.clear();
    ASSERT_TRUE(Act(WeaponPurchaseScreen::CancelPurchaseAltAction));
    EXPECT_TRUE(Sent(WeaponPurchaseScreen::DefaultOverlayOnAction));
    EXPECT_EQ(screen->get_PendingPurchase(), nullptr);
    // Confirming with nothing pending is still reported as handled, and it must not bring back the
    // skip that was turned down.
    ASSERT_TRUE(Act(WeaponPurchaseScreen::ConfirmPurchaseAction)) << "nothing left to confirm";
    EXPECT_EQ(Balance("gems"), 100);
    EXPECT_FALSE(Owned("rifle"));
}

TEST_F(WeaponPurchaseScreenTest, ACurrencyThatSkipsConfirmationBuysATimedGunAtOnce) {
    // The rifle costs 40 tokens, so 60 of the 100 remain. Its 30 minute timer plays no part on
    // this path, and the gun is owned as soon as the price is pressed.
    ASSERT_TRUE(PressPrice("rifle", "tokens"));
    EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing());
    EXPECT_EQ(Balance("tokens"), 60);
    EXPECT_TRUE(Owned("rifle")) << "the plain purchase path grants the gun";
}

TEST_F(WeaponPurchaseScreenTest, APurchaseThatEndsAfterTheScreenClosedStillGrantsTheGun) {
    // Holds the purchase manager's callback, so the test decides when the confirmation ends.
    std::function<void(bool)> answer;
    game::PurchaseManager::set_ConfirmPresenter([&answer](const std::string&, std::function<void(bool)> onClosed) {
        answer = std::move(onClosed);
        // Tells the purchase manager that the presenter has taken over the question; the purchase
        // then waits for the callback.
        return true;
    });
    ASSERT_TRUE(PressPrice("bow", "coins"));
    ASSERT_TRUE(answer) << "the purchase waits for its confirmation";
    // The screen goes while its purchase is still open. From here on only the profile may be
    // asked, as the fixture's screen pointers are dead.
    engine::Object::DestroyImmediate(root);
    // The purchase goes ahead on false: the 50 coins are taken and the gun is granted. The
    // argument is therefore not a plain yes.
    answer(false);
    EXPECT_EQ(Balance("coins"), 950);
    EXPECT_TRUE(Owned("bow")) << "what was paid for is granted";
}

TEST_F(WeaponPurchaseScreenTest, OnlyTheLetteredEquipActionsLeaveAndOnlyOutsideEntryModeZero) {
    Open(Group("guns"));
    ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(2)));
    // Both conditions are covered: a lettered action in entry mode 0 stays, the lettered ones in
    // modes 1 and 2 leave, and the plain action stays even in mode 1.
    struct Case {
        const char* action;
        int entryMode;
        bool leaves;
    } cases[] = {{WeaponPurchaseScreen::EquipWeaponAAction, 0, false},
                 {WeaponPurchaseScreen::EquipWeaponBAction, 1, true},
                 {WeaponPurchaseScreen::EquipWeaponCAction, 2, true},
                 {WeaponPurchaseScreen::EquipWeaponAction, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        WeaponPurchaseScreen::EntryMode = c.entryMode;
        sent.clear();
        // Takes the shotgun out of its slot again, so each case proves that its own action
        // equipped it and not the one before.
        profile->SetEquipped(-1, game::PlayerProfile::SlotForWeapon("shotgun"));
        EXPECT_TRUE(Act(c.action));
        EXPECT_EQ(profile->GetEquippedWeaponId(game::PlayerProfile::SlotForWeapon("shotgun")), "shotgun");
        EXPECT_EQ(Sent(WeaponPurchaseScreen::WeaponEquippedLeaveAction), c.leaves);
    }
}

TEST_F(WeaponPurchaseScreenTest, TheSingleGunPurchaseHintShowsOnlyWhenAskedForAndTheGunIsUnowned) {
    struct Case {
        const char* name;
        UiActionOptions options;
        bool shown;
    } cases[] = {{"hint, unowned", UiActionOptions::CreateForWeapon("bow", true, false, false), true},
                 {"no hint", UiActionOptions::CreateForWeapon("bow", false, false, false), false},
                 {"hint, owned", UiActionOptions::CreateForWeapon("shotgun", true, false, false), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the opposite of what is expected, so a hint that is never touched fails in
        // each of the three cases.
        stats->purchaseHint->SetActive(!c.shown);
        Open(c.options);
        screen->UpdateGunStats(c.options.WeaponId);
        EXPECT_EQ(stats->purchaseHint->get_activeSelf(), c.shown);
    }
    // Left showing on purpose: an update that hid or reset the hint on a group screen would be
    // caught.
    stats->purchaseHint->SetActive(true);
    Open(Group("guns"));
    screen->UpdateGunStats("bow");
    EXPECT_TRUE(stats->purchaseHint->get_activeSelf()) << "a group screen leaves the hint alone";
}

TEST_F(WeaponPurchaseScreenTest, AMenuLayoutScreenWithNothingToShowLeaves) {
    // This flag makes the screen take its guns from the menu layout. No layout manager exists in
    // this test, so there are none and the screen asks to be left.
    UiActionOptions options;
    options.FlagFive = true;
    Open(options);
    EXPECT_TRUE(Sent(WeaponPurchaseScreen::LeaveScreenAction));
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(WeaponPurchaseScreenTest, GunsBoughtOnAMenuLayoutScreenKeepTheirPlaceAndKeepTheScreenOpen) {
    auto* layout = engine::GameObject::Create("Layout")->AddComponent<game::MenuLayoutManager>();
    // Fills the layout with the guns on sale. The screen from SetUp is older than the layout, so
    // it is destroyed and made again to meet a layout that already exists.
    layout->RefreshSales();
    engine::Object::DestroyImmediate(root);
    MakeScreen();
    UiActionOptions options;
    options.FlagFive = true;
    Open(options);
    ASSERT_EQ(ShownIds(), (std::vector<std::string>{"lay_a", "lay_b", "lay_c"}));

    // Buys whichever gun stands at the index at that moment, so the same index can mean different
    // guns from call to call. A failed assertion here leaves only this lambda, not the test.
    auto buy = [&](int index) {
        ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(index)));
        preview->SetModel(engine::GameObject::Create("Model"));
        game::VromiButton* button = stats->get_Panel().mainPriceButton.get();
        ASSERT_TRUE(Act(button->clickActions.at(0), button->get_ActionDataGetter()()));
        // An owned gun leaves the layout; the layout tells the screen.
        layout->RefreshSales();
    };
    buy(1);
    EXPECT_TRUE(Owned("lay_b"));
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"lay_a", "lay_b", "lay_c"})) << "the bought gun stays in place";
    // The layout has dropped the bought gun, while the screen goes on showing all three.
    EXPECT_EQ(layout->GetEntryCount(), 2);
    // Buys lay_a, which leaves lay_c alone in the layout. lay_a returns to its index 0, and lay_b,
    // once at index 1, ends up behind lay_c.
    buy(0);
    // The bow's former index 1 lies beyond the one-gun layout: it goes to the end.
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"lay_a", "lay_c", "lay_b"}));
    // Index 1 is lay_c by now, the last gun not yet bought.
    buy(1);
    // Three guns at the sale price of 10 each: 1000 - 30.
    EXPECT_EQ(Balance("coins"), 970);
    EXPECT_FALSE(layout->get_HasEntries());
    EXPECT_FALSE(Sent(WeaponPurchaseScreen::LeaveScreenAction)) << "guns bought here keep the screen open";
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"lay_a", "lay_c", "lay_b"}));
}

TEST_F(WeaponPurchaseScreenTest, OpeningAMenuLayoutScreenMarksTheSalesItListsAsSeen) {
    auto* layout = engine::GameObject::Create("Layout")->AddComponent<game::MenuLayoutManager>();
    layout->RefreshSales();
    ASSERT_EQ(layout->GetNewSaleCount(), 3);
    // A group screen leaves the layout's sales unseen.
    Open(Group("guns"));
    // The layout's sales are marked by a screen that lists them, not by just any purchase screen
    // being opened.
    EXPECT_EQ(layout->GetNewSaleCount(), 3);
    EXPECT_FALSE(profile->IsSaleSeen("sale_lay_a"));

    UiActionOptions options;
    options.FlagFive = true;
    Open(options);
    ASSERT_EQ(ShownIds(), (std::vector<std::string>{"lay_a", "lay_b", "lay_c"}));
    EXPECT_EQ(layout->GetNewSaleCount(), 0);
    for (const char* sale : {"sale_lay_a", "sale_lay_b", "sale_lay_c"}) EXPECT_TRUE(profile->IsSaleSeen(sale)) << sale;
    // Seen stays seen when the layout is built again.
    layout->RefreshSales();
    // Rebuilding the layout could count the sales as new again; the profile remembers them by key,
    // so the count stays at zero.
    EXPECT_EQ(layout->GetNewSaleCount(), 0);
}

TEST_F(WeaponPurchaseScreenTest, TheShownGunGetsEmptyModuleSlotsAndTheReadyMarkerWhenItsModelArrives) {
    Open(Group("guns"));
    ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(1)));
    EXPECT_TRUE(preview->get_gameObject()->get_activeSelf());
    // The pick alone shows the preview object and the price, but the price cannot be pressed
    // before a model is there.
    EXPECT_TRUE(stats->get_Panel().mainPriceButton->get_Disabled()) << "no buying while the model loads";
    EXPECT_FALSE(readyMarker->get_activeSelf());
    preview->SetModel(engine::GameObject::Create("BowModel"));
    EXPECT_TRUE(readyMarker->get_activeSelf());
    // The previewed gun gets a full set of slots, each holding -1 for no module, and not an empty
    // list.
    EXPECT_EQ(preview->get_AppliedModules(), std::vector<std::int32_t>(WeaponPurchaseScreen::EmptyModuleSlots, -1));
    EXPECT_FALSE(stats->get_Panel().mainPriceButton->get_Disabled());
    EXPECT_TRUE(stats->get_Panel().mainPriceButton->get_gameObject()->get_activeSelf());

    ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(7)));
    EXPECT_FALSE(preview->get_gameObject()->get_activeSelf()) << "no gun, no preview";
}

TEST_F(WeaponPurchaseScreenTest, WithTheButtonsOffThePricesStayDisabledAndALayoutChangeHidesTheListedButtons) {
    auto* extra = engine::GameObject::Create("Extra")->AddComponent<game::VromiButton>();
    screen->buttons = {extra};
    // Each setting runs the same sequence: a layout change before the model, one with the flag
    // set, and one that counts. Only the last may hide the extra button, and only with the buttons
    // off.
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off);
        screen->buttonsOff = off;
        Open(Group("guns"));
        ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(1)));
        screen->OnLayoutChanged(false);
        EXPECT_TRUE(extra->get_Active()) << "the model is not shown yet: nothing happens";
        // Needed in each pass, since picking a gun starts its preview over and the layout change
        // is ignored until a model is shown.
        preview->SetModel(engine::GameObject::Create("BowModel"));
        EXPECT_EQ(stats->get_Panel().mainPriceButton->get_Disabled(), off);
        screen->OnLayoutChanged(true);
        EXPECT_TRUE(extra->get_Active()) << "a layout change with the flag set does nothing";
        screen->OnLayoutChanged(false);
        EXPECT_EQ(extra->get_Active(), !off);
        EXPECT_TRUE(preview->get_gameObject()->get_activeSelf()) << "the gun is shown again";
        // The second pass hides the button, so it is switched on again to leave each pass with the
        // same start.
        extra->set_Active(true);
    }
}

TEST_F(WeaponPurchaseScreenTest, TheListPanelIsMadeUnderItsAnchorAndShowsItsList) {
    EXPECT_EQ(screen->ShowListPanel(), nullptr) << "no anchor, no panel";
    // Copied only after the first call, which must return null for the lack of an anchor. From
    // here on the panel can be built from the shipped prefab.
    std::ifstream prefab(std::string(ShippedAssetsDir()) + "/Resources/UI/ListPanel.prefab.json");
    std::stringstream text;
    text << prefab.rdbuf();
    assets.Write("Resources/UI/ListPanel.prefab.json", text.str());
    screen->listPanelAnchor = engine::GameObject::Create("ListAnchor");
    game::ListPanel* panel = screen->ShowListPanel();
    ASSERT_NE(panel, nullptr) << log.Dump();
    EXPECT_EQ(panel->get_transform()->get_parent(), screen->listPanelAnchor->get_transform());
    ASSERT_NE(panel->listPart.get(), nullptr);
    ASSERT_NE(panel->otherPart.get(), nullptr);
    EXPECT_TRUE(panel->listPart->get_activeSelf());
    EXPECT_FALSE(panel->otherPart->get_activeSelf());
    // Switches the panel from its list to its other part; the two must never show together.
    panel->Show(2);
    EXPECT_FALSE(panel->listPart->get_activeSelf());
    EXPECT_TRUE(panel->otherPart->get_activeSelf());
}

TEST_F(WeaponPurchaseScreenTest, ResumingWithALoadedModelShowsTheSelectionAgain) {
    Open(Group("guns"));
    ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(2)));
    // Used as a probe: the content comes back only if the screen binds the stats to the gun again.
    stats->get_Panel().contentRoot->SetActive(false);
    screen->OnApplicationPause(false);
    EXPECT_FALSE(stats->get_Panel().contentRoot->get_activeSelf()) << "no model loaded yet: nothing happens";
    // Begins a load by hand, so that the model handed over next completes it and the preview
    // reports itself as loaded, which resuming requires.
    preview->ShowWeapon(std::string("shotgun"), [](bool) {});
    preview->SetModel(engine::GameObject::Create("Model"));
    ASSERT_EQ(preview->get_LoadState(), game::WeaponPreview::LoadStateLoaded);
    // True means the application is going into the background. Only the call with false, on the
    // way back, may refresh the stats.
    screen->OnApplicationPause(true);
    EXPECT_FALSE(stats->get_Panel().contentRoot->get_activeSelf()) << "pausing does nothing";
    screen->OnApplicationPause(false);
    EXPECT_TRUE(stats->get_Panel().contentRoot->get_activeSelf()) << "the stats are bound again";
    EXPECT_EQ(stats->get_Panel().get_WeaponId(), "shotgun");
}

TEST_F(WeaponPurchaseScreenTest, InspectingHidesTheToggleAndTheListedObjectsUntilItIsLeft) {
    Open(Group("guns"));
    ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(1)));
    preview->SetModel(engine::GameObject::Create("BowModel"));
    // Both actions are sent out of turn. They count as handled but must neither start the module
    // view nor hide the toggle.
    EXPECT_TRUE(Act(WeaponPurchaseScreen::InspectModulesAction));
    EXPECT_FALSE(preview->get_IsModuleView()) << "no module view outside the inspect mode";
    EXPECT_TRUE(Act(WeaponPurchaseScreen::LeaveInspectAction));
    EXPECT_FALSE(screen->get_IsInspecting());
    EXPECT_TRUE(toggle->get_activeSelf());

    ASSERT_TRUE(Act(WeaponPurchaseScreen::InspectWeaponAction));
    EXPECT_TRUE(screen->get_IsInspecting());
    EXPECT_FALSE(toggle->get_activeSelf());
    EXPECT_FALSE(hiddenWhileInspecting->get_activeSelf());
    // The flag comes with the inspect mode itself, while the module view needs its own action on
    // top.
    EXPECT_TRUE(preview->get_ModuleFlag());
    EXPECT_TRUE(Act(WeaponPurchaseScreen::InspectModulesAction));
    EXPECT_TRUE(preview->get_IsModuleView());

    // One action has to undo both: the objects return, and the module view opened above is closed
    // with the mode.
    ASSERT_TRUE(Act(WeaponPurchaseScreen::LeaveInspectAction));
    EXPECT_FALSE(screen->get_IsInspecting());
    EXPECT_TRUE(toggle->get_activeSelf());
    EXPECT_TRUE(hiddenWhileInspecting->get_activeSelf());
    EXPECT_FALSE(preview->get_ModuleFlag());
    EXPECT_FALSE(preview->get_IsModuleView());
}

// A model that arrives while inspecting refreshes the module panel: the
// collected inspect panels jump to their shown state. The screen's first
// tweener here has no poses, so it never leaves its resting state and the
// snap's condition holds at every arrival.
TEST_F(WeaponPurchaseScreenTest, AModelArrivingWhileInspectingShowsTheModulePanelsAtOnce) {
    auto* anchor = root->AddComponent<game::VromiTransitionTweener>();
    // Without poses this tweener cannot start a movement, which is what keeps it at rest for the
    // whole test.
    anchor->transition1.states.clear();
    engine::GameObject* panelObject = engine::GameObject::Create("ModulePanel");
    panelObject->get_transform()->SetParent(root->get_transform(), false);
    auto* panel = panelObject->AddComponent<game::VromiTransitionTweener>();
    const engine::Vector3 shown(0.0f, 50.0f, 0.0f);
    // Only state 1 is moved, to a height of 50. State 0 stays at the origin, so the height tells
    // which state the panel is in.
    panel->transition1.states[1].position = shown;
    auto height = [&] { return panelObject->get_transform()->get_localPosition().y; };

    Open(Group("guns"));
    ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(1)));
    preview->SetModel(engine::GameObject::Create("BowModel"));
    EXPECT_FLOAT_EQ(height(), 0.0f) << "nothing collected before inspecting";
    ASSERT_TRUE(Act(WeaponPurchaseScreen::InspectWeaponAction));
    ASSERT_TRUE(screen->get_IsInspecting());
    // No frame has run since the action, so the panel has jumped to its place and not started to
    // slide there.
    EXPECT_FLOAT_EQ(height(), shown.y);

    // The first pass hands over no model, as when a load fails, and the panel must stay down. The
    // second brings one, and the panel must be at 50 straight away.
    for (const bool arrives : {false, true}) {
        SCOPED_TRACE(arrives);
        // Sends the panel back to state 0 and to the end of that movement, so that a height of 50
        // later can only come from the model's arrival.
        ASSERT_TRUE(panel->Play(0, false));
        panel->JumpToEnd();
        ASSERT_FLOAT_EQ(height(), 0.0f);
        // A new pick while still inspecting starts the preview over, which makes the next SetModel
        // count as an arrival.
        ASSERT_TRUE(Act(WeaponPurchaseScreen::PickCarrouselItemAction, std::any(2)));
        preview->SetModel(arrives ? engine::GameObject::Create("ShotgunModel") : nullptr);
        EXPECT_EQ(readyMarker->get_activeSelf(), arrives);
        EXPECT_FLOAT_EQ(height(), arrives ? shown.y : 0.0f);
    }
}

TEST_F(WeaponPurchaseScreenTest, BackIsLeftToTheUiUnlessTheScreenCameFromAnOffer) {
    Open(Group("guns"));
    // False leaves the action to whoever else handles it. In the second opening the last option is
    // set, and the screen takes the action itself.
    EXPECT_FALSE(Act(WeaponPurchaseScreen::NavigateBackAction));
    Open(UiActionOptions::Create(std::string("guns"), false, false, true));
    EXPECT_TRUE(Act(WeaponPurchaseScreen::NavigateBackAction));
}

TEST_F(WeaponPurchaseScreenTest, TheEarliestRunningLimitOfAnUnownedGunSchedulesTheNextRebuild) {
    Open(Group("limited"));
    // The listings have limits of 5, 2 and 1 minutes, but a limit counts only after its timer has
    // been started.
    EXPECT_FALSE(screen->get_RefreshScheduled()) << "limits that do not run yet schedule nothing";
    for (const char* id : {"t_rifle", "t_bow", "t_shotgun"})
        game::GameDatabase::get_Instance().GetStoreListing(id)->StartTimer();
    // Opened again because the next rebuild is worked out when the list is built; starting the
    // timers alone does not schedule it.
    Open(Group("limited"));
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"rifle", "bow", "shotgun"}));
    EXPECT_TRUE(screen->get_RefreshScheduled());
    // Of the limits 5, 2 and 1 the shortest belongs to the shotgun, which is owned and so left
    // out. The next is 2 minutes, or 120 seconds.
    EXPECT_FLOAT_EQ(screen->get_ScheduledRefreshSeconds(), 120.0f) << "the bow's 2 minutes; the owned shotgun's limit is not counted";
}

TEST_F(WeaponPurchaseScreenTest, TheTimerSkipPriceIsFreeForAGunWithoutItsOwnTimer) {
    // At 2.5 minutes a gem, 2.5 minutes is exactly 1 gem, 2.6 is rounded up to 2, and no time left
    // costs nothing. The bow has no timer, so even 30 minutes are free.
    struct Case {
        const char* weaponId;
        float minutes;
        std::int32_t count;
    } cases[] = {{"rifle", 2.5f, 1}, {"rifle", 2.6f, 2}, {"rifle", 0.0f, 0}, {"bow", 30.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weaponId) + " " + std::to_string(c.minutes));
        const game::ItemAmount price = WeaponPurchaseScreen::GetTimerSkipPrice(c.weaponId, c.minutes);
        // Holds for a count of zero too, so a caller can read the currency without looking at the
        // amount first.
        EXPECT_EQ(price.get_Id(), WeaponTimerPanel::PremiumCurrencyId);
        EXPECT_EQ(price.get_Count(), c.count);
    }
}

}  // namespace

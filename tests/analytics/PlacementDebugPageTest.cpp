/*
 * Checks a debug page built from the placement table: a back button, a switch for the
 * claim-at-once setting and one button for each placement record. The fixture writes the game data
 * as temporary assets, loads it through the content loader and the database, and puts a profile
 * and a registered menu in place before a test touches the page. A press is simulated by setting
 * an option to true; the buttons tested here fall back to false, while the switch keeps its value
 * and writes it through to the settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "analytics/PlacementDebugPage.h"
#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionGroup.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "platform/ContentPlacementClient.h"
#include "profile/PlayerProfile.h"
#include "services/ContentPlacementManager.h"

namespace {

// Awake only registers the instance. The override does not call the base, so nothing else that the
// base does on waking happens in these tests.
class RegisteredMenu : public game::DebugMenu {
public:
    void Awake() override { RegisterInstance(); }
};

using Page = game::analytics::PlacementDebugPage;

platform::ContentPlacementClient& Client() {
    return platform::ContentPlacementClient::get_Instance();
}

// Game data with three placement records and the claim-at-once switch off; a debug menu.
class PlacementDebugPageTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->WriteResource("GameData/DataAssetIndex",
                              DataAssetIndexDocument({{"PlacementListings", "PlacementListings"}}));
        assets->WriteResource(
            "GameData/PlacementListings",
            DataAssetDocument("PlacementListingRecord", {{{"key", "offers"}, {"placementNames", "a"}},
                                                         {{"key", "sale"}, {"placementNames", "b"}},
                                                         {{"key", "news"}, {"placementNames", "c"}}}));
        assets->WriteResource("GameData/GlobalSettings",
                              DataAssetDocument("GlobalSettings", {{{"claimPlacementAtOnce", "false"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        // The three documents are written before this point, because the tables are filled from
        // them here.
        game::GameDatabase::get_Instance().LoadAllTables();
        // Points the global profile at a member of the fixture, so TearDown has to clear it before
        // that member is destroyed.
        game::PlayerProfile::SetInstance(&profile);
        game::ContentPlacementManager::Reset();
        Client().Reset();
        menu = engine::GameObject::Create("Menu")->AddComponent<RegisteredMenu>();
    }
    void TearDown() override {
        // The scene goes first, while the profile, the database and the assets are still there for
        // its objects.
        EngineFixture::TearDown();
        game::PlayerProfile::SetInstance(nullptr);
        game::ContentPlacementManager::Reset();
        Client().Reset();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        assets.reset();
    }

    // A cast to a reference throws std::bad_cast for an option of another type, so a wrong option
    // fails the test at once.
    static game::DebugOptionBool& Option(game::DebugOptionGroup& page, int index) {
        return dynamic_cast<game::DebugOptionBool&>(page.GetOption(index));
    }
    // Reads the setting from the database and not from the page's switch, so a test sees whether
    // the switch really reached it.
    [[nodiscard]] static bool ClaimAtOnce() {
        return game::GameDatabase::get_Instance().get_GlobalSettings()->get_ClaimPlacementAtOnce();
    }

    std::unique_ptr<TempAssets> assets;
    LogCapture log;
    game::PlayerProfile profile;
    game::DebugMenu* menu = nullptr;
};

TEST_F(PlacementDebugPageTest, ThreeRecordsGiveFiveOptionsInTableOrderAndTheButtonShowsThePage) {
    game::DebugOptionGroup& root = game::DebugOptionGroup::get_Default();
    bool onRoot = false;
    // Compares addresses: the root page has to hold the very button that the page class returns,
    // not another one of the same name.
    for (int i = 0; i < root.get_Count(); ++i) onRoot = onRoot || &root.GetOption(i) == &Page::get_PageButton();
    EXPECT_TRUE(onRoot) << "the page button joins the debug menu's root page";
    // One press builds the page, makes it the menu's current group and resets the button.
    Page::get_PageButton().SetValue(true);
    game::DebugOptionGroup* page = Page::get_Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(menu->get_CurrentGroup(), page);
    EXPECT_FALSE(Page::get_PageButton().get_BoolValue());
    ASSERT_EQ(page->get_Count(), 5);
    // Two fixed options and three records give 2 + 3 = 5, and the records keep the order of the
    // document: offers, sale, news.
    const std::string names[] = {Page::kBackName, Page::kTrackingName, std::string(Page::kPlacementPrefix) + "offers",
                                 std::string(Page::kPlacementPrefix) + "sale",
                                 std::string(Page::kPlacementPrefix) + "news"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Option(*page, i).get_Name(), names[i]);
    EXPECT_FALSE(Option(*page, 1).get_BoolValue());  // the switch as the settings have it

    Option(*page, 0).SetValue(true);
    EXPECT_NE(menu->get_CurrentGroup(), page);
    EXPECT_FALSE(Option(*page, 0).get_BoolValue());
}

TEST_F(PlacementDebugPageTest, ARecordButtonRequestsItsPlacementByNameAndTheSwitchFlipsTheSetting) {
    game::DebugOptionGroup* page = Page::BuildPage();
    // The records start at index 2, so index 3 is the second one, sale. The request goes out under
    // the record's key and not under its placement name b.
    Option(*page, 3).SetValue(true);
    EXPECT_FALSE(Option(*page, 3).get_BoolValue());
    const auto& calls = Client().get_calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ContentRequest sale"), calls.end());

    Option(*page, 1).SetValue(true);
    EXPECT_TRUE(ClaimAtOnce());
    EXPECT_TRUE(Option(*page, 1).get_BoolValue());
    Option(*page, 1).SetValue(false);
    EXPECT_FALSE(ClaimAtOnce());
    EXPECT_FALSE(Option(*page, 1).get_BoolValue());
}

TEST_F(PlacementDebugPageTest, WithoutGameDataThePageHoldsOnlyItsTwoButtons) {
    // With the database gone there are no records, and the page still gets its back button and its
    // switch: 2 + 0 options.
    game::GameDatabase::ResetInstance();
    game::DebugOptionGroup* page = Page::BuildPage();
    EXPECT_EQ(page->get_Count(), 2);
}

}  // namespace

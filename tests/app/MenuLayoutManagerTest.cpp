/*
 * Tests how the menu layout manager turns store listings with dated sales into ordered entries,
 * and how mission offers are looked up, opened and closed on top of those sales. The fixture
 * writes small game tables to temporary assets, loads them into the game database and sets the
 * trusted clock to noon, so sale times can be worked out to the second. A test then typically
 * calls RefreshSales and reads back the entries, the new-sale count or the offers. Database,
 * profile, special-offer id and action handler are process-wide state, which TearDown restores or
 * clears.
 */
#include "app/MenuLayoutManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/PostMissionOfferRules.h"
#include "app/ScheduledEventManager.h"
#include "missions/MissionSession.h"
#include "common/DataAssetDocuments.h"
#include "common/RecordFields.h"
#include "common/EngineFixture.h"
#include "common/ManualTrustedClock.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/MissionOfferDefinition.h"
#include "presentation/ImpactEffects.h"
#include "screens/UiActionData.h"
#include "vromi/VromiActionDispatch.h"
#include "debug/DebugOption.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"
#include "services/LoadingSpinnerManager.h"
#include "storage/ConfigKeys.h"

namespace {

using game::AppRoot;
using game::MenuLayoutManager;

constexpr const char* kConfig =
    R"(<Configuration><Entry name="Save.FileKey">00112233445566778899AABBCCDDEEFF</Entry></Configuration>)";
constexpr const char* kRootPrefab = R"({"objects": [{"id": 1, "name": "Prefab"}]})";

// Makes the row of a sale with both times. A sale meant to have none is written out by hand in
// SetUp, because this helper would put the two time columns in.
DataAssetRow Sale(const std::string& key, const std::string& item, const std::string& start, const std::string& end) {
    return {{"key", key}, {"storeItemId", item}, {"startText", start}, {"endText", end}};
}

// A fixture object serves one test, so the profile and clock members start fresh, while the
// singletons they are plugged into outlive it. PlayerProfile::SetInstance receives the address of
// a plain member and must be given null again before the fixture is destroyed.
class MenuLayoutManagerTest : public EngineFixture {
protected:
    // Documents are written first, the tables are loaded from them next, and the manager is
    // created last, when database, profile and clock are in place for it. A table added here has
    // to be written before LoadAllTables runs.
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->WriteResource("Config/Save", kConfig);
        assets->Write("Resources/AppRootPrefab.prefab.json", kRootPrefab);
        engine::Application::SetPlaying(true);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"},
                                                                                {"Weapons", "Weapons"},
                                                                                {"StoreItems", "StoreItems"},
                                                                                {"StoreListings", "StoreListings"},
                                                                                {"StoreSales", "StoreSales"},
                                                                                {"Missions", "Missions"}}));
        assets->WriteResource("GameData/Missions", DataAssetDocument("MissionDefinition", {{{"id", "m1"}}, {{"id", "m2"}}}));
        // Row order matters, since a lookup gives back the first record that fits: o_flag stands
        // ahead of o_m1 and wins for mission m1 once its profile flag is set. o_silent stands
        // before both and has to be passed over for either to be found.
        assets->WriteResource(
            "GameData/MissionOffers",
            DataAssetDocument("MissionOfferDefinition",
                              {{{"id", "o_silent"}, {"kind", "0"}, {"silent", "true"}},
                               {{"id", "o_other"}, {"kind", "0"}, {"missionId", "m2"}},
                               {{"id", "o_flag"}, {"kind", "0"}, {"profileFlagKey", "flag.vip"}},
                               {{"id", "o_m1"}, {"kind", "0"}, {"missionId", "m1"}},
                               {{"id", "o_kind1"}, {"kind", "1"}}}));
        assets->WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "gold"}}}));
        // The ranges decide the expected entry order: w_short runs from 1 to 3, w_ranged from 2 to
        // 5 and w_flat from 5 to 5. The last two share an upper end and so test the tie.
        assets->WriteResource(
            "GameData/Weapons",
            DataAssetDocument("WeaponDefinition",
                              {{{"id", "w_short"}, {"weaponClass", "Rifle"}, {"rangeMin", "1"}, {"rangeMaxValue", "3"}},
                               {{"id", "w_ranged"}, {"weaponClass", "Rifle"}, {"rangeMin", "2"}, {"rangeMaxValue", "5"}},
                               {{"id", "w_flat"}, {"weaponClass", "Rifle"}, {"rangeMin", "5"}, {"rangeMaxValue", "5"}},
                               {{"id", "w_undated"}, {"weaponClass", "Rifle"}, {"rangeMin", "1"}}}));
        // The middle link from a listing to its weapon: l_short names s_short, which names
        // w_short, whose range sorts the listing. s_gold points at an item instead of a weapon,
        // and its listing stays out of the entries although its sale is running.
        assets->WriteResource("GameData/StoreItems",
                              DataAssetDocument("StoreItemDefinition",
                                                {{{"id", "s_short"}, {"kind", "1"}, {"contentId", "w_short"}},
                                                 {{"id", "s_ranged"}, {"kind", "1"}, {"contentId", "w_ranged"}},
                                                 {{"id", "s_flat"}, {"kind", "1"}, {"contentId", "w_flat"}},
                                                 {{"id", "s_undated"}, {"kind", "1"}, {"contentId", "w_undated"}},
                                                 {{"id", "s_gold"}, {"kind", "3"}, {"contentId", "gold"}}}));
        // Two groups hang under the root key and the listings hang under the groups. l_ranged
        // comes before l_short here, so a result left in table order would fail the ordering test.
        // s_short is listed in both groups, which gives two entries for one sale.
        assets->WriteResource(
            "GameData/StoreListings",
            DataAssetDocument("StoreListingDefinition",
                              {{{"id", "grp_a"}, {"groupKeys", MenuLayoutManager::kRootGroupKey}},
                               {{"id", "grp_b"}, {"groupKeys", MenuLayoutManager::kRootGroupKey}},
                               {{"id", "l_ranged"}, {"groupKeys", "grp_a"}, {"storeItemId", "s_ranged"}},
                               {{"id", "l_short"}, {"groupKeys", "grp_a"}, {"storeItemId", "s_short"}},
                               {{"id", "l_gold"}, {"groupKeys", "grp_a"}, {"storeItemId", "s_gold"}},
                               {{"id", "l_flat"}, {"groupKeys", "grp_b"}, {"storeItemId", "s_flat"}},
                               {{"id", "l_undated"}, {"groupKeys", "grp_b"}, {"storeItemId", "s_undated"}},
                               {{"id", "l_short_again"}, {"groupKeys", "grp_b"}, {"storeItemId", "s_short"}}}));
        // Seen from the clock's noon, sale_ranged has 10 seconds left and sale_short 30, while
        // sale_flat and sale_gold run on for days. Changing these ends moves the first scheduled
        // refresh, which a test expects after 10 seconds. sale_undated has no times, and its
        // listing yields no entry.
        assets->WriteResource(
            "GameData/StoreSales",
            DataAssetDocument("StoreSaleDefinition",
                              {Sale("sale_short", "s_short", "2026-03-14 11:00:00", "2026-03-14 12:00:30"),
                               Sale("sale_ranged", "s_ranged", "2026-03-14 11:00:00", "2026-03-14 12:00:10"),
                               Sale("sale_flat", "s_flat", "2026-03-14 11:00:00", "2026-03-20 00:00:00"),
                               {{"key", "sale_undated"}, {"storeItemId", "s_undated"}},
                               Sale("sale_gold", "s_gold", "2026-03-14 11:00:00", "2026-03-20 00:00:00")}));
        // Has to stay between the last write and the load, so that the tables are built from the
        // documents just written.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::PlayerProfile::SetInstance(&profile);
        clock.Sync(ManualTrustedClock::Noon());
        manager = engine::GameObject::Create("Layout")->AddComponent<MenuLayoutManager>();
    }
    // The handler is dropped early because tests install lambdas that capture their locals by
    // reference, and those locals are gone by now. The engine's objects, the manager among them,
    // are torn down while the profile is still installed; after that the pointer to it is cleared.
    void TearDown() override {
        game::StoreItemDefinition::SpecialOfferItemId = savedOfferItem;
        game::VromiActionDispatch::set_GlobalHandler({});
        EngineFixture::TearDown();
        game::PlayerProfile::SetInstance(nullptr);
        assets.reset();
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        game::ContentLoader::Reset();
        game::GameDatabase::ResetInstance();
        game::LoadingSpinnerManager::ClearInstance();
    }

    // An application root past its boot, in the given mode.
    AppRoot* RootInMode(int mode) {
        engine::GameObject* object = engine::GameObject::Create("Root");
        object->AddComponent<game::EventScheduler>();
        object->AddComponent<game::ImpactEffects>();
        AppRoot* root = object->AddComponent<AppRoot>();
        // Mode values are compared as an ordered scale: stepping stops once the boot reaches
        // content-ready, or after ten frames. The coroutines are stopped next so that the boot
        // cannot go on and replace the mode set below.
        for (int frame = 0; frame < 10 && root->get_Mode() < AppRoot::kModeContentReady; ++frame) Step();
        root->StopAllCoroutines();
        root->SetMode(mode);
        // The boot may have made a profile of its own: the test's is the one read.
        game::PlayerProfile::SetInstance(&profile);
        return root;
    }

    // This form of any_cast throws std::bad_any_cast when the entry holds another type, so an
    // entry that is not a listing fails the test instead of being skipped.
    std::vector<std::string> EntryIds() {
        std::vector<std::string> ids;
        for (const game::DefinitionRef& entry : manager->GetEntries())
            ids.push_back(std::any_cast<game::StoreListingDefinition*>(entry.get_Value())->get_Id());
        return ids;
    }

    // Read while the fixture is constructed, before a test body can change the static id.
    std::string savedOfferItem = game::StoreItemDefinition::SpecialOfferItemId;
    std::unique_ptr<TempAssets> assets;
    ManualTrustedClock clock;
    game::PlayerProfile profile;
    MenuLayoutManager* manager = nullptr;
};

// Both listings of s_short reach up to 3 and come first. l_flat and l_ranged both reach 5, and
// l_flat leads although it starts at 5 and l_ranged at 2, so the order is not by the lower end.
// The count of 4 is two for sale_short plus one each for sale_flat and sale_ranged.
TEST_F(MenuLayoutManagerTest, ListingsWithDatedSalesAreOrderedByRangeAndEachListingsNewSaleCounts) {
    manager->RefreshSales();
    EXPECT_EQ(EntryIds(), (std::vector<std::string>{"l_short", "l_short_again", "l_flat", "l_ranged"}));
    EXPECT_EQ(manager->GetNewSaleCount(), 4) << "sale_short is shown by two listings and counts for each";
    // Seen marks are kept in the profile by sale key, and the next refresh takes them from there.
    // They bring the count to 0 but leave the four entries standing: a seen sale is still shown.
    manager->MarkNewSalesSeen();
    EXPECT_TRUE(profile.IsSaleSeen("sale_short"));
    manager->RefreshSales();
    EXPECT_EQ(manager->GetNewSaleCount(), 0);
    EXPECT_EQ(manager->GetEntryCount(), 4);
}

// The count belongs to the built layout, so a mark made directly in the profile leaves it at 4.
// Closing sale_gold, which has no entry of its own, still makes the layout stale; the next count
// rebuilds it without a RefreshSales call, and sale_short's two listings drop out: 4 - 2 = 2.
TEST_F(MenuLayoutManagerTest, ClosingASaleMarksTheLayoutForRebuilding) {
    manager->RefreshSales();
    ASSERT_EQ(manager->GetNewSaleCount(), 4);
    // Seen elsewhere: the built layout does not know yet.
    profile.MarkSaleSeen("sale_short");
    EXPECT_EQ(manager->GetNewSaleCount(), 4);
    game::StoreSaleDefinition* gold = nullptr;
    for (game::StoreSaleDefinition* sale : game::GameDatabase::get_Instance().GetAllStoreSales())
        if (sale != nullptr && sale->get_Key() == "sale_gold") gold = sale;
    ASSERT_NE(gold, nullptr);
    gold->Close();
    EXPECT_EQ(manager->GetNewSaleCount(), 2);
}

TEST_F(MenuLayoutManagerTest, ClearingTheSelectedLayoutsMarksTheLayoutForRebuilding) {
    manager->RefreshSales();
    ASSERT_EQ(manager->GetNewSaleCount(), 4);
    profile.MarkSaleSeen("sale_short");
    EXPECT_EQ(manager->GetNewSaleCount(), 4);
    // The debug option is a second way to make the layout stale. The expected drop from 4 to 2
    // again comes from the seen mark set just before, not from the option itself.
    game::DebugOption* clear = game::PlayerProfile::GetDebugOption(14);
    ASSERT_NE(clear, nullptr);
    clear->SetValue(1.0f);
    EXPECT_EQ(manager->GetNewSaleCount(), 2);
    EXPECT_EQ(clear->get_Value(), 0.0f) << "the option switches itself off";
}

TEST_F(MenuLayoutManagerTest, TheNextSaleChangeSchedulesARefreshAndEveryRefreshRaisesTheChange) {
    int changes = 0;
    const int token = manager->add_LayoutChanged([&changes] { ++changes; });
    manager->RefreshSales();
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(manager->get_NextSaleDelay(), 10.0f) << "sale_ranged ends first";
    // Two kinds of time have to move. The trusted clock goes to 11 seconds past noon, beyond
    // sale_ranged's end, and the engine steps through 10.5 seconds so that the refresh scheduled
    // after 10 comes due. Without the first, the refresh would still find the sale running.
    clock.AdvanceSeconds(11.0);
    StepSeconds(10.5f);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(EntryIds(), (std::vector<std::string>{"l_short", "l_short_again", "l_flat"}));
    manager->remove_LayoutChanged(token);
    manager->RefreshSales();
    EXPECT_EQ(changes, 2);
}

TEST_F(MenuLayoutManagerTest, ARequestedRefreshWaitsForTheMenuAndForTheProfileSave) {
    AppRoot* root = RootInMode(AppRoot::kModeMission);
    int refreshes = 0;
    (void)manager->add_ListingsRefreshed([&refreshes] { ++refreshes; });
    // The test makes no request of its own here: one is already pending once the loop runs, and it
    // survives the time spent outside the menu. The first pass in the menu serves it and lowers
    // the flag.
    manager->StartRefreshLoop();
    StepSeconds(2.5f);
    EXPECT_EQ(refreshes, 0) << "outside the menu";
    EXPECT_TRUE(manager->get_RefreshRequested());
    root->SetMode(AppRoot::kModeMenu);
    StepSeconds(1.1f);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(manager->get_RefreshRequested());

    // Stepping for about a second takes the loop past its longer wait and into the one for the
    // save. That is why two frames are enough once the profile is clean.
    profile.set_IsDirty(true);
    manager->RequestRefresh();
    StepSeconds(1.05f);
    EXPECT_EQ(refreshes, 1) << "the loop waits frame by frame for the save";
    profile.set_IsDirty(false);
    Step(2);
    EXPECT_EQ(refreshes, 2) << "and catches up on the first clean frame";

    profile.set_IsDirty(true);
    manager->RequestRefresh();
    StepSeconds(5.0f);
    EXPECT_EQ(refreshes, 2) << "however long the profile stays unsaved";
    profile.set_IsDirty(false);
    Step(2);
    EXPECT_EQ(refreshes, 3);
}

// Conditions are met one after another, so a false answer points at a single cause: no device
// information, no sale worked out, an unknown item id, and finally a purchase limit that is used
// up.
TEST_F(MenuLayoutManagerTest, TheFeaturedItemIsOnSaleOnlyUnownedWithItsSaleAndTrustedTime) {
    game::StoreItemDefinition::SpecialOfferItemId = "s_short";
    EXPECT_FALSE(AppRoot::IsFeaturedItemOnSale()) << "no device information yet";
    ASSERT_NE(game::DeviceInfo::EnsureInstance(), nullptr);
    EXPECT_FALSE(AppRoot::IsFeaturedItemOnSale()) << "no sale worked out yet";
    manager->RefreshSales();
    EXPECT_TRUE(AppRoot::IsFeaturedItemOnSale());
    game::StoreItemDefinition::SpecialOfferItemId = "s_missing";
    EXPECT_FALSE(AppRoot::IsFeaturedItemOnSale());
    game::StoreItemDefinition::SpecialOfferItemId = "s_short";
    // Bought up to its limit: owned, so not offered.
    game::StoreItemDefinition* item = game::GameDatabase::get_Instance().GetStoreItem("s_short");
    ASSERT_NE(item, nullptr);
    SetRecordField(*item, "purchaseLimit", 1);
    // One purchase against a limit of 1 makes the item count as owned. The counts are static and
    // would outlive this test, hence the clear at the end.
    game::StoreItemDefinition::get_PurchaseCounts()["s_short"] = 1;
    EXPECT_FALSE(AppRoot::IsFeaturedItemOnSale());
    game::StoreItemDefinition::get_PurchaseCounts().clear();
}

// With the scheduled events loaded but no result event for the mission, a mission-linked
// offer of kind 0 is what follows the mission and holds the post-mission offer back.
TEST_F(MenuLayoutManagerTest, AMissionLinkedOfferIsDueAfterItsMissionWhenNoResultEventIs) {
    game::StoreItemDefinition::SpecialOfferItemId = "s_short";
    manager->RefreshSales();
    AppRoot* root = RootInMode(AppRoot::kModeMenu);
    ASSERT_NE(game::ScheduledEventManager::EnsureInstance(), nullptr);
    root->get_MissionSession()->set_CurrentMissionId("m1");
    EXPECT_TRUE(game::PostMissionOfferRules::IsMissionEventDue());
    root->get_MissionSession()->set_CurrentMissionId("no_such_mission");
    EXPECT_FALSE(game::PostMissionOfferRules::IsMissionEventDue());
}

TEST_F(MenuLayoutManagerTest, AMissionOfferFitsItsMissionOnceAndOpensWithItsCallback) {
    using game::MissionOfferLookup;
    game::StoreItemDefinition::SpecialOfferItemId = "s_short";
    EXPECT_EQ(MissionOfferLookup::FindOffer(0, "m1"), nullptr) << "the offered item has no sale yet";
    manager->RefreshSales();
    EXPECT_EQ(MissionOfferLookup::FindOffer(0, "no_such_mission"), nullptr);
    // For kind 0 and m1 the lookup passes over o_silent, then o_other because it names m2, then
    // o_flag because its flag is not set, and arrives at o_m1.
    ASSERT_NE(MissionOfferLookup::FindOffer(0, "m1"), nullptr);
    EXPECT_EQ(MissionOfferLookup::FindOffer(0, "m1")->GetId(), "o_m1");
    EXPECT_EQ(MissionOfferLookup::FindOffer(1, "m2")->GetId(), "o_kind1");
    profile.SetFlag("flag.vip", -1);
    game::MissionOfferDefinition* offer = MissionOfferLookup::FindOffer(0, "m1");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetId(), "o_flag");

    std::vector<std::string> actions;
    std::any sentData;
    game::VromiActionDispatch::set_GlobalHandler(
        [&actions, &sentData](const std::string& action, engine::GameObject*, const std::any& data) {
            actions.push_back(action);
            sentData = data;
            return true;
        });
    int calls = 0;
    MissionOfferLookup::Select(offer, [&calls] { ++calls; });
    EXPECT_EQ(actions, std::vector<std::string>{game::UiActionData::ShowSaleOfferAction});
    // The offer screen takes its record from the action data of the UI's own kind.
    const auto* sent = std::any_cast<std::shared_ptr<game::UiActionData>>(&sentData);
    // The pointer form of any_cast yields null unless the held type matches exactly, so even a
    // shared_ptr to a related class would be caught here.
    ASSERT_NE(sent, nullptr);
    ASSERT_NE(*sent, nullptr);
    EXPECT_EQ((*sent)->Purchase, nullptr);
    EXPECT_EQ(manager->get_MissionOffer(), offer);
    EXPECT_TRUE(profile.IsOfferShown("o_flag"));
    EXPECT_EQ(MissionOfferLookup::FindOffer(0, "m1")->GetId(), "o_m1") << "a shown offer is not offered again";
    // OnUiAction answers false for the closing action as well, so its result does not tell whether
    // the callback ran; the call counter does.
    EXPECT_FALSE(manager->OnUiAction("SomethingElse"));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(manager->OnUiAction(MenuLayoutManager::kOfferClosedAction));
    EXPECT_FALSE(manager->OnUiAction(MenuLayoutManager::kOfferClosedAction));
    EXPECT_EQ(calls, 1) << "the callback runs once";
}

// The offers are taken straight from the database, so no sale or lookup condition plays a part.
// One callback is kept through three closings: with no offer or the silent one selected it is
// neither run nor dropped, and it runs when o_m1 is selected again.
TEST_F(MenuLayoutManagerTest, TheOfferCallbackRunsOnlyWhileTheSelectedOfferIsKeptAndNotSilent) {
    using game::MissionOfferLookup;
    game::VromiActionDispatch::set_GlobalHandler([](const std::string&, engine::GameObject*, const std::any&) { return true; });
    game::MissionOfferDefinition* offer = nullptr;
    game::MissionOfferDefinition* silent = nullptr;
    for (game::MissionOfferDefinition* record : game::GameDatabase::get_Instance().GetAllMissionOffers()) {
        if (record->GetId() == "o_m1") offer = record;
        if (record->GetId() == "o_silent") silent = record;
    }
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(silent, nullptr);
    int calls = 0;
    MissionOfferLookup::Select(offer, [&calls] { ++calls; });
    manager->set_SelectedOffer(nullptr);
    EXPECT_FALSE(manager->OnUiAction(MenuLayoutManager::kOfferClosedAction));
    EXPECT_EQ(calls, 0) << "the selected offer was let go";
    manager->set_SelectedOffer(silent);
    EXPECT_FALSE(manager->OnUiAction(MenuLayoutManager::kOfferClosedAction));
    EXPECT_EQ(calls, 0) << "a silent offer is never opened";
    manager->set_SelectedOffer(offer);
    EXPECT_FALSE(manager->OnUiAction(MenuLayoutManager::kOfferClosedAction));
    EXPECT_EQ(calls, 1);
}

}  // namespace

/*
 * Checks how a store item is priced, granted, judged as owned, put on sale and shown, against
 * small data tables written to temporary assets. The fixture writes the tables, loads them into
 * the shared game database and registers a player profile. A test then fetches an item by id, sets
 * stored fields by name where it needs another setup, calls the item and reads the result from the
 * item, the profile or the purchase counts. Database, profile pointer, purchase counts, texts and
 * content loader are shared across the process, so SetUp and TearDown both reset them. Tests of
 * bundled assets also need a running engine, a catalogue and the bundle loading mode.
 */
#include "gamedata/StoreItemDefinition.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/AssetBytes.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "content/ContentStore.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Engine.h"
#include "engine/ScriptableObject.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponClass.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/GameState.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "app/RewardRecord.h"
#include "storage/DateTime.h"
#include "store/UiHelpers.h"
#include "screens/RootObject.h"
#include "services/TextLocale.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::GameDatabase;
using game::ItemAmount;
using game::StoreItemDefinition;

// Keeps the order of the list, so comparing the result checks order and duplicates as well as
// membership. The pointers are read without a null test.
std::vector<std::string> IdsOf(const std::vector<StoreItemDefinition*>& items) {
    std::vector<std::string> ids;
    for (const StoreItemDefinition* item : items) ids.push_back(item->get_Id());
    return ids;
}

// Puts count and currency into one text such as "250 x gold", so a single comparison covers the
// amounts, their currencies and their sorted order.
std::vector<std::string> TextsOf(const std::vector<ItemAmount>& amounts) {
    std::vector<std::string> texts;
    for (const ItemAmount& amount : amounts) texts.push_back(amount.ToString());
    return texts;
}

// A timed sale of the item, running from its first update on (its play-time
// timer is started first, as opening it would).
std::shared_ptr<game::StoreSaleDefinition> RunningSale(const std::string& key, const std::string& storeItemId,
                                                       std::vector<game::RewardRecord> costs, int discountPercent,
                                                       game::PlayerProfile& player) {
    // The update time is a fixed date, not the clock, so two sales built with equal arguments end
    // up with equal time left. The test of equal sales depends on that.
    auto sale = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
    sale->Init(key, storeItemId, "", "", false, costs, discountPercent, {}, {}, nullptr, 60.0f, 5.0f);
    // The timer is filed in the profile under the sale's key, so the sale must be built with the
    // same profile that is registered when the item is asked about it.
    player.StampPlayTimeA(key);
    (void)sale->UpdateRemaining(game::DateTime::FromCivil(2024, 5, 1, 12, 0, 0));
    return sale;
}

// Items, goals and settings belong to the database and last until it is reset, while the profile
// belongs to the fixture. A test may therefore hold references to items throughout its body, as
// long as it does not call SetUp or TearDown itself.
class StoreItemDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        // The counts are static to the class and keyed by item id, so they are cleared apart from
        // the database. A count left by an earlier test would make an item with a limit look
        // bought out.
        StoreItemDefinition::get_PurchaseCounts().clear();
        game::GameState::get_Instance().SetWeaponsInPlay({});
        game::UiHelpers::ClearTexts();
        // Registers the address of the fixture's own member. Code under test reaches the player
        // through this pointer, so a test that registers another profile will find no changes in
        // this one.
        game::PlayerProfile::SetInstance(&profile);
        // Each table listed here needs a document of the matching name under GameData, written
        // below before the tables are loaded.
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"},
                                                                                {"Weapons", "Weapons"},
                                                                                {"StoreItems", "StoreItems"},
                                                                                {"Locations", "Locations"},
                                                                                {"Goals", "Goals"}}));
        // The order of the rows matters to the progress cases. Counted from one, plains is step 1,
        // forest step 2 and tundra step 3, all in group 0.
        assets.WriteResource("GameData/Locations",
                             DataAssetDocument("LocationDefinition", {{{"id", "plains"}, {"group", "0"}},
                                                                      {{"id", "forest"}, {"group", "0"}},
                                                                      {{"id", "tundra"}, {"group", "0"}}}));
        assets.WriteResource("GameData/Goals", DataAssetDocument("GoalDefinition", {{{"id", "goal_first_elk"}}}));
        // The sort order puts gold before gems in a price. Only gold has an itemTextKey, which the
        // asset tests use as an item with an asset name, with gems as the one without.
        assets.WriteResource("GameData/Items",
                             DataAssetDocument("ItemDefinition", {{{"id", "gold"}, {"itemTextKey", "icon_gold"}, {"sortOrder", "1"}},
                                                                  {{"id", "gems"}, {"sortOrder", "2"}}}));
        // The two rifles differ in range, 1 to 3 against 2 to 5, so that one of them can rank as
        // the better. The bow has another class and a flag the rifles lack, and its store item is
        // expected to read as owned with nothing arranged.
        assets.WriteResource("GameData/Weapons",
                             DataAssetDocument("WeaponDefinition",
                                               {{{"id", "rifle_m70"}, {"partKind", "1"}, {"weaponClass", "Rifle"},
                                                 {"rangeMin", "1"}, {"rangeMaxValue", "3"}},
                                                {{"id", "rifle_long"}, {"partKind", "1"}, {"weaponClass", "Rifle"},
                                                 {"rangeMin", "2"}, {"rangeMaxValue", "5"}},
                                                {{"id", "bow_hidden"}, {"partKind", "1"}, {"weaponClass", "Bow"},
                                                 {"rangeMin", "1"}, {"showFlagB", "true"}}}));
        // Several rows are irregular on purpose of the tests below: prices stored with gems ahead
        // of gold, a price pair with count 0, an item naming the unknown currency silver, id lists
        // with mixed separators and gaps, a bundle that names itself, and two bundles that name
        // each other.
        assets.WriteResource(
            "GameData/StoreItems",
            DataAssetDocument(
                "StoreItemDefinition",
                {{{"id", "store_rifle_m70"}, {"kind", "1"}, {"contentId", "rifle_m70"}, {"legacyCostId1", "gems"},
                  {"legacyCostCount1", "3"}, {"legacyCostId2", "gold"}, {"legacyCostCount2", "250"}},
                 {{"id", "store_bow"}, {"kind", "1"}, {"contentId", "bow_hidden"}},
                 {{"id", "store_rifle_long"}, {"kind", "1"}, {"contentId", "rifle_long"}},
                 {{"id", "bundle_arms"}, {"kind", "2"}, {"bundleItemIds", "store_rifle_m70 store_rifle_long|store_bow"}},
                 {{"id", "store_coins_small"}, {"kind", "3"}, {"contentId", "gold"}, {"count", "500"},
                  {"legacyCostId1", "gems"}, {"legacyCostCount1", "5"}, {"legacyCostId2", "gold"}, {"legacyCostCount2", "0"}},
                 {{"id", "store_gems"}, {"kind", "3"}, {"contentId", "gems"}, {"count", "10"}},
                 {{"id", "store_inert"}, {"kind", "6"}},
                 {{"id", "store_numbers"}, {"kind", "7"}, {"contentId", "3, x,5 ,,2000,7y"}},
                 {{"id", "store_medal"}, {"kind", "8"}, {"contentId", "medals"}},
                 {{"id", "store_refill"}, {"kind", "4"}, {"count", "3"}},
                 {{"id", "store_goal"}, {"kind", "5"}, {"contentId", "goal_first_elk"}},
                 {{"id", "store_missing_item"}, {"kind", "3"}, {"contentId", "silver"}, {"count", "9"}},
                 {{"id", "bundle_starter"}, {"kind", "2"},
                  {"bundleItemIds", "store_coins_small;;store_missing|bundle_starter, store_rifle_m70,store_coins_small"}},
                 {{"id", "bundle_a"}, {"kind", "2"}, {"bundleItemIds", "bundle_b,store_gems"}},
                 {{"id", "bundle_b"}, {"kind", "2"}, {"bundleItemIds", "bundle_a,store_gems"}}}));
        // Comes after the writes and before the load, so that the tables are read from the
        // documents just written. The ownership test runs SetUp many times over the same paths.
        TempAssets::ForgetLoaded();
        GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        // A test's handler may capture its local variables by reference. Those are gone once the
        // test body has returned, so the handler must not stay registered.
        game::VromiActionDispatch::set_GlobalHandler({});
        // The registered profile is a fixture member or a local of a test case, and the pointer
        // must not outlive either of them.
        game::PlayerProfile::SetInstance(nullptr);
        StoreItemDefinition::get_PurchaseCounts().clear();
        game::UiHelpers::ClearTexts();
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::ContentLoader::set_Catalog(nullptr);
        game::ContentLoader::ResetLoadingMode();
        // A root made by a case opens the content store and reads texts: none outlives the test.
        game::ContentStore::Shutdown();
        game::TextLocale::ClearCache();
    }

    // Throws on an unknown id, so a mistyped id fails the test with the id in the message instead
    // of passing on a null pointer. The reference is to the database's object: changes made
    // through it are seen by later lookups, and it must be fetched again after the database is
    // reset.
    static StoreItemDefinition& Item(const char* id) {
        StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(id);
        if (item == nullptr) throw std::runtime_error(std::string("no store item ") + id);
        return *item;
    }

    // As members, the temporary assets and the profile exist before SetUp runs and are destroyed
    // after TearDown, so the tables stay readable and the registered address stays good for the
    // whole test.
    TempAssets assets;
    game::PlayerProfile profile;
};

TEST_F(StoreItemDefinitionTest, LoadPreparesTheSortedPriceFromTheLegacyPairs) {
    // The row stores 3 gems first and 250 gold second. Gold comes out first because its sort order
    // is 1 and that of gems is 2.
    EXPECT_EQ(TextsOf(Item("store_rifle_m70").get_Costs()), (std::vector<std::string>{"250 x gold", "3 x gems"}));
    // The second stored pair is gold with count 0, and it leaves no entry in the price.
    EXPECT_EQ(TextsOf(Item("store_coins_small").get_Costs()), (std::vector<std::string>{"5 x gems"}));
    EXPECT_TRUE(Item("store_gems").get_Costs().empty());
    Item("store_rifle_m70").PrepareCosts();  // a price already there stays as it is
    EXPECT_EQ(Item("store_rifle_m70").get_Costs().size(), 2u);
}

// One grant of this item adds 500 gold. With limit 2 and five grants, two go through, giving 1000
// gold and a count of 2. Limits of 0 and -1 both mean no limit: three grants under limit 0 give
// 1500 gold and the item is still not owned.
TEST_F(StoreItemDefinitionTest, GrantStopsAtThePurchaseLimit) {
    struct Case {
        int limit;
        int grants;
        std::int64_t balance;
        int count;
        bool ownedAfter;
    } cases[] = {{1, 2, 500, 1, true}, {0, 3, 1500, 3, false}, {-1, 2, 1000, 2, false}, {2, 5, 1000, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", " << c.grants << " grants");
        // A new wallet for each case lets the expected balance start from zero. The counts need
        // their own clearing, since they are not part of the profile.
        game::PlayerProfile fresh;
        game::PlayerProfile::SetInstance(&fresh);
        StoreItemDefinition::get_PurchaseCounts().clear();
        StoreItemDefinition& coins = Item("store_coins_small");
        // The item is the same database object in each case, so the limit is written every time,
        // replacing the one from the case before.
        SetRecordField(coins, "purchaseLimit", c.limit);
        for (int i = 0; i < c.grants; ++i) coins.Grant("test");
        EXPECT_EQ(fresh.get_Wallet().GetBalance("gold"), c.balance);
        EXPECT_EQ(StoreItemDefinition::GetPurchaseCount("store_coins_small"), c.count);
        EXPECT_EQ(coins.IsOwned(), c.ownedAfter);
        EXPECT_EQ(coins.IsExhausted(), c.ownedAfter);
    }
}

TEST_F(StoreItemDefinitionTest, OverTheLimitGrantChangesNothing) {
    std::vector<std::string> actions;
    // Records the action with the id of the item it carries. The data must hold a pointer to a
    // non-const StoreItemDefinition, as any_cast needs the exact type; any other content shows up
    // as "?" and fails the comparison.
    game::VromiActionDispatch::set_GlobalHandler([&](const std::string& action, engine::GameObject*, const std::any& data) {
        const auto* item = std::any_cast<StoreItemDefinition*>(&data);
        actions.push_back(action + ":" + (item != nullptr ? (*item)->get_Id() : std::string("?")));
        return true;
    });
    StoreItemDefinition& coins = Item("store_coins_small");
    SetRecordField(coins, "purchaseLimit", 1);
    coins.Grant("test");
    EXPECT_TRUE(profile.get_IsDirty());
    // The first grant has raised the flag. It is lowered here so that a change made by the second,
    // refused grant would show.
    profile.set_IsDirty(false);
    coins.Grant("test");
    EXPECT_FALSE(profile.get_IsDirty());
    // One entry after two calls proves that the refused grant sends no action either.
    EXPECT_EQ(actions, (std::vector<std::string>{std::string(StoreItemDefinition::kGrantedAction) + ":store_coins_small"}));
}

TEST_F(StoreItemDefinitionTest, BundlesListAndGrantEveryMemberOnce) {
    // The stored list names the coins twice, the bundle itself, an unknown id and an empty part.
    // The result starts with the bundle, then gives each known member once in the order of first
    // mention.
    EXPECT_EQ(IdsOf(Item("bundle_starter").GetBundleItems()),
              (std::vector<std::string>{"bundle_starter", "store_coins_small", "store_rifle_m70"}));
    // The two bundles name each other, so expansion has to stop at items already listed. The gems
    // are named by both and still appear once.
    EXPECT_EQ(IdsOf(Item("bundle_a").GetBundleItems()), (std::vector<std::string>{"bundle_a", "bundle_b", "store_gems"}));
    EXPECT_EQ(IdsOf(Item("store_gems").GetBundleItems()), (std::vector<std::string>{"store_gems"}));

    Item("bundle_starter").Grant("test");
    Item("bundle_a").Grant("test");
    // The coins are named twice in the bundle but are worth 500 only once. The same holds for the
    // 10 gems reached through both looping bundles.
    EXPECT_EQ(profile.get_Wallet().GetBalance("gold"), 500);
    EXPECT_EQ(profile.get_Wallet().GetBalance("gems"), 10);
    EXPECT_TRUE(profile.get_OwnedWeapons().Contains("rifle_m70"));
    // Only the granted item's own count rises, not its members'.
    EXPECT_EQ(StoreItemDefinition::GetPurchaseCount("bundle_starter"), 1);
    EXPECT_EQ(StoreItemDefinition::GetPurchaseCount("store_coins_small"), 0);
    // The sum takes in members of the given kind: the coins' count of 500 is included, while the
    // rifle is of another kind.
    EXPECT_EQ(Item("bundle_starter").SumBundleCounts(StoreItemDefinition::kKindWalletItem), 500);
}

TEST_F(StoreItemDefinitionTest, GrantContentGivesWhatTheKindSays) {
    // GrantContent hands out just what the item itself stands for. A bundle gives nothing this
    // way, although Grant on the same bundle reaches its members, and the item naming silver gives
    // nothing because no such currency is in the tables. The item event is expected for the weapon
    // alone.
    struct Case {
        const char* id;
        std::int64_t gold;
        std::int64_t gems;
        std::size_t weapons;
        bool itemEvent;
    } cases[] = {
        {"store_coins_small", 500, 0, 0, false}, {"store_gems", 0, 10, 0, false},
        {"store_rifle_m70", 0, 0, 1, true},      {"store_inert", 0, 0, 0, false},
        {"store_missing_item", 0, 0, 0, false},  {"bundle_starter", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        game::PlayerProfile fresh;
        game::PlayerProfile::SetInstance(&fresh);
        // Made anew for each case, so that the event logged for the rifle is not found again in
        // the cases after it.
        LogCapture log;
        Item(c.id).GrantContent("reward", std::string("mission_3"));
        EXPECT_EQ(fresh.get_Wallet().GetBalance("gold"), c.gold);
        EXPECT_EQ(fresh.get_Wallet().GetBalance("gems"), c.gems);
        EXPECT_EQ(fresh.get_OwnedWeapons().GetEnumerable().size(), c.weapons);
        // The logged line ends with the detail passed as the second argument, here mission_3,
        // after the weapon's id and the reason in brackets.
        EXPECT_EQ(log.Contains(engine::LogType::Log, "Analytics item event: Weapon x1 (reward) rifle_m70 mission_3"),
                  c.itemEvent);
    }
    game::PlayerProfile::SetInstance(nullptr);
    Item("store_coins_small").GrantContent("reward");  // no profile: nothing to grant into
    // The fixture's profile was not registered during the calls above, so its wallet must still be
    // empty.
    EXPECT_EQ(profile.get_Wallet().GetBalance("gold"), 0);
}

TEST_F(StoreItemDefinitionTest, BundleWeaponsAreCountedAndRankedByClass) {
    StoreItemDefinition& arms = Item("bundle_arms");
    const int rifle = static_cast<int>(game::WeaponClass::Rifle);
    const int bow = static_cast<int>(game::WeaponClass::Bow);
    // The bundle holds two rifles and one bow, reached through its store items. A class with no
    // member gives 0, not an error.
    EXPECT_EQ(arms.CountBundleWeapons(rifle), 2);
    EXPECT_EQ(arms.CountBundleWeapons(bow), 1);
    EXPECT_EQ(arms.CountBundleWeapons(static_cast<int>(game::WeaponClass::Shotgun)), 0);
    ASSERT_NE(arms.GetBestBundleWeapon(0), nullptr);
    // Both rifles and the bow are in the bundle, and rifle_long wins with its range of 2 to 5
    // against 1 to 3 for rifle_m70.
    EXPECT_EQ(arms.GetBestBundleWeapon(0)->get_Id(), "rifle_long");
    ASSERT_NE(arms.GetBestBundleWeapon(bow), nullptr);
    EXPECT_EQ(arms.GetBestBundleWeapon(bow)->get_Id(), "bow_hidden");
    // An item with no weapon to offer gives null, so callers have to test the result before using
    // it, as the assertions above do.
    EXPECT_EQ(Item("store_gems").GetBestBundleWeapon(0), nullptr);
}

TEST_F(StoreItemDefinitionTest, RefillAndGoalKindsFillTheMeterAndCompleteTheGoal) {
    Item("store_refill").GrantContent("reward");
    // The meter rises by the item's count, which is 3 in the table.
    EXPECT_EQ(profile.get_RefillMeter().get_Value(), 3);

    StoreItemDefinition& goalItem = Item("store_goal");
    // The goal item has no purchase limit. Whether it is exhausted follows from the goal's state
    // in the profile, so granting its content is enough to change the answer.
    EXPECT_FALSE(goalItem.IsExhausted());
    goalItem.GrantContent("reward");
    EXPECT_TRUE(profile.IsGoalCompleted(GameDatabase::get_Instance().GetGoal("goal_first_elk")));
    EXPECT_TRUE(goalItem.IsExhausted());
}

TEST_F(StoreItemDefinitionTest, ProfileKindsAddNumbersAndEntries) {
    Item("store_numbers").Grant("reward");
    // The stored text is "3, x,5 ,,2000,7y". Blanks around a number are ignored, while the empty
    // part, "x" and "7y" are skipped as not being numbers. The value 2000 is left out too,
    // although it is one.
    EXPECT_EQ(profile.get_Numbers(), (std::vector<std::int32_t>{3, 5}));
    Item("store_medal").GrantContent("reward", std::string("first"));
    Item("store_medal").GrantContent("reward", 42);  // a detail that is not a text passes as none
    const auto* entries = profile.GetEntries("medals");
    ASSERT_NE(entries, nullptr);
    // Entries are kept in order under the item's content id, and the second field goes up from 1
    // to 2 even though the second entry has no text.
    EXPECT_EQ(*entries, (std::vector<game::PlayerProfile::Entry>{{"first", 1}, {"", 2}}));
}

TEST_F(StoreItemDefinitionTest, IsOwnedDecidesByTheFirstRuleThatApplies) {
    // Each case arranges one reason for or against ownership. Owned here also covers items that
    // should not be offered, so an item outside its spending range or progress step gives true
    // without having been bought.
    struct Case {
        const char* name;
        const char* id;
        std::function<void(StoreItemDefinition&, game::PlayerProfile&)> arrange;
        bool expected;
    } cases[] = {
        {"plain item", "store_coins_small", [](auto&, auto&) {}, false},
        {"limit reached", "store_coins_small",
         [](auto& item, auto&) {
             SetRecordField(item, "purchaseLimit", 1);
             // Sets the count directly instead of granting, so the case depends on the limit test
             // alone and not on what a grant does.
             StoreItemDefinition::get_PurchaseCounts()["store_coins_small"] = 1;
         },
         true},
        {"weapon in play beats the limit", "store_rifle_m70",
         [](auto& item, auto& player) {
             // The first two lines alone would make the item owned, as in the case above. The
             // progress flag and the store item's id among the weapons in play turn the answer to
             // false, so that rule must be tested before the limit.
             SetRecordField(item, "purchaseLimit", 1);
             StoreItemDefinition::get_PurchaseCounts()["store_rifle_m70"] = 1;
             player.SetProgressFlag(true);
             game::GameState::get_Instance().SetWeaponsInPlay({"store_rifle_m70"});
         },
         false},
        {"weapon that is not sold", "store_bow", [](auto&, auto&) {}, true},
        {"owned weapon counts when asked", "store_rifle_m70",
         [](auto& item, auto& player) {
             // This field makes owning the weapon count. The next case leaves it unset and expects
             // false with the same weapon owned.
             SetRecordField(item, "ownedWithWeapon", true);
             (void)player.get_OwnedWeapons().AddWeapon("rifle_m70");
         },
         true},
        {"owned weapon alone does not count", "store_rifle_m70",
         [](auto&, auto& player) { (void)player.get_OwnedWeapons().AddWeapon("rifle_m70"); }, false},
        {"bundle with an owned weapon", "bundle_starter",
         [](auto& item, auto& player) {
             // The bundle also holds coins, so a single owned weapon among the members is enough
             // to make the whole bundle read as owned.
             SetRecordField(item, "ownedWithWeapon", true);
             (void)player.get_OwnedWeapons().AddWeapon("rifle_m70");
         },
         true},
        {"spent too little", "store_gems", [](auto& item, auto&) { SetRecordField(item, "minSpent", 5); }, true},
        {"spent enough", "store_gems",
         [](auto& item, auto& player) {
             SetRecordField(item, "minSpent", 5);
             // A recorded spend of 600 satisfies the minimum of 5 and, in the next case, exceeds
             // the maximum of 3.
             player.RecordRealMoneySpend(600);
         },
         false},
        {"spent too much", "store_gems",
         [](auto& item, auto& player) {
             SetRecordField(item, "maxSpent", 3);
             player.RecordRealMoneySpend(600);
         },
         true},
        {"before its progress step", "store_gems",
         [](auto& item, auto& player) {
             SetRecordField(item, "progressStep", 2);  // offered between the flags of locations 1 and 2 of group 0
             player.OpenLocationName("plains");
         },
         true},
        {"at its progress step", "store_gems",
         [](auto& item, auto& player) {
             // Opening forest without plains is enough to reach step 2: the furthest location
             // counts, not the number opened.
             SetRecordField(item, "progressStep", 2);
             player.OpenLocationName("forest");
         },
         false},
        {"past its progress step", "store_gems",
         [](auto& item, auto& player) {
             SetRecordField(item, "progressStep", 2);
             player.OpenLocationName("forest");
             // Tundra is the third location. Opening it moves the player beyond step 2, and the
             // offer closes again.
             player.OpenLocationName("tundra");
         },
         true},
        {"required progress missing", "store_gems",
         [](auto& item, auto& player) {
             // A required progress of 3 is not met by forest, the second location, but is met by
             // tundra in the next case. Unlike the progress step, it sets a lower bound.
             SetRecordField(item, "requiredProgress", 3);
             player.OpenLocationName("forest");
         },
         true},
        {"required progress reached", "store_gems",
         [](auto& item, auto& player) {
             SetRecordField(item, "requiredProgress", 3);
             player.OpenLocationName("tundra");
         },
         false},
        {"required item still buyable", "store_gems",
         [](auto& item, auto&) { SetRecordField(item, "requiredItemId", std::string("store_coins_small")); }, true},
        {"required item bought out", "store_gems",
         [](auto& item, auto&) {
             // A required item counts as fulfilled once it is itself owned. The coins get limit 1
             // and one grant, which buys them out and opens this item. A required id that matches
             // no item does not block, as the next case shows.
             SetRecordField(item, "requiredItemId", std::string("store_coins_small"));
             SetRecordField(Item("store_coins_small"), "purchaseLimit", 1);
             Item("store_coins_small").Grant("test");
         },
         false},
        {"required item missing", "store_gems",
         [](auto& item, auto&) { SetRecordField(item, "requiredItemId", std::string("store_nothing")); }, false},
        {"requirements in a loop", "bundle_a",
         [](auto& item, auto&) {
             // Each bundle requires the other, so following the requirements has no natural end.
             // The check must still return, and it answers that the item is owned.
             SetRecordField(item, "requiredItemId", std::string("bundle_b"));
             SetRecordField(Item("bundle_b"), "requiredItemId", std::string("bundle_a"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework also calls these two around the whole test, so both must be fit to
        // run repeatedly and in this order. The lookups below come after SetUp because the reset
        // database holds new items.
        TearDown();  // fresh records, counts and profile per case
        // Assigning to the member keeps its address, which SetUp then registers again. State left
        // by the case before, such as opened locations, is dropped.
        profile = game::PlayerProfile();
        SetUp();
        c.arrange(Item(c.id), profile);
        EXPECT_EQ(Item(c.id).IsOwned(), c.expected);
    }
}

TEST_F(StoreItemDefinitionTest, DiscountRoundsHalfToEvenAndTrustsOnlyAPlausibleStoredPercent) {
    using Prices = std::vector<ItemAmount>;
    // The largest saving among the currencies wins: 100 to 80 gold is 20 percent, 50 to 25 gems is
    // 50, so the result is 50. A stored percent of 30 replaces the computed 20, but 150 is
    // ignored. From 8 to 7 is 12.5 percent and gives 12; from 8 to 5 is 37.5 and gives 38. A
    // dearer sale gives 0 rather than a negative figure, and a base of 0 must not be divided by.
    struct Case {
        const char* name;
        Prices base;
        Prices sale;
        int stored;
        int expected;
    } cases[] = {
        {"two currencies", {{"gold", 100}, {"gems", 50}}, {{"gold", 80}, {"gems", 25}}, 0, 50},
        {"stored percent", {{"gold", 100}}, {{"gold", 80}}, 30, 30},
        {"stored above 100", {{"gold", 100}}, {{"gold", 80}}, 150, 20},
        {"half rounds down to even", {{"gold", 8}}, {{"gold", 7}}, 0, 12},
        {"half rounds up to even", {{"gold", 8}}, {{"gold", 5}}, 0, 38},
        {"dearer sale", {{"gold", 100}}, {{"gold", 120}}, 0, 0},
        {"currency missing from the base", {{"gold", 100}}, {{"gems", 10}}, 0, 0},
        {"base priced at zero", {{"gold", 0}}, {{"gold", 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoreItemDefinition::ComputeDiscountPercent(c.base, c.sale, c.stored), c.expected);
    }
}

TEST_F(StoreItemDefinitionTest, ExperimentOverrideChangesThePriceAndHidesTheSale) {
    StoreItemDefinition& rifle = Item("store_rifle_m70");
    // The sale stores no percent of its own, so the discount is worked out from the prices: 200
    // against 250 gold saves 50, which is 20 percent.
    const auto sale = RunningSale("rifle_week", "store_rifle_m70", {game::RewardRecord("gold", 1, 200)}, 0, profile);
    ASSERT_TRUE(sale->IsRunningNow());
    // Adding a candidate does not put it in force. The refresh that follows picks the sale from
    // the candidates.
    rifle.AddSaleCandidate(sale);
    rifle.RefreshActiveSale();
    EXPECT_EQ(rifle.GetActiveSale(), sale.get());
    EXPECT_EQ(TextsOf(rifle.GetCurrentCosts()), (std::vector<std::string>{"200 x gold"}));
    EXPECT_EQ(rifle.GetSaleDiscountPercent(), 20);

    auto entry = engine::ScriptableObject::CreateInstance<game::ExperimentOverride>();
    SetRecordField(*entry, "targetKind", game::ExperimentTargetKind::StoreItem);
    // For a store item the field name is the currency whose amount is changed. With variant 2
    // selected and the Replace mode, the 250 gold become 2 and the gems stay at 3.
    SetRecordField(*entry, "fieldName", std::string("gold"));
    SetRecordField(*entry, "mode", game::ExperimentOverrideMode::Replace);
    SetRecordField(*entry, "variant2Value", 2.0);
    entry->set_Variant(2);

    rifle.ApplyOverride(entry.get());
    EXPECT_TRUE(rifle.get_IsApplied());
    EXPECT_EQ(rifle.GetActiveSale(), nullptr);
    EXPECT_EQ(TextsOf(rifle.GetCurrentCosts()), (std::vector<std::string>{"2 x gold", "3 x gems"}));
    EXPECT_EQ(rifle.GetPriceValue(), 2.0f);

    EXPECT_EQ(rifle.GetSaleDiscountPercent(), 0);

    // Clearing brings back both the stored price and the sale, with no new refresh, so the
    // override hides the sale without removing it.
    rifle.ClearOverride();
    EXPECT_FALSE(rifle.get_IsApplied());
    EXPECT_EQ(rifle.GetActiveSale(), sale.get());
    EXPECT_EQ(TextsOf(rifle.get_Costs()), (std::vector<std::string>{"250 x gold", "3 x gems"}));
    EXPECT_EQ(TextsOf(rifle.GetCurrentCosts()), (std::vector<std::string>{"200 x gold"}));

    // The control group's value 0 leaves the price as stored, yet the price counts as
    // overridden and the sale stays hidden.
    entry->set_Variant(0);
    rifle.ApplyOverride(entry.get());
    EXPECT_TRUE(rifle.get_IsApplied());
    EXPECT_EQ(rifle.GetActiveSale(), nullptr);
    EXPECT_EQ(TextsOf(rifle.GetCurrentCosts()), (std::vector<std::string>{"250 x gold", "3 x gems"}));
    rifle.ClearOverride();
    EXPECT_EQ(rifle.GetActiveSale(), sale.get());
    // Back to the variant with a value of 2, which the checks below need in order to see a changed
    // price.
    entry->set_Variant(2);

    // The weapon-and-store-item kind reaches only weapon items.
    SetRecordField(*entry, "targetKind", game::ExperimentTargetKind::WeaponAndStoreItem);
    StoreItemDefinition& coins = Item("store_coins_small");
    // Gems are part of both items' prices. Were the coins not priced in gems, their unchanged
    // price would prove nothing about the target kind.
    SetRecordField(*entry, "fieldName", std::string("gems"));
    coins.ApplyOverride(entry.get());
    EXPECT_FALSE(coins.get_IsApplied());
    EXPECT_EQ(coins.get_Costs().front().get_Count(), 5);
    rifle.ApplyOverride(entry.get());
    EXPECT_TRUE(rifle.get_IsApplied());
    EXPECT_EQ(TextsOf(rifle.get_Costs()), (std::vector<std::string>{"250 x gold", "2 x gems"}));
}

TEST_F(StoreItemDefinitionTest, TheFirstOfEqualRunningSalesIsInForceUnlessTheWeaponIsOwned) {
    StoreItemDefinition& rifle = Item("store_rifle_m70");
    // One key, item, price and time left: the two compare equal.
    const auto first = RunningSale("week", "store_rifle_m70", {game::RewardRecord("gold", 1, 100)}, 0, profile);
    const auto second = RunningSale("week", "store_rifle_m70", {game::RewardRecord("gold", 1, 100)}, 0, profile);
    // Guards the setup: if the sales did not compare equal, the checks below would test their
    // ranking and not the tie.
    ASSERT_EQ(game::StoreSaleDefinition::Compare(first.get(), second.get()), 0);
    rifle.AddSaleCandidate(first);
    rifle.AddSaleCandidate(second);
    rifle.AddSaleCandidate(first);  // already a candidate
    EXPECT_EQ(rifle.get_SaleCandidates().size(), 2u);
    rifle.RefreshActiveSale();
    EXPECT_EQ(rifle.GetActiveSale(), first.get());

    profile.set_SalesRestricted(true);
    // The restriction is tested when the sale is read. No refresh happens in between, and the same
    // sale reappears as soon as the restriction is lifted.
    EXPECT_EQ(rifle.GetActiveSale(), nullptr);
    EXPECT_EQ(rifle.GetSaleDiscountPercent(), 0);
    // The settings name an id that works as the key, and the profile must hold that same id. Both
    // are needed for the sale to show while the restriction stays on.
    GameDatabase::get_Instance().get_GlobalSettings()->set_SaleKeyId("vip");
    profile.AddId("vip");  // the sale key lets a restricted profile see sales
    EXPECT_EQ(rifle.GetActiveSale(), first.get());
    profile.set_SalesRestricted(false);
    EXPECT_TRUE(rifle.get_HasActiveSale());

    (void)profile.get_OwnedWeapons().AddWeapon("rifle_m70");
    // The item's sale is chosen again here, and with the weapon now in the profile neither running
    // candidate is taken.
    rifle.RefreshActiveSale();
    EXPECT_FALSE(rifle.get_HasActiveSale());
    game::PlayerProfile::SetInstance(nullptr);
    // Without a registered profile, even setting a running sale directly leaves the item with
    // none.
    rifle.SetActiveSale(first.get());
    EXPECT_FALSE(rifle.get_HasActiveSale());
}

TEST_F(StoreItemDefinitionTest, TheProfileFlagTheSettingsNameKeepsSalesHidden) {
    StoreItemDefinition& rifle = Item("store_rifle_m70");
    const auto sale = RunningSale("week", "store_rifle_m70", {game::RewardRecord("gold", 1, 100)}, 0, profile);
    rifle.AddSaleCandidate(sale);
    rifle.RefreshActiveSale();
    game::GlobalSettings& settings = *GameDatabase::get_Instance().get_GlobalSettings();
    settings.set_SaleKeyId("");
    // The restriction is kept as an ordinary named flag in the profile, and this setting says
    // which name counts. The flag and the restricted property are two views of one value.
    settings.set_SaleSuppressFlagName("no_sales");

    profile.SetBoolFlag("sales_suppressed");  // a flag of another name hides nothing
    EXPECT_EQ(rifle.GetActiveSale(), sale.get());
    profile.SetBoolFlag("no_sales");
    EXPECT_TRUE(profile.get_SalesRestricted());
    EXPECT_EQ(rifle.GetActiveSale(), nullptr);
    profile.set_SalesRestricted(false);
    // Lifting the restriction through the property clears the flag of that name, so the two cannot
    // disagree.
    EXPECT_FALSE(profile.GetBoolFlag("no_sales"));
    EXPECT_EQ(rifle.GetActiveSale(), sale.get());

    settings.set_SaleSuppressFlagName("");  // no flag named: nothing restricts
    profile.SetBoolFlag("no_sales");
    EXPECT_FALSE(profile.get_SalesRestricted());
    EXPECT_EQ(rifle.GetActiveSale(), sale.get());
}

TEST_F(StoreItemDefinitionTest, ACompletedGoalIsNeverOnSale) {
    StoreItemDefinition& goalItem = Item("store_goal");
    const auto sale = RunningSale("goal_week", "store_goal", {game::RewardRecord("gold", 1, 10)}, 0, profile);
    goalItem.AddSaleCandidate(sale);
    goalItem.RefreshActiveSale();
    EXPECT_EQ(goalItem.GetActiveSale(), sale.get());

    profile.CompleteGoal(GameDatabase::get_Instance().GetGoal("goal_first_elk"));
    // The goal was completed after the sale had been chosen, so the item is refreshed before it is
    // asked again.
    goalItem.RefreshActiveSale();
    EXPECT_EQ(goalItem.GetActiveSale(), nullptr);
    EXPECT_TRUE(sale->IsRunningNow()) << "the sale itself still runs";
}

TEST_F(StoreItemDefinitionTest, SaleEventsRefreshTheSaleInForceAndReachTheWatchers) {
    StoreItemDefinition& rifle = Item("store_rifle_m70");
    const auto sale = RunningSale("weekend", "store_rifle_m70", {game::RewardRecord("gold", 1, 125)}, 0, profile);
    rifle.AddSaleCandidate(sale);
    int changes = 0;
    // Adds 1 for the expected item and 100 for any other, so a total of exactly 1 means one call,
    // for the rifle. The handler is held by a shared pointer because the same pointer is passed
    // again to remove it.
    const auto watcher = std::make_shared<StoreItemDefinition::SaleHandler>(
        [&](StoreItemDefinition* item, const std::any&) { changes += item == &rifle ? 1 : 100; });
    rifle.SetChangeHandlers(true, watcher, nullptr);
    EXPECT_TRUE(rifle.get_IsWatched());
    // The sale is running and is a candidate, but nothing has refreshed the item yet.
    EXPECT_EQ(rifle.GetActiveSale(), nullptr);

    // Raises the sale's event by hand in place of the passing of time. The item has to refresh
    // itself in response, as the test does not call the refresh. The sale price of 125 against 250
    // gold then gives 50 percent.
    sale->get_OnStarted().Invoke(sale.get(), game::DateTime::FromCivil(2024, 5, 1, 12, 0, 0));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rifle.GetActiveSale(), sale.get());
    EXPECT_EQ(rifle.GetSaleDiscountPercent(), 50);

    rifle.SetChangeHandlers(false, watcher, nullptr);
    EXPECT_FALSE(rifle.get_IsWatched());
    // With its watcher removed, the item no longer passes the event on and the total stays at 1.
    sale->get_OnEnded().Invoke(sale.get(), game::DateTime::FromCivil(2024, 5, 1, 13, 0, 0));
    EXPECT_EQ(changes, 1);
}

TEST_F(StoreItemDefinitionTest, AmountTextTakesTheSingularOrPluralText) {
    // Wallet items look up their text by currency id, other kinds by the name of the kind, as with
    // Weapon. The plural has its own key ending in ".plural".
    game::UiHelpers::SetText("store.amount.gold", "{0} coin");
    game::UiHelpers::SetText("store.amount.gold.plural", "{0} coins");
    game::UiHelpers::SetText("store.amount.Weapon", "A weapon");
    StoreItemDefinition& coins = Item("store_coins_small");
    EXPECT_EQ(coins.GetAmountText(1), "1 coin");
    EXPECT_EQ(coins.GetAmountText(2), "2 coins");
    // The display name uses the item's stored count of 500, and therefore the plural text.
    EXPECT_EQ(coins.GetDisplayName(), "500 coins");
    EXPECT_EQ(Item("store_rifle_m70").GetAmountText(3), "A weapon");  // no placeholder: unchanged
    // A missing text gives the key in square brackets instead of an empty string.
    EXPECT_EQ(Item("store_inert").GetAmountText(1), "[store.amount.Inert]");
    // The name comes from the itemTextKey of the currency the item grants. Gems have none, so the
    // item has no asset to offer or to request.
    EXPECT_EQ(coins.get_AssetName(), "icon_gold");
    EXPECT_EQ(Item("store_gems").get_AssetName(), "");
    EXPECT_TRUE(coins.IsAssetAvailable());  // built-in resources are always at hand
    EXPECT_FALSE(Item("store_gems").IsAssetAvailable());
    EXPECT_FALSE(Item("store_gems").RequestAsset([](engine::GameObject*) {}, nullptr));
}

TEST_F(StoreItemDefinitionTest, AGoalsDescriptionNamesTheLocationOfItsGroup) {
    // A goal item finds its description under the name of its kind, a wallet item under its
    // currency id. The placeholder stands for the location's name.
    game::UiHelpers::SetText("store.description.Goal", "Hunt your first elk in {0}");
    game::UiHelpers::SetText("store.description.gold", "A pile of coins");
    game::UiHelpers::SetText("location.forest", "Pine Forest");
    StoreItemDefinition& goalItem = Item("store_goal");
    game::GoalDefinition* goal = GameDatabase::get_Instance().GetGoal("goal_first_elk");
    ASSERT_NE(goal, nullptr);
    goal->set_GroupId("forest");
    EXPECT_EQ(goalItem.GetDescriptionText(), "Hunt your first elk in {0}") << "no mission session: no name";

    // The engine must exist before the root object is made and stays alive to the end of the test,
    // as the session is reached through that root by a plain pointer.
    engine::Engine world;
    game::MissionSession* session = CreateRootObject()->get_MissionSession();
    ASSERT_NE(session, nullptr);
    game::LocationDefinition* forest = GameDatabase::get_Instance().FindLocation("forest");
    ASSERT_NE(forest, nullptr);
    SetRecordField(*forest, "nameKey", std::string("location.forest"));
    session->Init();

    struct Case {
        const char* groupId;
        const char* expected;
    };
    // A group that names no location leaves the placeholder in the text, so a caller can be given
    // a description with "{0}" still in it.
    const Case cases[] = {
        {"forest", "Hunt your first elk in Pine Forest"},
        {"no_such_place", "Hunt your first elk in {0}"},  // no such location
        {"", "Hunt your first elk in {0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupId);
        goal->set_GroupId(c.groupId);
        EXPECT_EQ(goalItem.GetDescriptionText(), c.expected);
    }
    EXPECT_EQ(Item("store_coins_small").GetDescriptionText(), "A pile of coins") << "no placeholder: unchanged";
}

TEST_F(StoreItemDefinitionTest, InBundleModeTheAssetIsAvailableOnceItsBundleIsOnTheDevice) {
    game::ContentLoader::ResetLoadingMode();
    // The mode belongs to the loader and not to the test, which is why TearDown resets it along
    // with the catalogue.
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
    auto catalog = std::make_shared<game::ContentCatalog>();
    game::ContentLoader::set_Catalog(catalog);
    StoreItemDefinition& coins = Item("store_coins_small");
    EXPECT_TRUE(coins.IsAssetAvailable()) << "no catalogue entry holds the asset";
    EXPECT_EQ(coins.get_AssetEntry(), nullptr);

    auto bundle = std::make_shared<game::BundleEntry>();
    bundle->set_Kind(game::ContentKind::Bundle);
    bundle->set_Name("icons");
    bundle->set_AssetName("icons");
    const std::string path = assets.get_path() + "/icons.bundle";
    bundle->set_LocalPath(path);
    // Registers the bundle as the holder of icon_gold, the asset name of the coins. From here on
    // the asset's availability depends on the bundle's local file, which does not exist yet.
    catalog->RegisterBundle(bundle, {"icon_gold"});
    EXPECT_FALSE(coins.IsAssetAvailable()) << "the bundle is not on the device";
    EXPECT_EQ(coins.get_AssetEntry(), bundle);

    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // for the next check. Its content is not a real bundle, which is enough because availability
    // looks for the file and does not open it.
    std::ofstream(path, std::ios::binary) << "bundle bytes";
    EXPECT_TRUE(coins.IsAssetAvailable());
    EXPECT_FALSE(bundle->get_IsLoaded()) << "availability neither needs nor opens the bundle";
    EXPECT_FALSE(Item("store_gems").IsAssetAvailable());  // no asset name
}

// An asset bundle whose fetch only records its request; the test completes it.
class FetchedBundle : public game::BundleEntry {
public:
    // Keeps the callback instead of starting any transfer, so the fetch stays pending until the
    // test ends it with a status of its choice. The other arguments are noted for the test to
    // check.
    void Download(CompletedCallback onCompleted, StartedCallback onStarted, int retries, bool toFront) override {
        ++fetches;
        fetchRetries = retries;
        fetchToFront = toFront;
        fetchHadStartedCallback = static_cast<bool>(onStarted);
        completed = std::move(onCompleted);
    }
    // Needs an earlier Download, which supplies the callback. The request carries the bundle's own
    // name and local path, and only the status varies between a failed and a finished fetch.
    void CompleteFetch(game::ContentRequestStatus status) {
        game::ContentRequest request(get_Name(), "", game::ContentRequestKind::Download, get_LocalPath(), 0, 0);
        request.set_Status(status);
        completed(*this, request);
    }

    CompletedCallback completed;
    int fetches = 0;
    // This and the two flags below start at the opposite of what the test expects, so values of 0
    // and false can only come from a call to Download.
    int fetchRetries = -1;
    bool fetchToFront = true;
    bool fetchHadStartedCallback = true;
};

TEST_F(StoreItemDefinitionTest, InBundleModeTheAssetIsFetchedOpenedAndClonedUnderTheParent) {
    engine::Engine world;
    // Unloads the bundles when the test is left, including early through a failed assertion. It is
    // declared after the engine, so it is destroyed first, while the engine still exists.
    struct UnloadBundles {
        ~UnloadBundles() { engine::AssetBundle::UnloadAllAssetBundles(true); }
    } unloadBundles;
    game::ContentLoader::ResetLoadingMode();
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
    auto catalog = std::make_shared<game::ContentCatalog>();
    game::ContentLoader::set_Catalog(catalog);
    StoreItemDefinition& coins = Item("store_coins_small");
    engine::GameObject* shelf = engine::GameObject::Create("shelf");
    std::vector<engine::GameObject*> shown;
    // Appends to the local list by reference, so the list tells both how often a clone was
    // delivered and which object it was.
    const auto show = [&shown](engine::GameObject* clone) { shown.push_back(clone); };
    EXPECT_FALSE(coins.RequestAsset(show, shelf)) << "no catalogue entry holds the asset";

    auto bundle = std::make_shared<FetchedBundle>();
    bundle->set_Kind(game::ContentKind::Bundle);
    bundle->set_Name("icons");
    bundle->set_AssetName("icons");
    const std::string path = assets.get_path() + "/icons.bundle";
    bundle->set_LocalPath(path);
    catalog->RegisterBundle(bundle, {"icon_gold"});

    // True means the request was accepted, not that the asset is there. The clone arrives later
    // through the callback, and not at all if the fetch fails.
    EXPECT_TRUE(coins.RequestAsset(show, shelf)) << "the bundle is being fetched";
    ASSERT_EQ(bundle->fetches, 1);
    EXPECT_EQ(bundle->fetchRetries, 0);
    EXPECT_FALSE(bundle->fetchToFront);
    EXPECT_FALSE(bundle->fetchHadStartedCallback);
    bundle->CompleteFetch(game::ContentRequestStatus::Failed);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(bundle->get_IsLoaded());

    // A failed fetch is not remembered as final: asking again starts a second fetch.
    EXPECT_TRUE(coins.RequestAsset(show, shelf));
    ASSERT_EQ(bundle->fetches, 2);
    // The file has to be in place before the fetch is completed, because the completion opens the
    // bundle from this path. The asset is stored under icon_gold, the name the coins ask for.
    engine::AssetBundleWriter::Write(path, {{"icon_gold", "engine.GameObject", PrefabJson("GoldIcon", true, 1.5f)}},
                                     false);
    bundle->CompleteFetch(game::ContentRequestStatus::Ok);
    EXPECT_TRUE(bundle->get_IsLoaded()) << "the fetch's completion opens the bundle";
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NE(coins.get_Asset(), nullptr);
    EXPECT_NE(shown[0], coins.get_Asset()) << "a clone is shown, not the loaded asset";
    EXPECT_EQ(shown[0]->get_transform()->get_parent(), shelf->get_transform());
    EXPECT_EQ(shown[0]->get_transform()->get_localPosition().y, 0.0f) << "placed at the parent's origin";

    EXPECT_TRUE(coins.RequestAsset(show, shelf));
    EXPECT_EQ(shown.size(), 2u) << "once loaded, a request clones at once";
    // The count of fetches stays at 2, so the third request was served from the bundle already
    // open.
    EXPECT_EQ(bundle->fetches, 2);
}

TEST_F(StoreItemDefinitionTest, PriceTextShowsTheFirstAmountOrTheNoPriceText) {
    // The price also includes 3 gems, but the text shows only the first amount in sorted order,
    // with count and currency id joined without a space.
    EXPECT_EQ(Item("store_rifle_m70").GetPriceText(), std::string(game::UiHelpers::kPricePrefix) + "250gold");
    EXPECT_EQ(Item("store_gems").GetPriceText(), StoreItemDefinition::kNoPriceText);
    // An item without a price gives -1 here, which callers must not take for an amount.
    EXPECT_EQ(Item("store_gems").GetPriceValue(), -1.0f);
    SetRecordField(Item("store_gems"), "productId", std::string("com.example.gems"));
    EXPECT_EQ(Item("store_gems").GetPriceText(), StoreItemDefinition::kNoPriceText);  // no store controller
}

TEST_F(StoreItemDefinitionTest, RunTimeItemsCloneAndShowLiteralTitles) {
    // Built in code and not in the database, so it can be granted without being found by id. It
    // gets its id from the test.
    auto reward = engine::ScriptableObject::CreateInstance<StoreItemDefinition>();
    reward->Init(StoreItemDefinition::kKindWalletItem, "gems", 7);
    reward->set_Id("reward_gems");
    game::UiHelpers::SetText("title.key", "Localised title");
    // Writing the stored field directly makes the title a text key that is looked up. Setting it
    // through set_Title, as done on the copy below, marks it as literal text.
    SetRecordField(*reward, "title", std::string("title.key"));
    EXPECT_EQ(reward->get_Title(), "Localised title");
    reward->Grant("mission");
    EXPECT_EQ(profile.get_Wallet().GetBalance("gems"), 7);

    const auto copy = reward->Clone();
    EXPECT_NE(copy.get(), reward.get());
    EXPECT_EQ(copy->get_Id(), "reward_gems");
    EXPECT_EQ(copy->get_ContentId(), "gems");
    EXPECT_EQ(copy->get_Count(), 7);
    copy->set_Title("title.key");  // set at run time: shown as it is
    EXPECT_EQ(copy->get_Title(), "title.key");
    // The new title on the copy has not reached the source, so the two do not share their title.
    EXPECT_EQ(reward->get_Title(), "Localised title");
}

TEST_F(StoreItemDefinitionTest, CombineMakesABundleOfWhatBothGrant) {
    StoreItemDefinition& starter = Item("bundle_starter");
    StoreItemDefinition& gems = Item("store_gems");
    // With one side missing, the other item itself comes back, not a copy, so changes made to the
    // result would reach the database's item.
    EXPECT_EQ(StoreItemDefinition::Combine(&starter, nullptr).get(), &starter);
    EXPECT_EQ(StoreItemDefinition::Combine(nullptr, &gems).get(), &gems);
    EXPECT_EQ(StoreItemDefinition::Combine(nullptr, nullptr), nullptr);

    const auto combined = StoreItemDefinition::Combine(&starter, &gems);
    ASSERT_NE(combined, nullptr);
    // The new id joins both ids with a plus sign. The combined bundle starts with an empty price,
    // whatever its parts cost.
    EXPECT_EQ(combined->get_Id(), "bundle_starter+store_gems");
    EXPECT_EQ(combined->get_Kind(), StoreItemDefinition::kKindBundle);
    EXPECT_TRUE(combined->get_Costs().empty());
    // The combined bundle lists itself first, then the members. The starter bundle is replaced by
    // its own coins and rifle and does not appear as an entry, and granting gives the 500 gold and
    // the 10 gems once each.
    EXPECT_EQ(IdsOf(combined->GetBundleItems()),
              (std::vector<std::string>{"bundle_starter+store_gems", "store_coins_small", "store_rifle_m70", "store_gems"}));
    combined->Grant("test");
    EXPECT_EQ(profile.get_Wallet().GetBalance("gold"), 500);
    EXPECT_EQ(profile.get_Wallet().GetBalance("gems"), 10);
}

}  // namespace

/*
 * Exercises a player profile through its wallet, its owned and equipped weapons, and the
 * purchases, sales and analytics reports that hang on them. The fixture installs its profile as
 * the process-wide instance, so that code which is not handed a profile works on the one under
 * test. Tests that need records call LoadDatabase or write their own documents, load the tables
 * and then act on the profile. Results are read from balances, the dirty flag, report counts and
 * recorded analytics calls. Action handlers, the confirm presenter and the offer counter outlive a
 * test, so callbacks that capture local variables have to be cleared before it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsEventSender.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/AnalyticsSpool.h"
#include "common/DataAssetDocuments.h"
#include "common/TempDataFolder.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionSession.h"
#include "platform/KontagentClient.h"
#include "presentation/ImpactEffects.h"
#include "profile/PlayerProfile.h"
#include "services/PlayerActionRouter.h"
#include "services/TextLocale.h"
#include "profile/ProfileFixture.h"
#include "profile/PurchaseManager.h"
#include "screens/ListModel.h"
#include "screens/UiActionData.h"
#include "screens/UiFrame.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "weapons/WeaponAdvice.h"
#include "weapons/WeaponCollection.h"

namespace {

using game::CurrencyWallet;
using game::PlayerProfile;
using game::PurchaseInfo;
using game::PurchaseManager;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The profile is a member, so each test starts with a new one; SetUp makes it the instance that
// PlayerProfile hands to other code. A test that installs another profile has to put this one
// back.
class WalletAndWeaponsTest : public ProfileFixture {
protected:
    void SetUp() override { PlayerProfile::SetInstance(&profile); }
    PlayerProfile profile;
};

TEST_F(WalletAndWeaponsTest, WalletEdges) {
    CurrencyWallet& wallet = profile.get_Wallet();
    // Leaves gold 2 below the 64-bit maximum, so that the later gain of 5 would overflow and has
    // to stop at the maximum.
    wallet.AddWithReason("gold", kMax - 2, 3, 0);
    wallet.AddWithReason("coins", 7, 3, 0);
    struct Case {
        const char* name;
        std::string id;
        std::int64_t amount;
        bool affordable;
        bool spent;
        std::int64_t balanceAfter;
    };
    // The cases run in order on one wallet: the 7 coins last until the whole balance is spent. A
    // spend of 0 succeeds even for an unknown or empty id. The balance of the empty id reads -1,
    // while that of an unknown id reads 0.
    const Case cases[] = {
        {"negative amount", "coins", -1, false, false, 7},
        {"zero of an unknown id", "unknown", 0, true, true, 0},
        {"zero of the empty id", "", 0, true, true, -1},
        {"positive of the empty id", "", 1, false, false, -1},
        {"more than the balance", "coins", 8, false, false, 7},
        {"the whole balance", "coins", 7, true, true, 0},
        {"unknown id", "silver", 1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wallet.CanAfford(c.id, c.amount), c.affordable);
        // Cleared before each spend, so the flag afterwards shows that a successful spend marks
        // the profile and a refused one does not.
        profile.set_IsDirty(false);
        EXPECT_EQ(wallet.Spend(c.id, c.amount), c.spent);
        EXPECT_EQ(profile.get_IsDirty(), c.spent);
        EXPECT_EQ(wallet.GetBalance(c.id), c.balanceAfter);
    }
    EXPECT_EQ(wallet.GetTotalSpent("coins"), 7);
    EXPECT_TRUE(wallet.HasCurrency("unknown")) << "a spend of 0 creates the entry";
    // saturation at the 64-bit maximum, earned total alike
    wallet.AddWithReason("gold", 5, 3, 0);
    EXPECT_EQ(wallet.GetBalance("gold"), kMax);
    EXPECT_EQ(wallet.GetTotalEarned("gold"), kMax);
    // adds below 1 do nothing at all
    profile.set_IsDirty(false);
    wallet.AddWithReason("coins", 0, 3, 0);
    wallet.AddWithReason("coins", -3, 3, 0);
    EXPECT_FALSE(profile.get_IsDirty());
    EXPECT_EQ(wallet.GetBalance("coins"), 0);
    // an earning of reason 5 is never reported; others are
    const int reports = profile.get_EarningReportCount();
    wallet.AddWithReason("coins", 3, CurrencyWallet::kUnreportedReason, 0);
    EXPECT_EQ(profile.get_EarningReportCount(), reports);
    wallet.AddWithReason("coins", 3, 26, 0);
    EXPECT_EQ(profile.get_EarningReportCount(), reports + 1);
}

TEST_F(WalletAndWeaponsTest, ResetsZeroOnlyExistingEntriesAndMarkTheProfileForAnyNonEmptyId) {
    CurrencyWallet& wallet = profile.get_Wallet();
    wallet.AddWithReason("coins", 9, 3, 0);
    ASSERT_TRUE(wallet.Spend("coins", 4));
    struct Case {
        const char* name;
        std::function<void()> reset;
        std::string id;
        bool dirty;
    };
    // An unknown id marks the profile as changed although no entry is created for it; the empty id
    // does neither.
    const Case cases[] = {
        {"balance of an unknown id", [&] { wallet.ResetBalance("silver"); }, "silver", true},
        {"spent total of an unknown id", [&] { wallet.ResetTotalSpent("silver"); }, "silver", true},
        {"balance of the empty id", [&] { wallet.ResetBalance(""); }, "", false},
        {"spent total of the empty id", [&] { wallet.ResetTotalSpent(""); }, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.set_IsDirty(false);
        c.reset();
        EXPECT_EQ(profile.get_IsDirty(), c.dirty);
        EXPECT_FALSE(wallet.HasCurrency(c.id)) << "no entry is created";
    }
    wallet.ResetTotalSpent("coins");
    EXPECT_EQ(wallet.GetTotalSpent("coins"), 0);
    EXPECT_EQ(wallet.GetBalance("coins"), 5) << "the balance stays";
    wallet.ResetBalance("coins");
    EXPECT_EQ(wallet.GetBalance("coins"), 0);
    EXPECT_TRUE(wallet.HasCurrency("coins"));
    EXPECT_EQ(wallet.GetTotalEarned("coins"), 9) << "nothing lowers an earned total";
}

TEST_F(WalletAndWeaponsTest, LegacyWalletReadsThirtyTwoBitMapsAndSavesTheCurrentForm) {
    CurrencyWallet wallet;
    // Text without a version is read as the older 32-bit form. A negative balance in it, here -5,
    // becomes 2147483647, the largest signed 32-bit value; the other values pass unchanged.
    wallet.ReadText("balances=(coins=-5,gems=12),earned=(gems=12),spent=(gems=3)");
    EXPECT_EQ(wallet.GetBalance("coins"), 2147483647);
    EXPECT_EQ(wallet.GetBalance("gems"), 12);
    EXPECT_EQ(wallet.GetTotalSpent("gems"), 3);
    const std::string text = wallet.WriteText(false);
    EXPECT_EQ(text.rfind("version=1,", 0), 0u) << text;
    CurrencyWallet current;
    current.ReadText("version=1,balances=(coins=9000000000)");
    EXPECT_EQ(current.GetBalance("coins"), 9000000000LL);
}

TEST_F(WalletAndWeaponsTest, OwnedWeaponsKeepEighteenSlotsAndClampToTheirRecords) {
    LoadDatabase();
    game::WeaponCollection& weapons = profile.get_OwnedWeapons();
    // Set-up without an application root or menu layout: no counting, no crash.
    EXPECT_EQ(weapons.AddWeapon("rifle"), 0);
    // AddWeapon returns the gun's index in the collection. A gun owned already gives back its old
    // index, here 0 for the rifle, instead of a second entry.
    EXPECT_EQ(weapons.AddWeapon("nodef"), 1);
    profile.set_IsDirty(false);
    EXPECT_EQ(weapons.AddWeapon("rifle"), 0);
    EXPECT_FALSE(profile.get_IsDirty()) << "adding an owned gun changes nothing";
    for (int slot : {0, 1, 18, 19}) EXPECT_EQ(weapons.GetInstalled(0, slot), -1) << slot;
    // Nothing is unlocked yet, which is stored as -1, so asking for -1 succeeds and asking for
    // level 0 fails.
    EXPECT_FALSE(weapons.HasUnlocked(0, 4, 0));
    EXPECT_TRUE(weapons.HasUnlocked(0, 4, -1));
    weapons.SetInstalled(0, 0, 3);  // out of range: stored nowhere, still dirty
    EXPECT_TRUE(profile.get_IsDirty());
    // These values go in unchecked; Validate then lowers those that exceed the gun's record. With
    // three scopes, 5 in slot 4 becomes the last index 2, and 1 in slot 7 becomes 0. Slot 9 and
    // the second gun have no record to measure against, so their values stay.
    weapons.SetInstalled(0, 4, 5);
    weapons.SetInstalled(0, 7, 1);
    weapons.SetInstalled(0, 9, 0);
    weapons.SetInstalled(1, 4, 5);
    weapons.Validate();
    EXPECT_EQ(weapons.GetInstalled(0, 4), 2) << "three scopes: the last is 2";
    EXPECT_EQ(weapons.GetInstalled(0, 7), 0);
    EXPECT_EQ(weapons.GetInstalled(0, 9), 0) << "a slot the record lacks is left";
    EXPECT_EQ(weapons.GetInstalled(1, 4), 5) << "a gun without a record is left";
    // a short saved list reads back padded to eighteen values
    game::OwnedWeapon entry;
    // Five saved values fill the first places and -1 fills the other thirteen, so code may index
    // eighteen values after loading a shorter list.
    entry.ReadText("installed=(0=1,1=2,2=3,3=4,4=5),unlocked=()");
    ASSERT_EQ(entry.get_Installed().size(), 18u);
    EXPECT_EQ(entry.get_Installed()[4], 5);
    EXPECT_EQ(entry.get_Installed()[5], -1);
    EXPECT_EQ(entry.get_Unlocked(), std::vector<std::int32_t>(18, -1));
}

// A gun is counted under the location chosen in the session, not under the scene that is loaded.
// Setting the two to different names shows which one is used: valley gets the bow and the pistol,
// forest gets none. The rifle was added before a location was chosen and is not counted.
TEST_F(WalletAndWeaponsTest, NewGunsAreCountedAtTheSessionsCurrentLocation) {
    LoadDatabase();
    TempDataFolder folder;
    engine::Engine world;
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->AddComponent<game::EventScheduler>();
    root->AddComponent<game::ImpactEffects>();
    game::MissionSession* session = root->AddComponent<game::AppRoot>()->get_MissionSession();
    ASSERT_NE(session, nullptr);
    game::WeaponCollection& weapons = profile.get_OwnedWeapons();
    (void)weapons.AddWeapon("rifle");  // no location chosen: not counted
    session->SetLocationSceneName("valley");
    session->set_LoadedLocationSceneName("forest");  // the scene loaded does not count
    (void)weapons.AddWeapon("bow");
    (void)weapons.AddWeapon("pistol");
    (void)weapons.AddWeapon("bow");  // owned already: not counted again
    EXPECT_EQ(weapons.GetAcquiredCount("valley"), 2);
    EXPECT_EQ(weapons.GetAcquiredCount("forest"), 0);
    EXPECT_EQ(weapons.GetAcquiredCount(""), 0);
    EXPECT_EQ(profile.GetEquippedWeaponId(0), "rifle") << "a second gun of the class does not replace the first";
}

TEST_F(WalletAndWeaponsTest, EquippingSwapsSlotsAndFollowsTheClassTable) {
    LoadDatabase();
    game::WeaponCollection& weapons = profile.get_OwnedWeapons();
    // The order fixes the indexes used in the table below: rifle 0, bow 1, shotgun 2, pistol 3,
    // nodef 4, spare 5. Index 6 is therefore the first that is not owned.
    for (const char* id : {"rifle", "bow", "shotgun", "pistol", "nodef", "spare"}) (void)weapons.AddWeapon(id);
    // AddWeapon equipped the first gun of each class into its empty slot.
    EXPECT_EQ(profile.get_EquippedSlots(), (std::vector<std::int32_t>{0, 1, 2}));
    struct Case {
        const char* name;
        std::vector<std::int32_t> before;
        int index;
        int slot;
        bool changed;
        std::vector<std::int32_t> after;
    };
    // When the requested index already sits in another slot, the two slots trade values: {3, 5,
    // -1} with index 3 to slot 1 gives {5, 3, -1}. Emptying uses -1 under the same rule, so with
    // slot 0 empty, clearing slot 2 moves gun 2 into slot 0. An out-of-range slot, an index not
    // owned or one below -1 changes nothing.
    const Case cases[] = {
        {"swap", {3, 5, -1}, 3, 1, true, {5, 3, -1}},
        {"empty a slot", {0, 1, 2}, -1, 2, true, {0, 1, -1}},
        {"empty slot 2 while 0 is empty", {-1, 1, 2}, -1, 2, true, {2, 1, -1}},
        {"empty an empty slot", {0, 1, -1}, -1, 2, false, {0, 1, -1}},
        {"same index", {0, 1, 2}, 1, 1, false, {0, 1, 2}},
        {"slot out of range", {0, 1, 2}, 0, 3, false, {0, 1, 2}},
        {"negative slot", {0, 1, 2}, 0, -1, false, {0, 1, 2}},
        {"index not owned", {0, 1, 2}, 6, 0, false, {0, 1, 2}},
        {"index below -1", {0, 1, 2}, -2, 0, false, {0, 1, 2}},
    };
    // Each case starts from the saved profile with its own equipped list.
    const auto saved = game::Ser::SerializableObject::ParseEntries(profile.WriteText(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        // Copies the saved entries unchanged apart from created and equipped, so that the six
        // owned guns come along and the indexes in the case stay valid.
        for (const auto& entry : saved) {
            std::string value = entry.value;
            if (entry.key == "created") value = "True";
            if (entry.key == "equipped")
                value = "(0=" + std::to_string(c.before[0]) + ",1=" + std::to_string(c.before[1]) +
                        ",2=" + std::to_string(c.before[2]) + ")";
            text += (text.empty() ? "" : ",") + entry.key + "=" + value;
        }
        PlayerProfile arranged;
        PlayerProfile::SetInstance(&arranged);
        arranged.ReadText(text);
        ASSERT_EQ(arranged.get_EquippedSlots(), c.before);
        EXPECT_EQ(arranged.SetEquipped(c.index, c.slot), c.changed);
        EXPECT_EQ(arranged.get_EquippedSlots(), c.after);
        EXPECT_EQ(arranged.get_IsDirty(), c.changed);
    }
    // The arranged profiles have gone out of scope, so the instance must point at the fixture's
    // profile again before further calls.
    PlayerProfile::SetInstance(&profile);
    // class table: 1 to slot 0, 3 to slot 1, 2 and unknown classes to slot 2; no definition to slot 0
    EXPECT_TRUE(profile.EquipWeapon("nodef"));
    EXPECT_EQ(profile.GetSlotOfWeapon("nodef"), 0) << "a gun without a definition goes where class 1 goes";
    EXPECT_TRUE(profile.EquipWeapon("pistol"));
    EXPECT_EQ(profile.GetSlotOfWeapon("pistol"), 0);
    EXPECT_FALSE(profile.EquipWeapon("not_owned"));
    // The comparison is strict: the rifle's range of 3 is above 2 but not above 3. With the pistol
    // in slot 0, the bow and shotgun left in the other slots do not pass 2 either.
    EXPECT_FALSE(profile.HasEquippedWeaponAbove(2)) << "the pistol replaced the rifle (range 3)";
    EXPECT_TRUE(profile.EquipWeapon("rifle"));
    EXPECT_TRUE(profile.HasEquippedWeaponAbove(2));
    EXPECT_FALSE(profile.HasEquippedWeaponAbove(3));
}

TEST_F(WalletAndWeaponsTest, TheClassTableSendsEveryOtherClassToTheLastSlotAndAnEmptyIdIsNeverEquipped) {
    LoadDatabase();
    struct Case {
        std::int32_t weaponClass;
        int slot;
    };
    for (const Case c : {Case{1, 0}, Case{2, 2}, Case{3, 1}, Case{4, 2}, Case{0, 2}, Case{-1, 2}})
        EXPECT_EQ(PlayerProfile::SlotForWeaponClass(c.weaponClass), c.slot) << c.weaponClass;
    game::WeaponDefinition* bow = game::GameDatabase::get_Instance().GetWeaponDefinition("bow");
    ASSERT_NE(bow, nullptr);
    // SlotForWeapon takes the class from the database record, so changing the record changes the
    // answer at once. The last case leaves the bow in class 3, which goes to slot 1, the slot
    // AddWeapon gives it in the other tests.
    for (const Case c : {Case{4, 2}, Case{0, 2}, Case{3, 1}}) {
        bow->set_Class(c.weaponClass);
        EXPECT_EQ(PlayerProfile::SlotForWeapon("bow"), c.slot) << c.weaponClass;
    }
    (void)profile.get_OwnedWeapons().AddWeapon("rifle");
    // Makes sure that there is an empty slot, since a plain comparison of ids would match the
    // empty id there.
    ASSERT_EQ(profile.GetEquippedIndex(1), -1);
    // An empty slot's weapon id is empty, but no weapon of the empty id is equipped there.
    EXPECT_EQ(profile.GetSlotOfWeapon(""), -1);
    EXPECT_FALSE(profile.IsWeaponEquipped(""));
    EXPECT_EQ(profile.GetSlotOfWeapon("rifle"), 0);
}

TEST_F(WalletAndWeaponsTest, PartOptionsAreForwardedToTheEquippedGun) {
    LoadDatabase();
    (void)profile.get_OwnedWeapons().AddWeapon("rifle");
    // The setters take the gun's id first, while GetInstalledModule and GetModuleLevel take the
    // slot first. Writing to a gun that is not owned is ignored, and its level reads -1.
    profile.SetInstalledModule("rifle", 4, 1);
    profile.SetModuleLevel("rifle", 4, 2);
    profile.SetInstalledModule("not_owned", 4, 1);
    EXPECT_EQ(profile.GetInstalledModule(4, "rifle"), 1);
    EXPECT_EQ(profile.GetModuleLevel(4, "rifle"), 2);
    EXPECT_EQ(profile.GetModuleLevel(4, "not_owned"), -1);
    EXPECT_TRUE(profile.HasModuleLevel("rifle", 4, 2));
    EXPECT_FALSE(profile.HasModuleLevel("rifle", 4, 3));
    // The caller owns the returned list. An empty slot gives null, so the pointer has to be
    // tested, while GetWeaponEntry answers an id that is not owned with an empty list.
    const std::unique_ptr<std::vector<std::int32_t>> equipped = profile.GetEquippedWeaponEntry(0);
    ASSERT_NE(equipped, nullptr);
    // The entry is offset by one against the slot number: the option of slot 4 stands at index 3.
    EXPECT_EQ((*equipped)[3], 1) << "the builder reads the installed scope of slot 4";
    EXPECT_EQ(profile.GetEquippedWeaponEntry(1), nullptr);
    EXPECT_TRUE(profile.GetWeaponEntry("not_owned").empty());
    // The numbers -1 and 1001 are refused, 1000 itself is accepted, and adding it twice stores it
    // once. Reading past the end gives -1.
    for (const std::int32_t option : {-1, 1001}) profile.AddUnlockedOption(option);
    EXPECT_EQ(profile.get_UnlockedOptionCount(), 0);
    profile.AddUnlockedOption(1000);
    profile.AddUnlockedOption(1000);
    EXPECT_EQ(profile.get_UnlockedOptionCount(), 1);
    EXPECT_EQ(profile.GetUnlockedOptionAt(0), 1000);
    EXPECT_EQ(profile.GetUnlockedOptionAt(1), -1);
}

TEST_F(WalletAndWeaponsTest, ChangesToTheOwnedAndEquippedGunsRebuildTheSharedWeaponList) {
    LoadDatabase();
    // The list is shared by the process, so its source is cleared first and its table at the end,
    // to keep state from passing between tests.
    game::ListModel& model = game::ListModel::get_Shared();
    model.set_Source(nullptr);
    game::WeaponCollection& weapons = profile.get_OwnedWeapons();
    struct Case {
        const char* name;
        std::function<void()> change;
        bool rebuilt;
    };
    // The cases build on each other: the rifle must be owned before parts are set, and the pistol
    // before it is equipped. Setting a part in slot 0 rebuilds the list although the value is
    // stored nowhere, whereas an unlocked level or a call that changes nothing leaves the list
    // alone.
    const Case cases[] = {
        {"a new gun", [&] { (void)weapons.AddWeapon("rifle"); }, true},
        {"a gun already owned", [&] { (void)weapons.AddWeapon("rifle"); }, false},
        {"an installed part", [&] { profile.SetInstalledModule("rifle", 4, 1); }, true},
        {"an installed part outside the slots", [&] { profile.SetInstalledModule("rifle", 0, 1); }, true},
        {"an unlocked part", [&] { profile.SetModuleLevel("rifle", 4, 2); }, false},
        {"a second gun of the class", [&] { (void)weapons.AddWeapon("pistol"); }, true},
        {"an equip change", [&] { EXPECT_TRUE(profile.EquipWeapon("pistol")); }, true},
        {"equipping the equipped gun", [&] { EXPECT_FALSE(profile.EquipWeapon("pistol")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stale list: a rebuild without a mission drops it.
        model.set_Table(std::make_unique<game::WeaponAdvice>());
        c.change();
        EXPECT_EQ(model.get_Table() == nullptr, c.rebuilt);
    }
    model.set_Table(nullptr);
}

// The sales to close are found through the store items: the bow is the contentId of store_bow, and
// bow_launch is a sale of store_bow. The rifle's sale is there to show that a sale of another
// gun's item is left running.
TEST_F(WalletAndWeaponsTest, ANewGunClosesTheSalesOfItsStoreItemsForGood) {
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"}, {"StoreItems", "StoreItems"}}));
    assets.WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "coins"}}}));
    assets.WriteResource("GameData/StoreItems", DataAssetDocument("StoreItemDefinition",
                                                                  {{{"id", "store_bow"}, {"kind", "1"}, {"contentId", "bow"}},
                                                                   {{"id", "store_rifle"}, {"kind", "1"}, {"contentId", "rifle"}}}));
    TempAssets::ForgetLoaded();
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    database.LoadAllTables();
    const auto running = [&database](const char* key, const char* storeItemId) {
        auto sale = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
        sale->Init(key, storeItemId, "", "", true, {game::RewardRecord("coins", 1, 5)}, 0, {}, {}, nullptr, 60.0f, 5.0f);
        database.AddSale(sale);
        sale->Open();
        return sale;
    };
    const auto bowSale = running("bow_launch", "store_bow");
    const auto rifleSale = running("rifle_launch", "store_rifle");
    ASSERT_TRUE(bowSale->IsRunningNow());
    (void)profile.get_OwnedWeapons().AddWeapon("bow");
    EXPECT_FALSE(profile.HasPlayTimeStampA("bow_launch")) << "the owned gun's sale drops its play-time window";
    EXPECT_FLOAT_EQ(bowSale->GetRemainingSeconds(), -1.0f);
    EXPECT_FALSE(bowSale->IsRunningNow());
    bowSale->Open();
    EXPECT_FALSE(bowSale->IsRunningNow()) << "closed for good";
    EXPECT_TRUE(rifleSale->IsRunningNow()) << "another gun's sale runs on";
    EXPECT_TRUE(profile.HasPlayTimeStampA("rifle_launch"));
}

TEST_F(WalletAndWeaponsTest, AShortfallInTheOfferCurrencyShowsTheSpecialOfferUpToTheLimit) {
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"}, {"StoreItems", "StoreItems"}}));
    assets.WriteResource("GameData/GlobalSettings", DataAssetDocument("GlobalSettings", {{{"specialOfferLimit", "2"}}}));
    assets.WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "gems"}}, {{"id", "coins"}}}));
    assets.WriteResource("GameData/StoreItems",
                         DataAssetDocument("StoreItemDefinition",
                                           {{{"id", game::StoreItemDefinition::SpecialOfferItemId}, {"kind", "2"}}}));
    TempAssets::ForgetLoaded();
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    database.LoadAllTables();
    auto sale = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
    sale->Init("offer_week", game::StoreItemDefinition::SpecialOfferItemId, "", "", false,
               {game::RewardRecord("gems", 1, 5)}, 0, {}, {}, nullptr, 60.0f, 5.0f);
    // The special offer needs an active sale on its store item. The sale is stamped with a play
    // time and has its remaining time updated before it is added; RefreshActiveSale then picks it
    // as the item's active sale. The ASSERT below holds the test to that before purchases start.
    profile.StampPlayTimeA("offer_week");
    (void)sale->UpdateRemaining(game::DateTime::FromCivil(2024, 5, 1, 12, 0, 0));
    database.AddSale(sale);
    game::StoreItemDefinition* offer = database.GetStoreItem(game::StoreItemDefinition::SpecialOfferItemId);
    offer->RefreshActiveSale();
    ASSERT_NE(offer->GetActiveSale(), nullptr);

    std::vector<std::string> actions;
    std::shared_ptr<game::UiActionData> shown;
    // Records each dispatched action. The pointer form of any_cast gives null for a payload of
    // another type, so actions without UiActionData are recorded too and leave the last one seen
    // in place.
    game::VromiActionDispatch::set_GlobalHandler([&](const std::string& action, engine::GameObject*, const std::any& data) {
        actions.push_back(action);
        if (const auto* record = std::any_cast<std::shared_ptr<game::UiActionData>>(&data)) shown = *record;
        return true;
    });
    PurchaseManager::get_OfferCounter().set_Value(0);
    struct Case {
        const char* currency;
        bool suppressOffer;
        const char* action;
        std::int32_t counter;
    };
    // The wallet is empty, so each purchase of 5 falls short. The counter rises with each offer
    // shown: gems gives 1 and GEMS gives 2, which shows that case is ignored in the currency. The
    // next gems purchase meets the limit of 2 and gets the shortfall action, as does coins, and
    // the counter stays.
    const Case cases[] = {{"gems", false, game::UiActionData::ShowSaleOfferAction, 1},
                          {"GEMS", false, game::UiActionData::ShowSaleOfferAction, 2},
                          {"gems", false, PurchaseManager::kShortfallAction, 2},
                          {"coins", false, PurchaseManager::kShortfallAction, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.counter));
        actions.clear();
        const auto info = std::make_shared<PurchaseInfo>(std::any(), std::any(), "item", game::ItemAmount(c.currency, 5), 1, 5);
        EXPECT_TRUE(PurchaseManager::get_Instance().Start(info, {}, true, c.suppressOffer));
        EXPECT_EQ(actions, std::vector<std::string>{c.action});
        EXPECT_EQ(PurchaseManager::get_OfferCounter().get_Value(), c.counter);
        // Compared as a string, since comparing two char pointers would compare addresses.
        if (c.action == std::string(game::UiActionData::ShowSaleOfferAction)) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->Purchase, info) << "the offer carries the purchase that fell short";
            EXPECT_TRUE(shown->Confirm);
        }
    }
    // Back to 0 so that the limit cannot be the reason why no offer appears; the true in the last
    // argument, suppressOffer, is.
    PurchaseManager::get_OfferCounter().set_Value(0);
    actions.clear();
    EXPECT_TRUE(PurchaseManager::get_Instance().Start(
        std::make_shared<PurchaseInfo>(std::any(), std::any(), "item", game::ItemAmount("gems", 5), 1, 5), {}, false, true));
    EXPECT_EQ(actions, std::vector<std::string>{PurchaseManager::kShortfallAction}) << "the caller suppressed the offer";
    EXPECT_EQ(PurchaseManager::get_OfferCounter().get_Value(), 0);
    // The handler captures local variables by reference and would outlive them if it stayed
    // registered.
    game::VromiActionDispatch::set_GlobalHandler(nullptr);
}

TEST_F(WalletAndWeaponsTest, TheTopUpScreenHidesTheFramePanelUntilItClosesThenRestoresItAsItWas) {
    engine::Engine world;
    auto* frame = engine::GameObject::Create("Frame")->AddComponent<game::UiFrame>();
    frame->firstButton = engine::GameObject::Create("Panel")->AddComponent<game::VromiButton>();
    engine::GameObject* panel = frame->firstButton->get_gameObject();
    PurchaseManager& manager = PurchaseManager::get_Instance();
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown before" : "hidden before");
        panel->SetActive(shown);
        (void)manager.ShowNotEnoughCurrency();
        EXPECT_FALSE(panel->get_activeSelf());
        (void)manager.ShowNotEnoughCurrency();  // a second shortfall while the screen is open
        // The manager must remember whether the panel was active at the first shortfall. If the
        // second call recorded the state again, it would store the hidden one, and a panel shown
        // before would not come back.
        manager.RestoreAfterShortfall();
        EXPECT_EQ(panel->get_activeSelf(), shown);
    }
    panel->SetActive(true);
    manager.RestoreState();
    EXPECT_TRUE(panel->get_activeSelf()) << "no shortfall hid it: a restore leaves it alone";
}

TEST_F(WalletAndWeaponsTest, PurchasesPayOnceAndARefusedSpendGrantsNothing) {
    LoadDatabase();
    profile.get_Wallet().AddWithReason("coins", 100, 3, 0);
    struct Outcome {
        int calls = 0;
        bool cancelled = false;
    };
    Outcome outcome;
    const auto callback = [&outcome](const std::shared_ptr<PurchaseInfo>&, bool cancelled) {
        ++outcome.calls;
        outcome.cancelled = cancelled;
        return true;
    };
    const auto info = [](int cost) {
        return std::make_shared<PurchaseInfo>(std::any(), std::any(), "item", game::ItemAmount("coins", cost), 1, 5);
    };
    PurchaseManager& manager = PurchaseManager::get_Instance();
    EXPECT_FALSE(manager.Start(nullptr, callback, false, false));

    // without confirmation: paid at once
    EXPECT_TRUE(manager.Start(info(30), callback, false, false));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 70);
    EXPECT_EQ(profile.get_PurchaseReportCount(), 1);

    // with confirmation: nothing until the popup closes
    std::function<void(bool)> close;
    std::string asked;
    // Keeps the popup's close function instead of calling it, so the test chooses when the popup
    // closes. Its argument is true for declined and false for confirmed.
    PurchaseManager::set_ConfirmPresenter([&close, &asked](const std::string& text, std::function<void(bool)> onClosed) {
        asked = text;
        close = std::move(onClosed);
        return true;
    });
    EXPECT_TRUE(manager.Start(info(50), callback, true, false));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(asked, game::TextLocale::GetText(PurchaseManager::kTextTable, PurchaseManager::kConfirmKey));
    close(true);  // declined
    EXPECT_EQ(outcome.calls, 2);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 70);

    // the balance falls while the popup is open: the refused spend is told as cancelled
    EXPECT_TRUE(manager.Start(info(50), callback, true, false));
    // 70 - 40 leaves 30, less than the 50 asked for, so what was affordable at Start no longer is,
    // and the spend itself has to refuse.
    ASSERT_TRUE(profile.get_Wallet().Spend("coins", 40));
    close(false);
    EXPECT_EQ(outcome.calls, 3);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 30);
    EXPECT_EQ(profile.get_PurchaseReportCount(), 1);

    // unaffordable: the callback is not called; the shortfall path takes over
    EXPECT_TRUE(manager.Start(info(31), callback, false, false));
    EXPECT_EQ(outcome.calls, 3);
    // cost 0 is always affordable
    EXPECT_TRUE(manager.Start(info(0), callback, false, false));
    EXPECT_EQ(outcome.calls, 4);
    EXPECT_FALSE(outcome.cancelled);
    PurchaseManager::set_ConfirmPresenter(nullptr);
    EXPECT_EQ(profile.get_PurchaseReportCount(), 1);

    // a currency whose purchases are not reported
    profile.get_Wallet().AddWithReason("gems", 10, 3, 0);
    EXPECT_TRUE(manager.Start(std::make_shared<PurchaseInfo>(std::any(), std::any(), "item",
                                                             game::ItemAmount("gems", 4), 1, 5),
                              callback, false, false));
    EXPECT_EQ(outcome.calls, 5);
    EXPECT_EQ(profile.get_Wallet().GetBalance("gems"), 6);
    EXPECT_EQ(profile.get_PurchaseReportCount(), 1);
}

// The analytics services started, as a booted game has them.
class EquipReportTest : public WalletAndWeaponsTest {
protected:
    // The base set-up comes first because it installs the profile. The client is reset last, so a
    // test sees just the calls made after set-up.
    void SetUp() override {
        WalletAndWeaponsTest::SetUp();
        ResetAnalyticsServices();
        game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
        platform::KontagentClient::Reset();
    }
    void TearDown() override { ResetAnalyticsServices(); }
};

TEST_F(EquipReportTest, TheEquippedWeaponsOfTheFirstTwoSlotsAreReportedUnderEitherName) {
    LoadDatabase();
    for (const char* id : {"rifle", "bow"}) (void)profile.get_OwnedWeapons().AddWeapon(id);
    ASSERT_EQ(profile.GetEquippedWeaponId(1), "bow");
    profile.ReportEquippedWeapons();
    // Empties slot 0, so the second report differs from the first. The event counts slots from 1:
    // weapon_slot_1 is slot 0 of the profile.
    ASSERT_TRUE(profile.SetEquipped(-1, 0));
    profile.ReportEquippedWeaponsAlt();
    EXPECT_EQ(profile.get_EquipReportCount(), 2);

    const auto first = platform::KontagentClient::CustomEvents(PlayerProfile::kEquippedEventName);
    ASSERT_EQ(first.size(), 1u);
    // The whole payload is compared as text, so the order of its keys is part of the expectation.
    EXPECT_EQ(platform::KontagentParam(first[0].params, "data"),
              R"({"weapon_slot_1":"rifle","weapon_slot_2":"bow","ver":"1.0.0","os_version":"ios_8.1",)"
              R"("device_version":"iPhone7.2"})");
    const auto alt = platform::KontagentClient::CustomEvents(PlayerProfile::kEquippedEventNameAlt);
    ASSERT_EQ(alt.size(), 1u);
    // An empty slot reports the empty id.
    EXPECT_EQ(platform::KontagentParam(alt[0].params, "data"),
              R"({"weapon_slot_1":"","weapon_slot_2":"bow","ver":"1.0.0","os_version":"ios_8.1",)"
              R"("device_version":"iPhone7.2"})");
}

TEST_F(EquipReportTest, AnEarningIsReportedOnceWithItsReasonAndNotForTheUnreportedReason) {
    LoadDatabase();
    TempDataFolder folder;
    engine::Engine world;
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->AddComponent<game::EventScheduler>();
    root->AddComponent<game::ImpactEffects>();
    root->AddComponent<game::AppRoot>();
    // The application root is created before this reset, so calls made while it starts cannot mix
    // with the earnings.
    platform::KontagentClient::Reset();
    profile.get_Wallet().AddWithReason("coins", 12, 2, 0);
    profile.get_Wallet().AddWithReason("coins", 12, game::CurrencyWallet::kUnreportedReason, 0);
    EXPECT_EQ(profile.get_EarningReportCount(), 1);
    const auto events = platform::KontagentClient::CustomEvents("Reward");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(platform::KontagentParam(events[0].params, "st2"), "coins_earned");
}

}  // namespace

namespace {

// The earning of a store item's wallet content carries the item's sale in
// force; a plain earning carries none.
TEST_F(EquipReportTest, AStoreItemsWalletContentIsReportedWithTheItemsSaleInForce) {
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"}, {"StoreItems", "StoreItems"}}));
    assets.WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "coins"}}}));
    assets.WriteResource("GameData/StoreItems",
                         DataAssetDocument("StoreItemDefinition",
                                           {{{"id", "pack_coins"}, {"kind", "3"}, {"contentId", "coins"}, {"count", "40"}}}));
    TempAssets::ForgetLoaded();
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    database.LoadAllTables();
    TempDataFolder folder;
    engine::Engine world;
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->AddComponent<game::EventScheduler>();
    root->AddComponent<game::ImpactEffects>();
    root->AddComponent<game::AppRoot>();
    game::StoreItemDefinition* pack = database.GetStoreItem("pack_coins");
    ASSERT_NE(pack, nullptr);
    auto sale = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
    // The sale carries a reward record of 30 while the item's own count is 40. The balance of 45
    // checked below is 40 + 5, so GrantContent pays the item's count, and the sale shows up as a
    // label in the report.
    sale->Init("coins_week", "pack_coins", "", "", false, {game::RewardRecord("coins", 1, 30)}, 0, {}, {}, nullptr,
               60.0f, 5.0f);
    profile.StampPlayTimeA("coins_week");
    (void)sale->UpdateRemaining(game::DateTime::FromCivil(2024, 5, 1, 12, 0, 0));
    // The candidate has to be added, with its time updated, before RefreshActiveSale can choose
    // it. The grant is then reported under the sale that is active at that moment.
    pack->AddSaleCandidate(sale);
    pack->RefreshActiveSale();
    ASSERT_EQ(pack->GetActiveSale(), sale.get());

    platform::KontagentClient::Reset();
    pack->GrantContent("test");
    // The last argument is null, so this earning names no sale and its event must lack the sale
    // key altogether.
    profile.get_Wallet().AddWithReason("coins", 5, 2, nullptr);
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 45);
    // Keeps the earnings in call order, so entry 0 is the grant and entry 1 the plain earning. The
    // amounts are sent as strings.
    std::vector<nlohmann::json> earned;
    for (const auto& call : platform::KontagentClient::Calls())
        if (call.kind == "customEvent" && platform::KontagentParam(call.params, "st2") == "coins_earned")
            earned.push_back(nlohmann::json::parse(platform::KontagentParam(call.params, "data")));
    ASSERT_EQ(earned.size(), 2u);
    EXPECT_EQ(earned[0].value("amount", ""), "40");
    EXPECT_EQ(earned[0].value(game::StoreSaleDefinition::kParamKey, ""), "coins_week") << earned[0].dump();
    EXPECT_EQ(earned[1].value("amount", ""), "5");
    EXPECT_FALSE(earned[1].contains(game::StoreSaleDefinition::kParamKey)) << earned[1].dump();
}

TEST_F(WalletAndWeaponsTest, RealMoneySpendsRoundToWholeUnitsAndMakeAPayer) {
    struct Case {
        std::int64_t cents;
        std::int64_t whole;
    };
    // This is not rounding to the nearest unit: 199 gives 2 and 99 gives 1, but 98 gives 0. In
    // these cases an amount one cent short of a unit counts as that unit, and two cents short does
    // not. A fresh profile per case keeps the amounts from adding up.
    for (const Case c : {Case{199, 2}, Case{98, 0}, Case{99, 1}}) {
        PlayerProfile fresh;
        fresh.RecordRealMoneySpend(c.cents);
        EXPECT_EQ(fresh.get_RealMoneySpentWhole(), c.whole) << c.cents;
        EXPECT_EQ(fresh.get_IsPayer(), 1);
        EXPECT_EQ(fresh.get_LastSpendTime().get_Ticks(), 0) << "no trusted clock: no spend time";
    }
    profile.RecordRealMoneySpend(150);
    profile.RecordRealMoneySpend(499);
    // A negative amount is ignored: the total is 150 + 499 = 649 and the largest spend stays 499,
    // which is 5 in whole units.
    profile.RecordRealMoneySpend(-5);
    EXPECT_EQ(profile.get_RealMoneySpentCents(), 649);
    EXPECT_EQ(profile.get_LargestSpendCents(), 499);
    EXPECT_EQ(profile.get_LargestSpendWhole(), 5);
}

TEST_F(WalletAndWeaponsTest, TheConfirmationAsksInTheLocalisedText) {
    LoadDatabase();
    assets.WriteResource("Text/en", std::string("<Strings><Table name=\"") + PurchaseManager::kTextTable +
                                        "\"><Entry name=\"" + PurchaseManager::kConfirmKey +
                                        "\">Buy it?</Entry></Table></Strings>");
    // The text document is in place before the store is initialised and the language is set;
    // clearing the cache drops any text looked up earlier for the same key.
    game::ContentStore::InitializeWith({});
    game::ContentStringTables::Reset();
    game::ContentStringTables::set_Language("en");
    game::TextLocale::ClearCache();
    std::vector<std::string> asked;
    // Answers at once with true, which declines, so nothing is bought. The cost of 0 is affordable
    // with an empty wallet, which lets Start reach the confirmation.
    PurchaseManager::set_ConfirmPresenter([&asked](const std::string& text, std::function<void(bool)> onClosed) {
        asked.push_back(text);
        onClosed(true);
        return true;
    });
    const auto info = std::make_shared<PurchaseInfo>(std::any(), std::any(), "item", game::ItemAmount("coins", 0), 1, 5);
    EXPECT_TRUE(PurchaseManager::get_Instance().Start(info, nullptr, true, false));
    PurchaseManager::set_ConfirmPresenter(nullptr);
    // The store, the string tables and the text cache are shared by the process, so they are put
    // back to keep this text out of later tests.
    game::ContentStore::Shutdown();
    game::ContentStringTables::Reset();
    game::TextLocale::ClearCache();
    EXPECT_EQ(asked, std::vector<std::string>{"Buy it?"});
}

TEST_F(WalletAndWeaponsTest, EveryRecordedRealMoneySpendIsPostedWithTheProfile) {
    static std::vector<const PlayerProfile*>* posted = nullptr;  // the router keeps its handlers for the process
    // The static initialiser runs once per process, so repeated runs of this test do not add a
    // second handler. The handler writes through the static pointer, which is null outside the
    // recording below.
    static const bool registered = [] {
        game::PlayerActionRouter::get_Instance().AddHandler(7, [](const game::IPlayerAction&, const std::any& argument) {
            // The argument is expected to hold a PlayerProfile pointer; any other type is recorded
            // as null and fails the comparison at the end.
            const auto* const* from = std::any_cast<PlayerProfile*>(&argument);
            if (posted != nullptr) posted->push_back(from != nullptr ? *from : nullptr);
        });
        return true;
    }();
    (void)registered;
    std::vector<const PlayerProfile*> records;
    posted = &records;
    PlayerProfile fresh;
    fresh.RecordRealMoneySpend(-1);  // refused: no payer, nothing posted
    EXPECT_EQ(fresh.get_IsPayer(), 0);
    EXPECT_FALSE(fresh.get_IsDirty());
    EXPECT_TRUE(records.empty());
    fresh.RecordRealMoneySpend(0);  // a purchase at 0 cents still makes a payer
    EXPECT_EQ(fresh.get_IsPayer(), 1);
    EXPECT_TRUE(fresh.get_IsDirty());
    EXPECT_EQ(fresh.get_RealMoneySpentCents(), 0);
    fresh.RecordRealMoneySpend(99);
    fresh.RecordRealMoneySpend(150);
    // Detached before records goes out of scope, since the handler stays registered.
    posted = nullptr;
    EXPECT_EQ(records, (std::vector<const PlayerProfile*>{&fresh, &fresh, &fresh}));
    EXPECT_EQ(fresh.get_IsPayer(), 1);
    EXPECT_TRUE(fresh.get_IsDirty());
    EXPECT_EQ(fresh.get_RealMoneySpentCents(), 249);
}

TEST_F(WalletAndWeaponsTest, WithoutTheApplicationRootEarningsAndSpendsPostNoRuleRecord) {
    static int* count = nullptr;  // the router keeps its handlers for the process
    static const bool registered = [] {
        game::PlayerActionRouter::get_Instance().AddHandler({4, 5},
                                                           [](const game::IPlayerAction&, const std::any&) {
                                                               if (count != nullptr) ++*count;
                                                           });
        return true;
    }();
    (void)registered;
    ASSERT_FALSE(game::AppRoot::get_Exists());
    int posted = 0;
    count = &posted;
    profile.get_Wallet().AddWithReason("coins", 40, 3, 0);
    EXPECT_TRUE(profile.get_Wallet().Spend("coins", 15));
    count = nullptr;
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 25);
}

TEST_F(WalletAndWeaponsTest, TheBucketTestComparesTheThresholdWithTheDrawnBucket) {
    LoadDatabase();
    profile.Load("");
    const std::int32_t bucket = profile.get_RandomBucket();
    ASSERT_GE(bucket, 1);
    // A profile passes when its bucket is at least the threshold. Equality passes and a threshold
    // one higher fails; 0 passes for a bucket of 1 or more, and the failing 100 means that the
    // bucket stays below 100.
    EXPECT_TRUE(profile.PassesBucketTest(0));
    EXPECT_FALSE(profile.PassesBucketTest(100));
    EXPECT_TRUE(profile.PassesBucketTest(bucket));
    EXPECT_FALSE(profile.PassesBucketTest(bucket + 1));
}

TEST_F(WalletAndWeaponsTest, ASnapshotCopiesTheBalancesAndKeepsTheLevelReward) {
    profile.get_Wallet().AddWithReason("coins", 40, 3, 0);
    profile.TakeProgressSnapshot();
    profile.get_Wallet().AddWithReason("coins", 10, 3, 0);
    // Read after the second earning, yet it holds 40 and not 50: the snapshot has its own copy of
    // the balances, and later changes to the wallet do not reach it.
    const game::ProgressSnapshot snapshot = profile.get_ProgressSnapshot();
    ASSERT_NE(snapshot.balances, nullptr);
    EXPECT_EQ(snapshot.balances->at("coins"), 40);
    profile.GrantLevelReward(7);  // no game data: no reward, the snapshot's reward fields stay
    EXPECT_TRUE(profile.get_ProgressSnapshot().lastRewardId.empty());
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 50);
}

}  // namespace

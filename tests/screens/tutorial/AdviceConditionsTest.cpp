/*
 * Checks the conditions behind the advice hints: which upgrade the player can pay for, whether the
 * equipped weapons suit the mission, and which sale offer belongs to the selected location. The
 * tests change the shared state the conditions read, namely the current profile, the mission and
 * the game tables, and then ask the static search, the component's IsMet, or both. A search that
 * finds nothing answers with an empty list, no value, 0 or null. Several tests end without a
 * profile to show that the searches bear that as well.
 */
#include "screens/tutorial/AdviceConditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "screens/GameFlowScreen.h"
#include "screens/GameFlowScreenMaker.h"
#include "screens/tutorial/ConditionFixture.h"

namespace {

using game::AffordableUpgradeCondition;
using game::MissingWeaponCategoryCondition;
using game::UpgradeOption;
using game::WeaponRangeAdviceCondition;
using game::WeaponStatRowCondition;

using AdviceConditions = ConditionFixture;

std::vector<std::string> OptionIds(const std::vector<UpgradeOption>& options) {
    std::vector<std::string> ids;
    // Gives weapon/slot/level/option; levels count from 0, so rifle/4/0/scope_a is the first
    // module for slot 4. A missing option is written as null instead of being read through.
    for (const UpgradeOption& option : options)
        ids.push_back(option.weaponId + "/" + std::to_string(option.slot) + "/" + std::to_string(option.level) + "/" +
                      (option.option != nullptr ? option.option->get_Id() : "null"));
    return ids;
}

TEST_F(AdviceConditions, UpgradeOptionsOfferEachSlotsNextLevelUntilItsLast) {
    Equip({"rifle"});
    const game::WeaponDefinition* rifle = game::GameDatabase::get_Instance().GetWeaponDefinition("rifle");
    ASSERT_NE(rifle, nullptr) << log.Dump();
    EXPECT_EQ(OptionIds(AffordableUpgradeCondition::GetUpgradeOptions(rifle)),
              (std::vector<std::string>{"rifle/4/0/scope_a", "rifle/12/0/grip_a"}));
    // Level 0 is now installed in slot 4, so the offer moves on to level 1; slot 12 is untouched
    // and still offers its first.
    profile.SetModuleLevel("rifle", 4, 0);
    EXPECT_EQ(OptionIds(AffordableUpgradeCondition::GetUpgradeOptions(rifle)),
              (std::vector<std::string>{"rifle/4/1/scope_b", "rifle/12/0/grip_a"}));
    profile.SetModuleLevel("rifle", 4, 1);
    profile.SetModuleLevel("rifle", 12, 0);
    EXPECT_TRUE(AffordableUpgradeCondition::GetUpgradeOptions(rifle).empty()) << "every slot at its last level";
    EXPECT_TRUE(AffordableUpgradeCondition::GetUpgradeOptions(nullptr).empty());
}

TEST_F(AdviceConditions, TheAffordableUpgradeIsTheDearestOfTheBestRankedCurrency) {
    struct Case {
        const char* name;
        std::vector<const char*> weapons;
        int scopeLevel;  // installed level of the rifle's slot 4 (-1 none)
        std::int64_t coins;
        std::int64_t gems;
        const char* expected;  // "slot/option", or "" for none
    };
    // The cases pin down the prices: scope_a cannot be paid with 40 coins but can with 60, grip_a
    // is out of reach with 60 but not with 100, and string_a is out of reach with 4 gems but not
    // with 10. So with 60 coins and 4 gems scope_a is what remains. In the second case scope_b and
    // grip_a cost the same, and slot 4 wins over slot 12.
    const Case cases[] = {
        {"the dearer of two in one currency", {"rifle"}, -1, 100, 0, "12/grip_a"},
        {"equal prices keep the earlier slot", {"rifle"}, 0, 100, 0, "4/scope_b"},
        {"a higher-ranked currency beats a higher price", {"rifle", "bow"}, -1, 100, 10, "2/string_a"},
        {"what the wallet cannot pay is passed over", {"rifle", "bow"}, -1, 60, 4, "4/scope_a"},
        {"nothing affordable", {"rifle"}, -1, 40, 0, ""},
        {"no weapon equipped", {}, -1, 100, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new wallet and new weapons. This profile lives on the stack, so
        // the fixture's profile has to be back in place before the loop body ends.
        game::PlayerProfile fresh;
        game::PlayerProfile::SetInstance(&fresh);
        for (const char* id : c.weapons) {
            fresh.get_OwnedWeapons().AddWeapon(id);
            fresh.EquipWeapon(id);
        }
        // With level 0 installed the rifle's slot 4 offers scope_b; -1 leaves the slot empty, so
        // scope_a is next.
        if (c.scopeLevel >= 0) fresh.SetModuleLevel("rifle", 4, c.scopeLevel);
        fresh.get_Wallet().AddWithReason("coins", c.coins, 3, 0);
        fresh.get_Wallet().AddWithReason("gems", c.gems, 3, 0);
        const std::optional<UpgradeOption> found = AffordableUpgradeCondition::FindAffordableUpgrade();
        const std::string text =
            found.has_value() ? std::to_string(found->slot) + "/" + found->option->get_Id() : std::string();
        EXPECT_EQ(text, c.expected);
        game::AffordableUpgradeCondition* condition =
            engine::GameObject::Create("Hint")->AddComponent<AffordableUpgradeCondition>();
        // Asked while the case's profile is still the current one, since the condition depends on
        // the current profile and not on the result above.
        EXPECT_EQ(condition->IsMet(), found.has_value());
        game::PlayerProfile::SetInstance(&profile);
    }
    game::PlayerProfile::SetInstance(nullptr);
    EXPECT_FALSE(AffordableUpgradeCondition::FindAffordableUpgrade().has_value()) << "no profile";
}

TEST_F(AdviceConditions, RangeAdviceNamesTheLocationIndexUnlessAWeaponOutranksIt) {
    // 0 is the answer for no advice, whatever the reason; the canyon is told apart by its index 1.
    EXPECT_EQ(WeaponRangeAdviceCondition::GetAdvisedLocationIndex(), 0) << "no root, no mission";
    EnterMission("");
    EXPECT_EQ(WeaponRangeAdviceCondition::GetAdvisedLocationIndex(), 0) << "no current mission";
    Equip({"rifle"});
    EnterMission("m_canyon");
    EXPECT_EQ(WeaponRangeAdviceCondition::GetAdvisedLocationIndex(), 1);
    // The same component is asked again after the mission changes, so its answer has to follow the
    // state of the moment.
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<WeaponRangeAdviceCondition>();
    EXPECT_TRUE(condition->IsMet());
    EnterMission("m_canyon", false);
    EXPECT_FALSE(condition->IsMet()) << "only while the mission runs";
    EnterMission("m_ridge");
    EXPECT_EQ(WeaponRangeAdviceCondition::GetAdvisedLocationIndex(), 0) << "the ridge gives no advice";
    Equip({"bow"});
    EnterMission("m_canyon");
    EXPECT_EQ(WeaponRangeAdviceCondition::GetAdvisedLocationIndex(), 0) << "the bow reaches beyond index 1";
    game::PlayerProfile::SetInstance(nullptr);
    EXPECT_EQ(WeaponRangeAdviceCondition::GetAdvisedLocationIndex(), 0) << "no profile";
}

TEST_F(AdviceConditions, TheMissingCategoryIsTheFirstObjectiveClassNoEquippedWeaponHas) {
    EXPECT_EQ(MissingWeaponCategoryCondition::FindMissingCategory(), 0) << "no root, no mission";
    EnterMission("");
    EXPECT_EQ(MissingWeaponCategoryCondition::FindMissingCategory(), 0) << "no current mission";
    Equip({"rifle"});
    EnterMission("m_canyon");
    // The rifle does not cover class 3, which the canyon asks for; with the bow equipped below the
    // same mission gives 0.
    EXPECT_EQ(MissingWeaponCategoryCondition::FindMissingCategory(), 3);
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<MissingWeaponCategoryCondition>();
    EXPECT_TRUE(condition->IsMet());
    EnterMission("m_forest");
    EXPECT_EQ(MissingWeaponCategoryCondition::FindMissingCategory(), 0) << "no objective category";
    Equip({"bow"});
    EnterMission("m_canyon");
    EXPECT_EQ(MissingWeaponCategoryCondition::FindMissingCategory(), 0);
    EXPECT_FALSE(condition->IsMet());
    game::PlayerProfile::SetInstance(nullptr);
    EXPECT_EQ(MissingWeaponCategoryCondition::FindMissingCategory(), 0) << "no profile";
}

TEST_F(AdviceConditions, AStatRowIsFoundOnlyWhereTheTableHasOneToActOn) {
    EXPECT_EQ(WeaponStatRowCondition::FindWeaponStatRow().row, nullptr) << "no mission";
    EnterMission("m_canyon");
    // Having no weapon is not the same as having no row: the table answers with a blocked row at
    // index 0, while a search without a result gives a null row and index -1.
    const WeaponStatRowCondition::Found unarmed = WeaponStatRowCondition::FindWeaponStatRow();
    ASSERT_NE(unarmed.row, nullptr) << "no weapon equipped: a blocked row";
    EXPECT_EQ(unarmed.index, 0);
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<WeaponStatRowCondition>();
    EXPECT_TRUE(condition->IsMet());
    Equip({"rifle"});
    const WeaponStatRowCondition::Found wrongClass = WeaponStatRowCondition::FindWeaponStatRow();
    ASSERT_NE(wrongClass.row, nullptr) << "the objective asks for a class-3 gun";
    EXPECT_NE(wrongClass.row->GetKind(), game::ObjectiveAdvice::kKindEquipped);
    Equip({"bow"});
    const WeaponStatRowCondition::Found armed = WeaponStatRowCondition::FindWeaponStatRow();
    EXPECT_EQ(armed.row, nullptr) << "an equipped gun's rows ask for nothing";
    EXPECT_EQ(armed.index, -1);
    EXPECT_FALSE(condition->IsMet());
}

TEST_F(AdviceConditions, TheSaleOfferHintNeedsTheFlowScreenAndRemembersNothingWithoutIt) {
    auto* condition = engine::GameObject::Create("Hint")->AddComponent<game::LocationSaleOfferCondition>();
    // The mission alone is not enough, as the offer belongs to the location selected on the flow
    // screen. The list of seen locations stays empty, so asking in vain leaves no mark.
    EnterMission("m_forest");
    EXPECT_FALSE(condition->IsMet());
    EXPECT_EQ(game::LocationSaleOfferCondition::GetLocationSaleOffer(), nullptr);
    EXPECT_TRUE(game::LocationSaleOfferCondition::SeenLocations().get_Items().empty());
}

TEST_F(AdviceConditions, TheSelectedLocationsSaleOfferIsTheLastInOfferOrder) {
    // Two offers for the forest (location number 1) on the listed starter bundle:
    // the gems offer comes first in the game data, the coins offer sorts first
    // (its reward's item ranks lower), so the gems offer is the last in offer order.
    engine::Application::SetPlaying(true);  // the sale-offer manager is made only in play
    // Both ids are static and outlive a screen; they are cleared before the selection and again at
    // the end so that none carries over.
    game::GameFlowScreen::LastLocationId.clear();
    game::GameFlowScreen::LastAreaId.clear();
    TempAssets& assets = *assetsHolder;
    WriteDataIndex({"SaleOffers", "StoreListings"});
    // Only the forest has linkedRecord1, with the same 1 that both offers carry as locationIndex;
    // the other two locations have no such number.
    assets.WriteResource("GameData/Locations",
                         DataAssetDocument("LocationDefinition",
                                           {{{"id", "forest"}, {"group", "0"}, {"linkedRecord1", "1"}},
                                            {{"id", "canyon"}, {"group", "0"}},
                                            {{"id", "ridge"}, {"group", "0"}, {"skipAdvice", "1"}}}));
    const auto offer = [](const char* key, const char* rewardId) {
        return DataAssetRow{{"key", key}, {"storeItemId", "starter"}, {"locationIndex", "1"},
                            {"rewardId1", rewardId}, {"rewardCount1", "3"}};
    };
    assets.WriteResource("GameData/SaleOffers",
                         DataAssetDocument("SaleOfferDefinition", {offer("gems_offer", "gems"), offer("coins_offer", "coins")}));
    assets.WriteResource("GameData/StoreListings",
                         DataAssetDocument("StoreListingDefinition", {{{"id", "listing_starter"}, {"storeItemId", "starter"}}}));
    // The order matters: the old database and the loaded assets have to go before the tables are
    // loaded, or the rows written above would not be read.
    game::GameDatabase::ResetInstance();
    TempAssets::ForgetLoaded();
    game::GameDatabase::get_Instance().LoadAllTables();
    EnterMission("m_forest");

    game::GameFlowScreen* screen = MakeGameFlowScreen();
    screen->SelectLocation("forest", "");
    ASSERT_EQ(screen->get_SelectedLocationId(), "forest") << log.Dump();

    const game::SaleOfferDefinition* found = game::LocationSaleOfferCondition::GetLocationSaleOffer();
    ASSERT_NE(found, nullptr) << log.Dump();
    EXPECT_EQ(found->get_Key(), "gems_offer");
    game::GameFlowScreen::LastLocationId.clear();
    game::GameFlowScreen::LastAreaId.clear();
}

}  // namespace

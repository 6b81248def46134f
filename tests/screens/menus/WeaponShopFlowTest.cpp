/*
 * Runs the weapon shop inside a booted game, from the main menu to the screens that its sale
 * entries open. Both tests send the "OpenWeaponShop" action from the root object, step frames
 * until the screen can be found, then step once more before they look at its content. One test
 * compares the carousel's categories with the weapons the profile owns; the other taps a sale
 * entry, first as the placeholder and then bound to a gun. The error log must stay empty at the
 * end of both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Object.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "screens/BootedGameFixture.h"
#include "screens/menus/WeaponShopScreen.h"
#include "store/CarrouselScreen.h"
#include "store/StoreActionHandler.h"
#include "store/StoreItemSaleButton.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::WeaponShopScreen;

class WeaponShopFlowTest : public BootedGameFixture {
protected:
    // Keeps the carousel's order, so a comparison with a literal list checks the order of the
    // categories as well as their presence.
    static std::vector<std::string> Categories(WeaponShopScreen& shop) {
        std::vector<std::string> ids;
        for (const game::CarrouselItemData& item : shop.GetCarouselItems()) ids.push_back(item.id);
        return ids;
    }
};

TEST_F(WeaponShopFlowTest, TheShopListsItsCategoriesAndAHiddenOneOnlyWhileTheGunOfItIsOwned) {
    BootToMenu();
    game::PlayerProfile* profile = root->get_Profile();
    (void)game::VromiActionDispatch::SendAction("OpenWeaponShop", root->get_gameObject(), {});
    // The screen does not have to exist as soon as the action is sent, so the test steps until it
    // does; the assertion also keeps the pointer fetched next from being null.
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<WeaponShopScreen>() != nullptr; })) << log.Dump();
    WeaponShopScreen* shop = engine::Object::FindObjectOfType<WeaponShopScreen>();
    Step();
    const game::GameDatabase& database = game::GameDatabase::get_Instance();
    // The player's only bow hides its category's one listing, so the category is hidden, yet it shows.
    ASSERT_TRUE(profile->get_OwnedWeapons().Contains("bow_recurve"));
    ASSERT_NE(database.GetStoreListing("Bow"), nullptr);
    EXPECT_TRUE(database.GetStoreListing("Bow")->IsHidden());
    EXPECT_EQ(Categories(*shop), (std::vector<std::string>{"Rifle", "Bow", "Handgun"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// A press on a shipped sale entry reaches its button: the placeholder opens the
// store, an entry of a gun opens the carousel on it.
TEST_F(WeaponShopFlowTest, APressOnASaleEntryOpensTheStoreOrTheGunOnSale) {
    BootToMenu();
    (void)game::VromiActionDispatch::SendAction("OpenWeaponShop", root->get_gameObject(), {});
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<WeaponShopScreen>() != nullptr; })) << log.Dump();
    // Sale slots are filled during a step after the shop is created, so the entry is searched for
    // only after this one.
    Step();
    auto* entry = engine::Object::FindObjectOfType<game::StoreItemSaleButton>();
    ASSERT_NE(entry, nullptr) << "no sale runs: the shop shows its placeholder";
    // With this flag set, a tap leads to the store and not to a particular item.
    ASSERT_TRUE(entry->opensDefaultStore);
    Tap(*entry);
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::StoreActionHandler>() != nullptr; }))
        << "the placeholder opens the store\n" << log.Dump();

    (void)game::VromiActionDispatch::SendAction("OpenWeaponShop", root->get_gameObject(), {});
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<WeaponShopScreen>() != nullptr; })) << log.Dump();
    Step();
    // Looked up afresh, because the earlier pointer came from the shop as it was before the store
    // opened.
    entry = engine::Object::FindObjectOfType<game::StoreItemSaleButton>();
    ASSERT_NE(entry, nullptr);
    game::StoreItemDefinition* item = game::GameDatabase::get_Instance().GetStoreItem("rifle_marksman");
    ASSERT_NE(item, nullptr);
    // As the shop makes the entry of a gun on sale.
    entry->storeItem = item;
    // Both fields matter: the item names the gun, and clearing the flag stops the tap from opening
    // the store as it did above.
    entry->opensDefaultStore = false;
    Tap(*entry);
    ASSERT_TRUE(StepUntil([] { return game::CarrouselScreen::get_Exists(); })) << "the gun's entry opens the carousel\n"
                                                                              << log.Dump();
    // The carousel's weapon id equals the id of the store item that was tapped.
    EXPECT_EQ(game::CarrouselScreen::get_Instance()->get_WeaponId(), "rifle_marksman");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Object.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreListingDefinition.h"
#include "screens/BootedGameFixture.h"
#include "screens/menus/WeaponShopScreen.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::WeaponShopScreen;

class WeaponShopFlowTest : public BootedGameFixture {
protected:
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

}  // namespace

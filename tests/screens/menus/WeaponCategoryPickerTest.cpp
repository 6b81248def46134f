#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/GameDatabase.h"
#include "gamedata/StoreListingDefinition.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/menus/WeaponCategoryPicker.h"

namespace {

using game::CarrouselItemData;
using game::WeaponCategoryPicker;

// The picker over the shipped category group (Rifle, then Bow) for a player
// who owns no weapon yet.
class WeaponCategoryPickerTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        Profile() = game::PlayerProfile();
        picker = engine::GameObject::Create("Picker")->AddComponent<WeaponCategoryPicker>();
    }
    // The listing ids of the entries, each checked to sit at its own position.
    static std::vector<std::string> Ids(const std::vector<CarrouselItemData>& items) {
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].index, static_cast<std::int32_t>(i));
            ids.push_back(items[i].source != nullptr ? items[i].source->GetId() : std::string("<none>"));
        }
        return ids;
    }

    WeaponCategoryPicker* picker = nullptr;
};

TEST_F(WeaponCategoryPickerTest, OnlyTheCategoriesOfOwnedWeaponsAreListedInGroupOrder) {
    EXPECT_FALSE(WeaponCategoryPicker::HasOwnedWeaponInGroup("Rifle"));
    EXPECT_TRUE(picker->BuildItems().empty());

    (void)Profile().get_OwnedWeapons().AddWeapon("bow_recurve");
    EXPECT_EQ(Ids(picker->BuildItems()), std::vector<std::string>{"Bow"});

    (void)Profile().get_OwnedWeapons().AddWeapon("rifle_hunter");
    std::vector<CarrouselItemData> out;
    const std::vector<CarrouselItemData> items = picker->BuildItems(&out);
    EXPECT_EQ(Ids(items), (std::vector<std::string>{"Rifle", "Bow"}));
    EXPECT_EQ(Ids(out), Ids(items));
    EXPECT_EQ(Ids(picker->get_Items()), Ids(items)) << "the list is kept";
    EXPECT_FALSE(WeaponCategoryPicker::HasOwnedWeaponInGroup("no_such_group"));
}

TEST_F(WeaponCategoryPickerTest, ListingsThatNameAStoreItemOfTheirOwnAreNoCategories) {
    (void)Profile().get_OwnedWeapons().AddWeapon("bow_recurve");
    (void)Profile().get_OwnedWeapons().AddWeapon("rifle_hunter");
    const auto* group = game::GameDatabase::get_Instance().GetStoreListingGroup(WeaponCategoryPicker::CategoryGroupKey);
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->empty());
    for (const auto& listing : *group) listing->set_StoreItemId("rifle_hunter");
    EXPECT_TRUE(WeaponCategoryPicker::HasOwnedWeaponInGroup("Rifle"));
    std::vector<CarrouselItemData> out{{nullptr, 3}};
    EXPECT_TRUE(picker->BuildItems(&out).empty());
    EXPECT_TRUE(out.empty());
}

}  // namespace

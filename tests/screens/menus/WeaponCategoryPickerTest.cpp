/*
 * Checks which weapon categories the picker offers and what it does with a pick. BuildItems
 * combines the category listing group with the weapons of the current profile, so the tests change
 * the profile or the listings and build again on the same picker. A pick comes in through
 * HandleAction and leaves as a show action through VromiActionDispatch, where a filter records it.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "gamedata/GameDatabase.h"
#include "gamedata/StoreListingDefinition.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/menus/WeaponCategoryPicker.h"
#include "store/UiActionOptions.h"
#include "vromi/VromiActionDispatch.h"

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
            // A non-fatal check, because gtest's fatal ones can only be used in functions that
            // return void.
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
    // Bow is second in the group but has to get index 0 here: positions count the listed entries,
    // not the group's.
    EXPECT_EQ(Ids(picker->BuildItems()), std::vector<std::string>{"Bow"});

    (void)Profile().get_OwnedWeapons().AddWeapon("rifle_hunter");
    std::vector<CarrouselItemData> out;
    const std::vector<CarrouselItemData> items = picker->BuildItems(&out);
    // The bow was added first, yet Rifle leads, so the order is the group's and not that of the
    // purchases.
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
    // The group is const but holds pointers, so this changes the very listings that the picker
    // reads.
    for (const auto& listing : *group) listing->set_StoreItemId("rifle_hunter");
    // The player still owns a rifle, so the empty list below can come only from the store item
    // ids.
    EXPECT_TRUE(WeaponCategoryPicker::HasOwnedWeaponInGroup("Rifle"));
    // Starts with a leftover entry to show that BuildItems empties the list it is given, even when
    // it has nothing to add.
    std::vector<CarrouselItemData> out{{nullptr, 3}};
    EXPECT_TRUE(picker->BuildItems(&out).empty());
    EXPECT_TRUE(out.empty());
}

// The category shown by each action the picker sends.
class ShownCategories : public game::IVromiActionHandler {
public:
    ShownCategories() { game::VromiActionDispatch::AddFilter(this); }
    // Taken out again before the object goes, so that the dispatch cannot call a recorder that no
    // longer exists.
    ~ShownCategories() override { (void)game::VromiActionDispatch::RemoveFilter(this); }
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any& data) override {
        if (action != WeaponCategoryPicker::ShowWeaponCategoryAction) return false;
        // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
        // payload is recorded as "<no options>".
        const auto* options = std::any_cast<game::UiActionOptions>(&data);
        shown.push_back(options != nullptr && options->TargetKey ? *options->TargetKey : "<no options>");
        // True only when the owned-only option is set and both other options are off.
        ownedOnly.push_back(options != nullptr && options->get_OwnedOnly() && !options->get_ItemFlag() &&
                            !options->get_OfferFlow());
        return true;
    }
    std::vector<std::string> shown;
    std::vector<bool> ownedOnly;
};

TEST_F(WeaponCategoryPickerTest, APickedCategoryIsShownForOwnedWeaponsAndAnEmptyPickIsConsumedQuietly) {
    ShownCategories sent;
    // An empty string is still a string, so the pick counts as handled although nothing is sent.
    EXPECT_TRUE(picker->HandleAction(WeaponCategoryPicker::PickCarrouselItemAction, nullptr, std::any(std::string())));
    EXPECT_TRUE(sent.shown.empty());
    EXPECT_TRUE(picker->HandleAction(WeaponCategoryPicker::PickCarrouselItemAction, nullptr, std::any(std::string("Bow"))));
    EXPECT_EQ(sent.shown, std::vector<std::string>{"Bow"});
    EXPECT_EQ(sent.ownedOnly, std::vector<bool>{true});
    // other data or another action travels on
    EXPECT_FALSE(picker->HandleAction(WeaponCategoryPicker::PickCarrouselItemAction, nullptr, std::any(1)));
    EXPECT_FALSE(picker->HandleAction("OtherAction", nullptr, std::any(std::string("Bow"))));
    // Still the one entry from the Bow pick: neither refused call sent anything.
    EXPECT_EQ(sent.shown.size(), 1U);
}

}  // namespace

/*
 * Checks how a weapon name panel chooses between its single-value and range layouts and which
 * texts it fills for each. The fixture gives the panel only a category text, and a test that wants
 * layouts calls AddLayouts before SetWeapon. Guns come from Gun, where the two range ends are the
 * only thing that varies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "gamedata/WeaponDefinition.h"
#include "store/UiHelpers.h"
#include "store/WeaponNamePanel.h"
#include "vromi/VromiText.h"
#include "weapons/GameHelpers.h"

namespace {

using game::VromiText;

class WeaponNamePanelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        panel = engine::GameObject::Create("Name")->AddComponent<game::WeaponNamePanel>();
        panel->CategoryText = Text("Category");
    }
    static VromiText* Text(const char* name) { return engine::GameObject::Create(name)->AddComponent<VromiText>(); }
    // Kept out of SetUp so that a test can also run the panel with no layout assigned.
    void AddLayouts() {
        panel->SingleLayout = engine::GameObject::Create("Single");
        panel->RangeLayout = engine::GameObject::Create("Range");
        panel->SingleRangeText = Text("SingleRange");
        panel->SingleCategoryText = Text("SingleCategory");
        panel->RangeRangeText = Text("RangeRange");
        panel->RangeCategoryText = Text("RangeCategory");
    }
    // The class (1) and the location group (3) differ on purpose, so a test can tell which of them
    // the category text was taken from.
    static std::shared_ptr<game::WeaponDefinition> Gun(int low, int high) {
        auto gun = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
        gun->set_Class(1);
        gun->set_LocationGroup(3);
        gun->set_RangeMin(low);
        gun->set_RangeMaxValue(high);
        return gun;
    }
    game::WeaponNamePanel* panel = nullptr;
};

TEST_F(WeaponNamePanelTest, OneNumberShowsTheSingleLayoutAndARangeTheRangeLayout) {
    AddLayouts();
    auto single = Gun(3, 3);
    panel->SetWeapon(*single);
    EXPECT_TRUE(panel->SingleLayout->get_activeSelf());
    EXPECT_FALSE(panel->RangeLayout->get_activeSelf());
    EXPECT_EQ(panel->SingleRangeText->get_Text(), "3");
    const std::string category = game::GameHelpers::LocalizeEnum("3");
    // Guards the test itself: if both names localized alike, the category check below could not
    // tell the group from the class.
    EXPECT_NE(category, game::GameHelpers::LocalizeEnum(single->GetClassText()));
    EXPECT_EQ(panel->SingleCategoryText->get_Text(), category);

    // The same panel is bound a second time, so the single layout must also be switched off again.
    auto ranged = Gun(2, 5);
    panel->SetWeapon(*ranged);
    EXPECT_FALSE(panel->SingleLayout->get_activeSelf());
    EXPECT_TRUE(panel->RangeLayout->get_activeSelf());
    EXPECT_EQ(panel->RangeRangeText->get_Text(), "2" + std::string(game::WeaponDefinition::kRangeSeparator) + "5");
    EXPECT_EQ(panel->CategoryText->get_Text(), category);
}

TEST_F(WeaponNamePanelTest, APanelWithoutLayoutsStillSetsTheCategory) {
    panel->SingleRangeText = Text("Orphan");
    auto gun = Gun(4, -1);
    panel->SetWeapon(*gun);
    EXPECT_EQ(panel->CategoryText->get_Text(), game::GameHelpers::LocalizeEnum("3"));
    EXPECT_TRUE(panel->SingleRangeText->get_Text().empty()) << "a layout's texts need the layout";
}

}  // namespace

/*
 * Checks one mission's reward from two sides: how the results screen presents it and what granting
 * it does to the profile. For the display tests a fresh copy of the shipped results screen is made
 * at the menu, and its showcase is shown the reward together with a hand-made mission progress.
 * Only the success flag of that progress is set, so won and not won differ in nothing else. The
 * grant test needs no screen and compares the profile before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ShippedMissionPlay.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionProgress.h"
#include "profile/PlayerProfile.h"
#include "screens/BundleItemLayout.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/WeaponPreview.h"
#include "screens/menus/MissionResultsScreen.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::GameObject;

// The canyon range's reward on the shipped results screen: its gun and a part
// for it, granted on a win.
class ShippedRangeRewardTest : public ShippedMissionPlay {
protected:
    // Gives null both when the mission is not found and when it has no store item. Callers assert
    // on the result before using it.
    static game::StoreItemDefinition* RangeReward() {
        const game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("canyon_range_targets");
        return mission != nullptr ? mission->GetStoreItem() : nullptr;
    }
    // The showcase of a fresh shipped results screen, its own set-up not run.
    game::ItemShowcasePanel* ShippedShowcase() {
        auto* prefab = dynamic_cast<GameObject*>(engine::Resources::Load("UI/MissionResultsScreen"));
        if (prefab == nullptr) return nullptr;
        // The copy is kept in the fixture's field, since TearDown is what destroys it. Each
        // missing piece on the way to the showcase ends in a null instead of a crash.
        screen = dynamic_cast<GameObject*>(engine::Object::Instantiate(prefab));
        const auto* results = screen != nullptr ? screen->GetComponentInChildren<game::MissionResultsScreen>(true) : nullptr;
        return results != nullptr ? results->bundlePanel.get() : nullptr;
    }
    // The shipped game at its menu, the range's reward and a fresh results screen's showcase.
    void BootToTheRewardAndShowcase(game::StoreItemDefinition*& reward, game::ItemShowcasePanel*& panel) {
        // Results come back through reference parameters because ASSERT macros need a function
        // that returns void. A failed assert leaves only this helper, so callers check
        // HasFatalFailure before they touch either pointer.
        BootToMenu();
        if (HasFatalFailure()) return;
        reward = RangeReward();
        ASSERT_NE(reward, nullptr);
        panel = ShippedShowcase();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The screen goes before the base fixture takes the game down. It is null in a test that
        // never asked for a showcase.
        if (screen != nullptr) engine::Object::DestroyImmediate(screen);
        ShippedMissionPlay::TearDown();
    }

    GameObject* screen = nullptr;
};

TEST_F(ShippedRangeRewardTest, AWonRangeShowsItsGunAsTheModelAndThePartWithItsDescription) {
    game::StoreItemDefinition* reward = nullptr;
    game::ItemShowcasePanel* panel = nullptr;
    BootToTheRewardAndShowcase(reward, panel);
    if (HasFatalFailure()) return;
    ASSERT_NE(panel->weaponPreview.get(), nullptr);
    ASSERT_NE(panel->weaponName.get(), nullptr);
    engine::Camera* camera = root->get_Camera();
    ASSERT_NE(camera, nullptr);

    // A bare progress made by the test, so no mission has to be played to get a result.
    game::MissionProgress progress;
    progress.success = true;
    panel->Show(reward, &progress);
    ASSERT_NE(panel->get_ShownWeaponItem(), nullptr);
    EXPECT_EQ(panel->get_ShownWeaponItem()->get_ContentId(), "pistol_ranger");
    // The gun is shown as the model and does not appear among the entries, which leaves the part
    // as the only one.
    ASSERT_EQ(panel->get_Entries().size(), 1U);
    EXPECT_EQ(panel->get_Entries().front()->get_Id(), "reward_range_part");
    ASSERT_NE(panel->get_ActiveLayout(), nullptr);
    EXPECT_EQ(panel->get_ActiveLayout()->get_gameObject()->get_name(), "OneReward");
    EXPECT_EQ(panel->descriptionText->get_Text(), "A part for the Ranger Pistol, to claim in the store.");
    // The root camera draws the model over the screen.
    EXPECT_EQ(camera->get_clearFlags(), engine::CameraClearFlags::Depth);
    // The depth-only clear keeps the picture drawn so far, so the model appears on top of the
    // screen instead of wiping it.
    EXPECT_FLOAT_EQ(camera->get_depth(), game::ItemShowcasePanel::ModelCameraDepth);

    // Not won: the same entries, the not-earned text.
    progress.success = false;
    // The same panel is shown a second time. One entry afterwards means that the list was rebuilt
    // and not added to.
    panel->Show(reward, &progress);
    ASSERT_EQ(panel->get_Entries().size(), 1U);
    EXPECT_EQ(panel->descriptionText->get_Text(), "Complete the mission to earn this reward.");
}

TEST_F(ShippedRangeRewardTest, ANotWonMissionDimsEveryWidgetOfItsRewardCells) {
    game::StoreItemDefinition* reward = nullptr;
    game::ItemShowcasePanel* panel = nullptr;
    BootToTheRewardAndShowcase(reward, panel);
    if (HasFatalFailure()) return;
    // the widgets of the cells the active layout made for the shown entries
    const auto cellWidgets = [&] {
        std::vector<game::VromiWidget*> widgets;
        game::BundleItemLayout* layout = panel->get_ActiveLayout();
        // Without a layout the list stays empty, which the caller reports as a failure.
        if (layout == nullptr) return widgets;
        for (const auto& cell : layout->get_Cells()) {
            const game::StoreItemView* view = cell.get() != nullptr ? cell->itemView.get() : nullptr;
            // Cells that have no view, or whose view has generated nothing, contribute no widgets.
            if (view == nullptr || view->generatedRoot.get() == nullptr) continue;
            for (game::VromiWidget* widget : view->generatedRoot->GetComponentsInChildren<game::VromiWidget>(true))
                widgets.push_back(widget);
        }
        return widgets;
    };
    struct Case {
        const char* name;
        bool success;
        int mode;
    };
    // A won mission leaves the cells as they ship; a not won one dims them (mode 5).
    const Case cases[] = {{"won", true, 1}, {"not won", false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::MissionProgress progress;
        progress.success = c.success;
        panel->Show(reward, &progress);
        // Collected anew after every Show, so the check never holds on to widgets of cells from
        // the case before.
        const std::vector<game::VromiWidget*> widgets = cellWidgets();
        // Over an empty list the loop below would pass without having looked at any widget.
        ASSERT_FALSE(widgets.empty());
        for (const game::VromiWidget* widget : widgets)
            EXPECT_EQ(widget->get_DisplayMode(), c.mode) << widget->get_gameObject()->get_name();
    }
}

TEST_F(ShippedRangeRewardTest, GrantingTheRewardKeepsTheOwnedGunAndLeavesItsPartToClaim) {
    BootToMenu();
    if (HasFatalFailure()) return;
    game::StoreItemDefinition* reward = RangeReward();
    ASSERT_NE(reward, nullptr);
    game::PlayerProfile* profile = root->get_Profile();
    ASSERT_NE(profile, nullptr);
    // Starting from zero pending parts makes the counts of 1 and 2 below exact.
    ASSERT_EQ(profile->CountPendingGrants("pistol_ranger"), 0);
    // The player may own the gun already, so the expected number of guns depends on this. With 3
    // guns before, the grant must lead to 4 if the pistol was missing and leave 3 if it was there.
    const bool ownedBefore = profile->get_OwnedWeapons().Contains("pistol_ranger");
    const int gunsBefore = profile->get_OwnedWeapons().get_Count();
    reward->Grant("9");
    EXPECT_TRUE(profile->get_OwnedWeapons().Contains("pistol_ranger"));
    EXPECT_EQ(profile->get_OwnedWeapons().get_Count(), gunsBefore + (ownedBefore ? 0 : 1));
    // The part is not handed over but waits as a pending grant, counted under the id of the gun it
    // belongs to.
    EXPECT_EQ(profile->CountPendingGrants("pistol_ranger"), 1);
    // Granted again (the mission won once more): the gun stays one, a second part waits.
    reward->Grant("9");
    EXPECT_EQ(profile->get_OwnedWeapons().get_Count(), gunsBefore + (ownedBefore ? 0 : 1));
    // Pending parts add up with each grant, from 0 to 1 to 2, while the gun itself is never owned
    // twice.
    EXPECT_EQ(profile->CountPendingGrants("pistol_ranger"), 2);
}

}  // namespace

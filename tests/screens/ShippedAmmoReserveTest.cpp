/*
 * Starts a hunt from the shipped data and compares the ammunition panel on its HUD with the
 * magazine of the player's current weapon. The helper plays the mission until the HUD is shown and
 * then finds the panel by its object name, so the test reads the panel as the running game filled
 * it.
 */
#include <gtest/gtest.h>

#include "common/ShippedMissionPlay.h"
#include "core/PooledListView.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/AmmoReservePanel.h"
#include "screens/MissionHudController.h"
#include "vromi/VromiButton.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponMagazine.h"

namespace {

using game::AmmoReservePanel;
using game::MissionHudController;

// The ammunition reserve panel of the shipped mission HUD.
class ShippedAmmoReserveTest : public ShippedMissionPlay {
protected:
    // Returns null if the mission did not start, the object is not there or it has no panel
    // component; the caller must assert on the result before using it.
    AmmoReservePanel* HudPanel() {
        StartMission("forest_deer_hunt");
        // A fatal check inside StartMission ends only that function, so the failure has to be
        // looked for here.
        if (HasFatalFailure()) return nullptr;
        EXPECT_TRUE(StepUntil([] { return MissionHudController::IsHudShown(); })) << log.Dump();
        Step();
        engine::Transform* reserve = MissionHudController::get_Instance()->get_transform()->Find("AmmoReserve");
        if (reserve == nullptr) return nullptr;
        return reserve->get_gameObject()->GetComponent<AmmoReservePanel>();
    }
};

TEST_F(ShippedAmmoReserveTest, TheHudShowsOneSlotPerShotOfTheMagazineAndKeepsTheBuyButtonOffWhileShotsRemain) {
    AmmoReservePanel* panel = HudPanel();
    ASSERT_NE(panel, nullptr) << "the HUD holds the panel";
    ASSERT_TRUE(panel->get_gameObject()->get_activeInHierarchy()) << "a hunt is neither counted nor of a kind-2 goal";
    const game::PlayerShooter* shooter = root->get_Shooter();
    ASSERT_NE(shooter, nullptr);
    const game::WeaponMagazine* magazine = shooter->get_CurrentWeapon()->get_Magazine();
    ASSERT_NE(magazine, nullptr);
    const int left = magazine->get_ShotsLeft();
    // At least one shot must remain, or no slot would be the active one and the buy button checks
    // below would not apply.
    ASSERT_GE(left, 1);

    game::PooledListView* shots = panel->shotList.get();
    ASSERT_NE(shots, nullptr);
    // The list is sized by the shots at the start, not by those left, so used shots keep their
    // slots.
    EXPECT_EQ(shots->get_Count(), magazine->get_ShotsAtStart());
    EXPECT_TRUE(shots->get_gameObject()->get_activeInHierarchy());
    // The next shot's slot is the active one, those after it ready.
    const auto& items = shots->GetItems();
    ASSERT_EQ(static_cast<int>(items.size()), shots->get_Count());
    // Slots are used up from the highest index down. With 5 slots and 3 shots left, slots 0 and 1
    // are ready, slot 2 is active, and slots 3 and 4 are used.
    for (int i = 0; i < shots->get_Count(); ++i) {
        const char* style = i == left - 1 ? AmmoReservePanel::SlotStyleActive
                                          : (i < left - 1 ? AmmoReservePanel::SlotStyleReady : AmmoReservePanel::SlotStyleUsed);
        const engine::GameObject* widget = items[static_cast<std::size_t>(i)]->FindWidgetObject(style);
        ASSERT_NE(widget, nullptr) << style;
        EXPECT_TRUE(widget->get_activeSelf()) << "slot " << i << " " << style;
    }

    // With shots left the buy button shows but takes no tap; the reserve mark is up.
    const game::VromiButton* buy = panel->buyButton.get();
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->get_gameObject()->get_activeInHierarchy());
    EXPECT_EQ(buy->get_VisualState(), game::VromiButton::Disabled);
    EXPECT_TRUE(panel->reserveMark->get_activeSelf());
    EXPECT_TRUE(panel->consumableReadyMark->get_activeSelf());
    EXPECT_FALSE(panel->consumableActiveMark->get_activeSelf());
}

}  // namespace

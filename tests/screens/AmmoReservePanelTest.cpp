/*
 * Checks the ammunition panel from two sides. The first fixture builds a panel by hand over a gun
 * with five shots and follows the slots, marks and buy button as shots are used or a pack is
 * bought. The second runs over the shipped data and buys a pack through the popup stack, with the
 * panel destroyed before the player confirms. Widget checks come after a frame step, because the
 * panel picks up the magazine's state per frame; wallet checks need none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/RootObject.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "core/PooledListView.h"
#include "engine/Transform.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/GameDatabase.h"
#include "presentation/ImpactEffects.h"
#include "profile/CurrencyWallet.h"
#include "profile/PlayerProfile.h"
#include "screens/PopupStack.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/AmmoReservePanel.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiWidget.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponFixture.h"
#include "weapons/WeaponMagazine.h"

namespace {

using game::AmmoReservePanel;
using game::VromiButton;
using game::VromiWidget;

// A shooter whose gun has 5 shots for the mission, and the panel with a slot
// template that carries the three styles.
class AmmoReservePanelTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        // The root exists before the shooter is made and is then given it.
        root = CreateRootObject();
        shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle", 1, 5, 5)))});
        root->set_Shooter(shooter);

        engine::GameObject* slot = engine::GameObject::Create("Slot");
        auto* slotItem = slot->AddComponent<game::PooledListItem>();
        for (const char* style : {AmmoReservePanel::SlotStyleActive, AmmoReservePanel::SlotStyleReady,
                                  AmmoReservePanel::SlotStyleUsed}) {
            // Each look is a child named after its style, which is what Styles() reads back later.
            engine::GameObject* look = engine::GameObject::Create(style);
            look->get_transform()->SetParent(slot->get_transform());
            // Widgets and keys are parallel lists: the key at an index names the style of the
            // widget at that index, so both must grow together.
            slotItem->widgets.emplace_back(look->AddComponent<VromiWidget>());
            slotItem->keys.emplace_back(style);
        }
        engine::GameObject* panelObject = engine::GameObject::Create("Ammo");
        // Inactive until the list, button and marks are assigned, so that activation finds them
        // set.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<AmmoReservePanel>();
        panel->shotList = engine::GameObject::Create("Shots")->AddComponent<game::PooledListView>();
        panel->shotList->itemTemplate = slotItem;
        panel->shotList->frame = engine::GameObject::Create("ShotFrame")->AddComponent<VromiWidget>();
        panel->buyButton = engine::GameObject::Create("Buy")->AddComponent<VromiButton>();
        panel->reserveMark = engine::GameObject::Create("Reserve");
        panel->consumableReadyMark = engine::GameObject::Create("Ready");
        panel->consumableActiveMark = engine::GameObject::Create("Active");
        panelObject->SetActive(true);
        Step(1);
    }

    [[nodiscard]] game::WeaponMagazine* Magazine() const { return shooter->get_CurrentWeapon()->get_Magazine(); }
    // Collects the names of the active looks, slot by slot. With one look per slot the result has
    // one entry per shot; a slot with two active looks would make it longer and fail the
    // comparison.
    [[nodiscard]] std::vector<std::string> Styles() const {
        std::vector<std::string> styles;
        for (const auto& item : panel->shotList->get_Items()) {
            engine::Transform* transform = item->get_transform();
            for (int c = 0; c < transform->get_childCount(); ++c)
                if (transform->GetChild(c)->get_gameObject()->get_activeSelf())
                    styles.push_back(transform->GetChild(c)->get_gameObject()->get_name());
        }
        return styles;
    }
    [[nodiscard]] bool BuyDisabled() const { return panel->buyButton->get_VisualState() == VromiButton::Disabled; }

    game::AppRoot* root = nullptr;
    game::PlayerShooter* shooter = nullptr;
    AmmoReservePanel* panel = nullptr;
};

TEST_F(AmmoReservePanelTest, OneSlotPerShotStyledByTheShotsLeft) {
    ASSERT_EQ(panel->shotList->get_Count(), 5);
    Magazine()->UseShot();
    Magazine()->UseShot();
    ASSERT_EQ(Magazine()->get_ShotsLeft(), 3);
    Step(1);
    // With 3 of 5 shots left, the first two slots are ready, the third, which is the last shot
    // left, is active, and the remaining two are used.
    EXPECT_EQ(Styles(), (std::vector<std::string>{"SlotStyleReady", "SlotStyleReady", "SlotStyleActive",
                                                  "SlotStyleUsed", "SlotStyleUsed"}));
    EXPECT_TRUE(BuyDisabled());
    EXPECT_TRUE(panel->reserveMark->get_activeSelf());

    // These three shots empty the magazine: 5 - 2 - 3 = 0. Only then does the button open and the
    // shot list give way to the mark for the consumable.
    for (int i = 0; i < 3; ++i) Magazine()->UseShot();
    Step(1);
    EXPECT_FALSE(BuyDisabled());
    EXPECT_FALSE(panel->reserveMark->get_activeSelf());
    EXPECT_FALSE(panel->shotList->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(panel->consumableReadyMark->get_activeSelf());
}

TEST_F(AmmoReservePanelTest, ABoughtPackOfThreeLeavesTwoAndTurnsTheReserveOn) {
    game::ConsumableData ammo;
    ammo.set_WalletItemId("ammo");
    auto& wallet = game::PlayerProfile::get_Instance()->get_Wallet();
    // The pack adds three uses and one is spent at once to turn on the ability, so the wallet
    // keeps 3 - 1 = 2.
    panel->OnAmmoConsumableBought(&ammo, 3, false);
    EXPECT_EQ(wallet.GetBalance("ammo"), 2);
    EXPECT_TRUE(shooter->get_AimController()->HasAbilities(AmmoReservePanel::AmmoKind));
    Step(1);
    EXPECT_TRUE(panel->consumableActiveMark->get_activeSelf());
    EXPECT_FALSE(panel->consumableReadyMark->get_activeSelf());
    EXPECT_TRUE(BuyDisabled());
    // a use spends one; a failed or empty one nothing
    panel->OnAmmoConsumableUsed(&ammo, 1, true);
    // Neither a missing consumable nor the failed use before it touches the wallet; only the next
    // call counts, so 2 - 1 = 1.
    panel->OnAmmoConsumableUsed(nullptr, 1, false);
    panel->OnAmmoConsumableUsed(&ammo, 1, false);
    EXPECT_EQ(wallet.GetBalance("ammo"), 1);
}

}  // namespace

namespace {

// Over the shipped game data, whose small refill pack is made to sell the
// ammunition consumable (kept under "ammo_uses").
class AmmoReservePurchaseTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        // A fatal assertion in a called function returns from that function alone, so the wrapper
        // is needed to stop this setup as well.
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        // The popup stack is a shared instance. It is cleared before and after each test so that
        // no popup is left over from another one.
        game::PopupStack::ClearInstance();
        ammo = game::GameDatabase::get_Instance().GetConsumable(AmmoReservePanel::AmmoKind);
        ASSERT_NE(ammo, nullptr);
        ASSERT_NE(game::GameDatabase::get_Instance().GetRefillPack("refill_small"), nullptr);
        // The record is edited through the database's own pointer. Its id becomes the pack's, and
        // its uses get a wallet key of their own.
        ammo->set_Id("refill_small");
        ammo->set_WalletItemId("ammo_uses");
    }
    void TearDown() override {
        game::PopupStack::ClearInstance();
        MenuScreenFixture::TearDown();
    }
    game::ConsumableData* ammo = nullptr;
};

TEST_F(AmmoReservePurchaseTest, APackPaidForAfterThePanelIsGoneStillReachesTheWallet) {
    game::CurrencyWallet& wallet = Profile().get_Wallet();
    wallet.AddWithReason("gems", 50, 0, 0);
    // Read after the gems are added, so the check below holds whatever the profile started with.
    const std::int64_t gems = wallet.GetBalance("gems");
    auto* panel = engine::GameObject::Create("Ammo")->AddComponent<AmmoReservePanel>();
    Step(1);
    EXPECT_TRUE(panel->HandleAction(AmmoReservePanel::BuyAmmoConsumableAction, nullptr, {}));
    ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing()) << "none owned: the pack is offered";
    // The popup is still open when its panel goes, so finishing the purchase must not depend on
    // the panel.
    engine::Object::DestroyImmediate(panel->get_gameObject());
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    EXPECT_EQ(wallet.GetBalance("gems"), gems - 5);
    // The full three arrive, against two in the test above, because no panel is left to use one.
    EXPECT_EQ(wallet.GetBalance("ammo_uses"), 3) << "the whole pack, none of it used";
}

}  // namespace

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/ManualTrustedClock.h"
#include "screens/BootedGameFixture.h"
#include "screens/PopupStack.h"
#include "store/UiActionOptions.h"
#include "store/WeaponPurchaseScreen.h"
#include "store/WeaponTimerPanel.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/WeaponData.h"

namespace {

using game::WeaponPurchaseScreen;

class WeaponPurchaseFlowTest : public BootedGameFixture {
protected:
    // The shipped screen, opened as the other screens open it.
    WeaponPurchaseScreen* Open(const std::string& action, const game::UiActionOptions& options) {
        (void)game::VromiActionDispatch::SendAction(action, root->get_gameObject(), std::any(options));
        if (!StepUntil([] { return WeaponPurchaseScreen::get_Exists(); })) return nullptr;
        Step();
        return WeaponPurchaseScreen::get_Instance();
    }
    // Sends the action of the gun stats' price button in the currency, as a tap on it does.
    void PressPrice(WeaponPurchaseScreen& screen, const std::string& currencyId) {
        game::WeaponTimerPanel& panel = screen.gunStats->get_Panel();
        const std::string action = std::string(WeaponPurchaseScreen::BuyActionPrefix) + currencyId;
        for (game::VromiButton* button : {panel.mainPriceButton.get(), panel.altPriceButton.get()}) {
            if (button->clickActions != std::vector<std::string>{action}) continue;
            (void)game::VromiActionDispatch::SendAction(action, button->get_gameObject(), button->get_ActionDataGetter()());
            return;
        }
        ADD_FAILURE() << "no price button in " << currencyId;
    }
};

TEST_F(WeaponPurchaseFlowTest, TheStoreGroupsGunIsBoughtDeliveredAtOnceForGemsEquippedAndSaved) {
    BootToMenu();
    game::PlayerProfile* profile = root->get_Profile();
    profile->get_Wallet().Add("gems", 100, 0, 0, 0);
    const std::int64_t gems = profile->get_Wallet().GetBalance("gems");
    ASSERT_FALSE(profile->get_OwnedWeapons().Contains("rifle_marksman"));
    root->SetMissionEntryPending(true);

    WeaponPurchaseScreen* screen =
        Open("OpenWeaponPurchase", game::UiActionOptions::Create(std::string("store_weapons"), false, false, false));
    ASSERT_NE(screen, nullptr) << log.Dump();
    EXPECT_FALSE(root->get_MissionEntryPending()) << "the screen clears the root's mission-entry flag";
    ASSERT_EQ(screen->get_ShownWeapons().size(), 1u);
    EXPECT_EQ(screen->get_ShownWeapons()[0].get_Id(), "rifle_marksman");
    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::PickCarrouselItemAction, nullptr, std::any(0)));
    EXPECT_EQ(screen->gunStats->get_Panel().get_Mode(), game::WeaponTimerPanel::ForSale);

    // A gun delivered over time asks first; its skip is then offered and paid in gems.
    PressPrice(*screen, "gems");
    ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    Step();
    ASSERT_NE(root->get_WeaponData()->Find("rifle_marksman"), nullptr);
    EXPECT_EQ(screen->gunStats->get_Panel().get_Mode(), game::WeaponTimerPanel::Delivering);
    EXPECT_EQ(profile->get_Wallet().GetBalance("gems"), gems - 20);
    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::ConfirmPurchaseAction, nullptr, {}));
    // The purchase manager asks for confirmation through the popup stack.
    if (game::PopupStack::get_Instance().get_IsShowing()) game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    Step();
    EXPECT_EQ(profile->get_Wallet().GetBalance("gems"), gems - 20 - 15) << "60 minutes at 4 a gem";
    EXPECT_TRUE(profile->get_OwnedWeapons().Contains("rifle_marksman"));

    ASSERT_TRUE(screen->HandleAction(WeaponPurchaseScreen::EquipWeaponAction, nullptr, {}));
    const int slot = game::PlayerProfile::SlotForWeapon("rifle_marksman");
    EXPECT_EQ(profile->GetEquippedWeaponId(slot), "rifle_marksman");
    ASSERT_TRUE(profile->Save());
    {
        game::PlayerProfile reloaded;
        game::PlayerProfile::SetInstance(&reloaded);
        reloaded.Load("");
        EXPECT_TRUE(reloaded.get_OwnedWeapons().Contains("rifle_marksman"));
        EXPECT_EQ(reloaded.GetEquippedWeaponId(slot), "rifle_marksman");
        game::PlayerProfile::SetInstance(profile);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

TEST_F(WeaponPurchaseFlowTest, ADeliveryThatRunsOutInTheMenuIsClaimedThere) {
    BootToMenu();
    ManualTrustedClock clock;
    clock.Sync(ManualTrustedClock::Noon());
    game::PlayerProfile* profile = root->get_Profile();
    game::WeaponData* weapons = root->get_WeaponData();
    ASSERT_NE(weapons->StartTimer("rifle_marksman",
                                  game::GameDatabase::get_Instance().GetWeaponDefinition("rifle_marksman"), 60.0f),
              nullptr);
    Step(3);
    EXPECT_FALSE(profile->get_OwnedWeapons().Contains("rifle_marksman"));
    clock.AdvanceMinutes(61);
    EXPECT_TRUE(StepUntil([&] { return profile->get_OwnedWeapons().Contains("rifle_marksman"); }, 10)) << log.Dump();
    EXPECT_EQ(weapons->Find("rifle_marksman"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

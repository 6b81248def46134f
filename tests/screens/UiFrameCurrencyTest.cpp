#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "profile/CurrencyWallet.h"
#include "screens/CurrencyDisplay.h"
#include "screens/FlowFixture.h"
#include "screens/UiFrame.h"
#include "screens/menus/MissionFailScreen.h"
#include "vromi/VromiTextCounter.h"

namespace {

using game::CurrencyBasic;
using game::UiFrame;

// A frame over the shipped game data (two currencies, coins and gems) with
// three currency displays below it, for a player holding 120 coins and 7 gems.
class UiFrameCurrencyTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        root->get_Profile()->get_Wallet().AddWithReason("coins", 120, 0, 0);
        root->get_Profile()->get_Wallet().AddWithReason("gems", 7, 0, 0);
    }

    UiFrame* MakeFrame() {
        engine::GameObject* object = engine::GameObject::Create("Frame");
        object->SetActive(false);
        auto* frame = object->AddComponent<UiFrame>();
        for (const char* id : {"coins", "gems", "coins"}) {
            engine::GameObject* child = engine::GameObject::Create(std::string("Display_") + id);
            child->get_transform()->SetParent(object->get_transform(), false);
            auto* display = child->AddComponent<CurrencyBasic>();
            display->get_Data().CurrencyId = id;
            display->get_Data().UseWalletBalance = true;
            display->get_Data().counter = child->AddComponent<game::VromiTextCounter>();
            displays.push_back(display);
        }
        object->SetActive(true);
        Step();
        return frame;
    }
    [[nodiscard]] std::int64_t Shown(std::size_t index) const {
        return displays[index]->get_Data().counter->get_TargetValue().ToInt64();
    }
    [[nodiscard]] bool Suspended(std::size_t index) const { return displays[index]->get_Data().get_SuspendRefresh(); }

    std::vector<CurrencyBasic*> displays;
};

TEST_F(UiFrameCurrencyTest, TheFrameDrivesOneDisplayPerCurrencyOfTheGameData) {
    UiFrame* frame = MakeFrame();
    ASSERT_EQ(frame->get_CurrencyElements().size(), 2U) << "a third display has no currency of its own";
    EXPECT_EQ(Shown(0), 120);
    EXPECT_EQ(Shown(1), 7);

    frame->SetRefreshSuspended(true);
    EXPECT_TRUE(Suspended(0));
    EXPECT_TRUE(Suspended(1));
    EXPECT_FALSE(Suspended(2));
    auto balances = std::make_shared<std::unordered_map<std::string, std::int64_t>>();
    (*balances)["coins"] = 50;
    frame->ShowProfileValues(0, 1, balances);
    EXPECT_EQ(Shown(0), 50);
    EXPECT_EQ(Shown(1), 0) << "a currency the map lacks shows 0";
    frame->AddToCurrencyDisplay("coins", 30);
    EXPECT_EQ(Shown(0), 80);
    EXPECT_EQ(Shown(1), 0);

    frame->SetCurrencyRefreshSuspended("gems", false);
    EXPECT_TRUE(Suspended(0));
    EXPECT_EQ(Shown(1), 7) << "resuming one currency shows its balance again";
    frame->SetRefreshSuspended(false);
    EXPECT_FALSE(Suspended(0));
    EXPECT_EQ(Shown(0), 120);
}

TEST_F(UiFrameCurrencyTest, OverTheEndScreenOfAFinishedMissionTheFrameStartsWithItsDisplaysHeld) {
    // Registered by its wake-up; kept from starting, so only its presence counts.
    engine::GameObject* endScreen = engine::GameObject::Create("EndScreen");
    endScreen->AddComponent<game::MissionFailScreen>();
    endScreen->SetActive(false);
    ASSERT_TRUE(game::MissionFailScreen::get_Exists());
    ASSERT_FALSE(Session().get_IsMissionSetUp());
    UiFrame* frame = MakeFrame();
    EXPECT_TRUE(frame->get_IsStarted());
    EXPECT_TRUE(frame->get_RefreshSuspended());
    EXPECT_TRUE(Suspended(0));
    EXPECT_TRUE(Suspended(1));
    root->get_Profile()->get_Wallet().AddWithReason("coins", 10, 0, 0);
    StepSeconds(2.0f);
    EXPECT_NE(Shown(0), 130) << "the displays keep what the end screen shows";
}

}  // namespace

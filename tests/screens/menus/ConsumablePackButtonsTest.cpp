/*
 * Checks which pack buttons may start a purchase, how a button's state is read, and what a
 * finished purchase adds to the wallet. Only the buttons for kinds 1 and 2 are assigned, so the
 * other kinds act as missing buttons.
 */
#include <gtest/gtest.h>

#include "gamedata/ConsumableData.h"
#include "gamedata/GameDatabase.h"
#include "screens/menus/ConsumablePackButtons.h"
#include "screens/menus/MenuScreenFixture.h"
#include "vromi/VromiButton.h"

namespace {

using game::ConsumablePackButtons;

// The four pack buttons over the shipped game data.
class ConsumablePackButtonsTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        // Without this wrapper a fatal failure in the base set-up would not stop this one, and the
        // lines below would run on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        engine::GameObject* object = engine::GameObject::Create("Packs");
        buttons = object->AddComponent<ConsumablePackButtons>();
        buttons->kind1Button = engine::GameObject::Create("Kind1")->AddComponent<game::VromiButton>();
        buttons->kind2Button = engine::GameObject::Create("Kind2")->AddComponent<game::VromiButton>();
        shot = game::GameDatabase::get_Instance().GetConsumable(1);
        ASSERT_NE(shot, nullptr);
    }
    ConsumablePackButtons* buttons = nullptr;
    game::ConsumableData* shot = nullptr;
};

TEST_F(ConsumablePackButtonsTest, OnlyAShownEnabledButtonOfAKnownActionStartsAPurchase) {
    struct Case {
        const char* name;
        const char* action;
        bool shown, disabled;
        bool handled;
    };
    // The first four rows each break a single condition, namely the action, the enabled state, the
    // visibility or the button itself, and the last row meets them all.
    const Case cases[] = {
        {"unknown action", "BuySomethingElse", true, false, false},
        {"disabled", ConsumablePackButtons::BuyConsumableKind1Action, true, true, false},
        {"hidden", ConsumablePackButtons::BuyConsumableKind1Action, false, false, false},
        // no button for the kind at all
        {"missing button", ConsumablePackButtons::BuyConsumableKind8Action, true, false, false},
        {"shown and enabled", ConsumablePackButtons::BuyConsumableKind1Action, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both states are set anew for each row, so the disabled or hidden state of one row does
        // not carry over to the next.
        buttons->kind1Button->get_gameObject()->SetActive(c.shown);
        buttons->kind1Button->set_Disabled(c.disabled);
        EXPECT_EQ(buttons->HandleAction(c.action, nullptr, {}), c.handled);
    }
}

TEST_F(ConsumablePackButtonsTest, TheButtonTestsReadTheObjectAndTheVisualState) {
    game::VromiButton* button = buttons->kind2Button.get();
    struct Case {
        int visualState;
        bool active;
        bool shown, disabled, pressed;
    };
    // Shown depends only on the object being active, disabled and pressed only on the visual
    // state. The last row proves it: a hidden button still counts as disabled.
    const Case cases[] = {
        {game::VromiButton::Normal, true, true, false, false},
        {game::VromiButton::Pressed, true, true, false, true},
        {game::VromiButton::Disabled, true, true, true, false},
        {game::VromiButton::Disabled, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visualState);
        button->get_gameObject()->SetActive(c.active);
        button->SetVisualState(c.visualState);
        EXPECT_EQ(ConsumablePackButtons::IsShown(button), c.shown);
        EXPECT_EQ(ConsumablePackButtons::IsDisabled(button), c.disabled);
        EXPECT_EQ(ConsumablePackButtons::IsPressed(button), c.pressed);
    }
    // A missing button answers false to all three questions, so not being disabled does not mean
    // that a button exists.
    EXPECT_FALSE(ConsumablePackButtons::IsShown(nullptr));
    EXPECT_FALSE(ConsumablePackButtons::IsDisabled(nullptr));
    EXPECT_FALSE(ConsumablePackButtons::IsPressed(nullptr));
}

TEST_F(ConsumablePackButtonsTest, ABoughtPackIsAddedAndACancelledOneNot) {
    game::ConsumableData pack;
    pack.set_WalletItemId("shots");
    auto& wallet = Profile().get_Wallet();
    // The last argument means cancelled. The first call has a pack but was cancelled, the second
    // was paid but has no pack, and neither may change the balance.
    buttons->OnPackBought(&pack, 3, true);
    buttons->OnPackBought(nullptr, 3, false);
    EXPECT_EQ(wallet.GetBalance("shots"), 0);
    // The amount goes to the wallet item named by the pack, so "shots" rises from 0 to 3.
    buttons->OnPackBought(&pack, 3, false);
    EXPECT_EQ(wallet.GetBalance("shots"), 3);
}

}  // namespace

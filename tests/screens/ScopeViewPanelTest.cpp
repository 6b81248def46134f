/*
 * Tests SpecialViewPanel, which shows focus charges as slots, enables the buttons that start a
 * focus, tracks bought scope time and plays transitions. SetUp() builds a rig, a shooter and a
 * fully wired panel without booting the game, and the tests then change the charges, the aim state
 * or the gun state and call the panel's methods. Charges live on the current weapon's
 * ScopeAbility, the running focus on the rig and the scope time limit on the mission HUD; the
 * panel reads all three. Where its own Update() has to notice a change, a test steps a frame or
 * calls Update() itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "core/PooledListView.h"
#include "engine/Transform.h"
#include "gamedata/ConsumableData.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionHudController.h"
#include "screens/RootObject.h"
#include "screens/ScopeViewPanel.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiTransitionTweener.h"
#include "vromi/VromiWidget.h"
#include "weapons/ScopeAbility.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::SpecialViewPanel;
using game::VromiButton;

// A class-1 gun whose scope (kind 2) holds three focus charges of 2 s, a rig
// and the panel with a slot template that carries the five styles, the active
// one holding a meter.
class SpecialViewPanelTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        root = CreateRootObject();
        root->set_enabled(false);  // no boot: the test sets the stage itself
        auto definition = MakeGunDefinition("rifle", 1);
        definition->SetScope(2, false, 4.0f, 4.0f);
        definition->SetScopeModules(0.0f, 3, 2.0f);
        rig = MakeRig();
        // The fade adds to the focus time: 2 s per charge and 1 s of fade make the total of 3 s
        // used by the progress test.
        rig->set_FocusFadeDuration(1.0f);
        shooter = MakeShooter({MakeGun(MakeRecord(definition))});
        root->set_Shooter(shooter);

        engine::GameObject* slot = engine::GameObject::Create("Slot");
        auto* slotItem = slot->AddComponent<game::PooledListItem>();
        // Each look is a child object named after its style. Widgets and keys are filled in the
        // same order, one pair per style, and Styles() later relies on the object names.
        for (const char* style :
             {SpecialViewPanel::SlotStyleUnlimited, SpecialViewPanel::SlotStyleActive, SpecialViewPanel::SlotStyleReady,
              SpecialViewPanel::SlotStyleUsed, SpecialViewPanel::SlotStyleNone}) {
            engine::GameObject* look = engine::GameObject::Create(style);
            look->get_transform()->SetParent(slot->get_transform());
            slotItem->widgets.emplace_back(look->AddComponent<game::VromiWidget>());
            slotItem->keys.emplace_back(style);
            // The active look carries a meter, which is how each slot comes to have one progress
            // meter.
            if (std::string(style) == SpecialViewPanel::SlotStyleActive) {
                engine::GameObject* meter = engine::GameObject::Create("Meter");
                meter->get_transform()->SetParent(look->get_transform());
                meter->AddComponent<game::VromiMeter>();
            }
        }
        engine::GameObject* panelObject = engine::GameObject::Create("SpecialView");
        // The panel is kept inactive until all its references are set, so it does not start with
        // half of them null.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<SpecialViewPanel>();
        panel->slotList = engine::GameObject::Create("Slots")->AddComponent<game::PooledListView>();
        panel->slotList->itemTemplate = slotItem;
        panel->slotList->frame = engine::GameObject::Create("SlotFrame")->AddComponent<game::VromiWidget>();
        panel->specialViewButton = engine::GameObject::Create("Start")->AddComponent<VromiButton>();
        panel->noChargesButton = engine::GameObject::Create("NoCharges")->AddComponent<VromiButton>();
        panel->specialViewIndicator = engine::GameObject::Create("Indicator")->AddComponent<game::VromiWidget>();
        panel->scopeTimerPanel = engine::GameObject::Create("ScopeTimer");
        panel->scopeTimerMeter = engine::GameObject::Create("ScopeMeter")->AddComponent<game::VromiMeter>();
        panel->scopeActiveMark = engine::GameObject::Create("ScopeActive")->AddComponent<game::VromiWidget>();
        panel->scopeReadyMark = engine::GameObject::Create("ScopeReady");
        panelObject->SetActive(true);
        // One frame lets the panel start and fill its slot list before the mode is set.
        Step(1);
        root->SetMode(5);
    }
    void TearDown() override {
        // A focus left running by a test is ended while the rig still exists, before the base
        // class tears the scene down.
        if (rig->get_IsFocusActive()) rig->StopFocus();
        WeaponFixture::TearDown();
    }

    [[nodiscard]] game::ScopeAbility* Charges() const { return shooter->get_CurrentWeapon()->get_ScopeAbility(); }
    // Collects the names of the looks switched on, slot by slot from the first; with one active
    // look per slot the result has one entry per slot.
    [[nodiscard]] std::vector<std::string> Styles() const {
        std::vector<std::string> styles;
        for (const auto& item : panel->slotList->get_Items()) {
            engine::Transform* transform = item->get_transform();
            for (int c = 0; c < transform->get_childCount(); ++c)
                if (transform->GetChild(c)->get_gameObject()->get_activeSelf())
                    styles.push_back(transform->GetChild(c)->get_gameObject()->get_name());
        }
        return styles;
    }
    // Spends one charge on a focus that is stopped at once.
    void SpendCharge() {
        // TryUse() takes the charge and starts the focus in one go. Stopping the focus does not
        // give the charge back, so the slot ends up used and not active.
        ASSERT_TRUE(Charges()->TryUse());
        rig->StopFocus();
    }

    game::AppRoot* root = nullptr;
    game::ShooterRig* rig = nullptr;
    game::PlayerShooter* shooter = nullptr;
    SpecialViewPanel* panel = nullptr;
};

TEST_F(SpecialViewPanelTest, SlotStylesFollowTheChargesLeftAndTheRunningFocus) {
    // One slot and one meter for each of the three charges.
    ASSERT_EQ(panel->slotList->get_Count(), 3);
    ASSERT_EQ(panel->get_ProgressMeters().size(), 3u);
    SpendCharge();
    SpendCharge();
    ASSERT_EQ(Charges()->get_DisplayUses(), 1);
    panel->ShowSlots();
    EXPECT_EQ(Styles(), (std::vector<std::string>{"SlotStyleReady", "SlotStyleUsed", "SlotStyleUsed"}));
    // Started on the rig directly, the focus takes no charge. With one charge left, the first slot
    // stays ready, the next one stands for the running focus and the last stays used.
    ASSERT_TRUE(rig->StartFocus());
    panel->ShowSlots();
    EXPECT_EQ(Styles(), (std::vector<std::string>{"SlotStyleReady", "SlotStyleActive", "SlotStyleUsed"}));
}

TEST_F(SpecialViewPanelTest, UnlimitedChargesShowUnlimitedSlotsAndTheUpdateHidesTheList) {
    // Two charges in a list of three: the first two slots show as unlimited and the spare one
    // shows the empty style.
    Charges()->Setup(2, 2.0f);
    Charges()->SetUnlimited();
    panel->ShowSlots();
    EXPECT_EQ(Styles(), (std::vector<std::string>{"SlotStyleUnlimited", "SlotStyleUnlimited", "SlotStyleNone"}));
    // ShowSlots() only chooses the looks; the list is hidden by the panel's own update on the next
    // frame.
    Step(1);
    EXPECT_FALSE(panel->slotList->get_gameObject()->get_activeSelf());
}

TEST_F(SpecialViewPanelTest, TheButtonsAreEnabledOnlyScopedIdleAndOutOfFocus) {
    struct Case {
        const char* name;
        bool scoped, focus, idle, spent;
        bool disabled, noChargesShown;
    };
    // Scope, focus and gun state decide whether the buttons are disabled. Running out of charges
    // does not: it swaps the start button for the other one, which is why the last row is enabled
    // but shows the no-charges button.
    const Case cases[] = {
        {"scoped and idle", true, false, true, false, false, false},
        {"not scoped", false, false, true, false, true, false},
        {"in focus", true, true, true, false, true, false},
        {"gun busy", true, false, false, false, true, false},
        {"no charge left", true, false, true, true, false, true},
    };
    game::AimController* aim = shooter->get_AimController();
    game::WeaponController* controller = shooter->get_CurrentWeapon()->get_Controller();
    // The gun's state 1 is the idle one in this test, and 0 stands for a busy gun.
    controller->get_Machine()->ChangeState(1);
    ASSERT_EQ(controller->get_CurrentState(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The charges are set anew for each case, so a spent case cannot leak into another.
        Charges()->Setup(c.spent ? 0 : 3, 2.0f);
        if (c.focus) {
            ASSERT_TRUE(rig->StartFocus());
        }
        // Aim state 3 counts as scoped and 1 does not.
        aim->get_AimMachine().ChangeState(c.scoped ? 3 : 1);
        if (!c.idle) controller->get_Machine()->ChangeState(0);
        // Called directly so that no frame passes and neither state machine can move on before the
        // checks.
        panel->Update();
        EXPECT_EQ(panel->specialViewButton->get_Disabled(), c.disabled);
        EXPECT_EQ(panel->noChargesButton->get_Disabled(), c.disabled);
        EXPECT_TRUE(panel->specialViewButton->get_Active()) << "only the disabled flag follows the state";
        EXPECT_TRUE(panel->noChargesButton->get_Active());
        // The two objects are always opposite, so exactly one of the buttons is on show.
        EXPECT_EQ(panel->noChargesButton->get_gameObject()->get_activeSelf(), c.noChargesShown);
        EXPECT_EQ(panel->specialViewButton->get_gameObject()->get_activeSelf(), !c.noChargesShown);
        // Focus and gun state are put back, since the cases share one rig and one controller.
        if (c.focus) rig->StopFocus();
        if (!c.idle) controller->get_Machine()->ChangeState(1);
    }
}

TEST_F(SpecialViewPanelTest, ABoughtPackOfThreeLeavesTwoAndStartsTheScopeTime) {
    // The scope limit is kept on the HUD, so one has to exist before the purchase.
    auto* hud = engine::GameObject::Create("Hud")->AddComponent<game::MissionHudController>();
    game::ConsumableData scope;
    scope.set_WalletItemId("scopes");
    auto& wallet = game::PlayerProfile::get_Instance()->get_Wallet();
    // The pack is added and one of it is used at once: 0 + 3 - 1 = 2.
    panel->OnScopeConsumableBought(&scope, 3, false);
    EXPECT_EQ(wallet.GetBalance("scopes"), 2);
    EXPECT_TRUE(shooter->get_AimController()->HasAbilities(SpecialViewPanel::ScopeConsumableKind));
    // a consumable without a duration keeps the scope on the long limit
    EXPECT_FLOAT_EQ(hud->get_ScopeLimit(), SpecialViewPanel::UnlimitedScopeSeconds);
    // While the scope time runs, the active mark replaces the ready mark.
    panel->ShowScopeTimer();
    EXPECT_TRUE(panel->scopeTimerPanel->get_activeSelf());
    EXPECT_TRUE(panel->scopeActiveMark->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(panel->scopeReadyMark->get_activeSelf());
    // a failed or empty use spends nothing; a cancelled buy adds nothing
    panel->OnScopeConsumableUsed(&scope, 1, true);
    panel->OnScopeConsumableUsed(nullptr, 1, false);
    panel->OnScopeConsumableBought(&scope, 3, true);
    // Had any of the three calls above touched the wallet, the balance would no longer be 2.
    EXPECT_EQ(wallet.GetBalance("scopes"), 2);

    // the meter running out ends the scope ability
    hud->set_ScopeElapsed(hud->get_ScopeLimit());
    // The elapsed time now equals the limit, so this call ends the ability and resets the limit to
    // 0. The panel is checked for being hidden only after the next call, which finds no ability
    // left.
    panel->ShowScopeTimer();
    EXPECT_FALSE(shooter->get_AimController()->HasAbilities(SpecialViewPanel::ScopeConsumableKind));
    EXPECT_EQ(hud->get_ScopeLimit(), 0.0f);
    panel->ShowScopeTimer();
    EXPECT_FALSE(panel->scopeTimerPanel->get_activeSelf());
}

TEST_F(SpecialViewPanelTest, TheScopeTimerPanelIsHiddenWithoutAScopeConsumable) {
    // SetUp() does not switch this object off, so the panel itself has hidden it by now.
    EXPECT_FALSE(panel->scopeTimerPanel->get_activeSelf());
}

TEST_F(SpecialViewPanelTest, ProgressIsTheFocusTimeLeftAndZeroWithoutATotal) {
    struct Case {
        float elapsed, duration, extra, progress;
    };
    // Progress is 1 - elapsed / (duration + extra), kept from going below 0. So 1.5 of 3 gives
    // 0.5, 4 of 3 would be negative and gives 0, and a total of 0 gives 0 even when no time has
    // passed.
    const Case cases[] = {
        {0.0f, 2.0f, 1.0f, 1.0f}, {1.5f, 2.0f, 1.0f, 0.5f}, {4.0f, 2.0f, 1.0f, 0.0f},
        {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " of " << c.duration << " + " << c.extra);
        const float progress = SpecialViewPanel::SpecialViewProgress(c.elapsed, c.duration, c.extra);
        // Without a guard for a total of zero, 0 / 0 would be NaN and reach the meters.
        EXPECT_FALSE(std::isnan(progress));
        EXPECT_FLOAT_EQ(progress, c.progress);
    }
}

TEST_F(SpecialViewPanelTest, TheFocusProgressReachesTheSlotMetersAndTheIndicator) {
    ASSERT_TRUE(Charges()->TryUse());
    // Runs until half of the 3 s total is held; the frame limit keeps a focus that never gets
    // there from looping forever.
    for (int i = 0; i < 400 && rig->get_FocusHoldElapsed() < 1.5f; ++i) Step(1);
    ASSERT_TRUE(rig->get_IsFocusActive());
    panel->ShowSpecialViewProgress();
    // Computed from the time actually held, as a frame can carry it a little past 1.5 s. At
    // exactly 1.5 s it would be 1 - 1.5 / 3 = 0.5.
    const float expected = 1.0f - rig->get_FocusHoldElapsed() / 3.0f;
    EXPECT_TRUE(panel->specialViewIndicator->get_gameObject()->get_activeSelf());
    // All meters get the same value, whichever slot is showing the active look.
    for (const auto& meter : panel->get_ProgressMeters()) EXPECT_NEAR(meter->get_Value(), expected, 1e-4f);
}

// A tweener slides 10 to the right from state 0 to state 1.
TEST_F(SpecialViewPanelTest, TransitionsLandAtOnceAndAnimatedOnesRunOnFromThere) {
    auto* tweener = engine::GameObject::Create("Sliding")->AddComponent<game::VromiTransitionTweener>();
    // Only state 1 is given a position, so x is 0 in state 0 and 10 in state 1.
    tweener->transition1.states[1].position = {10.0f, 0.0f, 0.0f};
    tweener->transition1.duration = 0.5f;
    panel->transitions.emplace_back(tweener);
    // An empty entry in the list has to be skipped without ending the loop over the others.
    panel->transitions.emplace_back(nullptr);
    struct Case {
        const char* name;
        bool show, animate;
        int landed, ends;
    };
    // `landed` is the state right after the call and `ends` the state once time has passed.
    // Without animation the two are equal. An animated show jumps to state 0 and runs to 1, so x
    // goes from 0 to 10; an animated hide jumps to 1 and runs back.
    const Case cases[] = {{"shown", true, false, 0, 0},
                          {"hidden", false, false, 1, 1},
                          {"shown, animated", true, true, 0, 1},
                          {"hidden, animated", false, true, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->PlayTransitions(c.show, c.animate);
        EXPECT_EQ(tweener->get_IsIdle(), !c.animate);
        // Checked before any frame is stepped, so the jump to the starting state has to happen
        // inside the call.
        EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().x, static_cast<float>(c.landed) * 10.0f);
        // One second is twice the tween's 0.5 s, so anything still moving has finished.
        StepSeconds(1.0f);
        EXPECT_TRUE(tweener->get_IsIdle());
        EXPECT_EQ(tweener->get_CurrentState(), c.ends);
        EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().x, static_cast<float>(c.ends) * 10.0f);
    }
    // a started focus shows the transitions animated; its end hides them animated
    shooter->get_AimController()->get_AimMachine().ChangeState(3);
    // The aim state was just set to scoped, without which the action would be handled but start
    // nothing.
    ASSERT_TRUE(panel->HandleAction(SpecialViewPanel::StartSpecialViewAction, nullptr, {}));
    ASSERT_TRUE(panel->get_IsSpecialViewBusy());
    EXPECT_EQ(tweener->get_TargetState(), 1);
    rig->StopFocus();
    // The panel learns that the focus has ended in its next update, so the hiding transition needs
    // this frame to begin.
    Step(1);
    EXPECT_FALSE(panel->get_IsSpecialViewBusy());
    EXPECT_EQ(tweener->get_TargetState(), 0);
}

TEST_F(SpecialViewPanelTest, ActionsAreHandledEvenWhenNothingCanHappen) {
    // An unknown action is refused, which leaves it for other handlers.
    EXPECT_FALSE(panel->HandleAction("SomethingElse", nullptr, {}));
    // not scoped: no focus starts, still handled
    EXPECT_TRUE(panel->HandleAction(SpecialViewPanel::StartSpecialViewAction, nullptr, {}));
    EXPECT_FALSE(rig->get_IsFocusActive());
    shooter->get_AimController()->get_AimMachine().ChangeState(3);
    EXPECT_TRUE(panel->HandleAction(SpecialViewPanel::StartSpecialViewAction, nullptr, {}));
    EXPECT_TRUE(rig->get_IsFocusActive());
    EXPECT_TRUE(panel->get_IsSpecialViewBusy());
    // The earlier attempt while not scoped cost nothing: 3 charges less the one used here leave 2.
    EXPECT_EQ(Charges()->get_DisplayUses(), 2);
    // With no shooter there is neither an aim state nor a gun to ask, yet both actions must still
    // report themselves handled.
    root->set_Shooter(nullptr);
    EXPECT_TRUE(panel->HandleAction(SpecialViewPanel::UseScopeConsumableAction, nullptr, {}));
    EXPECT_TRUE(panel->HandleAction(SpecialViewPanel::StartSpecialViewAction, nullptr, {}));
}

}  // namespace

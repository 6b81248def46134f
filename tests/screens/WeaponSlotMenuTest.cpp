/*
 * Tests how a weapon menu with three slot buttons tracks the shooter's slots and asks for a weapon
 * switch. The fixture builds a booted mission, equips two weapons in the player profile and wires
 * the menu by hand, then steps the scene until the aim machine reaches state 1. The tests send
 * actions straight to the menu and slot buttons and read the outcome from mark visibility, button
 * state, touch area size and the aim controller's pending request. A request takes effect only
 * over later steps, so tests step the scene before they check the selected slot.
 */
#include <gtest/gtest.h>

#include "screens/RootObject.h"
#include "app/AppRoot.h"
#include "app/BootSequence.h"
#include "missions/MissionSession.h"
#include "app/EventScheduler.h"
#include "core/InputEvent.h"
#include "core/InputResponse.h"
#include "core/InputTrackingRecord.h"
#include "engine/BoxCollider.h"
#include "presentation/ImpactEffects.h"
#include "screens/MissionHudController.h"
#include "screens/WeaponSlotMenu.h"
#include "vromi/VromiButton.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::VromiButton;
using game::WeaponSlotButton;
using game::WeaponSlotMenu;

// A mission with a rifle in slot 0 and a shotgun in slot 1, slot 2 empty, and
// the weapon menu with one button per slot.
class WeaponSlotMenuTest : public WeaponFixture {
protected:
    // The order matters: the boot has to finish before the mode and the profile are touched, and
    // the aim starts only once the menu is wired. The fatal assertions keep a test body from
    // running on a half-built scene.
    void SetUp() override {
        WeaponFixture::SetUp();
        root = CreateRootObject();
        // A mission is set up: the boot's first level does not replace this scene.
        root->get_MissionSession()->set_IsMissionSetUp(true);
        MakeRig();
        shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle", 1))),
                               MakeGun(MakeRecord(MakeGunDefinition("shotgun", 2)))});
        root->set_Shooter(shooter);
        aim = shooter->get_AimController();
        // The boot runs to its end (its first level is this scene) before the mission mode.
        for (int i = 0; i < 60 && root->get_Boot()->get_Outcome() == game::BootSequence::Outcome::Running; ++i) Step(1);
        root->SetMode(game::AppRoot::kModeMission);  // after the root's start, which begins the boot
        game::PlayerProfile* current = game::PlayerProfile::get_Instance();  // the boot's
        ASSERT_NE(current, nullptr);
        // Indices are looked up by id instead of assumed, so weapons already owned by the profile
        // do not shift the equipped slots. A failed add shows up in the SetEquipped assertions
        // below.
        for (const char* id : {"rifle", "shotgun"}) (void)current->get_OwnedWeapons().AddWeapon(id);
        ASSERT_TRUE(current->SetEquipped(current->get_OwnedWeapons().IndexOf("rifle"), 0));
        ASSERT_TRUE(current->SetEquipped(current->get_OwnedWeapons().IndexOf("shotgun"), 1));
        (void)current->SetEquipped(-1, 2);

        engine::GameObject* menuObject = engine::GameObject::Create("WeaponMenu");
        // Kept inactive until the collider, toggle and slot list are assigned. No step runs before
        // the object is activated again, so the scene never advances with a partly wired menu.
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<WeaponSlotMenu>();
        menu->touchArea = menuObject->AddComponent<engine::BoxCollider>();
        menu->touchArea->set_size({1.0f, 1.0f, 1.0f});
        // Differs from the collapsed size only in x, 3 against 1, so the touch area's size alone
        // tells whether the menu is open.
        menu->expandedSize = {3.0f, 1.0f, 1.0f};
        menu->expandedCenter = {1.0f, 0.0f, 0.0f};
        menu->toggleButton = engine::GameObject::Create("Toggle")->AddComponent<VromiButton>();
        for (int slot = 0; slot < 3; ++slot) {
            engine::GameObject* object = engine::GameObject::Create("Slot" + std::to_string(slot));
            auto* entry = object->AddComponent<WeaponSlotButton>();
            entry->slot = slot;
            engine::GameObject* buttonObject = engine::GameObject::Create("Button");  // the menu hides it
            // The button sits on a child object, so hiding it leaves the slot entry's own object
            // active.
            buttonObject->get_transform()->SetParent(object->get_transform(), false);
            entry->button = buttonObject->AddComponent<VromiButton>();
            // Each mark gets an object of its own, which lets a test check one mark's visibility
            // without affecting another.
            for (auto* mark : {&entry->currentMark, &entry->emptyMark, &entry->otherMark, &entry->styleOnMark,
                               &entry->styleOffMark, &entry->emptyStyleOnMark, &entry->emptyStyleOffMark})
                *mark = engine::GameObject::Create("Mark");
            buttons[slot] = entry;
            menu->slotButtons.emplace_back(entry);
        }
        menuObject->SetActive(true);
        Step(1);
        aim->Begin();
        // Waits at most 120 steps. The assertion after the loop turns a timeout into a setup
        // failure.
        for (int i = 0; i < 120 && aim->get_AimMachine().get_CurrentStateId() != 1; ++i) Step(1);
        ASSERT_EQ(aim->get_AimMachine().get_CurrentStateId(), 1);
    }

    static bool Disabled(const WeaponSlotButton* entry) {
        return entry->button->get_VisualState() == VromiButton::Disabled;
    }
    // Hands a Down event directly to the button, without going through input dispatch. No Up
    // follows, so the finger counts as resting on the button for the rest of the test.
    static void Touch(VromiButton* button) {
        game::InputTrackingRecord record(game::InputEvent(game::InputEventKind::Down, 0, 0.0f, 0.0f), {});
        game::InputResponse response = game::InputResponse::Unhandled;
        button->HandleInput(record, response);
    }

    game::AppRoot* root = nullptr;
    game::PlayerShooter* shooter = nullptr;
    game::AimController* aim = nullptr;
    WeaponSlotMenu* menu = nullptr;
    // Indexed by slot; these are the same components the menu holds in slotButtons.
    WeaponSlotButton* buttons[3] = {};
};

TEST_F(WeaponSlotMenuTest, MarksAndStatesFollowTheSlots) {
    EXPECT_TRUE(buttons[0]->currentMark->get_activeSelf());
    EXPECT_FALSE(buttons[0]->otherMark->get_activeSelf());
    EXPECT_TRUE(buttons[1]->otherMark->get_activeSelf());
    EXPECT_FALSE(Disabled(buttons[1]));
    // the empty slot: always disabled, the empty marks
    EXPECT_FALSE(buttons[2]->get_HasWeapon());
    EXPECT_TRUE(Disabled(buttons[2]));
    EXPECT_TRUE(buttons[2]->emptyMark->get_activeSelf());
    EXPECT_TRUE(buttons[2]->emptyStyleOffMark->get_activeSelf());
    // Both ordinary style marks must be off, because an empty slot shows its style through the
    // separate empty pair.
    EXPECT_FALSE(buttons[2]->styleOffMark->get_activeSelf());
    EXPECT_FALSE(buttons[2]->styleOnMark->get_activeSelf());
}

TEST_F(WeaponSlotMenuTest, TheSwitchIsBlockedByZoomingTheHoldAndTheHudLock) {
    auto* hud = engine::GameObject::Create("Hud")->AddComponent<game::MissionHudController>();
    struct Case {
        const char* name;
        bool blocked, held, locked;
    };
    // The free case has to come first: nothing in the loop takes the zoom machine back out of its
    // zooming state.
    for (const Case& c : {Case{"free", false, false, false}, Case{"zooming", true, false, false},
                          Case{"held", false, true, false}, Case{"switch locked", false, false, true}}) {
        SCOPED_TRACE(c.name);
        // Both flags are written on every pass, so the hold from one case is cleared before the
        // next.
        shooter->set_HoldByScript(c.held);
        hud->set_SpareLocked(c.locked);
        Step(1);
        // The view zooms along its track: the zoom machine in its zooming state.
        if (c.blocked) {
            // Forced after the step and followed by a direct Update, so the button reads the
            // zooming state before another step can move the machine on.
            aim->get_ZoomMachine().ChangeState(1);
            buttons[1]->Update();
        }
        const bool blocked = c.blocked || c.held || c.locked;
        EXPECT_EQ(WeaponSlotButton::IsSwitchBlocked(), blocked);
        // Slot 1 holds a weapon, so its disabled state reflects the block alone; slot 2 would be
        // disabled in every case.
        EXPECT_EQ(Disabled(buttons[1]), blocked);
    }
}

TEST_F(WeaponSlotMenuTest, SelectingASlotCollapsesTheMenuAndSwitchesOnlyToAnotherEquippedSlot) {
    EXPECT_FALSE(menu->get_IsExpanded());
    EXPECT_FALSE(buttons[1]->button->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(menu->HandleAction(WeaponSlotMenu::OpenAction, nullptr, {}));
    EXPECT_TRUE(menu->get_IsExpanded());
    EXPECT_TRUE(buttons[1]->button->get_gameObject()->get_activeSelf());
    EXPECT_EQ(menu->touchArea->get_size(), engine::Vector3(3.0f, 1.0f, 1.0f));

    // The selections that must not switch come first, while the request is still kNone. They
    // return true all the same: the action is handled even when no switch follows.
    EXPECT_TRUE(buttons[0]->HandleAction(WeaponSlotButton::SelectAction, nullptr, {}));  // the current slot
    EXPECT_FALSE(menu->get_IsExpanded());
    EXPECT_EQ(menu->touchArea->get_size(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(aim->get_Request(), game::AimController::kNone);
    EXPECT_TRUE(buttons[2]->HandleAction(WeaponSlotButton::SelectAction, nullptr, {}));  // empty
    EXPECT_EQ(aim->get_Request(), game::AimController::kNone);
    EXPECT_FALSE(buttons[1]->HandleAction("Other", nullptr, {}));

    EXPECT_TRUE(buttons[1]->HandleAction(WeaponSlotButton::SelectAction, nullptr, {}));
    EXPECT_EQ(aim->get_Request(), game::AimController::kWeaponSwitch);
    // Selecting only files a request; the slot changes some steps later, with 240 as the limit.
    for (int i = 0; i < 240 && shooter->get_SelectedSlot() != 1; ++i) Step(1);
    EXPECT_EQ(shooter->get_SelectedSlot(), 1);
    // One more step lets the buttons refresh their marks after the slot change.
    Step(1);
    EXPECT_TRUE(buttons[1]->currentMark->get_activeSelf());
    EXPECT_TRUE(buttons[0]->otherMark->get_activeSelf());
}

TEST_F(WeaponSlotMenuTest, AReleaseOverASlotButtonKeepsTheMenuOpen) {
    EXPECT_TRUE(menu->HandleAction(WeaponSlotMenu::OpenAction, nullptr, {}));
    Touch(buttons[1]->button.get());
    EXPECT_TRUE(menu->HandleAction(WeaponSlotMenu::ReleaseAction, nullptr, {}));
    EXPECT_TRUE(menu->get_IsExpanded());
    // The release itself left the menu open; this step checks that the regular update does not
    // close it either.
    Step(1);
    EXPECT_TRUE(menu->get_IsExpanded());  // a finger on a slot button keeps it open
    EXPECT_TRUE(buttons[1]->styleOnMark->get_activeSelf());
    // An explicit close wins over the resting finger and takes effect without a step.
    EXPECT_TRUE(menu->HandleAction(WeaponSlotMenu::CloseAction, nullptr, {}));
    EXPECT_FALSE(menu->get_IsExpanded());
    EXPECT_TRUE(menu->HandleAction(WeaponSlotMenu::OpenAction, nullptr, {}));
    Step(1);
    EXPECT_TRUE(menu->get_IsExpanded());  // the finger is still on the slot button
}

}  // namespace

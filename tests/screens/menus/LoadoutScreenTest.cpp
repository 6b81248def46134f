/*
 * Tests the loadout screen's logic on a screen assembled by hand over the shipped game data. Open
 * builds the screen with its previews, slot objects and a set of tweeners that take part in the
 * module view or must stay out of it. Tests change the profile before opening, then send actions
 * through HandleAction and finish model loads with CompleteLoad, without waiting for real loading.
 * The chosen slot and the pending carrousel request are static, so TearDown clears both.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "screens/ActionWatch.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/menus/LoadoutScreen.h"
#include "screens/menus/MenuScreenFixture.h"
#include "store/CarrouselScreen.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiButtonContainerStateTracker.h"
#include "vromi/VromiButtonReactions.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"

namespace {

using game::LoadoutScreen;

// The loadout over the shipped game data: the profile's primary slot holds
// its starter gun, the secondary slot is empty.
class LoadoutScreenTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        LoadoutScreen::CurrentSlot = 0;
        // The starter gun's id is read from the profile and not written out here, so the tests
        // hold for any starter gun that the game data knows.
        primaryId = Profile().GetEquippedWeaponId(0);
        ASSERT_FALSE(primaryId.empty());
        ASSERT_NE(game::GameDatabase::get_Instance().GetWeapon(primaryId), nullptr);
        // An index of -1 equips nothing, which makes slot 1 the empty slot that several tests rely
        // on.
        Profile().SetEquipped(-1, 1);
    }
    void TearDown() override {
        LoadoutScreen::CurrentSlot = 0;
        (void)game::CarrouselScreen::TakeRequest();
        MenuScreenFixture::TearDown();
    }
    // Builds the screen while its object is inactive, so it is enabled only once all its fields
    // are set. Changes to the profile that a test wants shown on opening must therefore be made
    // before this call.
    LoadoutScreen* Open() {
        engine::GameObject* object = engine::GameObject::Create("Loadout");
        object->SetActive(false);
        auto* screen = object->AddComponent<LoadoutScreen>();
        screen->primaryPreview = Child(object, "PrimaryPreview")->AddComponent<game::WeaponPreview>();
        screen->secondaryPreview = Child(object, "SecondaryPreview")->AddComponent<game::WeaponPreview>();
        screen->weaponNameText = Child(object, "Name")->AddComponent<game::VromiText>();
        // A marker text: a test that still finds it knows that the screen never wrote a weapon
        // name.
        screen->weaponNameText->set_Text("unchanged");
        screen->weaponActionButton = Child(object, "Change")->AddComponent<game::VromiButton>();
        screen->primarySlotObject = Child(object, "PrimarySlot");
        screen->secondarySlotObject = Child(object, "SecondarySlot");
        screen->primaryLoadedObject = Child(object, "PrimaryLoaded");
        screen->secondaryLoadedObject = Child(object, "SecondaryLoaded");
        // a button whose pressed look moves a tweened panel, and one that only carries a tweener itself
        movingTweener = Child(object, "MovingPanel")->AddComponent<game::VromiTransitionTweener>();
        engine::GameObject* moving = Child(object, "MovingButton");
        movingButton = moving->AddComponent<game::VromiButton>();
        moving->AddComponent<game::VromiButtonContainerStateTracker>();
        auto* reaction = moving->AddComponent<game::VromiReactionMove>();
        // This reaction links the button to the tweened panel. The screen has to follow it from
        // button to target to know which buttons must rest while the panel moves.
        reaction->stateName = "Pressed";
        reaction->target = movingTweener->get_gameObject();
        engine::GameObject* still = Child(object, "StillButton");
        stillButton = still->AddComponent<game::VromiButton>();
        // The tweener sits on the button itself and no reaction points to it, so this button must
        // stay usable in the module view.
        still->AddComponent<game::VromiTransitionTweener>();
        excluded = Child(object, "Excluded")->AddComponent<game::VromiTransitionTweener>();
        // Listed as excluded on the screen, so the module view must leave this tweener idle
        // although it is a child like the others.
        screen->excludedTweeners.emplace_back(excluded);
        // its hide plays its second transition kind
        secondKind = Child(object, "SecondKind")->AddComponent<game::VromiTransitionTweener>();
        secondKind->triggerMode = 3;
        object->SetActive(true);
        Step(1);
        return screen;
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform());
        return child;
    }

    std::string primaryId;
    // These parts belong to the screen that Open built last; each call to Open replaces them.
    game::VromiButton* movingButton = nullptr;
    game::VromiButton* stillButton = nullptr;
    game::VromiTransitionTweener* movingTweener = nullptr;
    game::VromiTransitionTweener* excluded = nullptr;
    game::VromiTransitionTweener* secondKind = nullptr;
};

// A slot object is active only while its slot can be picked. At the start that is the secondary
// one; after the pick the current slot is 1, the weapon button is hidden and disabled, and the
// name stays as it was, since an empty slot has none to show.
TEST_F(LoadoutScreenTest, TheEquippedSlotShowsItsGunAndAnEmptySlotNone) {
    LoadoutScreen* screen = Open();
    EXPECT_EQ(screen->primaryPreview->get_ShownWeaponId(), primaryId);
    EXPECT_TRUE(screen->weaponActionButton->get_gameObject()->get_activeSelf());
    // the equipped slot cannot be picked again; the empty one can
    EXPECT_FALSE(screen->primarySlotObject->get_activeSelf());
    EXPECT_TRUE(screen->secondarySlotObject->get_activeSelf());
    const std::string name = screen->weaponNameText->get_Text();
    EXPECT_TRUE(screen->HandleAction(LoadoutScreen::SelectSecondarySlotAction, nullptr, {}));
    EXPECT_EQ(LoadoutScreen::get_CurrentSlot(), 1);
    EXPECT_FALSE(screen->weaponActionButton->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(screen->weaponActionButton->get_Disabled());
    EXPECT_EQ(screen->weaponNameText->get_Text(), name);
    EXPECT_EQ(screen->secondaryPreview->get_ShownWeaponId(), "");
    // the primary slot object is inactive: the pick is handled and changes nothing
    EXPECT_TRUE(screen->HandleAction(LoadoutScreen::SelectPrimarySlotAction, nullptr, {}));
    EXPECT_EQ(LoadoutScreen::get_CurrentSlot(), 1);
}

TEST_F(LoadoutScreenTest, AnUnknownEquippedWeaponShowsAnEmptySlotAndIsLogged) {
    // AddWeapon returns the index of the new entry, which is what SetEquipped takes; the id itself
    // is not checked against the game data here.
    const int ghost = Profile().get_OwnedWeapons().AddWeapon("weapon_not_in_the_data");
    Profile().SetEquipped(ghost, 0);
    ASSERT_EQ(Profile().GetEquippedWeaponId(0), "weapon_not_in_the_data");
    LoadoutScreen* screen = Open();
    EXPECT_FALSE(screen->weaponActionButton->get_gameObject()->get_activeSelf());
    // The screen was opened on the unknown weapon, so the marker text from Open is still there.
    EXPECT_EQ(screen->weaponNameText->get_Text(), "unchanged");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "unknown weapon 'weapon_not_in_the_data'"));
}

// Preview and loaded mark are moved out of the screen so that they survive it. A load finishing
// afterwards must not reach back into the destroyed screen, which would show up as the mark being
// switched on.
TEST_F(LoadoutScreenTest, APreviewThatFinishesAfterTheScreenIsGoneChangesNothing) {
    LoadoutScreen* screen = Open();
    game::WeaponPreview* preview = screen->primaryPreview.get();
    engine::GameObject* loaded = screen->primaryLoadedObject.get();
    preview->get_transform()->SetParent(nullptr);
    loaded->get_transform()->SetParent(nullptr);
    engine::Object::DestroyImmediate(screen->get_gameObject());
    // Switched off explicitly, so that being active later could only come from the late load.
    loaded->SetActive(false);
    preview->CompleteLoad(true);
    EXPECT_FALSE(loaded->get_activeSelf());
}

// Switches the module view on and off. On the way in the moving button rests and its panel's
// tweener runs; on the way back the button returns. The excluded tweener stays idle both times,
// and a slot pick in between is answered with true but changes nothing.
TEST_F(LoadoutScreenTest, TheModuleViewMovesItsTweenersAndHidesAndRestoresTheMovingButtons) {
    LoadoutScreen* screen = Open();
    screen->primaryPreview->CompleteLoad(true);
    EXPECT_TRUE(screen->primaryLoadedObject->get_activeSelf());
    // Playing this tweener to its end leaves it at kind 2, which the module view must skip;
    // finishing it first means that not being idle later could only come from the screen.
    ASSERT_TRUE(secondKind->Play(0, false));
    secondKind->JumpToEnd();
    ASSERT_EQ(secondKind->get_Kind(), 2);
    EXPECT_TRUE(screen->HandleAction(LoadoutScreen::ToggleModuleViewAction, nullptr, {}));
    ASSERT_TRUE(screen->get_ModuleViewActive());
    EXPECT_TRUE(screen->primaryPreview->get_IsModuleView());
    EXPECT_FALSE(movingButton->get_Active());
    EXPECT_TRUE(stillButton->get_Active()) << "no state reaction drives a tweened object";
    EXPECT_FALSE(movingTweener->get_IsIdle());
    // The screen sets its own duration on the tweener: the first transition on the way in, and the
    // second on the way back.
    EXPECT_FLOAT_EQ(movingTweener->transition1.duration, LoadoutScreen::ModuleTransitionSeconds);
    EXPECT_TRUE(excluded->get_IsIdle());
    EXPECT_TRUE(secondKind->get_IsIdle()) << "only tweeners of the first kind move";
    // no slot change while the module view is on
    EXPECT_TRUE(screen->HandleAction(LoadoutScreen::SelectSecondarySlotAction, nullptr, {}));
    EXPECT_EQ(LoadoutScreen::get_CurrentSlot(), 0);
    EXPECT_TRUE(screen->HandleAction(LoadoutScreen::ToggleModuleViewAction, nullptr, {}));
    EXPECT_FALSE(screen->get_ModuleViewActive());
    EXPECT_TRUE(movingButton->get_Active());
    EXPECT_FLOAT_EQ(movingTweener->transition2.duration, LoadoutScreen::ModuleTransitionSeconds);
    EXPECT_TRUE(excluded->get_IsIdle());
}

TEST_F(LoadoutScreenTest, TheLoadedModelWearsTheSlotsInstalledParts) {
    // Module slots count from 1 while the stored list counts from 0, so option 1 for slot 3 is
    // found at index 2.
    Profile().SetInstalledModule(primaryId, 3, 1);
    const auto installed = Profile().GetEquippedWeaponEntry(0);
    ASSERT_NE(installed, nullptr);
    ASSERT_GT(installed->size(), 2u);
    ASSERT_EQ((*installed)[2], 1) << "slot 3's option";
    LoadoutScreen* screen = Open();
    screen->primaryPreview->CompleteLoad(true);
    // The preview must wear the whole stored list, not just the one part changed here.
    EXPECT_EQ(screen->primaryPreview->get_AppliedModules(), *installed);
    EXPECT_TRUE(screen->primaryLoadedObject->get_activeSelf());
}

// The screen leaves a request behind and sends an action; the carrousel takes the request when it
// opens. It must name the current slot and its gun, and carry no mission, sale item or price
// override.
TEST_F(LoadoutScreenTest, ChangingTheWeaponOpensTheCarrouselOnTheSlotsGunForNoMission) {
    (void)game::CarrouselScreen::TakeRequest();
    LoadoutScreen* screen = Open();
    // Drops whatever was sent while the screen opened, so the comparison below covers only the
    // change action.
    seen.actions.clear();
    EXPECT_TRUE(screen->HandleAction(LoadoutScreen::ChangeLoadoutWeaponAction, nullptr, {}));
    EXPECT_EQ(seen.actions, std::vector<std::string>{LoadoutScreen::ShowCarrouselAction});
    const std::optional<game::CarrouselRequest> request = game::CarrouselScreen::TakeRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->get_WeaponId(), primaryId);
    EXPECT_EQ(request->get_SlotId(), 0);
    EXPECT_FALSE(request->slotIsDefault);
    EXPECT_EQ(request->mission.get(), nullptr);
    EXPECT_EQ(request->saleItem.get(), nullptr);
    EXPECT_EQ(request->priceOverride, 0);
}

TEST_F(LoadoutScreenTest, ShowLoadoutLogsOnceAndTravelsOn) {
    LoadoutScreen* screen = Open();
    // Answering false lets the action travel on to other handlers, both the first time and when it
    // is repeated.
    EXPECT_FALSE(screen->HandleAction(LoadoutScreen::ShowLoadoutAction, nullptr, {}));
    EXPECT_TRUE(screen->get_ScreenContextLogged());
    EXPECT_FALSE(screen->HandleAction(LoadoutScreen::ShowLoadoutAction, nullptr, {}));
    EXPECT_FALSE(screen->HandleAction("Other", nullptr, {}));
}

TEST_F(LoadoutScreenTest, OpeningReleasesTheRootsHeldPrompts) {
    // Puts the root into a busy state first, so being idle afterwards can only come from opening
    // the screen.
    root->SetMissionFlowActive(true);
    ASSERT_FALSE(root->IsMissionFlowIdle());
    (void)Open();
    EXPECT_TRUE(root->IsMissionFlowIdle()) << "the root's held prompts may show once the loadout is up";
}

// Counts of 3 and 1 show the badge with the number as text; 0 hides it and empties the text as
// well, so no old number can remain.
TEST_F(LoadoutScreenTest, TheGoalBadgeShowsTheWaitingCountAndHidesAtZero) {
    struct Case {
        std::int32_t count;
        bool shown;
        const char* text;
    };
    for (const Case& c : {Case{3, true, "3"}, Case{1, true, "1"}, Case{0, false, ""}}) {
        SCOPED_TRACE(c.count);
        Profile().set_GoalBadgeCount(c.count);
        LoadoutScreen* screen = Open();
        // The badge is attached after the screen has opened, so opening did not fill it and the
        // explicit refresh below has to.
        screen->goalBadge = Child(screen->get_gameObject(), "Badge");
        screen->goalBadgeText = Child(screen->get_gameObject(), "BadgeText")->AddComponent<game::VromiText>();
        screen->goalBadgeText->set_Text("stale");
        // Starts from the opposite of the expected state, so a refresh that did nothing would fail
        // in each case.
        screen->goalBadge->SetActive(!c.shown);
        screen->RefreshGoalBadge();
        EXPECT_EQ(screen->goalBadge->get_activeSelf(), c.shown);
        EXPECT_EQ(screen->goalBadgeText->get_Text(), c.text);
        // Each case opens its own screen, so the previous one is removed at once.
        engine::Object::DestroyImmediate(screen->get_gameObject());
    }
}

}  // namespace

/*
 * Plays the transitions stored in UI prefabs and checks where each one starts and where it lands.
 * Each test loads a prefab, copies it or one of its parts, triggers the transition through the
 * component that owns it, and reads the tweener's state together with the position, scale or alpha
 * of what it moves. Playing forward ends in state 1 and playing back ends in state 0. Checks made
 * with no Step before them prove that a call acts at once, while checks after StepSeconds prove
 * where an animation settles. The first-show flag of the event button is shared between screens,
 * so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/MissionObjectivePanel.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "screens/BountyListItem.h"
#include "screens/RewardItemsView.h"
#include "screens/ScheduledEventButton.h"
#include "screens/ScopeViewPanel.h"
#include "screens/menus/MenuScreenFixture.h"
#include "store/WeaponTimerPanel.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiSprite.h"
#include "vromi/VromiTransitionTweener.h"

namespace {

// The shipped screens' show and hide transitions, played by the screens that hold them.
class ShippedTransitionsTest : public MenuScreenFixture {
protected:
    // A fatal assertion inside the base SetUp returns from that function alone. The wrapper makes
    // this SetUp return as well instead of going on with a half-built fixture.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        game::ScheduledEventButton::ResetFirstShow();
    }
    // The button test leaves the flag at false, so it is put back here for whatever runs next in
    // the same process.
    void TearDown() override {
        game::ScheduledEventButton::ResetFirstShow();
        MenuScreenFixture::TearDown();
    }

    // Gives null both for a path that does not load and for a copy that is not a GameObject, so
    // callers assert on the result before using it.
    static engine::GameObject* Spawn(const char* path) {
        auto* prefab = engine::Resources::Load<engine::GameObject>(path);
        if (prefab == nullptr) return nullptr;
        return dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    }

    // The first transform with the name wins, in the order the engine lists them, so later objects
    // of the same name are ignored. The root is dereferenced unchecked and must not be null; a
    // name that is not found gives null.
    static engine::GameObject* Child(engine::GameObject* root, const char* name) {
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->get_gameObject()->get_name() == name) return t->get_gameObject();
        return nullptr;
    }

    // Accepts null, so the result of Child can be passed straight in. A missing object or sprite
    // gives -1, which fails the checks for an alpha of 1 or near 0.
    static float AlphaOf(engine::GameObject* object) {
        const auto* sprite = object != nullptr ? object->GetComponent<game::VromiSprite>() : nullptr;
        return sprite != nullptr ? sprite->get_Color().a : -1.0f;
    }
};

TEST_F(ShippedTransitionsTest, TheObjectivePanelFadesItsRevealInOnlyWhenRevealed) {
    const game::MissionDefinition* mission = game::GameDatabase::get_Instance().GetMission("forest_deer_hunt");
    ASSERT_NE(mission, nullptr);
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/MissionObjectivePanel");
    ASSERT_NE(prefab, nullptr);
    // Both passes use the same mission and prefab and differ in the last argument alone, so any
    // difference in the effect comes from the reveal flag. Each pass gets a parent of its own.
    for (const bool reveal : {false, true}) {
        SCOPED_TRACE(reveal ? "revealed" : "not revealed");
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        game::MissionObjectivePanel* panel =
            game::MissionObjectivePanel::Create(mission, prefab, prefab, parent, parent, reveal);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->get_RevealEffects().size(), 1u);
        game::VromiTransitionTweener* effect = panel->get_RevealEffects().front().get();
        ASSERT_NE(effect, nullptr);
        // With playOnStart set, the effect would start by itself and the unrevealed pass could not
        // stay idle.
        EXPECT_FALSE(effect->playOnStart);
        engine::GameObject* root = effect->get_gameObject();
        EXPECT_EQ(root->get_name(), "Reveal");
        if (!reveal) {
            // Two frames give a wrongly started effect the chance to show itself before the idle
            // check.
            Step(2);
            EXPECT_TRUE(effect->get_IsIdle());
            EXPECT_FALSE(root->get_activeSelf());
            continue;
        }
        // No frame has run yet: Create itself must have activated the effect, started it and
        // applied the starting scale of 1.3.
        EXPECT_TRUE(root->get_activeSelf());
        EXPECT_FALSE(effect->get_IsIdle());
        EXPECT_FLOAT_EQ(root->get_transform()->get_localScale().x, 1.3f);
        Step(1);
        EXPECT_LT(AlphaOf(Child(root, "RevealFlash")), 0.5f) << "the flash starts transparent";
        // One second outlasts the whole effect, which leaves the scale at 1.0 and the flash
        // opaque.
        StepSeconds(1.0f);
        EXPECT_TRUE(effect->get_IsIdle());
        EXPECT_EQ(effect->get_CurrentState(), 1);
        EXPECT_FLOAT_EQ(root->get_transform()->get_localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(AlphaOf(Child(root, "RevealFlash")), 1.0f);
    }
    // Counted after the loop, so an error logged in either pass fails the test.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedTransitionsTest, TheSpecialViewPanelsTransitionLandsShownAndHidden) {
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/MissionHud");
    ASSERT_NE(prefab, nullptr);
    auto* shipped = prefab->GetComponentInChildren<game::SpecialViewPanel>(true);
    ASSERT_NE(shipped, nullptr);
    // Copies just the panel's own object out of the HUD prefab, so the rest of the HUD takes no
    // part in the test.
    auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(shipped->get_gameObject()));
    ASSERT_NE(copy, nullptr);
    auto* panel = copy->GetComponent<game::SpecialViewPanel>();
    engine::GameObject* root = Child(copy, "Transition");
    ASSERT_NE(root, nullptr);
    auto* tweener = root->GetComponent<game::VromiTransitionTweener>();
    ASSERT_NE(tweener, nullptr);

    // The second argument asks for no animation, which is why the tweener must be idle at its end
    // with no Step in between. Hiding lands in state 1, at y -40 and scale 0.8.
    panel->PlayTransitions(false, false);
    EXPECT_TRUE(tweener->get_IsIdle());
    EXPECT_EQ(tweener->get_CurrentState(), 1);
    EXPECT_FLOAT_EQ(root->get_transform()->get_localPosition().y, -40.0f);
    EXPECT_FLOAT_EQ(root->get_transform()->get_localScale().x, 0.8f);

    // Showing after hiding gives the state 0 checks something to prove: y has to come back from
    // -40 to 0 and the scale from 0.8 to 1.
    panel->PlayTransitions(true, false);
    EXPECT_TRUE(tweener->get_IsIdle());
    EXPECT_EQ(tweener->get_CurrentState(), 0);
    EXPECT_FLOAT_EQ(root->get_transform()->get_localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(root->get_transform()->get_localScale().x, 1.0f);
}

TEST_F(ShippedTransitionsTest, TheScheduledEventButtonSlidesInOnlyOnItsFirstShow) {
    // The order of the passes matters. The first screen uses up the first-show flag that SetUp
    // reset, and the second must find it used.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first show" : "later show");
        engine::GameObject* screen = Spawn("UI/GameFlowScreen");
        ASSERT_NE(screen, nullptr);
        engine::GameObject* button = Child(screen, "ScheduledEventButton");
        ASSERT_NE(button, nullptr);
        auto* tweener = button->GetComponent<game::VromiTransitionTweener>();
        ASSERT_NE(tweener, nullptr);
        Step(1);
        // After one frame the tweener is busy on the first show and idle on the later one.
        EXPECT_EQ(tweener->get_IsIdle(), !first);
        if (first) {
            // The resting place is y -180 and the slide comes from below it, so a smaller y means
            // the button is still on its way. The later show skips this wait and must already be
            // at -180.
            EXPECT_LT(button->get_transform()->get_localPosition().y, -180.0f) << "still sliding in";
            StepSeconds(1.0f);
        }
        EXPECT_TRUE(tweener->get_IsIdle());
        EXPECT_FLOAT_EQ(button->get_transform()->get_localPosition().y, -180.0f);
        EXPECT_FALSE(game::ScheduledEventButton::get_FirstShow());
        // Removes the screen at once, so the second pass does not run beside the first one's
        // button.
        engine::Object::DestroyImmediate(screen);
    }
}

TEST_F(ShippedTransitionsTest, TheBountyRowsRewardViewLandsAtOnceWhenShownWithoutAnimation) {
    game::StoreItemDefinition* reward = game::GameDatabase::get_Instance().GetStoreItem("reward_goal_gems");
    ASSERT_NE(reward, nullptr);
    engine::GameObject* row = Spawn("UI/BountyListItem");
    ASSERT_NE(row, nullptr);
    auto* item = row->GetComponent<game::BountyListItem>();
    ASSERT_NE(item, nullptr);
    Step(1);
    // False asks for no animation. The state and position checks below follow without a Step, so
    // the view has to be at its end as soon as this call returns.
    item->get_Data().ShowReward(reward, false);
    game::RewardItemsView* shown = item->get_Data().get_ShownRewardView();
    ASSERT_NE(shown, nullptr) << log.Dump();
    engine::GameObject* view = shown->get_gameObject();
    auto* tweener = view->GetComponent<game::VromiTransitionTweener>();
    ASSERT_NE(tweener, nullptr);
    EXPECT_TRUE(view->get_activeSelf());
    EXPECT_TRUE(tweener->get_IsIdle());
    EXPECT_EQ(tweener->get_CurrentState(), 1);
    EXPECT_FLOAT_EQ(view->get_transform()->get_localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(view->get_transform()->get_localPosition().y, -10.0f);
    // The panel's alpha is read one frame later than the position.
    Step(1);
    EXPECT_FLOAT_EQ(AlphaOf(Child(view, "RewardPanel")), 1.0f);

    // hiding it again runs the same transition back to its start
    ASSERT_TRUE(tweener->PlayBackward());
    // Long enough for the way back, from state 1 to 0 and from x 0 to x 60.
    StepSeconds(1.0f);
    EXPECT_EQ(tweener->get_CurrentState(), 0);
    // The position is compared as a plain float, but the alpha after it gets a tolerance of 1e-5,
    // the square root of the 1e-10 limit on the squared distance.
    EXPECT_FLOAT_EQ(view->get_transform()->get_localPosition().x, 60.0f);
    // The widget keeps a colour within the engine's colour equality (squared distance
    // below 1e-10) of the new one, so the last step's near-zero alpha may stay.
    EXPECT_NEAR(AlphaOf(Child(view, "RewardPanel")), 0.0f, 1e-5f);
}

// The purchase screen's gun panel hands its price buttons to its own transition, which
// then tints them with the panel.
TEST_F(ShippedTransitionsTest, TheGunPanelsTransitionTakesThePriceButtonsWhenTheyAreSwitchedOff) {
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/WeaponPurchaseScreen");
    ASSERT_NE(prefab, nullptr);
    engine::Transform* found = prefab->get_transform()->Find("GunStats");
    ASSERT_NE(found, nullptr);
    auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(found->get_gameObject()));
    ASSERT_NE(copy, nullptr);
    auto* stats = copy->GetComponent<game::StoreGunStats>();
    ASSERT_NE(stats, nullptr);
    game::WeaponTimerPanel& panel = stats->get_Panel();
    // The copied panel must point at the tweener on the copy, not at the one on the prefab.
    // Otherwise the checks below would look at a different object's widgets.
    ASSERT_EQ(panel.transitionTweener.get(), copy->GetComponent<game::VromiTransitionTweener>());
    ASSERT_NE(panel.mainPriceButton.get(), nullptr);
    ASSERT_NE(panel.altPriceButton.get(), nullptr);
    // Asks the tweener for its list on every call, so the answer reflects any change made since
    // the last one. It holds the panel by reference and is usable only while the copy exists.
    auto tinted = [&](const game::VromiWidget* widget) {
        const std::vector<game::VromiWidget*> widgets = panel.transitionTweener->GetTintedWidgets();
        return std::find(widgets.begin(), widgets.end(), widget) != widgets.end();
    };
    // One call has two effects: the price buttons join the tweener's tinted widgets and the main
    // one stops being active.
    stats->SetButtonsDisabled(true);
    EXPECT_TRUE(tinted(panel.mainPriceButton.get()));
    EXPECT_TRUE(tinted(panel.altPriceButton.get()));
    EXPECT_FALSE(panel.mainPriceButton->get_Active());
    engine::Object::DestroyImmediate(copy);
}

}  // namespace

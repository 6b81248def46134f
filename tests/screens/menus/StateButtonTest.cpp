/*
 * Drives a button widget that shows one of several looks depending on a state number and can
 * enable or disable its button. The fixture wires the widget by hand, with one object per state
 * and a separate locked one. The tests then check which look is visible, how the button ends up,
 * and how an action and its data are replaced.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "screens/menus/StateButton.h"
#include "vromi/VromiButton.h"

namespace {

using game::StateButton;

class StateButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        widget = engine::GameObject::Create("StateButton")->AddComponent<StateButton>();
        widget->button = engine::GameObject::Create("Button")->AddComponent<game::VromiButton>();
        for (int i = 0; i < StateButton::StateCount; ++i)
            widget->stateObjects.emplace_back(engine::GameObject::Create("State" + std::to_string(i)));
        widget->lockedObject = engine::GameObject::Create("Locked");
    }
    // The index of the one look shown (6 for the locked one), -1 for none.
    [[nodiscard]] int ShownLook() const {
        // The value 99 stands for more than one visible look. It matches no expected value, so a
        // look left on from an earlier state fails the test.
        int shown = -1;
        for (int i = 0; i < StateButton::StateCount; ++i)
            if (widget->stateObjects[static_cast<std::size_t>(i)]->get_activeSelf()) shown = shown == -1 ? i : 99;
        if (widget->lockedObject->get_activeSelf()) shown = shown == -1 ? 6 : 99;
        return shown;
    }
    StateButton* widget = nullptr;
};

TEST_F(StateButtonTest, EachStateShowsOneLookAndOnlySomeStatesTouchTheButton) {
    struct Case {
        int state;
        bool disabledBefore;
        int look;
        bool disabledAfter;
    };
    // States 1 and 2 start disabled and end enabled, and state 6 does the opposite. The other rows
    // end as they began; 7 and -1 lie outside the known states and show no look at all.
    const Case cases[] = {
        {0, true, 0, true},  {1, true, 1, false}, {2, true, 2, false}, {3, false, 3, false},
        {4, true, 4, true},  {5, false, 5, false}, {6, false, 6, true}, {7, false, -1, false},
        {-1, true, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // One widget serves all rows, so the starting value is set each time. Otherwise the row
        // before would decide it.
        widget->SetDisabled(c.disabledBefore);
        widget->SetState(c.state);
        EXPECT_EQ(ShownLook(), c.look);
        EXPECT_EQ(widget->button->get_Disabled(), c.disabledAfter);
        EXPECT_EQ(widget->button->get_Active(), !c.disabledAfter);
    }
}

TEST_F(StateButtonTest, SetActionReplacesTheFirstActionOrBecomesTheOnlyOne) {
    // The data is wrapped in std::string because std::any_cast needs the exact stored type; a bare
    // literal would be held as a character pointer.
    widget->SetAction("OpenWeapon", std::string("rifle"));
    ASSERT_EQ(widget->button->clickActions, std::vector<std::string>{"OpenWeapon"});
    EXPECT_EQ(std::any_cast<std::string>(widget->button->get_ActionDataGetter()()), "rifle");
    widget->button->clickActions.push_back("Second");
    // Replaces the entry at the front and keeps the one behind it. The data changes along with it,
    // here even from a string to an int.
    widget->SetAction("OpenPart", 7);
    EXPECT_EQ(widget->button->clickActions, (std::vector<std::string>{"OpenPart", "Second"}));
    EXPECT_EQ(std::any_cast<int>(widget->button->get_ActionDataGetter()()), 7);
}

}  // namespace

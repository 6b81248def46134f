/*
 * Pins down a button option: firing it runs the stored action with the button itself, through
 * which the action reads back the user data given at construction. A button built without an
 * action accepts the same call with no effect and can be given an action later.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"

namespace {

using game::DebugOptionButton;
using game::DebugOptionGroup;

TEST(DebugOptionButton, FireCallsTheActionWithTheButtonAndItsUserData) {
    DebugOptionGroup page;
    std::string seen;
    const DebugOptionButton* pressed = nullptr;
    DebugOptionButton button(
        page, "Grant coins",
        [&](DebugOptionButton& self) {
            pressed = &self;
            seen = std::any_cast<std::string>(self.get_UserData());
        },
        std::string("wallet"));
    EXPECT_TRUE(button.get_IsAction());
    EXPECT_EQ(button.get_Group(), &page);
    // A button carries no number, so value and max stay at zero and there is no value text to
    // show.
    EXPECT_EQ(button.get_Value(), 0.0f);
    EXPECT_EQ(button.get_Max(), 0.0f);
    EXPECT_EQ(button.GetValueText(), "");
    EXPECT_FALSE(button.IsBool());
    EXPECT_FALSE(button.IsEnum());
    button.Fire();
    EXPECT_EQ(pressed, &button);
    EXPECT_EQ(seen, "wallet");
}

TEST(DebugOptionButton, FireWithoutAnActionDoesNothing) {
    DebugOptionGroup page;
    DebugOptionButton button(page, "Nothing", nullptr, std::any());
    button.Fire();
    int fired = 0;
    button.SetAction([&fired](DebugOptionButton&) { ++fired; });
    button.Fire();
    EXPECT_EQ(fired, 1);
}

}  // namespace

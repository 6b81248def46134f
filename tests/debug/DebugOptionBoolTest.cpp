#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/MathAssertions.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"

namespace {

using game::DebugOptionBool;
using game::DebugOptionGroup;

// The calls an option's callback received, as (value, option) pairs.
struct Calls {
    std::vector<std::pair<bool, const DebugOptionBool*>> received;
    game::DebugOptionBoolCallback Callback() {
        return [this](bool value, DebugOptionBool& option) { received.emplace_back(value, &option); };
    }
};

bool Listed(const DebugOptionGroup& page, const game::DebugOption* option) {
    auto& mutablePage = const_cast<DebugOptionGroup&>(page);
    for (int i = 0; i < mutablePage.get_Count(); ++i)
        if (&mutablePage.GetOption(i) == option) return true;
    return false;
}

TEST(DebugOptionBool, JoinsTheDefaultPageWithItsNameAndValueAndLeavesItWhenDestroyed) {
    DebugOptionGroup& page = DebugOptionGroup::get_Default();
    const int before = page.get_Count();
    auto option = std::make_unique<DebugOptionBool>("Show hit boxes", true);
    EXPECT_EQ(page.get_Count(), before + 1);
    EXPECT_TRUE(Listed(page, option.get()));
    EXPECT_EQ(option->get_Group(), &page);
    EXPECT_EQ(option->get_Name(), "Show hit boxes");
    EXPECT_TRUE(option->get_Enabled());
    EXPECT_FALSE(option->get_IsAction());
    EXPECT_FALSE(option->get_Unit().has_value());
    EXPECT_TRUE(option->get_BoolValue());
    EXPECT_TRUE(static_cast<bool>(*option));
    EXPECT_FALSE(!*option);
    EXPECT_EQ(option->get_Value(), 0.0f);
    EXPECT_EQ(option->get_Min(), 0.0f);
    EXPECT_EQ(option->get_Max(), 0.0f);
    EXPECT_TRUE(testing_math::Near(engine::Vector4(option->get_Colour()),
                                   engine::Vector4(game::DebugOption::DefaultColour), 0.0f));

    const game::DebugOption* address = option.get();
    option.reset();
    EXPECT_EQ(page.get_Count(), before);
    EXPECT_FALSE(Listed(page, address));
}

TEST(DebugOptionBool, ALeadingBangDisablesTheOptionAndStaysInTheName) {
    DebugOptionBool hidden("!Cheat", false);
    EXPECT_FALSE(hidden.get_Enabled());
    EXPECT_EQ(hidden.get_Name(), "!Cheat");
    DebugOptionBool inner("Not!Hidden", false);
    EXPECT_TRUE(inner.get_Enabled());
}

TEST(DebugOptionBool, SetValueCallsBackOnlyWhenNotifyingAChange) {
    struct Case {
        const char* name;
        bool initial;
        bool value;
        bool notify;
        bool callsBack;
    };
    const Case cases[] = {
        {"turning on with notify", false, true, true, true},
        {"turning off with notify", true, false, true, true},
        {"setting the same value with notify", true, true, true, false},
        {"turning on without notify", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        DebugOptionBool option("Option", c.initial, calls.Callback());
        option.SetValue(c.value, c.notify);
        EXPECT_EQ(option.get_BoolValue(), c.value);
        ASSERT_EQ(calls.received.size(), c.callsBack ? 1u : 0u);
        if (c.callsBack) {
            EXPECT_EQ(calls.received[0].first, c.value);
            EXPECT_EQ(calls.received[0].second, &option);
        }
    }
}

TEST(DebugOptionBool, TheOneArgumentSettersNotify) {
    Calls calls;
    DebugOptionBool option("Option", false, calls.Callback());
    option.set_Value(true);
    option.SetValue(false);
    option.SetValue(false);
    ASSERT_EQ(calls.received.size(), 2u);
    EXPECT_TRUE(calls.received[0].first);
    EXPECT_FALSE(calls.received[1].first);
}

TEST(DebugOptionBool, ToggleAndFireAlwaysCallBack) {
    Calls calls;
    DebugOptionBool option("Option", false, calls.Callback());
    option.Toggle();
    option.Toggle();
    option.Fire();
    ASSERT_EQ(calls.received.size(), 3u);
    EXPECT_TRUE(calls.received[0].first);
    EXPECT_FALSE(calls.received[1].first);
    EXPECT_FALSE(calls.received[2].first);  // Fire reports the current value

    Calls replaced;
    option.SetBoolCallback(replaced.Callback());
    option.Toggle();
    EXPECT_EQ(calls.received.size(), 3u);
    EXPECT_EQ(replaced.received.size(), 1u);
}

TEST(DebugOptionBool, WithoutACallbackEverySetterJustStores) {
    DebugOptionBool option("Plain", false);
    option.Fire();
    option.Toggle();
    EXPECT_TRUE(option.get_BoolValue());
    option.SetValue(false, true);
    EXPECT_FALSE(option.get_BoolValue());
}

}  // namespace

namespace {

TEST(DebugOptionBool, EachConstructorFillsWhatItIsGiven) {
    DebugOptionGroup page;
    Calls calls;
    const engine::Color black{0, 0, 0, 1};
    const std::string withUnit = std::string("b") + game::DebugOption::kUnitOpen + "hz" + game::DebugOption::kUnitClose;
    struct Case {
        const char* name;
        std::unique_ptr<DebugOptionBool> option;
        bool isAction;
        bool hasUserData;
        std::string decoratedName;
        DebugOptionGroup* group;
    };
    Case cases[] = {
        {"callback and action flag", std::make_unique<DebugOptionBool>("b", true, calls.Callback(), true), true, false,
         "b", &DebugOptionGroup::get_Default()},
        {"user data", std::make_unique<DebugOptionBool>("b", true, calls.Callback(), false, std::any(1)), false, true,
         "b", &DebugOptionGroup::get_Default()},
        {"unit", std::make_unique<DebugOptionBool>("b", true, calls.Callback(), false, std::any(), "Hz"), false, false,
         withUnit, &DebugOptionGroup::get_Default()},
        {"colour",
         std::make_unique<DebugOptionBool>("b", true, calls.Callback(), false, std::any(), std::nullopt, black), false,
         false, "b", &DebugOptionGroup::get_Default()},
        {"on a page", std::make_unique<DebugOptionBool>(page, "b", true, calls.Callback(), std::any(1), black), true,
         true, "b", &page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.option->get_IsAction(), c.isAction);
        EXPECT_EQ(c.option->get_UserData().has_value(), c.hasUserData);
        EXPECT_EQ(c.option->get_Name(), c.decoratedName);
        EXPECT_EQ(c.option->get_Group(), c.group);
        EXPECT_TRUE(c.option->get_BoolValue());
        EXPECT_TRUE(c.option->IsBool());
        EXPECT_FALSE(c.option->IsEnum());
    }
    EXPECT_TRUE(calls.received.empty());  // storing the initial value never notifies
}

TEST(DebugOptionBool, ANumberSetsItOnWhenNotZeroWithoutClamping) {
    struct Case {
        float value;
        bool expected;
    };
    const Case cases[] = {{0.0f, false}, {1.0f, true}, {-2.5f, true}, {0.001f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Calls calls;
        DebugOptionBool option("Numeric", !c.expected, calls.Callback());
        option.SetValue(c.value);
        EXPECT_EQ(option.get_BoolValue(), c.expected);
        EXPECT_EQ(option.get_Value(), 0.0f);
        ASSERT_EQ(calls.received.size(), 1u);
        game::DebugOption& base = option;
        base.SetValue(c.expected ? 0.0f : 1.0f, false);  // the virtual form, silenced
        EXPECT_EQ(option.get_BoolValue(), !c.expected);
        EXPECT_EQ(calls.received.size(), 1u);
    }
}

TEST(DebugOptionBool, TextShowsOnOrOff) {
    DebugOptionBool option("Fog", true);
    EXPECT_EQ(option.GetValueText(), DebugOptionBool::kOnText);
    option.SetValue(false);
    EXPECT_EQ(option.GetValueText(), DebugOptionBool::kOffText);
    EXPECT_EQ(option.ToString(), std::string("Fog") + game::DebugOption::kSeparator + DebugOptionBool::kOffText);
    EXPECT_NE(std::string(DebugOptionBool::kOnText), DebugOptionBool::kOffText);
}

TEST(DebugOptionBool, AButtonHandlerResetsTheOptionWithoutASecondNotification) {
    int actions = 0;
    DebugOptionGroup page;
    DebugOptionBool button(
        page, "Reset", false,
        [&actions](bool, DebugOptionBool& self) {
            self.SetValue(false, false);
            ++actions;
        },
        std::any(), game::DebugOption::DefaultColour);
    EXPECT_TRUE(button.get_IsAction());
    button.SetValue(true);  // a press
    EXPECT_FALSE(button.get_BoolValue());
    EXPECT_EQ(actions, 1);
}

}  // namespace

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

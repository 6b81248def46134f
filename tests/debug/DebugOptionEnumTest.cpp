/*
 * Checks an option that steps through named integers. Its integer is kept beside the float value
 * of the base option, so a base operation such as Decrement leaves it alone, while the float form
 * of SetValue truncates, clamps and then writes the integer. EnumCalls supplies the callback and
 * collects what it receives, which lets a test compare the stored integer with the number of
 * notifications. Changing setters, stepping and firing differ in when they notify, and the tests
 * keep those rules apart.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "debug/DebugOptionEnum.h"
#include "debug/DebugOptionGroup.h"

namespace {

using game::DebugEnumType;
using game::DebugOptionEnum;
using game::DebugOptionGroup;

enum class Quality { Low = 0, Medium = 1, High = 3 };

// The values leave a gap at 2 on purpose of the text test: 2 lies inside the range 0 to 3 yet has
// no name.
DebugEnumType QualityType() {
    return DebugEnumType::Of<Quality>({{Quality::Low, "Low"}, {Quality::Medium, "Medium"}, {Quality::High, "High"}});
}

// The callback captures this, so the recorder must stay at its address and outlive any option that
// may still call back. The tests declare it before the option for that reason. Option addresses
// are stored for identity checks.
struct EnumCalls {
    std::vector<std::pair<std::int32_t, const DebugOptionEnum*>> received;
    game::DebugOptionEnumCallback Callback() {
        return [this](std::int32_t value, DebugOptionEnum& option) { received.emplace_back(value, &option); };
    }
};

TEST(DebugOptionEnum, KeepsItsIntegerApartFromTheNumericValue) {
    EnumCalls calls;
    DebugOptionGroup page;
    DebugOptionEnum option(page, "Quality", QualityType(), 1, 0, 3, calls.Callback(), std::any(),
                           game::DebugOption::DefaultColour);
    EXPECT_EQ(option.get_IntValue(), 1);
    // The start value 1 went to the integer, so the float value remains 0, while the bounds 0 and
    // 3 do show up as the float min and max.
    EXPECT_EQ(option.get_Value(), 0.0f);
    EXPECT_EQ(option.get_Min(), 0.0f);
    EXPECT_EQ(option.get_Max(), 3.0f);
    EXPECT_TRUE(option.get_IsAction());
    EXPECT_TRUE(option.IsEnum());
    EXPECT_FALSE(option.IsBool());
    EXPECT_EQ(option.get_Group(), &page);
    EXPECT_TRUE(calls.received.empty());

    option.Decrement();  // the base operation: the integer stays
    EXPECT_EQ(option.get_IntValue(), 1);
}

TEST(DebugOptionEnum, SettersTruncateClampAndNotifyOnChange) {
    struct Case {
        const char* name;
        std::int32_t start;
        float number;
        bool notify;
        std::int32_t expected;
        bool callsBack;
    };
    // Truncation comes before the comparison with the stored integer: 2.9 becomes 2, which equals
    // the start value 2, so nobody is notified. 9 is clamped to 3 and reported as 3, not as the
    // number passed in.
    const Case cases[] = {
        {"2.7 stores 2", 0, 2.7f, true, 2, true},   {"9 stores max", 0, 9.0f, true, 3, true},
        {"-5 stores min", 2, -5.0f, true, 0, true}, {"the same integer does not notify", 2, 2.9f, true, 2, false},
        {"silent form", 0, 2.0f, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnumCalls calls;
        DebugOptionEnum option("Quality", QualityType(), c.start, 0, 3, calls.Callback());
        option.SetValue(c.number, c.notify);
        EXPECT_EQ(option.get_IntValue(), c.expected);
        ASSERT_EQ(calls.received.size(), c.callsBack ? 1u : 0u);
        if (c.callsBack) {
            EXPECT_EQ(calls.received[0].first, c.expected);
        }
    }
}

TEST(DebugOptionEnum, TheIntegerSetterDoesNotClamp) {
    EnumCalls calls;
    DebugOptionEnum option("Quality", QualityType(), 0, 0, 3, calls.Callback());
    // The int32_t type selects the integer overload, which stores 7 although max is 3. Passing
    // 7.0f would select the clamping float overload instead.
    option.SetValue(std::int32_t{7});
    EXPECT_EQ(option.get_IntValue(), 7);
    option.SetValue(std::int32_t{7});
    option.SetValue(std::int32_t{1}, false);
    // Three sets give one call: the first changes 0 to 7, the second repeats 7, and the third
    // changes the value silently.
    ASSERT_EQ(calls.received.size(), 1u);
    EXPECT_EQ(calls.received[0].first, 7);
}

TEST(DebugOptionEnum, IncrementWrapsToMinAndAlwaysCallsBack) {
    struct Case {
        std::int32_t min, max, start, expected;
    };
    // Stepping past the top returns to min, not to zero, as 3 in [1, 3] gives 1. A value already
    // outside, 9 in [0, 3], also goes to min. INT32_MAX has no successor, so the step must notice
    // the top without computing value + 1, which would overflow.
    const Case cases[] = {{0, 3, 3, 0}, {0, 3, 1, 2}, {1, 3, 3, 1}, {0, 3, 9, 0}, {0, INT32_MAX, INT32_MAX, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " in [" << c.min << ", " << c.max << "]");
        EnumCalls calls;
        DebugOptionEnum option("Cycle", QualityType(), c.start, c.min, c.max, calls.Callback());
        option.Increment();
        EXPECT_EQ(option.get_IntValue(), c.expected);
        ASSERT_EQ(calls.received.size(), 1u);
        EXPECT_EQ(calls.received[0].first, c.expected);
    }
}

TEST(DebugOptionEnum, TextNamesDefinedValuesAndPrintsOthersInDecimal) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {{0, "Low"}, {3, "High"}, {2, "2"}, {-4, "-4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        DebugOptionEnum option("Quality", QualityType(), c.value, -10, 10);
        EXPECT_EQ(option.GetValueText(), c.text);
        // ToString prints the integer even where a name exists: for 3 the value text is "High",
        // but the full text ends in "3".
        EXPECT_EQ(option.ToString(), std::string("Quality") + game::DebugOption::kSeparator + std::to_string(c.value));
    }
}

TEST(DebugOptionEnum, FireReportsTheCurrentValueAndDoesNothingWithoutACallback) {
    EnumCalls calls;
    DebugOptionEnum option("Quality", QualityType(), 3, 0, 3, calls.Callback());
    option.Fire();
    ASSERT_EQ(calls.received.size(), 1u);
    EXPECT_EQ(calls.received[0].first, 3);
    EXPECT_EQ(calls.received[0].second, &option);

    // A null callback removes the stored one. Fire and Increment still run afterwards, and the
    // count stays at the one call made before.
    option.SetEnumCallback(nullptr);
    option.Fire();
    option.Increment();
    EXPECT_EQ(calls.received.size(), 1u);
}

TEST(DebugOptionEnum, EachConstructorFillsWhatItIsGiven) {
    // The unit is passed as "X" and expected as "x", since units are lower-cased before they
    // decorate the name.
    const std::string decorated = std::string("e") + game::DebugOption::kUnitOpen + "x" + game::DebugOption::kUnitClose;
    struct Case {
        const char* name;
        std::unique_ptr<DebugOptionEnum> option;
        bool isAction;
        bool hasUserData;
        std::string decoratedName;
    };
    Case cases[] = {
        {"action flag", std::make_unique<DebugOptionEnum>("e", QualityType(), 1, 0, 3, nullptr, true), true, false,
         "e"},
        {"user data", std::make_unique<DebugOptionEnum>("e", QualityType(), 1, 0, 3, nullptr, false, std::any(2)),
         false, true, "e"},
        {"unit", std::make_unique<DebugOptionEnum>("e", QualityType(), 1, 0, 3, nullptr, false, std::any(), "X"), false,
         false, decorated},
        {"colour",
         std::make_unique<DebugOptionEnum>("e", QualityType(), 1, 0, 3, nullptr, false, std::any(), std::nullopt,
                                           engine::Color{0, 0, 0, 1}),
         false, false, "e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.option->get_IsAction(), c.isAction);
        EXPECT_EQ(c.option->get_UserData().has_value(), c.hasUserData);
        EXPECT_EQ(c.option->get_Name(), c.decoratedName);
        EXPECT_EQ(c.option->get_IntValue(), 1);
        // None of these constructors takes a page, so the options join the shared default page.
        EXPECT_EQ(c.option->get_Group(), &DebugOptionGroup::get_Default());
    }
}

}  // namespace

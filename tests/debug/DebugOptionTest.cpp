/*
 * Covers the numeric option that the other kinds build on. Construction passes through one Init
 * step that fixes the colour, range, unit and name before the option appears on its page. After
 * that, setters and stepping keep the value inside its range and report it through the callback,
 * while moving a bound reports a change of value just when one results. Stored value text is
 * separate from text built on request and changes on an explicit update. The last tests check that
 * this text parses back to the same number, also under a culture with a decimal comma.
 */
#include <gtest/gtest.h>

#include <any>
#include <cfloat>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Color.h"
#include "engine/Vector4.h"

namespace {

using engine::Color;
using game::DebugOption;
using game::DebugOptionGroup;

// Reaches the shared construction step directly, with every argument.
class ProbeOption : public DebugOption {
public:
    // Defaults let a test name just the arguments it exercises with designated initializers, which
    // must follow the order of the members here. The default range is 0 to 0, so a test that wants
    // a nonzero value has to widen it as well.
    struct Args {
        std::string name = "Probe";
        bool isAction = false;
        std::any userData{};
        std::optional<std::string> unit{};
        DebugOptionGroup* page = nullptr;
        bool stepped = true;
        float value = 0.0f;
        float min = 0.0f;
        float max = 0.0f;
        Color colour = DebugOption::DefaultColour;
    };
    // Args is taken by value so its strings and user data can be moved on into Init.
    explicit ProbeOption(Args args) {
        Init(std::move(args.name), args.isAction, std::move(args.userData), std::move(args.unit), args.page,
             args.stepped, args.value, args.min, args.max, args.colour);
    }
};

::testing::AssertionResult SameColour(const Color& actual, const Color& expected) {
    // Converting to Vector4 brings alpha into the comparison. The tolerance absorbs the rounding
    // that blending leaves behind.
    return testing_math::Near(engine::Vector4(actual), engine::Vector4(expected), 1e-6f);
}

TEST(DebugOption, ColoursAreLightenedUntilTheirDarkestChannelReachesAQuarter) {
    struct Case {
        const char* name;
        Color given;
        Color stored;
    };
    // Lightening blends towards opaque white. Black moves a quarter of the way, 0 + 0.25 * (1 - 0)
    // = 0.25, and clear black shows that alpha moves along. A darkest channel of 0.9 is above a
    // quarter, so that colour is kept. For -2 the blend stops at its full amount, giving white and
    // not something brighter.
    const Case cases[] = {
        {"black", {0, 0, 0, 1}, {0.25f, 0.25f, 0.25f, 1}},
        {"green", {0, 1, 0, 1}, {0.25f, 1, 0.25f, 1}},
        {"clear black, alpha included", {0, 0, 0, 0}, {0.25f, 0.25f, 0.25f, 0.25f}},
        {"light enough", {1, 0.9f, 0.9f, 1}, {1, 0.9f, 0.9f, 1}},
        {"the default colour", DebugOption::DefaultColour, DebugOption::DefaultColour},
        {"below zero, blend limited to white", {-2, 0.5f, 0.5f, 1}, {1, 1, 1, 1}},
    };
    DebugOptionGroup page;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeOption option({.page = &page, .colour = c.given});
        EXPECT_TRUE(SameColour(option.get_Colour(), c.stored));
    }
}

TEST(DebugOption, TheRangeNeverInvertsAndHoldsTheValue) {
    struct Case {
        const char* name;
        float value, min, max;
        float expectedValue, expectedMin, expectedMax;
    };
    // Min wins over an inverted max: with min 5 and max 2, max is raised to 5, and the value 0 is
    // then clamped into [5, 5]. The range therefore has to be settled before the value.
    const Case cases[] = {
        {"max below min", 0, 5, 2, 5, 5, 5},
        {"value above max", 9, 0, 3, 3, 0, 3},
        {"value inside", 1.5f, 0, 3, 1.5f, 0, 3},
    };
    DebugOptionGroup page;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeOption option({.page = &page, .value = c.value, .min = c.min, .max = c.max});
        EXPECT_EQ(option.get_Value(), c.expectedValue);
        EXPECT_EQ(option.get_Min(), c.expectedMin);
        EXPECT_EQ(option.get_Max(), c.expectedMax);
        EXPECT_EQ(static_cast<float>(option), c.expectedValue);
    }
}

TEST(DebugOption, AUnitIsLowerCasedAndDecoratesTheName) {
    DebugOptionGroup page;
    ProbeOption option({.name = "Range", .unit = std::string("KM"), .page = &page, .value = 2.5f, .max = 10});
    ASSERT_TRUE(option.get_Unit().has_value());
    EXPECT_EQ(*option.get_Unit(), "km");
    EXPECT_EQ(option.get_Name(), std::string("Range") + DebugOption::kUnitOpen + "km" + DebugOption::kUnitClose);
    EXPECT_EQ(page.GetOption(0).get_Name(), option.get_Name());  // the page saw the final name
    EXPECT_EQ(option.get_ValueText(), "2.5");
    EXPECT_EQ(option.get_LastValueText(), "2.5");

    // Setting the name stores it as given. The unit "km" is still there but is not appended again,
    // so decoration belongs to construction.
    option.set_Name("Renamed");
    EXPECT_EQ(option.get_Name(), "Renamed");
}

TEST(DebugOption, AUnitIsLowerCasedBeyondAscii) {
    struct Case {
        const char* name;
        const char* unit;
        const char* stored;
    };
    // The bytes are UTF-8. Lowering ASCII letters alone would change the R in the first case but
    // leave the two bytes before it, C3 85, which must become C3 A5. A hex escape swallows any hex
    // digits that follow it, which is harmless for R and s; a unit with a letter from A to F in
    // that place needs its literal split.
    const Case cases[] = {
        {"Latin-1", "\xC3\x85R", "\xC3\xA5r"},               // ÅR
        {"Greek", "\xCE\x9Cs", "\xCE\xBCs"},                 // Μs
        {"Cyrillic", "\xD0\x9A\xD0\x9C", "\xD0\xBA\xD0\xBC"},  // КМ
    };
    DebugOptionGroup page;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeOption option({.name = "Range", .unit = std::string(c.unit), .page = &page, .max = 1});
        ASSERT_TRUE(option.get_Unit().has_value());
        EXPECT_EQ(*option.get_Unit(), c.stored);
        EXPECT_EQ(option.get_Name(), std::string("Range") + DebugOption::kUnitOpen + c.stored + DebugOption::kUnitClose);
    }
}

TEST(DebugOption, KeepsTheActionFlagUserDataAndPageItWasGiven) {
    DebugOptionGroup page;
    // The text is wrapped in std::string because any_cast needs the exact stored type. A bare
    // literal would be stored as const char* and the cast below would throw.
    ProbeOption option({.isAction = true, .userData = std::string("record"), .page = &page, .stepped = false});
    EXPECT_TRUE(option.get_IsAction());
    EXPECT_FALSE(option.get_Stepped());
    EXPECT_EQ(std::any_cast<std::string>(option.get_UserData()), "record");
    EXPECT_EQ(option.get_Group(), &page);
    EXPECT_EQ(page.get_Count(), 1);
}

}  // namespace

namespace {

using game::DebugOptionCallback;

// The numeric callback's calls, as (value, option) pairs.
struct NumericCalls {
    // Holds the option's address for identity checks, not for use after the option is gone. The
    // callback captures this, so the recorder must outlive the option and stay in place.
    std::vector<std::pair<float, const DebugOption*>> received;
    DebugOptionCallback Callback() {
        return [this](float value, DebugOption& option) { received.emplace_back(value, &option); };
    }
};

TEST(DebugOption, EachConstructorFillsWhatItIsGivenAndDefaultsTheRest) {
    DebugOptionGroup page;
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* name;
        std::unique_ptr<DebugOption> option;
        bool isAction;
        bool hasUserData;
        const char* decoratedName;
        bool stepped;
        DebugOptionGroup* group;
        Color colour;
    };
    // Kept in a named variable because the table stores its c_str() pointer, which has to remain
    // valid until the loop has finished.
    const std::string withUnit = std::string("o5") + DebugOption::kUnitOpen + "ms" + DebugOption::kUnitClose;
    // The page constructor has no action flag, yet its option reports itself as an action. Red is
    // expected as {1, 0.25, 0.25, 1}, since its darkest channel 0 is lifted to a quarter. The unit
    // "MS" shows up as "ms" in the name.
    Case cases[] = {
        {"value and range", std::make_unique<DebugOption>("o1", 1.0f, 0.0f, 2.0f), false, false, "o1", true,
         &DebugOptionGroup::get_Default(), DebugOption::DefaultColour},
        {"callback", std::make_unique<DebugOption>("o2", nullptr, 1.0f, 0.0f, 2.0f), false, false, "o2", true,
         &DebugOptionGroup::get_Default(), DebugOption::DefaultColour},
        {"action flag", std::make_unique<DebugOption>("o3", nullptr, true, 1.0f, 0.0f, 2.0f), true, false, "o3", true,
         &DebugOptionGroup::get_Default(), DebugOption::DefaultColour},
        {"user data", std::make_unique<DebugOption>("o4", nullptr, false, std::any(7), 1.0f, 0.0f, 2.0f), false, true,
         "o4", true, &DebugOptionGroup::get_Default(), DebugOption::DefaultColour},
        {"unit", std::make_unique<DebugOption>("o5", nullptr, false, std::any(), "MS", 1.0f, 0.0f, 2.0f), false, false,
         withUnit.c_str(), true, &DebugOptionGroup::get_Default(), DebugOption::DefaultColour},
        {"full",
         std::make_unique<DebugOption>("o6", nullptr, true, std::any(7), std::nullopt, false, 1.0f, 0.0f, 2.0f, red),
         true,
         true,
         "o6",
         false,
         &DebugOptionGroup::get_Default(),
         {1, 0.25f, 0.25f, 1}},
        {"on a page",
         std::make_unique<DebugOption>(page, "o7", nullptr, std::any(7), 1.0f, 0.0f, 2.0f, red),
         true,
         true,
         "o7",
         true,
         &page,
         {1, 0.25f, 0.25f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DebugOption& option = *c.option;
        EXPECT_EQ(option.get_IsAction(), c.isAction);
        EXPECT_EQ(option.get_UserData().has_value(), c.hasUserData);
        EXPECT_EQ(option.get_Name(), c.decoratedName);
        EXPECT_EQ(option.get_Stepped(), c.stepped);
        EXPECT_EQ(option.get_Group(), c.group);
        EXPECT_TRUE(SameColour(option.get_Colour(), c.colour));
        EXPECT_EQ(option.get_Value(), 1.0f);
        EXPECT_FALSE(option.IsBool());
        EXPECT_FALSE(option.IsEnum());
    }
}

TEST(DebugOption, SetValueClampsAndCallsBackWheneverItNotifies) {
    NumericCalls calls;
    DebugOption option("Speed", calls.Callback(), 0.5f, 0.0f, 1.0f);
    EXPECT_TRUE(calls.received.empty());  // construction never calls back
    option.SetValue(0.5f);                // same value: still called
    option.SetValue(4.0f, true);
    option.SetValue(-1.0f, false);
    EXPECT_EQ(option.get_Value(), 0.0f);
    // Three sets give two calls: 0.5 is reported although unchanged, 4 is clamped to 1 before it
    // is reported, and -1 is clamped to 0 silently.
    ASSERT_EQ(calls.received.size(), 2u);
    EXPECT_EQ(calls.received[0].first, 0.5f);
    EXPECT_EQ(calls.received[0].second, &option);
    EXPECT_EQ(calls.received[1].first, 1.0f);

    NumericCalls replaced;
    // SetCallback replaces the handler and does not add to it, so the first recorder stays at two
    // calls.
    option.SetCallback(replaced.Callback());
    option.SetValue(0.25f);
    EXPECT_EQ(calls.received.size(), 2u);
    EXPECT_EQ(replaced.received.size(), 1u);
}

TEST(DebugOption, IncrementAndDecrementStepAndWrapAndAlwaysCallBack) {
    struct Case {
        const char* name;
        bool stepped;
        float min, max, start;
        bool increment;
        float expected;
    };
    // A step is 1, and passing a bound lands exactly on the opposite one: 3 + 1 = 4 is above 3 and
    // gives 0, and 1 - 1 = 0 is below min 1 and gives 3. From 2.5 a decrement gives 1.5, so
    // fractions survive a step inside the range.
    const Case cases[] = {
        {"increment past max wraps to min", true, 0, 3, 3, true, 0},
        {"increment inside", true, 0, 3, 1, true, 2},
        {"decrement below min wraps to max", true, 0, 3, 0, false, 3},
        {"decrement below a min of 1 wraps to max", true, 1, 3, 1, false, 3},
        {"decrement inside", true, 0, 3, 2.5f, false, 1.5f},
        {"not stepped: increment stays", false, 0, 3, 1, true, 1},
        {"not stepped: decrement stays", false, 0, 3, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumericCalls calls;
        DebugOption option("Step", calls.Callback(), false, std::any(), std::nullopt, c.stepped, c.start, c.min, c.max,
                           DebugOption::DefaultColour);
        if (c.increment)
            option.Increment();
        else
            option.Decrement();
        EXPECT_EQ(option.get_Value(), c.expected);
        // One call is expected even for options that are not stepped, whose value stays at 1. A
        // handler can thus react to the press itself.
        ASSERT_EQ(calls.received.size(), 1u);
        EXPECT_EQ(calls.received[0].first, c.expected);
    }
}

TEST(DebugOption, MovingABoundReclampsTheValueWithOneNotification) {
    struct Case {
        const char* name;
        bool setMin;
        float bound;
        float expectedValue, expectedMin, expectedMax;
        std::size_t calls;
    };
    // The option starts at 2 in [0, 10]. Raising min to 12 drags max to 12 and the value with it;
    // lowering max to -3 drags min and the value to -3. Both move two bounds and a value but
    // report once, so the callback must wait until the range is settled. When the value 2 still
    // fits, nothing is reported.
    const Case cases[] = {
        {"raising min above the value", true, 4, 4, 4, 10, 1},
        {"raising min below the value", true, 1, 2, 1, 10, 0},
        {"raising min above max drags max", true, 12, 12, 12, 12, 1},
        {"lowering max below the value", false, 1, 1, 0, 1, 1},
        {"lowering max above the value", false, 5, 2, 0, 5, 0},
        {"lowering max below min drags min", false, -3, -3, -3, -3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumericCalls calls;
        DebugOption option("Bound", calls.Callback(), 2.0f, 0.0f, 10.0f);
        if (c.setMin)
            option.set_Min(c.bound);
        else
            option.set_Max(c.bound);
        EXPECT_EQ(option.get_Value(), c.expectedValue);
        EXPECT_EQ(option.get_Min(), c.expectedMin);
        EXPECT_EQ(option.get_Max(), c.expectedMax);
        ASSERT_EQ(calls.received.size(), c.calls);
        if (c.calls == 1) {
            EXPECT_EQ(calls.received[0].first, c.expectedValue);
        }
    }
}

TEST(DebugOption, TextIsBuiltOnRequestAndValueTextOnUpdate) {
    DebugOption option("Gain", 1.5f, 0.0f, 10.0f);
    EXPECT_EQ(option.get_ValueText(), "1.5");
    option.SetValue(2.25f);
    // GetValueText and ToString work from the current number, so they show 2.25 while the stored
    // text still shows the number from construction.
    EXPECT_EQ(option.GetValueText(), "2.25");
    EXPECT_EQ(option.ToString(), std::string("Gain") + DebugOption::kSeparator + "2.25");
    EXPECT_EQ(option.get_ValueText(), "1.5");  // not refreshed by the setter
    option.UpdateValueText();
    EXPECT_EQ(option.get_ValueText(), "2.25");
    EXPECT_EQ(option.get_LastValueText(), "2.25");
}

TEST(DebugOption, AChainedCallbackCallsEachPartInTheOrderCombined) {
    std::vector<std::string> order;
    DebugOptionCallback first = [&order](float, DebugOption&) { order.push_back("first"); };
    DebugOptionCallback second = [&order](float, DebugOption&) { order.push_back("second"); };
    DebugOptionCallback chain = first + second;
    // Appending a part that is already in the chain keeps both copies, so the count is 3 and the
    // first handler runs twice.
    chain += first;
    EXPECT_EQ(chain.get_Count(), 3u);
    DebugOption option("Chained", chain, 0.0f, 0.0f, 1.0f);
    option.SetValue(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first"}));
    // A callback built from null counts as empty, which is how code can test for a missing
    // handler.
    EXPECT_FALSE(static_cast<bool>(DebugOptionCallback(nullptr)));
}

TEST(DebugOption, AHandlerMayReplaceTheCallbackWhileItRuns) {
    int calls = 0;
    DebugOption option("Self-replacing", 0.0f, 0.0f, 1.0f);
    // The handler clears the very callback that is running it. The callable must stay alive until
    // it returns, so the call cannot depend on the option's stored copy alone. The second SetValue
    // then finds no handler, which leaves the count at 1.
    option.SetCallback([&calls](float, DebugOption& self) {
        ++calls;
        self.SetCallback(nullptr);  // destroys the running callable's owner
    });
    option.SetValue(1.0f);
    option.SetValue(0.0f);
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

TEST(DebugOption, ValueTextReadsBackToTheSameNumber) {
    // 0.1 and one third have no exact float form, so their text needs enough digits to pick out
    // the same float again. 16777217 is one above 2 to the power 24 and is already rounded when
    // the array is built; the test compares with that rounded float.
    const float values[] = {0.0f, 0.1f, 1.0f / 3.0f, -2.5f, 123456.789f, 1e-7f, 3.4e38f, 16777217.0f};
    for (float v : values) {
        SCOPED_TRACE(v);
        // The range spans the finite floats so that clamping cannot alter a sample. The lower end
        // is -FLT_MAX because FLT_MIN is the smallest positive normal number.
        game::DebugOption option("Text", v, -FLT_MAX, FLT_MAX);
        float back = 0.0f;
        // ASSERT stops the test if parsing fails, so the comparison below does not run on a number
        // that was not read.
        ASSERT_TRUE(game::DebugOptionGroup::ParsePresetNumber(option.GetValueText(), back)) << option.GetValueText();
        EXPECT_EQ(back, v);
        EXPECT_EQ(option.get_ValueText(), option.GetValueText());
    }
}

}  // namespace

namespace {

class DebugOptionCulture : public EngineFixture {};

TEST_F(DebugOptionCulture, ValueTextIsWrittenInTheGameCultureAndReadsBackThere) {
    // Built ahead of the German locale on purpose: the stored text keeps its decimal point until
    // UpdateValueText rebuilds it with a comma.
    game::DebugOption option("Gain", 2.5f, 0.0f, 10.0f);
    DeviceLocaleScope german("iPhonePlayer", "German", "DE");
    EXPECT_EQ(option.GetValueText(), "2,5");
    EXPECT_EQ(option.ToString(), std::string("Gain") + DebugOption::kSeparator + "2,5");
    EXPECT_EQ(option.get_ValueText(), "2.5");  // built before the culture was known
    option.UpdateValueText();
    EXPECT_EQ(option.get_ValueText(), "2,5");
    EXPECT_EQ(option.get_LastValueText(), "2,5");
    float back = 0.0f;
    // The parser has to follow the same culture as the writer: "2,5" must read as 2.5, with the
    // comma taken as the decimal mark and not as a group separator, which would give 25.
    ASSERT_TRUE(game::DebugOptionGroup::ParsePresetNumber(option.GetValueText(), back));
    EXPECT_EQ(back, 2.5f);
}

}  // namespace

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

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
    explicit ProbeOption(Args args) {
        Init(std::move(args.name), args.isAction, std::move(args.userData), std::move(args.unit), args.page,
             args.stepped, args.value, args.min, args.max, args.colour);
    }
};

::testing::AssertionResult SameColour(const Color& actual, const Color& expected) {
    return testing_math::Near(engine::Vector4(actual), engine::Vector4(expected), 1e-6f);
}

TEST(DebugOption, ColoursAreLightenedUntilTheirDarkestChannelReachesAQuarter) {
    struct Case {
        const char* name;
        Color given;
        Color stored;
    };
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

    option.set_Name("Renamed");
    EXPECT_EQ(option.get_Name(), "Renamed");
}

TEST(DebugOption, KeepsTheActionFlagUserDataAndPageItWasGiven) {
    DebugOptionGroup page;
    ProbeOption option({.isAction = true, .userData = std::string("record"), .page = &page, .stepped = false});
    EXPECT_TRUE(option.get_IsAction());
    EXPECT_FALSE(option.get_Stepped());
    EXPECT_EQ(std::any_cast<std::string>(option.get_UserData()), "record");
    EXPECT_EQ(option.get_Group(), &page);
    EXPECT_EQ(page.get_Count(), 1);
}

}  // namespace

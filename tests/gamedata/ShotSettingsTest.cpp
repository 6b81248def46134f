/*
 * Tests how ShotSettings behaves with stored and with missing values. ReadRecordRow turns a list
 * of field and text pairs into a record, and the tests then check its defaults, the factor applied
 * for the target's class and the widths of its two ranges.
 */
#include "gamedata/ShotSettings.h"

#include <gtest/gtest.h>

#include "common/RecordDocuments.h"

using game::ShotSettings;

TEST(ShotSettings, RecordWithoutStoredValuesLeavesClassDifferencesAlone) {
    auto settings = ReadRecordRow<ShotSettings>("ShotSettings", {});
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->get_FalloffFactor(), 1.0f);
    EXPECT_FLOAT_EQ(settings->get_ScopeCameraDefault(), 50.0f);
    EXPECT_FLOAT_EQ(settings->get_AttachmentValue(), 3.0f);
    EXPECT_EQ(settings->get_Count(), 5);
    EXPECT_FALSE(settings->get_Label().empty());
    // With no factors stored, classes below, at and above the weapon's lowest class 2 all leave 40
    // unchanged.
    for (int targetClass : {0, 1, 2, 5}) EXPECT_FLOAT_EQ(settings->ApplyClassFactor(40.0f, targetClass, 2), 40.0f);
}

TEST(ShotSettings, ClassFactorFollowsTheTargetsSideOfTheWeaponsLowestClass) {
    auto settings = ReadRecordRow<ShotSettings>("ShotSettings", {{"aboveClassFactor", "0.5"}, {"belowClassFactor", "2"}});
    ASSERT_NE(settings, nullptr);
    struct Case {
        int targetClass;
        float expected;
    };
    // The lowest class is 2: class 3 lies above it and gives 10 * 0.5 = 5, class 1 lies below and
    // gives 10 * 2 = 20, and an equal class takes neither factor.
    for (const Case& c : {Case{3, 5.0f}, Case{2, 10.0f}, Case{1, 20.0f}}) {
        SCOPED_TRACE(c.targetClass);
        EXPECT_FLOAT_EQ(settings->ApplyClassFactor(10.0f, c.targetClass, 2), c.expected);
    }
}

TEST(ShotSettings, RangeWidthIsZeroForAReversedRange) {
    struct Case {
        const char* name;
        const char* low;
        const char* high;
        float expected;
    };
    // The width is high minus low but not less than zero: 5.5 - 2 = 3.5 and -1 - (-3) = 2, while 6
    // to 1 gives 0 instead of -5.
    const Case cases[] = {
        {"ordinary", "2", "5.5", 3.5f},
        {"empty", "4", "4", 0.0f},
        {"reversed", "6", "1", 0.0f},
        {"negative", "-3", "-1", 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = ReadRecordRow<ShotSettings>(
            "ShotSettings", {{"rangeALow", c.low}, {"rangeAHigh", c.high}, {"rangeBLow", c.low}, {"rangeBHigh", c.high}});
        ASSERT_NE(settings, nullptr);
        EXPECT_FLOAT_EQ(settings->GetRangeAWidth(), c.expected);
        EXPECT_FLOAT_EQ(settings->GetRangeBWidth(), c.expected);
    }
}

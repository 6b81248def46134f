/*
 * Checks a timer record whose two whole-number durations and fractional rate can be overridden for
 * an experiment. Stored values are set first, ApplyOverride then lays a replacement or a factor
 * over one field chosen by name, and the Get methods return the override where one is kept and the
 * stored value otherwise. ClampOverride pulls overrides back into a range around the stored
 * values, and ClearOverride brings the stored values back.
 */
#include "gamedata/WeaponTimerDefinition.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "common/ExperimentOverrideRecords.h"
#include "common/RecordFields.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"

namespace {

using game::ExperimentOverride;
using game::ExperimentOverrideLimits;
using game::ExperimentOverrideMode;
using game::ExperimentTargetKind;
using game::WeaponTimerDefinition;

// Both limits are factors of a stored value, not absolute bounds: 0.5 and 1.1 allow 30 to 66 for a
// stored 60.
std::shared_ptr<ExperimentOverrideLimits> Limits(double minFactor, double maxFactor) {
    auto limits = engine::ScriptableObject::CreateInstance<ExperimentOverrideLimits>();
    SetRecordField(*limits, "minFactor", minFactor);
    SetRecordField(*limits, "maxFactor", maxFactor);
    return limits;
}

// Sets the stored values only, so a new timer starts without an override.
std::shared_ptr<WeaponTimerDefinition> Timer(std::int32_t first, std::int32_t second, float rate) {
    auto timer = engine::ScriptableObject::CreateInstance<WeaponTimerDefinition>();
    timer->set_FirstDuration(first);
    timer->set_SecondDuration(second);
    timer->set_MinutesPerItem(rate);
    return timer;
}

TEST(WeaponTimerDefinition, TheSharedDefaultHasNoDurationsAndTwoAndAHalfMinutesPerItem) {
    const WeaponTimerDefinition* shared = WeaponTimerDefinition::get_Default();
    ASSERT_NE(shared, nullptr);
    // Two calls must give the same object, not two equal ones.
    EXPECT_EQ(shared, WeaponTimerDefinition::get_Default());
    EXPECT_EQ(shared->GetFirstDuration(), 0);
    EXPECT_EQ(shared->GetSecondDuration(), 0);
    EXPECT_EQ(shared->GetMinutesPerItem(), 2.5f);
    EXPECT_FALSE(shared->get_HasOverride());
}

TEST(WeaponTimerDefinition, ItemCountForMinutesRoundsUpAndIsZeroWithoutARate) {
    // 10 minutes at 3 per item are 3.33 items, rounded up to 4, and 10.1 at 2.5 are 4.04, giving
    // 5, while an exact 4 stays 4. A rate of zero or below gives 0 instead of a division.
    struct Case {
        float rate, minutes;
        std::int32_t items;
    } cases[] = {{2.5f, 10.0f, 4}, {3.0f, 10.0f, 4}, {2.5f, 10.1f, 5}, {2.5f, 0.0f, 0},
                 {0.0f, 10.0f, 0}, {-1.0f, 10.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " min/item for " << c.minutes << " min");
        EXPECT_EQ(Timer(0, 0, c.rate)->GetItemCountForMinutes(c.minutes), c.items);
    }
}

TEST(WeaponTimerDefinition, OverridesReachTheGettersByFieldNameAndMode) {
    using Mode = ExperimentOverrideMode;
    // Each case starts from 60, 120 and 2.5. Durations lose their fraction, so 45.9 becomes 45,
    // while the rate keeps it, as 1.25 shows. A factor applies to the stored value: 120 times 0.25
    // is 30. In the last case 120 times 1e10 is far above the 32-bit maximum and stops there.
    struct Case {
        const char* field;
        Mode mode;
        double value;
        std::int32_t first, second;
        float rate;
    } cases[] = {
        {WeaponTimerDefinition::kFirstDurationField, Mode::Replace, 45.9, 45, 120, 2.5f},
        {WeaponTimerDefinition::kFirstDurationField, Mode::Multiply, 1.5, 90, 120, 2.5f},
        {WeaponTimerDefinition::kSecondDurationField, Mode::Multiply, 0.25, 60, 30, 2.5f},
        {WeaponTimerDefinition::kSecondDurationField, Mode::Replace, 0.5, 60, 120, 2.5f},  // truncates to 0: not kept
        {WeaponTimerDefinition::kMinutesPerItemField, Mode::Replace, 1.25, 60, 120, 1.25f},
        {WeaponTimerDefinition::kMinutesPerItemField, Mode::Multiply, 2.0, 60, 120, 5.0f},
        {"noSuchField", Mode::Replace, 99.0, 60, 120, 2.5f},
        // past the 32-bit range a duration saturates instead of wrapping
        {WeaponTimerDefinition::kFirstDurationField, Mode::Replace, 1e12, std::numeric_limits<std::int32_t>::max(), 120,
         2.5f},
        {WeaponTimerDefinition::kSecondDurationField, Mode::Multiply, 1e10, 60, std::numeric_limits<std::int32_t>::max(),
         2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.value);
        auto timer = Timer(60, 120, 2.5f);
        // The temporary holding the override ends with this statement, so the getters below must
        // work from values taken during the call.
        timer->ApplyOverride(MakeExperimentOverride(ExperimentTargetKind::WeaponTimer, c.field, c.mode, c.value).get());
        // True in every case, even for the unknown field and the value cut to 0: the flag tells
        // that an override of the right kind arrived, not that a value changed.
        EXPECT_TRUE(timer->get_HasOverride());
        EXPECT_EQ(timer->GetFirstDuration(), c.first);
        EXPECT_EQ(timer->GetSecondDuration(), c.second);
        EXPECT_FLOAT_EQ(timer->GetMinutesPerItem(), c.rate);
        // The stored values come back unharmed because overrides are kept apart from them.
        timer->ClearOverride();
        EXPECT_FALSE(timer->get_IsApplied());
        EXPECT_EQ(timer->GetFirstDuration(), 60);
        EXPECT_EQ(timer->GetSecondDuration(), 120);
        EXPECT_EQ(timer->GetMinutesPerItem(), 2.5f);
    }
}

TEST(WeaponTimerDefinition, AHalfOverrideOfAOneMinuteTimerIsDroppedButMarksTheRecord) {
    auto timer = Timer(0, 1, 2.5f);
    timer->ApplyOverride(MakeExperimentOverride(ExperimentTargetKind::WeaponTimer,
                                                WeaponTimerDefinition::kSecondDurationField,
                                                ExperimentOverrideMode::Multiply, 0.5)
                             .get());
    EXPECT_TRUE(timer->get_HasOverride());
    // 1 times 0.5 is cut to 0, and an override of 0 counts as none, so the getter falls back to
    // the stored 1.
    EXPECT_EQ(timer->get_SecondDurationOverride(), 0);
    EXPECT_EQ(timer->GetSecondDuration(), 1);
}

TEST(WeaponTimerDefinition, OverridesOfOtherKindsAndNullAreIgnored) {
    auto timer = Timer(60, 120, 2.5f);
    timer->ApplyOverride(nullptr);
    // The field name is valid here, so only the target kind can be the reason for ignoring it.
    timer->ApplyOverride(MakeExperimentOverride(ExperimentTargetKind::RefillPack,
                                                WeaponTimerDefinition::kFirstDurationField,
                                                ExperimentOverrideMode::Replace, 5.0)
                             .get());
    EXPECT_FALSE(timer->get_HasOverride());
    EXPECT_EQ(timer->GetFirstDuration(), 60);
}

TEST(WeaponTimerDefinition, ClampKeepsOverridesWithinTheLimitFactorsOfTheStoredValues) {
    auto timer = Timer(60, 120, 2.5f);
    // Works on the one timer above, so overrides of different fields add up, and a new one for the
    // same field takes the place of the old.
    const auto apply = [&](const char* field, double value) {
        timer->ApplyOverride(
            MakeExperimentOverride(ExperimentTargetKind::WeaponTimer, field, ExperimentOverrideMode::Replace, value)
                .get());
    };
    apply(WeaponTimerDefinition::kFirstDurationField, 500.0);
    apply(WeaponTimerDefinition::kSecondDurationField, 10.0);
    apply(WeaponTimerDefinition::kMinutesPerItemField, 100.0);
    // The first duration drops from 500 to 60 times 1.1, which is 66, and the second rises from 10
    // to 120 times 0.5, which is 60.
    timer->ClampOverride(Limits(0.5, 1.1).get());
    EXPECT_EQ(timer->GetFirstDuration(), 66);
    EXPECT_EQ(timer->GetSecondDuration(), 60);
    // The clamped rate is cut to whole minutes like the durations: 2.75 becomes 2.
    EXPECT_FLOAT_EQ(timer->GetMinutesPerItem(), 2.0f);

    apply(WeaponTimerDefinition::kMinutesPerItemField, 0.1);
    // The range comes from the stored 2.5, not from the 2 left by the previous clamp, which would
    // give 1.8 and be cut to 1.
    timer->ClampOverride(Limits(0.9, 1.1).get());
    EXPECT_FLOAT_EQ(timer->GetMinutesPerItem(), 2.0f) << "2.25 cut to 2";
    apply(WeaponTimerDefinition::kMinutesPerItemField, 3.5);
    // The range is now 2.25 to 3.75. Since 3.5 lies inside, it keeps its fraction; the cut to
    // whole minutes happens only when a limit takes effect.
    timer->ClampOverride(Limits(0.9, 1.5).get());
    EXPECT_FLOAT_EQ(timer->GetMinutesPerItem(), 3.5f) << "a rate within the limits is left as it is";
    // Null limits leave the override in place and don't clear it.
    timer->ClampOverride(nullptr);
    EXPECT_FLOAT_EQ(timer->GetMinutesPerItem(), 3.5f);
}

}  // namespace

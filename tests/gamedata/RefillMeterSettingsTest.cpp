/*
 * Checks the refill interval under experiment overrides, the limits put on such an override, and
 * the view angle chosen for a screen shape. Stored fields are set by name, an override record is
 * applied on top, and the effective value is read back through the getter. The stored interval is
 * never rewritten, which is why clearing an override brings it back.
 */
#include "gamedata/RefillMeterSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "common/RecordFields.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"

namespace {

using game::ExperimentOverride;
using game::ExperimentOverrideMode;
using game::ExperimentTargetKind;
using game::RefillMeterSettings;

// Fills in the stored interval only; the other fields keep their defaults.
std::shared_ptr<RefillMeterSettings> Settings(std::int32_t intervalSeconds) {
    auto settings = engine::ScriptableObject::CreateInstance<RefillMeterSettings>();
    SetRecordField(*settings, "refillIntervalSeconds", intervalSeconds);
    return settings;
}

// The value is stored for variant 1, so the entry is also switched to variant 1; that is the
// variant whose value these tests expect to be used.
std::shared_ptr<ExperimentOverride> Override(ExperimentTargetKind kind, ExperimentOverrideMode mode, double value) {
    auto entry = engine::ScriptableObject::CreateInstance<ExperimentOverride>();
    SetRecordField(*entry, "targetKind", kind);
    SetRecordField(*entry, "mode", mode);
    SetRecordField(*entry, "variant1Value", value);
    entry->set_Variant(1);
    return entry;
}

TEST(RefillMeterSettings, ANewRecordCarriesTheTuningDefaults) {
    auto settings = engine::ScriptableObject::CreateInstance<RefillMeterSettings>();
    // No interval is authored in a new record, so the getter gives 0 and not a built-in duration.
    EXPECT_EQ(settings->GetRefillInterval(), 0);
    EXPECT_FLOAT_EQ(settings->get_CameraTuning1(), 0.2f);
    EXPECT_FLOAT_EQ(settings->get_ViewAngleAt4x3(), 50.0f);
    EXPECT_FLOAT_EQ(settings->get_ViewAngleAt16x9(), 40.0f);
    EXPECT_FLOAT_EQ(settings->get_AimTuning2(), 45.0f);
    EXPECT_FLOAT_EQ(settings->get_AimTuning3(), 60.0f);
    EXPECT_EQ(settings->get_AimTuningInt2(), 15);
    EXPECT_FLOAT_EQ(settings->get_AimTuning6(), 2.0f);
    EXPECT_FLOAT_EQ(settings->get_WeaponSwitchTuning(), 0.25f);
    EXPECT_EQ(settings->get_LinkedObject(), nullptr);
}

TEST(RefillMeterSettings, TheRefillIntervalFollowsARefillMeterOverride) {
    using Mode = ExperimentOverrideMode;
    struct Case {
        const char* name;
        ExperimentTargetKind kind;
        Mode mode;
        double value;
        std::int32_t previousOverride;  // applied first as a replace, 0 for none
        std::int32_t interval;
    } cases[] = {
        {"multiply by a half", ExperimentTargetKind::RefillMeterSettings, Mode::Multiply, 0.5, 0, 300},
        {"replace", ExperimentTargetKind::RefillMeterSettings, Mode::Replace, 90.7, 0, 90},
        {"below one keeps the stored interval", ExperimentTargetKind::RefillMeterSettings, Mode::Replace, 0.9, 0, 600},
        {"below one keeps an earlier override", ExperimentTargetKind::RefillMeterSettings, Mode::Replace, 0.9, 120, 120},
        {"another kind sets nothing", ExperimentTargetKind::RefillPack, Mode::Replace, 30.0, 0, 600},
        {"past the 32-bit range saturates", ExperimentTargetKind::RefillMeterSettings, Mode::Replace, 1e12, 0,
         std::numeric_limits<std::int32_t>::max()},
        {"a product past the range saturates", ExperimentTargetKind::RefillMeterSettings, Mode::Multiply, 1e10, 0,
         std::numeric_limits<std::int32_t>::max()},
        {"not a number keeps the stored interval", ExperimentTargetKind::RefillMeterSettings, Mode::Replace,
         std::numeric_limits<double>::quiet_NaN(), 0, 600},
    };
    // The stored interval is 600, so a factor of 0.5 gives 300. Fractions are cut off, not
    // rounded: 90.7 becomes 90. A result below one is ignored, which leaves the stored 600 or an
    // earlier override of 120. Multiplying by 1e10 gives 6e12, which is held at the largest 32-bit
    // value instead of wrapping.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = Settings(600);
        if (c.previousOverride > 0)
            settings->ApplyOverride(
                Override(ExperimentTargetKind::RefillMeterSettings, Mode::Replace, c.previousOverride).get());
        settings->ApplyOverride(Override(c.kind, c.mode, c.value).get());
        // Set in every case, even when the kind does not match or the value is rejected. It says
        // that an override was applied, not that the interval changed.
        EXPECT_TRUE(settings->get_IntervalOverridden());
        EXPECT_EQ(settings->GetRefillInterval(), c.interval);
        settings->ClearOverride();
        EXPECT_FALSE(settings->get_IsApplied());
        // Falls back to the stored interval, also in the case where two overrides were applied one
        // after the other.
        EXPECT_EQ(settings->GetRefillInterval(), 600);
    }
}

TEST(RefillMeterSettings, ClampKeepsTheIntervalOverrideWithinTheLimits) {
    struct Case {
        double value;
        std::int32_t interval;
    } cases[] = {{2000.0, 1200}, {100.0, 300}, {450.0, 450}};
    // The limits are factors of the stored interval: 600 times 0.5 gives 300 and 600 times 2.0
    // gives 1200. So 2000 is lowered to 1200, 100 is raised to 300, and 450 stays.
    auto limits = engine::ScriptableObject::CreateInstance<game::ExperimentOverrideLimits>();
    SetRecordField(*limits, "minFactor", 0.5);
    SetRecordField(*limits, "maxFactor", 2.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto settings = Settings(600);
        settings->ApplyOverride(Override(ExperimentTargetKind::RefillMeterSettings, ExperimentOverrideMode::Replace,
                                         c.value).get());
        // Clamping works on the override already in place, so it has to follow ApplyOverride.
        settings->ClampOverride(limits.get());
        EXPECT_EQ(settings->GetRefillInterval(), c.interval);
    }
}

TEST(RefillMeterSettings, TheViewAngleFollowsTheScreenAspectBetweenFourThirdsAndSixteenNinths) {
    auto settings = engine::ScriptableObject::CreateInstance<RefillMeterSettings>();
    // The angle runs linearly between the two stored ends. An aspect of 1.5 lies 0.375 of the way
    // from 4:3 to 16:9, and 50 - 0.375 * 10 is 46.25. Narrower or wider screens keep the angle of
    // the nearer end.
    struct Case {
        float aspect, angle;
    } cases[] = {{4.0f / 3.0f, 50.0f}, {16.0f / 9.0f, 40.0f}, {1.5f, 46.25f}, {1.0f, 50.0f}, {2.5f, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        EXPECT_NEAR(settings->GetViewAngle(c.aspect), c.angle, 1e-4f);
    }
}

}  // namespace

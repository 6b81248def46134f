/*
 * Checks a record of thirty float settings that can be reached as fields or by a number starting
 * at 1. The tests cover the defaults left by a load from a document, the independence of a clone
 * from its base, and the range of accepted numbers. Writing through one route and reading through
 * the other also checks that number and field belong together.
 */
#include "gamedata/WeaponPreviewSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Exceptions.h"
#include "gamedata/DataAssetLoader.h"

namespace {

using game::WeaponPreviewSettings;

// Setting n stands at index n - 1, so setting 10 is kDefaults[9], 345. Missing entries at the end
// would silently become 0, so a new setting needs its default added here.
constexpr float kDefaults[WeaponPreviewSettings::kSettingCount] = {
    0.5F, 0.5F, 1.35F, 0,    0,    1.2F, 1.0F,  0.38F, 0.5F,  345,  160,  0,    0.8F, 0.3F, 0.15F,
    0.25F, 0.3F, 1.0F, 6,    4,    21.5F, 1.5F, 100,   102,   0.5F, 0.005F, 2.5F, 0.5F, 2.3F, 3.3F};

TEST(WeaponPreviewSettings, ARecordReadWithoutValuesHasEveryDefaultAndStoredValuesReplaceThem) {
    TempAssets assets;
    // Has to exist before the load so that errors logged while reading are counted at the end.
    LogCapture log;
    // The second record stores only the first and the last setting, the two ends of the numbering.
    assets.WriteResource("GameData/WeaponPreviews",
                         DataAssetDocument("WeaponPreviewSettings",
                                           {{{"id", "base"}},
                                            {{"id", "rifle:base"}, {"setting1", "-2.25"}, {"setting30", "7"}}}));
    const auto records = game::DataAssetLoader::Load("GameData/WeaponPreviews");
    ASSERT_TRUE(records.has_value());
    // The two records are indexed below in document order, so a wrong count must end the test
    // here.
    ASSERT_EQ(records->size(), 2U);
    const auto* base = dynamic_cast<const WeaponPreviewSettings*>((*records)[0].get());
    const auto* tuned = dynamic_cast<const WeaponPreviewSettings*>((*records)[1].get());
    ASSERT_NE(base, nullptr);
    ASSERT_NE(tuned, nullptr);
    for (int number = 1; number <= static_cast<int>(WeaponPreviewSettings::kSettingCount); ++number) {
        SCOPED_TRACE(number);
        EXPECT_FLOAT_EQ(base->GetSetting(number), kDefaults[number - 1]);
        if (number != 1 && number != 30) {
            EXPECT_FLOAT_EQ(tuned->GetSetting(number), kDefaults[number - 1]);
        }
    }
    EXPECT_FLOAT_EQ(tuned->setting1, -2.25F);
    EXPECT_FLOAT_EQ(tuned->setting30, 7.0F);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST(WeaponPreviewSettings, AChangedCloneLeavesTheBaseRecordUnchanged) {
    auto base = engine::ScriptableObject::CreateInstance<WeaponPreviewSettings>();
    base->set_Id("base");
    base->set_name("Preview base");
    // Differs from the default 0.5, so a clone that was merely created anew would fail the
    // comparison.
    base->setting2 = 9.5F;
    const auto clone = base->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), base.get());
    EXPECT_EQ(clone->get_Id(), "base");
    EXPECT_EQ(clone->get_name(), "Preview base");
    for (int number = 1; number <= static_cast<int>(WeaponPreviewSettings::kSettingCount); ++number)
        EXPECT_FLOAT_EQ(clone->GetSetting(number), base->GetSetting(number)) << number;

    clone->setting2 = 1.0F;
    // Written by number and read back as a field below, while the base keeps its default of 345.
    clone->SetSetting(10, 90.0F);
    clone->set_Id("rifle:base");
    EXPECT_FLOAT_EQ(base->setting2, 9.5F);
    EXPECT_FLOAT_EQ(base->setting10, 345.0F);
    EXPECT_EQ(base->get_Id(), "base");
    EXPECT_FLOAT_EQ(clone->setting10, 90.0F);
}

TEST(WeaponPreviewSettings, SettingNumbersOutsideOneToThirtyAreRejected) {
    auto settings = engine::ScriptableObject::CreateInstance<WeaponPreviewSettings>();
    // 0 and 31 are the nearest numbers outside the range, and reading and writing must both refuse
    // them.
    for (int number : {0, -1, 31}) {
        SCOPED_TRACE(number);
        EXPECT_THROW((void)settings->GetSetting(number), engine::ArgumentOutOfRangeException);
        EXPECT_THROW(settings->SetSetting(number, 1.0F), engine::ArgumentOutOfRangeException);
    }
}

}  // namespace

/*
 * Checks how a feature record turns its duration into display text and into a time span, how a
 * document fills its fields, and how an object pair reads its sides after a destruction. A record
 * stores only text keys; the text is looked up and its duration placeholder filled in when the
 * title or text is asked for. The texts and unit words therefore have to be registered before a
 * record is asked for them.
 */
#include "gamedata/FeatureDefinition.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "gamedata/DataAssetLoader.h"
#include "gamedata/ObjectPair.h"
#include "store/UiHelpers.h"

namespace {

using game::FeatureDefinition;
using game::UiHelpers;

// The texts live in UiHelpers and not in the fixture, so SetUp registers them for each test and
// TearDown clears them to keep them from reaching later tests.
class FeatureDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiHelpers::SetText("feature.title", "Double coins for {duration}");
        // The placeholder stands here twice, so replacing just the first one would fail the cases.
        UiHelpers::SetText("feature.body", "{duration} left, {duration} to go");
        UiHelpers::SetText("feature.plain", "No time here");
        UiHelpers::SetText(FeatureDefinition::kHoursUnitKey, "hours");
        UiHelpers::SetText(FeatureDefinition::kMinutesUnitKey, "minutes");
    }
    void TearDown() override { UiHelpers::ClearTexts(); }

    // Both keys point at texts registered in SetUp, so a test has to choose only the duration.
    // Zero and negative parts are stored as given.
    static std::shared_ptr<FeatureDefinition> Feature(std::int32_t hours, std::int32_t minutes) {
        auto feature = engine::ScriptableObject::CreateInstance<FeatureDefinition>();
        SetRecordField(*feature, "durationHours", hours);
        SetRecordField(*feature, "durationMinutes", minutes);
        SetRecordField(*feature, "titleKey", std::string("feature.title"));
        SetRecordField(*feature, "textKey", std::string("feature.body"));
        return feature;
    }
};

TEST_F(FeatureDefinitionTest, TheDurationPlaceholderShowsHoursFirstElseMinutes) {
    // Hours above zero win and the minutes are dropped: 2 h 30 min reads "2 hours". Otherwise
    // minutes above zero are used, so -1 h 5 min reads "5 minutes". When neither part is above
    // zero, the placeholder stays in the text.
    struct Case {
        std::int32_t hours, minutes;
        const char* title;
        const char* text;
    } cases[] = {
        {2, 30, "Double coins for 2 hours", "2 hours left, 2 hours to go"},
        {0, 45, "Double coins for 45 minutes", "45 minutes left, 45 minutes to go"},
        {0, 0, "Double coins for {duration}", "{duration} left, {duration} to go"},
        {-1, 5, "Double coins for 5 minutes", "5 minutes left, 5 minutes to go"},
        {0, -5, "Double coins for {duration}", "{duration} left, {duration} to go"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << " h " << c.minutes << " min");
        const auto feature = Feature(c.hours, c.minutes);
        EXPECT_EQ(feature->GetTitle(), c.title);
        EXPECT_EQ(feature->GetText(), c.text);
    }
}

TEST_F(FeatureDefinitionTest, EmptyKeysGiveEmptyTextsAndTextsWithoutThePlaceholderStayAsTheyAre) {
    // The duration is above zero, so a placeholder would have something to show if one were
    // present.
    const auto feature = Feature(3, 0);
    SetRecordField(*feature, "titleKey", std::string());
    EXPECT_EQ(feature->GetTitle(), "");
    EXPECT_EQ(feature->FormatText(""), "");
    EXPECT_EQ(feature->FormatText("feature.plain"), "No time here");
    // A key without a text localises to itself.
    EXPECT_EQ(feature->FormatText("feature.unknown"), "[feature.unknown]");
}

TEST_F(FeatureDefinitionTest, TheDurationSpansHoursAndMinutes) {
    // The span adds both parts with their signs, unlike the text, which shows one of them: 2 h 30
    // min is 7200 + 1800 = 9000 seconds, and 1 h -30 min is 3600 - 1800 = 1800. Hours do not wrap
    // at a day, so 48 h gives 172800.
    struct Case {
        std::int32_t hours, minutes;
        double seconds;
    } cases[] = {{2, 30, 9000}, {0, 45, 2700}, {0, 0, 0}, {48, 0, 172800}, {1, -30, 1800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << " h " << c.minutes << " min");
        EXPECT_DOUBLE_EQ(Feature(c.hours, c.minutes)->GetDuration().get_TotalSeconds(), c.seconds);
    }
}

TEST(FeatureDefinitionRecord, ADocumentFillsTheFieldsAndALimitNotStoredIsTheLargestInt) {
    TempAssets assets;
    LogCapture log;
    // The second row stores nothing but its key, so its other getters show the defaults.
    assets.WriteResource("GameData/Features",
                         DataAssetDocument("FeatureDefinition", {{{"key", "double_coins"},
                                                                  {"kind", "4"},
                                                                  {"label", "x2"},
                                                                  {"countValue", "3.75"},
                                                                  {"fractionValue", "0.5"},
                                                                  {"useLimit", "2"}},
                                                                 {{"key", "free_ammo"}}}));
    const auto records = game::DataAssetLoader::Load("GameData/Features");
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 2U);
    // The casts give access to the getters and also prove that each row became a
    // FeatureDefinition; a record of another type would give null.
    const auto* limited = dynamic_cast<const FeatureDefinition*>((*records)[0].get());
    const auto* open = dynamic_cast<const FeatureDefinition*>((*records)[1].get());
    ASSERT_NE(limited, nullptr);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(limited->get_Key(), "double_coins");
    EXPECT_EQ(limited->get_Kind(), 4);
    EXPECT_EQ(limited->get_Label(), "x2");
    EXPECT_FLOAT_EQ(limited->get_CountValue(), 3.75F);
    EXPECT_FLOAT_EQ(limited->get_FractionValue(), 0.5F);
    EXPECT_EQ(limited->get_UseLimit(), 2);
    // An absent limit reads as a number that no 32-bit count can exceed, while an absent kind
    // reads as 0.
    EXPECT_EQ(open->get_UseLimit(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(open->get_Kind(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST(ObjectPair, EachSideReadsNullOnceItsObjectIsDestroyed) {
    auto feature = engine::ScriptableObject::CreateInstance<FeatureDefinition>();
    auto mission = engine::ScriptableObject::CreateInstance<FeatureDefinition>();
    game::ObjectPair pair(feature.get(), mission.get());
    EXPECT_EQ(pair.get_First(), feature.get());
    EXPECT_EQ(pair.get_Second(), mission.get());
    // The shared pointer still owns the mission after this call, so the null read below comes from
    // the object being marked destroyed, not from its memory being released.
    engine::Object::DestroyImmediate(mission.get());
    EXPECT_EQ(pair.get_First(), feature.get());
    EXPECT_EQ(pair.get_Second(), nullptr);
    // A side can be set again after its object was destroyed, and clearing the first side leaves
    // the second alone even though both held the same feature.
    pair.set_Second(feature.get());
    pair.set_First(nullptr);
    EXPECT_EQ(pair.get_First(), nullptr);
    EXPECT_EQ(pair.get_Second(), feature.get());
}

}  // namespace

/*
 * Round-trips small content records through the data-asset loader: a test lists rows of field
 * names and texts, the fixture's Read writes them out as a document, loads it and casts the
 * records to the wanted type. The tests then compare stored fields with their parsed values and
 * omitted fields with the defaults. The temporary assets and the log capture belong to the
 * fixture, so the documents and errors of several reads within one test share them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Exceptions.h"
#include "gamedata/DataAssetLoader.h"
#include "gamedata/MiscTuningDefinition.h"
#include "gamedata/OfferScreenTexts.h"
#include "gamedata/ProgressPresetDefinition.h"
#include "gamedata/PropDefinition.h"
#include "gamedata/PropPlacementDefinition.h"
#include "gamedata/ScopeDefinition.h"
#include "gamedata/SpareTuningDefinition.h"
#include "gamedata/WeaponCategoryDefinition.h"

namespace {

// Reads a document of `rootClass` records through the data-asset loader, as the
// game data does, and hands back the records as T; no error may be logged.
class SmallContentRecordsTest : public ::testing::Test {
protected:
    // Writes the rows under a path made from the class name plus "s", forgets what was loaded
    // before, then loads that path; the order matters, since the load has to see the document just
    // written. Reading the same class twice in one test replaces the earlier document. Because
    // this returns a value, it can't use the ASSERT macros, so failures are recorded and the test
    // goes on; callers assert the size before they index.
    template <class T>
    std::vector<std::shared_ptr<T>> Read(const std::string& rootClass, const std::vector<DataAssetRow>& rows) {
        const std::string path = "GameData/" + rootClass + "s";
        assets.WriteResource(path, DataAssetDocument(rootClass, rows));
        TempAssets::ForgetLoaded();
        std::vector<std::shared_ptr<T>> typed;
        const auto records = game::DataAssetLoader::Load(path);
        EXPECT_TRUE(records.has_value()) << path;
        // Without records there is nothing to cast, and the empty result makes the caller's size
        // assertion stop the test.
        if (!records) return typed;
        // A record of another type is cast to null and still kept, so the size check passes and
        // the null check below is what reports it.
        for (const auto& record : *records) typed.push_back(std::dynamic_pointer_cast<T>(record));
        EXPECT_EQ(typed.size(), rows.size());
        for (const auto& record : typed) EXPECT_NE(record, nullptr) << rootClass;
        // The log lives as long as the test, so an error from an earlier Read in the same test
        // counts here too.
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
        return typed;
    }

    TempAssets assets;
    LogCapture log;
};

TEST_F(SmallContentRecordsTest, PropPlacementsReadTheirValuesAndDefaultTheRest) {
    // The first row stores just an id and so shows the defaults; the second overrides several of
    // them.
    const auto placements = Read<game::PropPlacementDefinition>(
        "PropPlacementDefinition",
        {{{"id", "nest"}},
         {{"id", "feeder"}, {"value1", "3"}, {"value2", "1.5"}, {"value3", "4"}, {"value4", "0"}, {"value7", "25"},
          {"value10", "2"}, {"flag2", "true"}, {"value11", "0.75"}}});
    ASSERT_EQ(placements.size(), 2U);
    const auto& fresh = *placements[0];
    EXPECT_EQ(fresh.get_Value1(), 0);
    EXPECT_FLOAT_EQ(fresh.get_Value4(), -1.0F);
    EXPECT_FLOAT_EQ(fresh.get_Value11(), 0.1F);
    EXPECT_FALSE(fresh.get_Flag1());
    EXPECT_FALSE(fresh.get_Flag2());
    const auto& feeder = *placements[1];
    EXPECT_EQ(feeder.get_Value1(), 3);
    // The row has no field for the limit: it reports the 3 stored as value1.
    EXPECT_EQ(feeder.get_PlacementLimit(), 3);
    EXPECT_FLOAT_EQ(feeder.get_Value2(), 1.5F);
    EXPECT_FLOAT_EQ(feeder.get_Value3(), 4.0F);
    // The default is -1, so a stored 0 has to come through as a real value and not be taken as
    // unset.
    EXPECT_FLOAT_EQ(feeder.get_Value4(), 0.0F);
    EXPECT_FLOAT_EQ(feeder.get_Value7(), 25.0F);
    EXPECT_EQ(feeder.get_Value10(), 2);
    EXPECT_TRUE(feeder.get_Flag2());
    EXPECT_FLOAT_EQ(feeder.get_Value11(), 0.75F);
}

TEST_F(SmallContentRecordsTest, PropsScaleByOneAndStartEnabled) {
    const auto props = Read<game::PropDefinition>(
        "PropDefinition", {{{"id", "log"}}, {{"id", "rock"}, {"value3", "2.5"}, {"enabled", "false"}, {"value8", "1"}}});
    ASSERT_EQ(props.size(), 2U);
    const auto& plain = *props[0];
    // The scale-like values start at the neutral 1; value6 is left out of the loop because it is a
    // whole number that starts at 0.
    for (float value : {plain.get_Value1(), plain.get_Value2(), plain.get_Value3(), plain.get_Value4(), plain.get_Value5(),
                        plain.get_Value7()})
        EXPECT_FLOAT_EQ(value, 1.0F);
    EXPECT_EQ(plain.get_Value6(), 0);
    EXPECT_TRUE(plain.get_Enabled());
    EXPECT_EQ(plain.get_Reference1(), nullptr);
    EXPECT_EQ(plain.get_Reference2(), nullptr);
    const auto& rock = *props[1];
    EXPECT_FLOAT_EQ(rock.get_Value3(), 2.5F);
    EXPECT_FALSE(rock.get_Enabled());
    EXPECT_EQ(rock.get_Value8(), 1);
}

TEST_F(SmallContentRecordsTest, TuningRecordsKeepTheirDefaultsWhereNothingIsStored) {
    const auto misc = Read<game::MiscTuningDefinition>("MiscTuningDefinition", {{{"id", "misc"}, {"tuning2", "7"}}});
    ASSERT_EQ(misc.size(), 1U);
    // Just the second entry comes from the document (7); the others are defaults, which shows that
    // storing one field leaves its neighbours alone.
    const std::vector<float> expected = {1.5F, 7.0F, 1.2F, 10.0F, 0.33F, 2.0F};
    const std::vector<float> actual = {misc[0]->tuning1, misc[0]->tuning2, misc[0]->tuning3,
                                       misc[0]->tuning4, misc[0]->tuning5, misc[0]->tuning6};
    // Comparing the vectors compares the floats exactly, with no tolerance, so a default must be
    // the same float as the literal here.
    EXPECT_EQ(actual, expected);

    const auto spare = Read<game::SpareTuningDefinition>(
        "SpareTuningDefinition", {{{"id", "spare"}, {"spare2", "-4"}, {"spare4", "0.25"}, {"spare10", "8.5"}}});
    ASSERT_EQ(spare.size(), 1U);
    EXPECT_EQ(spare[0]->get_Spare1(), 0);
    EXPECT_EQ(spare[0]->get_Spare2(), -4);
    EXPECT_FLOAT_EQ(spare[0]->get_Spare4(), 0.25F);
    EXPECT_EQ(spare[0]->get_Spare8(), 0);
    EXPECT_FLOAT_EQ(spare[0]->get_Spare10(), 8.5F);
}

TEST_F(SmallContentRecordsTest, OfferScreenTextsGiveTheTenLabelKeysInOrder) {
    // Storing just the first and the last text exposes an order that is shifted or reversed, as
    // the eight between must stay empty.
    const auto screens = Read<game::OfferScreenTexts>(
        "OfferScreenTexts", {{{"id", "starter"}, {"layout", "2"}, {"text1", "offer.head"}, {"text10", "offer.foot"}}});
    ASSERT_EQ(screens.size(), 1U);
    const auto& screen = *screens[0];
    EXPECT_EQ(screen.get_Layout(), 2);
    const auto texts = screen.GetTexts();
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE(number);
        const std::string expected = number == 1 ? "offer.head" : number == 10 ? "offer.foot" : "";
        EXPECT_EQ(screen.GetText(number), expected);
        // GetText counts from 1 while the returned list is indexed from 0, so text 10 sits at
        // index 9.
        EXPECT_EQ(texts[static_cast<std::size_t>(number - 1)], expected);
    }
    // The numbers just outside 1 to 10 throw instead of giving an empty text, which would look
    // like a label that was not set.
    EXPECT_THROW((void)screen.GetText(0), engine::ArgumentOutOfRangeException);
    EXPECT_THROW((void)screen.GetText(11), engine::ArgumentOutOfRangeException);
}

TEST_F(SmallContentRecordsTest, ProgressPresetsScopesAndCategoriesReadEveryField) {
    const auto presets = Read<game::ProgressPresetDefinition>(
        "ProgressPresetDefinition", {{{"id", "midgame"}, {"keepMissions", "1"}, {"locationCount", "2"},
                                      {"playerLevel", "12"}, {"currencyA", "coins"}, {"amountA", "5000"},
                                      {"currencyB", "gems"}, {"amountB", "40"}}});
    ASSERT_EQ(presets.size(), 1U);
    EXPECT_EQ(presets[0]->get_KeepMissions(), 1);
    EXPECT_EQ(presets[0]->get_LocationCount(), 2);
    EXPECT_EQ(presets[0]->get_PlayerLevel(), 12);
    EXPECT_EQ(presets[0]->get_CurrencyA(), "coins");
    EXPECT_EQ(presets[0]->get_AmountA(), 5000);
    EXPECT_EQ(presets[0]->get_CurrencyB(), "gems");
    EXPECT_EQ(presets[0]->get_AmountB(), 40);

    // This row is identified by its key field and stores no id. The two references it leaves out
    // read as null.
    const auto scopes = Read<game::ScopeDefinition>("ScopeDefinition", {{{"key", "scope_4x"}, {"aimOffset", "-0.02"}}});
    ASSERT_EQ(scopes.size(), 1U);
    EXPECT_EQ(scopes[0]->get_Key(), "scope_4x");
    EXPECT_FLOAT_EQ(scopes[0]->get_AimOffset(), -0.02F);
    EXPECT_EQ(scopes[0]->get_ModelRef(), nullptr);
    EXPECT_EQ(scopes[0]->get_OverlayRef(), nullptr);

    const auto categories = Read<game::WeaponCategoryDefinition>(
        "WeaponCategoryDefinition", {{{"id", "rifles"}, {"categoryNumber", "2"}, {"nameKey", "category.rifles"},
                                      {"flag", "true"}}});
    ASSERT_EQ(categories.size(), 1U);
    // GetKey reports the id the row stored, not the name key.
    EXPECT_EQ(categories[0]->GetKey(), "rifles");
    EXPECT_EQ(categories[0]->get_CategoryNumber(), 2);
    EXPECT_EQ(categories[0]->get_NameKey(), "category.rifles");
    EXPECT_TRUE(categories[0]->get_Flag());
    EXPECT_EQ(categories[0]->get_Icon(), nullptr);
}

}  // namespace

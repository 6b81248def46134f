/*
 * Checks the colour, global settings, mission reward and kill bonus records: what they read from
 * documents, which defaults they keep, and how they find other records through the database. Tests
 * without a fixture read a single row or use a bare record. The fixture writes documents and loads
 * them on demand, so one test can ask the same record before and after the data exists. A lookup
 * that fails is tried again on the next call, while one that succeeds is kept in the record even
 * if the id or the database changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/RecordDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/ScriptableObject.h"
#include "gamedata/ColourDefinition.h"
#include "gamedata/DataAssetReader.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/KillBonusDefinition.h"
#include "gamedata/MissionRewardSettings.h"

namespace {

using game::GameDatabase;

// The tolerance lets expected values be written rounded: 0.50196 stands for 128 / 255, which is
// 0.5019608.
void ExpectColour(const engine::Color& actual, float r, float g, float b, float a) {
    EXPECT_NEAR(actual.r, r, 1e-4f);
    EXPECT_NEAR(actual.g, g, 1e-4f);
    EXPECT_NEAR(actual.b, b, 1e-4f);
    EXPECT_NEAR(actual.a, a, 1e-4f);
}

// A database loaded from test documents; Load starts a fresh one, so it may run again with new documents.
class ColourSettingsTest : public ::testing::Test {
protected:
    // Prepares the documents but does not load them, so a test starts with no database and calls
    // Load when it wants one. Colours are left out, so their absence can be tested too.
    void SetUp() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"}}));
        assets.WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "coins"}, {"sortOrder", "1"}},
                                                                                    {{"id", "gems"}, {"sortOrder", "2"}}}));
    }
    void TearDown() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }
    // Two colours that are easy to tell apart: amber becomes (1, 0.502, 0, 1) and ink becomes (0,
    // 0, 0.2, 0.4), since 51 / 255 is 0.2 and 102 / 255 is 0.4.
    void WriteColours() {
        assets.WriteResource("GameData/Colours",
                             DataAssetDocument("ColourDefinition", {{{"id", "amber"}, {"red", "255"}, {"green", "128"},
                                                                     {"blue", "0"}, {"alpha", "255"}},
                                                                    {{"id", "ink"}, {"red", "0"}, {"green", "0"},
                                                                     {"blue", "51"}, {"alpha", "102"}}}));
    }
    // The old instance and the loaded texts are both dropped before loading, so documents written
    // since the last call are picked up. Records got from the earlier database must not be used
    // after this.
    void Load() {
        GameDatabase::ResetInstance();
        TempAssets::ForgetLoaded();
        GameDatabase::get_Instance().LoadAllTables();
    }
    TempAssets assets;
};

// Each integer is divided by 255, so 51, 102, 204 and 153 give 0.2, 0.4, 0.8 and 0.6. Refresh is
// not called here: reading the record is enough to set its colour.
TEST(ColourDefinition, ReadColourRefreshesFromItsIntegers) {
    struct Case {
        const char* r;
        const char* g;
        const char* b;
        const char* a;
        float expected[4];
    } cases[] = {
        {"255", "128", "0", "255", {1.0f, 0.50196f, 0.0f, 1.0f}},
        {"0", "0", "0", "0", {0.0f, 0.0f, 0.0f, 0.0f}},
        {"51", "102", "204", "153", {0.2f, 0.4f, 0.8f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.r) + "," + c.g + "," + c.b + "," + c.a);
        auto colour = ReadRecordRow<game::ColourDefinition>(
            "ColourDefinition", {{"id", "c"}, {"red", c.r}, {"green", c.g}, {"blue", c.b}, {"alpha", c.a}});
        ASSERT_NE(colour, nullptr);
        ExpectColour(colour->get_Colour(), c.expected[0], c.expected[1], c.expected[2], c.expected[3]);
    }
}

// Setting the integers leaves the colour as it was, here all zero, until Refresh is called. Code
// that changes the components must therefore call it before using the colour.
TEST(ColourDefinition, RefreshFollowsChangedIntegersAndToStringNamesThem) {
    auto colour = engine::ScriptableObject::CreateInstance<game::ColourDefinition>();
    colour->set_Id("teal");
    colour->SetComponents(0, 128, 128, 255);
    ExpectColour(colour->get_Colour(), 0.0f, 0.0f, 0.0f, 0.0f);
    colour->Refresh();
    ExpectColour(colour->get_Colour(), 0.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f);
    EXPECT_EQ(colour->ToString(), "Colour teal (0, 128, 128, 255)");
}

// One item goes through three states: no database, a database without colours, and one with them.
// The two misses must not be remembered, or the item would never find its colour after the second
// Load.
TEST_F(ColourSettingsTest, ItemColourIsUnsetUntilTheColourRecordExistsThenKept) {
    auto item = engine::ScriptableObject::CreateInstance<game::ItemDefinition>();
    item->set_FirstColourId("amber");
    item->set_SecondColourId("ink");
    EXPECT_FALSE(item->GetFirstColour().has_value()) << "no database yet";
    Load();
    EXPECT_FALSE(item->GetFirstColour().has_value()) << "no colour records";
    WriteColours();
    Load();
    ASSERT_TRUE(item->GetFirstColour().has_value());
    ExpectColour(*item->GetFirstColour(), 1.0f, 128.0f / 255.0f, 0.0f, 1.0f);
    ASSERT_TRUE(item->GetSecondColour().has_value());
    ExpectColour(*item->GetSecondColour(), 0.0f, 0.0f, 0.2f, 0.4f);
    // With the database gone the item still answers, so what it keeps does not depend on a new
    // lookup.
    GameDatabase::ResetInstance();
    ASSERT_TRUE(item->GetFirstColour().has_value()) << "a found colour is kept";
    ExpectColour(*item->GetFirstColour(), 1.0f, 128.0f / 255.0f, 0.0f, 1.0f);
}

TEST_F(ColourSettingsTest, ItemWithEmptyColourIdFindsNoColour) {
    // The colours are loaded, so the empty ids are the only reason for finding none.
    WriteColours();
    Load();
    auto item = engine::ScriptableObject::CreateInstance<game::ItemDefinition>();
    EXPECT_FALSE(item->GetFirstColour().has_value());
    EXPECT_FALSE(item->GetSecondColour().has_value());
}

// Where an item gives no value, these settings give a fallback grey of 0.5 with full alpha. The
// fallback is not kept: the first colour is asked twice as grey and still turns to amber once its
// id is set. An unknown id such as "missing" gives the same grey.
TEST_F(ColourSettingsTest, GlobalColourIsMidGreyUntilTheRecordExistsThenKept) {
    auto settings = engine::ScriptableObject::CreateInstance<game::GlobalSettings>();
    ExpectColour(settings->GetFirstColour(), 0.5f, 0.5f, 0.5f, 1.0f);
    WriteColours();
    Load();
    ExpectColour(settings->GetFirstColour(), 0.5f, 0.5f, 0.5f, 1.0f);  // empty colour id
    settings->set_FirstColourId("amber");
    settings->set_SecondColourId("missing");
    ExpectColour(settings->GetFirstColour(), 1.0f, 128.0f / 255.0f, 0.0f, 1.0f);
    ExpectColour(settings->GetSecondColour(), 0.5f, 0.5f, 0.5f, 1.0f);
    settings->set_FirstColourId("ink");
    ExpectColour(settings->GetFirstColour(), 1.0f, 128.0f / 255.0f, 0.0f, 1.0f);  // the cached colour is kept
}

// Comma, semicolon, bar and space all separate, and a run of them counts as one: ",,a;;|b  ,"
// gives just a and b. A list of separators alone gives no parts, the same as an empty one.
TEST(GlobalSettings, ListPartsSplitAtEverySeparatorAndDropEmptyParts) {
    struct Case {
        const char* list;
        std::vector<std::string> parts;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,b;c|d e", {"a", "b", "c", "d", "e"}},
        {",,a;;|b  ,", {"a", "b"}},
        {" ; | , ", {}},
    };
    // One record serves all cases, so the parts must follow each change of the list and not stay
    // as first split.
    auto settings = engine::ScriptableObject::CreateInstance<game::GlobalSettings>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        settings->set_SeparatedList(c.list);
        EXPECT_EQ(settings->GetListParts(), c.parts);
    }
}

TEST(GlobalSettings, ReadsItsFieldsByElementNameAndKeepsDefaultsOtherwise) {
    auto defaults = engine::ScriptableObject::CreateInstance<game::GlobalSettings>();
    // The default is true, which is why the row below gives "false"; a value equal to the default
    // would not show that the field was read.
    EXPECT_TRUE(defaults->get_ClaimPlacementAtOnce());
    EXPECT_EQ(defaults->get_DefaultCurrencyId(), game::MissionRewardSettings::kDefaultCurrencyId);
    EXPECT_EQ(defaults->get_MissionExclusionList(), "");
    EXPECT_FLOAT_EQ(defaults->get_ActorTuningValue(), 0.0f);

    auto read = ReadRecordRow<game::GlobalSettings>(
        "GlobalSettings", {{"saleKeyId", "vip"}, {"actorTuningValue", "2.5"}, {"specialMissionId", "m_special"},
                           {"missionExclusionList", "m1,m2"}, {"defaultCurrencyId", "gems"},
                           {"claimPlacementAtOnce", "false"}, {"sharedTargetAssetName", "Targets"},
                           {"separatedList", "x|y"}, {"saleSuppressFlagName", "no_sales"}});
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->get_SaleKeyId(), "vip");
    EXPECT_FLOAT_EQ(read->get_ActorTuningValue(), 2.5f);
    EXPECT_EQ(read->get_SpecialMissionId(), "m_special");
    EXPECT_EQ(read->get_MissionExclusionList(), "m1,m2");
    EXPECT_EQ(read->get_DefaultCurrencyId(), "gems");
    EXPECT_FALSE(read->get_ClaimPlacementAtOnce());
    EXPECT_EQ(read->get_SharedTargetAssetName(), "Targets");
    EXPECT_EQ(read->GetListParts(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(read->get_SaleSuppressFlagName(), "no_sales");
    // The row leaves this field out. It is compared with a fresh record instead of a number, so
    // the test holds if the default changes.
    EXPECT_FLOAT_EQ(read->get_DefaultTracerSpeed(), defaults->get_DefaultTracerSpeed());
}

// The content tool writes and validates only marked fields, so a field without
// the mark could be read but never shipped in a document that passes validation.
TEST(GlobalSettings, EveryFieldIsADataFieldThatAValidDocumentSets) {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<game::GlobalSettings>();
    // Goes through the registered fields of the class, so a field added later is checked as well
    // and is named if it fails.
    for (const engine::FieldInfo* field : type.GetFields())
        EXPECT_EQ(game::DataAssetReader::CategoryOf(*field), 1) << field->get_Name();

    // The same row is used for validating and for reading, so the document found valid has the
    // values checked below.
    const DataAssetRow row{{"leanForward", "0.8"},
                           {"leanUp", "0.25"},
                           {"viewPointExcludedMissionId", "canyon_rim_boars"},
                           {"freeRefillAmountLimit", "3"},
                           {"freeRefillSpendLimit", "10"},
                           {"killViewDistanceFactor", "1.5"},
                           {"markerAimRadius", "0.7"},
                           {"timerWarningSeconds", "12"}};
    const std::string document = DataAssetDocument("GlobalSettings", {row});
    // Comparing with an empty list, instead of asking whether it is empty, prints the messages
    // when the check fails.
    EXPECT_EQ(game::DataAssetReader::Validate(document, "GlobalSettings"), std::vector<std::string>{});
    auto read = ReadRecordRow<game::GlobalSettings>("GlobalSettings", row);
    ASSERT_NE(read, nullptr);
    EXPECT_FLOAT_EQ(read->get_LeanForward(), 0.8f);
    EXPECT_FLOAT_EQ(read->get_LeanUp(), 0.25f);
    EXPECT_EQ(read->get_ViewPointExcludedMissionId(), "canyon_rim_boars");
    EXPECT_EQ(read->get_FreeRefillAmountLimit(), 3);
    EXPECT_EQ(read->get_FreeRefillSpendLimit(), 10);
    EXPECT_FLOAT_EQ(read->get_KillViewDistanceFactor(), 1.5f);
    EXPECT_FLOAT_EQ(read->get_MarkerAimRadius(), 0.7f);
    EXPECT_FLOAT_EQ(read->get_TimerWarningSeconds(), 12.0f);

    // The written document carries them too, so the tool's template holds them.
    const std::string written = game::DataAssetReader::WriteText(type, game::RecordList{read});
    // Only the opening tag is looked for, so this shows that each field is written, whatever the
    // form of its number.
    for (const char* name : {"leanForward", "leanUp", "viewPointExcludedMissionId", "freeRefillAmountLimit",
                             "freeRefillSpendLimit", "killViewDistanceFactor", "markerAimRadius", "timerWarningSeconds"})
        EXPECT_NE(written.find(std::string("<") + name + ">"), std::string::npos) << name;
}

// The default weights add up to 100. In the row, weight1 becomes 1.5 and weight3 becomes 0, while
// the two left out keep 30 and 20, so the sum is 51.5. An explicit 0 counts as a value and is not
// replaced by the default.
TEST(MissionRewardSettings, DefaultsAndReadWeightsSum) {
    auto defaults = engine::ScriptableObject::CreateInstance<game::MissionRewardSettings>();
    EXPECT_FLOAT_EQ(defaults->GetWeightSum(), 100.0f);
    EXPECT_EQ(defaults->get_PerCountAmount(), 11);
    EXPECT_FLOAT_EQ(defaults->get_SmallTargetFactor(), 1.0f);
    EXPECT_FLOAT_EQ(defaults->get_LargeTargetFactor(), 1.0f);
    EXPECT_EQ(defaults->get_SecondItemId(), game::MissionRewardSettings::kDefaultCurrencyId);

    auto read = ReadRecordRow<game::MissionRewardSettings>(
        "MissionRewardSettings", {{"id", "rewards"}, {"weight1", "1.5"}, {"weight3", "0"}, {"perCountAmount", "4"}});
    ASSERT_NE(read, nullptr);
    EXPECT_FLOAT_EQ(read->GetWeightSum(), 1.5f + 30.0f + 0.0f + 20.0f);
    EXPECT_EQ(read->get_PerCountAmount(), 4);
}

// The first call finds no database and gives null, but that miss is not kept: after Load the same
// record finds the item.
TEST_F(ColourSettingsTest, RewardItemsResolveThroughTheDatabaseAndAreCached) {
    auto settings = engine::ScriptableObject::CreateInstance<game::MissionRewardSettings>();
    settings->set_RewardItemId("gems");
    EXPECT_EQ(settings->GetRewardItem(), nullptr) << "no database";
    Load();
    game::ItemDefinition* gems = settings->GetRewardItem();
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->get_Id(), "gems");
    // No second id has been set, so the default currency id is looked up, and it leads to the
    // "coins" record written in SetUp.
    ASSERT_NE(settings->GetSecondItem(), nullptr);
    EXPECT_EQ(settings->GetSecondItem()->get_Id(), "coins");
    settings->set_RewardItemId("coins");
    EXPECT_EQ(settings->GetRewardItem(), gems) << "cached item kept";
    settings->set_SecondItemId("silver");
    // A new record is needed for the unknown id, because the first one already holds gems and
    // would go on returning it.
    auto other = engine::ScriptableObject::CreateInstance<game::MissionRewardSettings>();
    other->set_RewardItemId("silver");
    EXPECT_EQ(other->GetRewardItem(), nullptr) << "unknown item";
}

// Codes 0 to 5 map to bonus1 to bonus6, then 11 and 12 map to bonus7 and bonus8. The codes between
// them, and those outside the range such as -1 and 100, have no field and give 0.
TEST(KillBonusDefinition, BonusesMapToTheirKillTypeCodes) {
    auto record = ReadRecordRow<game::KillBonusDefinition>(
        "KillBonusDefinition", {{"locationKey", "plains"}, {"bonus1", "10"}, {"bonus2", "20"}, {"bonus3", "30"},
                                {"bonus4", "40"}, {"bonus5", "50"}, {"bonus6", "60"}, {"bonus7", "70"},
                                {"bonus8", "80"}});
    ASSERT_NE(record, nullptr);
    struct Case {
        int code;
        int bonus;
    } cases[] = {{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}, {5, 60}, {11, 70}, {12, 80},
                 {6, 0},  {7, 0},  {8, 0},  {9, 0},  {10, 0}, {13, 0}, {-1, 0}, {100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(record->GetBonus(c.code), c.bonus);
    }
    // Writing uses the same mapping as reading: code 12 replaces the 80 in bonus8 with 5, while
    // code 7 has no field, so the 99 is dropped without an error.
    record->SetBonus(12, 5);
    record->SetBonus(7, 99);
    EXPECT_EQ(record->GetBonus(12), 5);
    EXPECT_EQ(record->GetBonus(7), 0);
}

// The record is found by its location key and the code then picks the bonus, so 12 reads bonus8
// and gives 8. A code without a field and a location without a record both give 0, which a caller
// cannot tell apart.
TEST_F(ColourSettingsTest, LocationBonusComesFromTheRecordOfThatScene) {
    EXPECT_EQ(game::KillBonusDefinition::GetBonusForLocation("plains", 0), 0) << "no database";
    assets.WriteResource("GameData/KillBonuses",
                         DataAssetDocument("KillBonusDefinition", {{{"locationKey", "plains"}, {"bonus1", "15"},
                                                                    {"bonus8", "8"}}}));
    // The bonuses were written after the first call, so they can be seen only through this new
    // load.
    Load();
    EXPECT_EQ(game::KillBonusDefinition::GetBonusForLocation("plains", 0), 15);
    EXPECT_EQ(game::KillBonusDefinition::GetBonusForLocation("plains", 12), 8);
    EXPECT_EQ(game::KillBonusDefinition::GetBonusForLocation("plains", 6), 0);
    EXPECT_EQ(game::KillBonusDefinition::GetBonusForLocation("forest", 0), 0);
    // No application root, so no mission session: no bonus for any code.
    for (int code : {0, 12}) EXPECT_EQ(game::KillBonusDefinition::GetBonusForCurrentMission(code), 0);
}

}  // namespace

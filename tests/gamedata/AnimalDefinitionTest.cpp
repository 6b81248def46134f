/*
 * Checks the rules that animal and animal model records apply to their own fields, and how both
 * are filled from XML documents. Most tests build a bare record, set a few fields and compare the
 * getters against a table of cases. The loading tests pass a document through DataAssetReader and
 * cast the first records back to their class. No database is loaded here, so links to other
 * records give null and names are not translated.
 */
#include "gamedata/AnimalDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/RecordFields.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/DataAssetReader.h"

namespace {

using game::AnimalDefinition;
using game::AnimalModelDefinition;
using game::AnimalModelPart;

// Makes a record with only its kind set, so every other field has its default and a test changes
// just what it is about.
std::shared_ptr<AnimalDefinition> Animal(std::int32_t kind) {
    auto animal = engine::ScriptableObject::CreateInstance<AnimalDefinition>();
    animal->set_Kind(kind);
    return animal;
}

// The cases sit at the edges of each range: 7 and 10 are both inside the 7 to 10 group, with 6 and
// 11 just outside. Kind -1 does not count as below 4, so that predicate also has a lower bound. Of
// the kinds tried, only 6, 7 and 10 cannot be spotted.
TEST(AnimalDefinition, KindPredicatesFollowTheKindCode) {
    struct Case {
        std::int32_t kind;
        bool below4, is3, is1Or4, is5, is7To10, spotted;
    } cases[] = {
        {0, true, false, false, false, false, true},  {1, true, false, true, false, false, true},
        {3, true, true, false, false, false, true},   {4, false, false, true, false, false, true},
        {5, false, false, false, true, false, true},  {6, false, false, false, false, false, false},
        {7, false, false, false, false, true, false}, {10, false, false, false, false, true, false},
        {11, false, false, false, false, false, true}, {-1, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto animal = Animal(c.kind);
        EXPECT_EQ(animal->get_IsKindBelow4(), c.below4);
        EXPECT_EQ(animal->get_IsKind3(), c.is3);
        EXPECT_EQ(animal->get_IsKind1Or4(), c.is1Or4);
        EXPECT_EQ(animal->get_IsKind5(), c.is5);
        EXPECT_EQ(animal->get_IsKind7To10(), c.is7To10);
        EXPECT_EQ(animal->get_CanBeSpotted(), c.spotted);
    }
}

TEST(AnimalDefinition, TheNoSpotSwitchHidesEveryKind) {
    // Kind 0 can be spotted by default, as the table above shows, so the false answer comes from
    // the switch alone.
    auto animal = Animal(0);
    SetRecordField(*animal, "noSpot", true);
    EXPECT_FALSE(animal->get_CanBeSpotted());
}

// The gait picks the field first: 1 and 2 have their own, and 0 and 3 use the default factor. A
// picked value of zero or less then becomes 1. A factor of -2 for gait 1 therefore gives 1, not
// the default factor of 0.5.
TEST(AnimalDefinition, SpeedFactorsFallBackToTheDefaultGaitAndToOne) {
    struct Case {
        const char* name;
        float defaultFactor, gait1, gait2;
        std::int32_t gait;
        float expected;
    } cases[] = {
        {"gait 1 reads its own factor", 0.5f, 2.0f, 3.0f, 1, 2.0f},
        {"gait 2 reads its own factor", 0.5f, 2.0f, 3.0f, 2, 3.0f},
        {"gait 3 reads the default factor", 0.5f, 2.0f, 3.0f, 3, 0.5f},
        {"gait 0 reads the default factor", 0.5f, 2.0f, 3.0f, 0, 0.5f},
        {"a default factor of 0 gives 1", 0.0f, 2.0f, 3.0f, 3, 1.0f},
        {"a negative gait factor gives 1", 0.5f, -2.0f, 3.0f, 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto animal = Animal(0);
        SetRecordField(*animal, "speedFactor", c.defaultFactor);
        SetRecordField(*animal, "gait1SpeedFactor", c.gait1);
        SetRecordField(*animal, "gait2SpeedFactor", c.gait2);
        EXPECT_FLOAT_EQ(animal->GetSpeedFactor(c.gait), c.expected);
    }
}

// The literal may stand anywhere in the id and in either case: "DuckDecoy_01" and "decoy" both
// match, while "duck" does not. The same id with kind 1 fails, so the kind must be 0 as well.
TEST(AnimalDefinition, TheNameMatchesOnlyForKindZeroIdsHoldingTheLiteral) {
    struct Case {
        const char* id;
        std::int32_t kind;
        bool matches;
    } cases[] = {
        {"DuckDecoy_01", 0, true},
        {"decoy", 0, true},
        {"duck", 0, false},
        {"DuckDecoy_01", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto animal = Animal(c.kind);
        animal->set_Id(c.id);
        // This first read fixes the answer, so the id and kind must be set before it.
        EXPECT_EQ(animal->get_NameMatches(), c.matches);
        // Computed once: a later id change keeps the first answer.
        animal->set_Id(c.matches ? "duck" : "decoy");
        EXPECT_EQ(animal->get_NameMatches(), c.matches);
    }
}

// The literal is compared whole and without regard to case, and nothing is trimmed: "NoNe" is
// refused, but "none " with a trailing space is usable.
TEST(AnimalDefinition, UsableNamesAreNonEmptyAndNotTheUnusableLiteral) {
    struct Case {
        const char* name;
        bool usable;
    } cases[] = {{"", false}, {"none", false}, {"NoNe", false}, {"none ", true}, {"deer", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnimalDefinition::IsUsableName(c.name), c.usable);
    }
}

TEST(AnimalDefinition, TheDisplayNameIsTheNameKeyOrTheFormattedId) {
    auto animal = Animal(0);
    animal->set_Id("elk");
    EXPECT_EQ(animal->GetDisplayName(), std::string(AnimalDefinition::kDisplayNamePrefix) + "elk");
    // Once set, the name key takes precedence over the id, which is still "elk". The brackets mark
    // a key for which no text was found.
    animal->set_NameKey("animal.elk.name");
    EXPECT_EQ(animal->GetDisplayName(), "[animal.elk.name]");  // no string table: the key itself
}

// The row gives each value as text and the reader converts it to the field's type, such as "120"
// to an integer and "3.5" to a float. The actor texts are not in the row and so keep their
// defaults.
TEST(AnimalDefinition, ADocumentFillsTheFieldsAndKeepsTheActorTextDefaults) {
    const std::string document = DataAssetDocument(
        "AnimalDefinition", {{{"id", "boar"}, {"searchName", "Boar"}, {"modelId", "boarModel"}, {"kind", "4"},
                              {"health", "120"}, {"sizeValue", "3.5"}, {"colourId", "brown"}}});
    std::optional<game::RecordList> records = game::DataAssetReader::LoadText(document, "Animals.xml");
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 1u);
    // The cast shows that the reader made the class named in the document. The list still owns the
    // record, so the pointer is good only while records lives.
    auto* animal = dynamic_cast<AnimalDefinition*>((*records)[0].get());
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->get_SearchName(), "Boar");
    EXPECT_EQ(animal->get_ModelId(), "boarModel");
    EXPECT_EQ(animal->get_Kind(), 4);
    EXPECT_EQ(animal->get_Health(), 120);
    EXPECT_FLOAT_EQ(animal->get_SizeValue(), 3.5f);
    EXPECT_EQ(animal->get_ActorText1(), AnimalDefinition::kDefaultActorText1);
    EXPECT_EQ(animal->get_ActorText2(), AnimalDefinition::kDefaultActorText2);
    // No database: the linked records are null.
    EXPECT_EQ(animal->GetColourDefinition(), nullptr);
    EXPECT_EQ(animal->GetExtraRecord(), nullptr);
}

// The third row tells a level that is left out from one given as 0: the first reads as 1, the
// second stays 0.
TEST(AnimalDefinition, TheLevelIsReadFromTheDocumentAndIsOneWhereItIsLeftOut) {
    const std::string document = DataAssetDocument(
        "AnimalDefinition", {{{"id", "bear"}, {"level", "3"}}, {{"id", "old"}}, {{"id", "zero"}, {"level", "0"}}});
    std::optional<game::RecordList> records = game::DataAssetReader::LoadText(document, "Animals.xml");
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 3u);
    const std::int32_t expected[] = {3, 1, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* animal = dynamic_cast<AnimalDefinition*>((*records)[i].get());
        ASSERT_NE(animal, nullptr);
        SCOPED_TRACE(animal->get_Id());
        EXPECT_EQ(animal->get_Level(), expected[i]);
    }
}

// The part name and first asset are set in every case, so the first row shows that those two alone
// do not count.
TEST(AnimalModelPart, HasAssetsNeedsTheSecondAssetOrTheExtraText) {
    struct Case {
        const char* name;
        const char* asset2;
        const char* extra;
        bool hasAssets;
    } cases[] = {
        {"only the part name and asset 1", "", "", false},
        {"asset 2", "hornsB", "", true},
        {"extra text", "", "fx", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimalModelPart part;
        part.set_PartName("head");
        part.set_AssetName1("hornsA");
        part.set_AssetName2(c.asset2);
        part.set_ExtraText(c.extra);
        EXPECT_EQ(part.HasAssets(), c.hasAssets);
    }
}

// Before loading, the part slots are null, and a search with an empty name finds nothing instead
// of matching an unfilled slot.
TEST(AnimalModelDefinition, ANewModelHasItsScaleDefaultsAndEmptyParts) {
    auto model = engine::ScriptableObject::CreateInstance<AnimalModelDefinition>();
    EXPECT_FLOAT_EQ(model->get_Scale1(), 1.0f);
    EXPECT_FLOAT_EQ(model->get_Scale2(), 1.4f);
    EXPECT_FLOAT_EQ(model->get_Scale3(), 1.6f);
    EXPECT_FLOAT_EQ(model->get_Scale4(), 0.5f);
    for (const AnimalModelPart* part : model->get_Parts()) EXPECT_EQ(part, nullptr);
    EXPECT_EQ(model->FindPart(""), nullptr);
    EXPECT_TRUE(model->GetAssetNames().empty());
}

TEST(AnimalModelDefinition, LoadingFillsThePartsAndListsTheAssetsInOrder) {
    // Written out by hand because the parts are nested elements, which the flat name and value
    // rows used above do not show.
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<AnimalModelDefinition>\n  <Record>\n"
        "    <key>deerModel</key><assetName1>body</assetName1><assetName3>tail</assetName3>\n"
        "    <bodyPart1><partName>head</partName><assetName1>antlers</assetName1></bodyPart1>\n"
        "    <bodyPart2><partName>legs</partName><assetName2>hooves</assetName2></bodyPart2>\n"
        "    <bodyPart3><partName>head</partName><assetName1>ears</assetName1><assetName2>eyes</assetName2></bodyPart3>\n"
        "    <scale2>2</scale2><assetName5>shadow</assetName5>\n  </Record>\n</AnimalModelDefinition>\n";
    std::optional<game::RecordList> records = game::DataAssetReader::LoadText(document, "AnimalModels.xml");
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 1u);
    auto* model = dynamic_cast<AnimalModelDefinition*>((*records)[0].get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->get_Key(), "deerModel");
    // The document sets scale2 only, so 2 replaces its default of 1.4 while scale3 keeps 1.6.
    EXPECT_FLOAT_EQ(model->get_Scale2(), 2.0f);
    EXPECT_FLOAT_EQ(model->get_Scale3(), 1.6f);
    // The model's own names come first in number order, then those of parts 1 to 3. So "shadow",
    // from assetName5, comes before "antlers" although it stands last in the document. Names left
    // out, such as assetName2, leave no empty entry.
    EXPECT_EQ(model->GetAssetNames(),
              (std::vector<std::string>{"body", "tail", "shadow", "antlers", "hooves", "ears", "eyes"}));
    // The first part of a repeated name wins; names compare exactly.
    const AnimalModelPart* head = model->FindPart("head");
    ASSERT_NE(head, nullptr);
    // bodyPart3 is also called "head" but holds "ears", so this value tells which of the two was
    // found.
    EXPECT_EQ(head->get_AssetName1(), "antlers");
    EXPECT_EQ(model->FindPart("Head"), nullptr);
    ASSERT_NE(model->FindPart("legs"), nullptr);
    // The "legs" part has no first asset; its second one, "hooves", is enough.
    EXPECT_TRUE(model->FindPart("legs")->HasAssets());
}

}  // namespace

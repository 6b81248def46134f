/*
 * Tests a set of small record types, mostly on records built in memory: interpolation, filling in
 * defaults, name matching, clamping, dates and constructor defaults. One behaviour record is read
 * from document text instead, to show what omitted fields become. The last two tests go further
 * and write temporary resources, a picture, a text asset and two prefabs, then check what a
 * definition makes of the path it holds, including paths that lead to nothing usable.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "content/AssetReference.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "gamedata/ActorBehaviourDefinition.h"
#include "gamedata/AngleLimitDefinition.h"
#include "gamedata/CameraEffectDefinition.h"
#include "gamedata/CountAndScaleDefinition.h"
#include "gamedata/DataAssetReader.h"
#include "gamedata/DatedTextDefinition.h"
#include "gamedata/FloatRangeDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/NamedEntryDefinition.h"
#include "gamedata/NamedTuningDefinition.h"
#include "gamedata/TextPairDefinition.h"
#include "gamedata/TexturedEntryDefinition.h"
#include "vromi/VromiActivatable.h"
#include "vromi/VromiPulse.h"

namespace {

using game::ActorBehaviourDefinition;

// Records come from CreateInstance, the factory for scriptable objects, and the returned shared
// pointer owns the record.
template <class T>
std::shared_ptr<T> New() {
    return engine::ScriptableObject::CreateInstance<T>();
}

TEST(FloatRangeDefinition, EvaluateInterpolatesWithinTheClampedRange) {
    struct Case {
        float t, expected;
    } cases[] = {{-0.5f, 2.0f}, {0.0f, 2.0f}, {0.25f, 4.0f}, {1.0f, 10.0f}, {3.0f, 10.0f}};
    auto range = New<game::FloatRangeDefinition>();
    range->set_Minimum(2.0f);
    range->set_Maximum(10.0f);
    // The factor is clamped to 0..1 before interpolating: 0.25 gives 2 + 0.25 * (10 - 2) = 4,
    // while -0.5 and 3 give the two ends, 2 and 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(range->Evaluate(c.t), c.expected);
    }
}

TEST(ActorBehaviourDefinition, CopyOverridesReplacesOnlyValuesThatAreNotPositive) {
    struct Case {
        const char* name;
        float own1, own2, expected1, expected2;
    } cases[] = {
        {"positive values stay", 0.5f, 9.0f, 0.5f, 9.0f},
        {"zero takes the default", 0.0f, 9.0f, 2.0f, 9.0f},
        {"negative takes the default", 0.5f, -1.0f, 0.5f, 3.0f},
    };
    auto defaults = New<ActorBehaviourDefinition>();
    defaults->set_DefaultFilledValue1(2.0f);
    defaults->set_DefaultFilledValue2(3.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CopyOverrides changes the record it is called on, so each case needs a new one; defaults
        // is shared by all of them.
        auto record = New<ActorBehaviourDefinition>();
        record->set_DefaultFilledValue1(c.own1);
        record->set_DefaultFilledValue2(c.own2);
        record->CopyOverrides(*defaults);
        EXPECT_FLOAT_EQ(record->get_DefaultFilledValue1(), c.expected1);
        EXPECT_FLOAT_EQ(record->get_DefaultFilledValue2(), c.expected2);
    }
}

TEST(ActorBehaviourDefinition, CopyOverridesFromItselfChangesNothing) {
    auto record = New<ActorBehaviourDefinition>();
    record->set_DefaultFilledValue1(-4.0f);
    // -4 is not positive, so it is replaced, but by the record's own -4. Source and target being
    // the same object must do no harm.
    record->CopyOverrides(*record);
    EXPECT_FLOAT_EQ(record->get_DefaultFilledValue1(), -4.0f);
    EXPECT_FLOAT_EQ(record->get_DefaultFilledValue2(), 0.0f);
}

TEST(ActorBehaviourDefinition, StyleTestsReadTheBehaviourName) {
    const std::string first = ActorBehaviourDefinition::kFirstStylePrefix;
    const std::string second = ActorBehaviourDefinition::kSecondStyleName;
    const std::string third = ActorBehaviourDefinition::kThirdStyleName;
    struct Case {
        std::string name;
        bool first, second, secondOrThird;
    } cases[] = {
        {"", false, false, false},          {first, true, false, false}, {first + "Slow", true, false, false},
        {"x" + first, false, false, false}, {second, false, true, true}, {second + "s", false, false, false},
        {third, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = New<ActorBehaviourDefinition>();
        record->set_BehaviourName(c.name);
        EXPECT_EQ(record->get_IsFirstStyle(), c.first);
        EXPECT_EQ(record->get_IsSecondStyle(), c.second);
        EXPECT_EQ(record->get_IsSecondOrThirdStyle(), c.secondOrThird);
    }
}

TEST(ActorBehaviourDefinition, TheHalfSecondFactorIsClampedToTheUnitRange) {
    struct Case {
        float factor2, expected;
    } cases[] = {{1.0f, 0.5f}, {-3.0f, 0.0f}, {5.0f, 1.0f}, {1.5f, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor2);
        auto record = New<ActorBehaviourDefinition>();
        SetRecordField(*record, "factor2", c.factor2);
        EXPECT_FLOAT_EQ(record->GetHalfSecondFactor(), c.expected);
    }
    EXPECT_FLOAT_EQ(New<ActorBehaviourDefinition>()->GetHalfSecondFactor(), 0.5f);  // factor default 1
}

TEST(ActorBehaviourDefinition, ADocumentKeepsTheDefaultsOfFieldsItLeavesOut) {
    const std::string document = DataAssetDocument(
        "ActorBehaviourDefinition", {{{"id", "deer"}, {"count", "4"}, {"defaultFilledValue2", "7.5"}}});
    // The second argument is just a name passed along with the text; no such file is written by
    // this test.
    std::optional<game::RecordList> records = game::DataAssetReader::LoadText(document, "Behaviours.xml");
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 1u);
    // The raw pointer is valid while records holds the list.
    auto* record = dynamic_cast<ActorBehaviourDefinition*>((*records)[0].get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->get_Count(), 4);
    EXPECT_FLOAT_EQ(record->get_DefaultFilledValue2(), 7.5f);
    // From here on the fields are absent from the document, so these are the class defaults. Not
    // all of them are zero, so a reader that cleared missing fields would be caught.
    EXPECT_FLOAT_EQ(record->get_DefaultFilledValue1(), 0.0f);
    EXPECT_FLOAT_EQ(record->get_Factor1(), 1.0f);
    EXPECT_FLOAT_EQ(record->get_Range1(), 5.0f);
    EXPECT_FLOAT_EQ(record->get_Range2(), 5.0f);
    EXPECT_FLOAT_EQ(record->get_Range3(), 10.0f);
    EXPECT_FLOAT_EQ(record->get_ExtraValue2(), 2.0f);
}

TEST(MissionLocationDefinition, TheAssetReferenceIsMadeOnceFromANonEmptyAssetName) {
    auto location = New<game::MissionLocationDefinition>();
    // Asking while the name is empty gives null, and that answer is not remembered: the same call
    // succeeds once a name is set.
    EXPECT_EQ(location->GetAssetReference(), nullptr);
    location->set_AssetName("Locations/forest");
    game::AssetReference* reference = location->GetAssetReference();
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->get_Path(), "Locations/forest");
    location->set_AssetName("Locations/canyon");
    // The reference made first is kept, so a later name change does not produce another. The asset
    // name has to be final before the first call.
    EXPECT_EQ(location->GetAssetReference(), reference);
}

TEST(MissionLocationDefinition, AnEmptyThirdNameReportsTheSecondName) {
    struct Case {
        const char* third;
        const char* reported;
    } cases[] = {{"", "lodge"}, {"cabin", "cabin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.third);
        auto location = New<game::MissionLocationDefinition>();
        location->set_SecondName("lodge");
        location->set_ThirdName(c.third);
        EXPECT_EQ(location->GetThirdNameOrSecond(), c.reported);
    }
}

TEST(DatedTextDefinition, SetDateStoresTheCivilTimeWithZeroSeconds) {
    auto record = New<game::DatedTextDefinition>();
    record->SetDate(2024, 2, 29, 13, 45);
    // 2024 is a leap year, so 29 February exists. The seconds are not a parameter and must come
    // out as 0.
    EXPECT_EQ(record->get_Date(), game::DateTime::FromCivil(2024, 2, 29, 13, 45, 0));
    // 2023 has no 29 February; the date is refused with an exception instead of rolling over to 1
    // March.
    EXPECT_THROW(record->SetDate(2023, 2, 29, 0, 0), engine::ArgumentOutOfRangeException);
    record->set_TextKey("news.opening");
    EXPECT_EQ(record->GetText(), "[news.opening]");  // no string table: the key itself
}

TEST(SmallDefinitionRecords, NewRecordsCarryTheirConstructorDefaults) {
    auto angle = New<game::AngleLimitDefinition>();
    EXPECT_EQ(angle->get_Angle(), 45);
    // Both bounds start at -1 while the angle itself starts at 45, so a new record's bounds don't
    // enclose its angle.
    EXPECT_FLOAT_EQ(angle->get_LowerBound(), -1.0f);
    EXPECT_FLOAT_EQ(angle->get_UpperBound(), -1.0f);
    auto countAndScale = New<game::CountAndScaleDefinition>();
    EXPECT_EQ(countAndScale->get_Count(), 13);
    EXPECT_FLOAT_EQ(countAndScale->get_Scale(), 1.0f);
    auto tuning = New<game::NamedTuningDefinition>();
    EXPECT_FLOAT_EQ(tuning->get_Value1(), 20.0f);
    EXPECT_FLOAT_EQ(tuning->get_Value3(), 0.33f);
    EXPECT_FLOAT_EQ(tuning->get_Value13(), 2.0f);
    auto camera = New<game::CameraEffectDefinition>();
    EXPECT_FLOAT_EQ(camera->get_Value1(), 2.25f);
    EXPECT_FLOAT_EQ(camera->get_Value2(), 250.0f);
    EXPECT_FLOAT_EQ(camera->get_Value3(), -20.0f);
    EXPECT_EQ(camera->get_ResourcePath(), game::CameraEffectDefinition::kDefaultResourcePath);
    // This type is made through its own Create function, and the result is checked before it is
    // used.
    auto entry = game::TexturedEntryDefinition::Create();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->get_Number(), -1);
    EXPECT_TRUE(entry->get_TexturePath().empty());
    EXPECT_EQ(New<game::NamedEntryDefinition>()->get_Enabled(), false);
    EXPECT_EQ(New<game::TextPairDefinition>()->get_Number(), 0);
}

TEST(TexturedEntryDefinition, LoadTextureGivesOnlyATextureFromTheResources) {
    TempAssets assets;
    // Binary mode keeps the picture's bytes unchanged on platforms that translate line ends in
    // text mode.
    std::ifstream png(std::string(ProjectSourceDir()) + "/tests/engine/data/textures/quadrants.png", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would be
    // parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    // A picture that could not be opened reads as an empty string, so the test stops here instead
    // of failing later at the texture.
    ASSERT_FALSE(bytes.empty());
    // Write takes the full path with folder and extension, while the entry below names the same
    // asset as "Badges/deer", relative to Resources and without the extension.
    assets.Write("Resources/Badges/deer.png", bytes);
    assets.WriteResource("Badges/notes", DataAssetDocument("ItemDefinition", {{{"id", "x"}}}));
    LogCapture log;

    auto entry = game::TexturedEntryDefinition::Create();
    EXPECT_EQ(entry->LoadTexture(), nullptr);  // no path
    entry->set_TexturePath("Badges/deer");
    engine::Texture2D* texture = entry->LoadTexture();
    ASSERT_NE(texture, nullptr);
    // The width shows that the picture was really decoded, beyond the pointer not being null.
    EXPECT_EQ(texture->get_width(), 2);
    entry->set_TexturePath("Badges/notes");
    EXPECT_EQ(entry->LoadTexture(), nullptr);  // a text asset
    entry->set_TexturePath("Badges/missing");
    EXPECT_EQ(entry->LoadTexture(), nullptr);
}

// Three paths are tried: a prefab with an effect component, one that does not exist, and one whose
// object has no component. The first gives the effect found on a new copy, the other two give
// null, and the copy made from the third must be gone after a step of the world.
TEST(CameraEffectDefinition, CreateInstanceGivesTheCopysEffectSwitchedOff) {
    TempAssets assets;
    engine::Engine world;
    assets.Write("Resources/Effects/Glint.prefab.json",
                 R"({"objects": [{"id": 1, "name": "Glint", "components": [{"id": 2, "type": "VromiPulse"}]}]})");
    assets.Write("Resources/Effects/Plain.prefab.json", R"({"objects": [{"id": 1, "name": "Plain"}]})");
    LogCapture log;
    auto camera = New<game::CameraEffectDefinition>();

    camera->set_ResourcePath("Effects/Glint");
    game::VromiActivatable* effect = camera->CreateInstance();
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(dynamic_cast<game::VromiPulse*>(effect), nullptr);
    // The prefab doesn't say whether the component is enabled, so being off is the work of
    // CreateInstance; whoever asked for the effect has to switch it on.
    EXPECT_FALSE(effect->get_enabled());
    // The "(Clone)" suffix shows that the effect sits on an instantiated copy and not on the
    // prefab itself.
    EXPECT_EQ(effect->get_gameObject()->get_name(), "Glint(Clone)");
    EXPECT_NE(camera->CreateInstance(), effect) << "each call makes its own copy";

    camera->set_ResourcePath("Effects/Missing");
    EXPECT_EQ(camera->CreateInstance(), nullptr);
    camera->set_ResourcePath("Effects/Plain");
    EXPECT_EQ(camera->CreateInstance(), nullptr);
    // An object without an effect is reported as an error as well as giving null, so the wrong
    // prefab can be told from the log.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no effect")) << log.Dump();
    // The step comes before the search so that a removal put off until the end of the frame has
    // taken place.
    world.Step();
    EXPECT_EQ(engine::GameObject::Find("Plain(Clone)"), nullptr) << "the copy without an effect is not left behind";
}

}  // namespace

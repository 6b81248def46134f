/*
 * Checks how an animal record turns its asset names into asset references, and its three
 * attachment lists into copies placed in the scene. The plain tests set fields on a bare record,
 * while the target fixture loads a small database from temporary documents and starts a mission to
 * see the reference change. The attachment fixture swaps the static attach hook for one that
 * records each call, so the tests can compare what was asked with what came back. The swap option,
 * the hook, the database and the content loader outlive a test, so each is put back or reset at
 * its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "content/AssetReference.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionSession.h"
#include "screens/RootObject.h"
#include "services/TextLocale.h"

namespace {

using game::AnimalDefinition;

// The second call to each getter is compared by pointer, which shows that the reference is made
// once and then kept. The two names are independent: with only "Animals/Boar" set, the first
// getter answers and the second gives null.
TEST(AnimalDefinitionAssets, ReferencesAreMadeOnceForNamedAssetsOnly) {
    struct Case {
        const char* label;
        std::string assetName;
        std::string secondAssetName;
    };
    const Case cases[] = {
        {"both named", "Animals/Deer", "Animals/DeerAntlers"},
        {"none named", "", ""},
        {"first only", "Animals/Boar", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto animal = engine::ScriptableObject::CreateInstance<AnimalDefinition>();
        SetRecordField(*animal, "assetName", c.assetName);
        SetRecordField(*animal, "secondAssetName", c.secondAssetName);

        game::AssetReference* first = animal->GetAssetReference(0);
        game::AssetReference* second = animal->GetSecondAssetReference();
        EXPECT_EQ(first != nullptr, !c.assetName.empty());
        EXPECT_EQ(second != nullptr, !c.secondAssetName.empty());
        if (first != nullptr) {
            EXPECT_EQ(first->get_Path(), c.assetName);
            // Another spawn index gives the same object, since no mission is running that could
            // single out an index.
            EXPECT_EQ(animal->GetAssetReference(3), first);
        }
        if (second != nullptr) {
            EXPECT_EQ(second->get_Path(), c.secondAssetName);
            EXPECT_EQ(animal->GetSecondAssetReference(), second);
        }
    }
}

TEST(AnimalDefinitionAssets, TheSwapSwitchGivesKindsOneAndFourTheSwapAsset) {
    game::DebugOptionBool& swap = AnimalDefinition::get_SwapAssetsOption();
    // The switch is on before any record is asked, and each case makes a new record, because a
    // reference once made is kept.
    swap.SetValue(true, false);
    struct Case {
        std::int32_t kind;
        std::string expected;
    };
    // Both kinds on the swap side are tried against two others with the same own name: kind 4 with
    // "Animals/Elk" answers kSwapAssetName, kind 2 answers "Animals/Elk".
    const Case cases[] = {{1, AnimalDefinition::kSwapAssetName}, {4, AnimalDefinition::kSwapAssetName},
                          {0, "Animals/Elk"}, {2, "Animals/Elk"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto animal = engine::ScriptableObject::CreateInstance<AnimalDefinition>();
        animal->set_Kind(c.kind);
        SetRecordField(*animal, "assetName", std::string("Animals/Elk"));
        ASSERT_NE(animal->GetAssetReference(0), nullptr);
        EXPECT_EQ(animal->GetAssetReference(0)->get_Path(), c.expected);
    }
    // The option is shared by all animals, so it goes back to off for the tests that follow.
    swap.SetValue(false, false);
}

// Loads three animals and one mission, hunt_elk, whose target is the elk at spawn index 2. The
// bear is there for its kind 4.
class AnimalTargetAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPlaying(true);
        // An instance left by an earlier test would still hold that test's tables, so the database
        // starts anew before the documents are written.
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Animals", "Animals"}, {"Missions", "Missions"}}));
        assets.WriteResource("GameData/GlobalSettings", DataAssetDocument("GlobalSettings", {{}}));
        assets.WriteResource(
            "GameData/Animals",
            DataAssetDocument("AnimalDefinition", {{{"id", "elk"}, {"kind", "0"}, {"assetName", "Animals/Elk"}},
                                                   {{"id", "boar"}, {"kind", "0"}, {"assetName", "Animals/Boar"}},
                                                   {{"id", "bear"}, {"kind", "4"}, {"assetName", "Animals/Bear"}}}));
        assets.WriteResource("GameData/Missions",
                             DataAssetDocument("MissionDefinition", {{{"id", "hunt_elk"},
                                                                      {"targetId", "elk"},
                                                                      {"requiredSpawnIndex", "2"}}}));
        // This comes after the last document is written and before the tables load, so that
        // loading reads the texts written above.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        // The world goes first, while the database and loader that its objects were made with
        // still stand.
        world.reset();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        // The root's boot opens the content store; a later test must not read its texts.
        game::ContentStore::Shutdown();
        game::TextLocale::ClearCache();
    }
    [[nodiscard]] static const AnimalDefinition* Animal(const char* id) {
        return game::GameDatabase::get_Instance().GetAnimal(id);
    }

    TempAssets assets;
    LogCapture log;  // the small database lacks tables a game needs
    // Held by pointer so that TearDown can end the world before the resets; a plain member would
    // live until after TearDown.
    std::unique_ptr<engine::Engine> world = std::make_unique<engine::Engine>();
};

TEST_F(AnimalTargetAssetsTest, TheRunningMissionsTargetsUseTheSharedTargetAsset) {
    // No mission running: every animal its own asset.
    ASSERT_NE(Animal("elk"), nullptr);
    // The same animal and index are asked again below with the mission running and then give the
    // shared asset. The choice is therefore made on each call, and an own reference made earlier
    // does not fix it.
    EXPECT_EQ(Animal("elk")->GetAssetReference(2)->get_Path(), "Animals/Elk");

    game::MissionSession* session = CreateRootObject()->get_MissionSession();
    ASSERT_NE(session, nullptr);
    session->set_CurrentMissionId("hunt_elk");
    game::AssetReference* shared = AnimalDefinition::GetSharedTargetAssetReference();
    ASSERT_NE(shared, nullptr);

    struct Case {
        const char* id;
        std::int32_t spawnIndex;
        bool usesShared;
    };
    const Case cases[] = {
        {"elk", 2, true},    // the target at its spawn index
        {"elk", 1, false},   // another spawn index
        {"boar", 2, false},  // not the target
        {"bear", 2, false},  // kind 4 counts for every mission but keeps its own asset
    };
    // Both the id and the spawn index must fit the mission: the elk at 2 gets the shared
    // reference, while the elk at 1 and the boar at 2 keep their own.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.spawnIndex));
        game::AssetReference* reference = Animal(c.id)->GetAssetReference(c.spawnIndex);
        // Without this check a null reference would pass as "not shared" in the three false cases.
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference == shared, c.usesShared);
    }
}

// An animal's own attachments, through an attach step that records what it is
// asked and answers the copy's transform (a copy named "Dust" has no effect).
class AnimalAttachmentsTest : public ::testing::Test {
protected:
    // One entry for each time the attach step runs, in call order; the copy is kept by name, so
    // the entry can be read even after the object is gone.
    struct Call {
        std::string copy;
        std::string point;
        float scale = 0.0f;
    };

    void SetUp() override {
        engine::Application::SetPlaying(true);
        game::ContentLoader::Initialize();
        // Each prefab is a single object with only a transform, and its name matches its file, so
        // a copy can be told by its name.
        for (const char* name : {"Glow", "Dust", "Spark"})
            assets.Write(std::string("Resources/Effects/") + name + ".prefab.json",
                         std::string(R"({"objects": [{"id": 1, "name": ")") + name +
                             R"(", "components": [{"id": 2, "type": "engine.Transform", "fields": {}}]}]})");
        TempAssets::ForgetLoaded();
        // The earlier hook is saved before it is replaced. The new one captures this fixture, so
        // it must not stay set once the test ends.
        saved = AnimalDefinition::get_AttachHook();
        AnimalDefinition::set_AttachHook(
            [this](engine::GameObject& copy, engine::GameObject& actor, const std::string& point, float scale) {
                // The parameter hides the member of the same name, hence this->actor.
                EXPECT_EQ(&actor, this->actor);
                calls.push_back({copy.get_name(), point, scale});
                // Kept as a Ref, not a raw pointer, so that a test can ask later whether the copy
                // still exists.
                copies.emplace_back(&copy);
                // The name is searched, not compared, because a copy's name has "(Clone)" after
                // the prefab's name.
                return copy.get_name().find("Dust") != std::string::npos ? nullptr : copy.get_transform();
            });
        actor = engine::GameObject::Create("Actor");
    }
    void TearDown() override {
        AnimalDefinition::set_AttachHook(saved);
        world.reset();
        game::ContentLoader::Reset();
    }
    // Builds a record from the three lists and runs it against the actor. No value means the lists
    // were refused; an empty vector means they were accepted but nothing was attached.
    [[nodiscard]] std::optional<std::vector<engine::Component*>> Create(const std::string& prefabs,
                                                                        const std::string& points,
                                                                        const std::string& scales) const {
        auto animal = engine::ScriptableObject::CreateInstance<AnimalDefinition>();
        SetRecordField(*animal, "attachmentPrefabs", prefabs);
        SetRecordField(*animal, "attachmentPoints", points);
        SetRecordField(*animal, "attachmentScales", scales);
        return animal->CreateAttachments(*actor);
    }

    TempAssets assets;
    LogCapture log;
    std::unique_ptr<engine::Engine> world = std::make_unique<engine::Engine>();
    AnimalDefinition::AttachHook saved;
    engine::GameObject* actor = nullptr;
    std::vector<Call> calls;
    std::vector<engine::Ref<engine::GameObject>> copies;
};

TEST_F(AnimalAttachmentsTest, ListsThatAreEmptyOrOfDifferentLengthsGiveNone) {
    struct Case {
        const char* prefabs;
        const char* points;
        const char* scales;
    };
    // The scales "1, 2" count as two entries, not three, because a comma followed by a space is
    // one separation.
    const Case cases[] = {
        {"Effects/Glow,Effects/Spark", "Head", "1 1"},  // two prefabs, one point
        {"Effects/Glow", "Head", "1, 2"},               // one prefab, two scales
        {"", "Head", "1"},
        {"Effects/Glow", "", "1"},
        {"Effects/Glow", "Head", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefabs) + " | " + c.points + " | " + c.scales);
        EXPECT_FALSE(Create(c.prefabs, c.points, c.scales).has_value());
    }
    // The lists are checked before any work starts: even the case with one good pair never reaches
    // the attach step.
    EXPECT_TRUE(calls.empty());
}

// The lists split into Glow, Missing, Spark and Head, Tail, Neck and 2.5, 3, x; the trailing comma
// adds no fourth prefab. Missing takes Tail and 3 with it, so the second call is Spark at Neck,
// and its "x" becomes 1.
TEST_F(AnimalAttachmentsTest, EachLoadedPrefabIsAttachedAtItsPointWithItsScale) {
    // Commas and runs of spaces both separate; the missing prefab is skipped with its point and scale.
    const auto attached = Create("Effects/Glow, Effects/Missing  Effects/Spark,", "Head,Tail Neck", "2.5 3 x");
    ASSERT_TRUE(attached.has_value());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].copy.find("Glow"), std::string::npos);
    EXPECT_EQ(calls[0].point, "Head");
    EXPECT_FLOAT_EQ(calls[0].scale, 2.5f);
    EXPECT_NE(calls[1].copy.find("Spark"), std::string::npos);
    EXPECT_EQ(calls[1].point, "Neck");
    EXPECT_FLOAT_EQ(calls[1].scale, 1.0f) << "a scale that does not parse counts as 1";
    ASSERT_EQ(attached->size(), 2u);
    EXPECT_EQ((*attached)[0], copies[0]->get_transform());
    EXPECT_EQ((*attached)[1], copies[1]->get_transform());
}

// Dust comes first, so copies[0] is the refused copy and copies[1] is Glow, the only one in the
// result.
TEST_F(AnimalAttachmentsTest, ACopyWithoutAnEffectIsLeftOutAndDestroyed) {
    const auto attached = Create("Effects/Dust Effects/Glow", "Head Head", "1 1");
    ASSERT_TRUE(attached.has_value());
    ASSERT_EQ(attached->size(), 1u);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ((*attached)[0], copies[1]->get_transform());
    // The refused copy is looked for only after a step, which gives the engine the chance to carry
    // out the destruction.
    world->Step();
    EXPECT_EQ(copies[0].get(), nullptr) << "the unused copy does not stay in the scene";
    EXPECT_NE(copies[1].get(), nullptr);
}

TEST_F(AnimalAttachmentsTest, WithoutAnAttachStepNothingIsMadeAndAnErrorIsLogged) {
    // TearDown puts back the hook saved in SetUp, so clearing it here affects this test alone.
    AnimalDefinition::set_AttachHook(nullptr);
    const auto attached = Create("Effects/Glow", "Head", "1");
    // The lists themselves are valid, so the answer is an empty vector and not the missing value
    // that refused lists give.
    ASSERT_TRUE(attached.has_value());
    EXPECT_TRUE(attached->empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_EQ(engine::GameObject::Find("Glow(Clone)"), nullptr) << "no copy is made";
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "content/AssetReference.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionSession.h"
#include "presentation/ImpactEffects.h"

namespace {

using game::AnimalDefinition;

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
    swap.SetValue(true, false);
    struct Case {
        std::int32_t kind;
        std::string expected;
    };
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
    swap.SetValue(false, false);
}

class AnimalTargetAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPlaying(true);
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
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        world.reset();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }
    [[nodiscard]] static const AnimalDefinition* Animal(const char* id) {
        return game::GameDatabase::get_Instance().GetAnimal(id);
    }

    TempAssets assets;
    LogCapture log;  // the small database lacks tables a game needs
    std::unique_ptr<engine::Engine> world = std::make_unique<engine::Engine>();
};

TEST_F(AnimalTargetAssetsTest, TheRunningMissionsTargetsUseTheSharedTargetAsset) {
    // No mission running: every animal its own asset.
    ASSERT_NE(Animal("elk"), nullptr);
    EXPECT_EQ(Animal("elk")->GetAssetReference(2)->get_Path(), "Animals/Elk");

    engine::GameObject* root = engine::GameObject::Create("Root");
    root->AddComponent<game::EventScheduler>();
    root->AddComponent<game::ImpactEffects>();
    game::MissionSession* session = root->AddComponent<game::AppRoot>()->get_MissionSession();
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
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.spawnIndex));
        game::AssetReference* reference = Animal(c.id)->GetAssetReference(c.spawnIndex);
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference == shared, c.usesShared);
    }
}

}  // namespace

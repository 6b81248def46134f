#include "gamedata/GameDatabase.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/SaleOfferManager.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

namespace {

using game::GameDatabase;

class CoroutineHost : public engine::MonoBehaviour {};

// The assets folder comes first: an engine made after it keeps playing.
class GameDatabaseLoadAsyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"StoreItems", "StoreItems"}}));
        assets->WriteResource("GameData/StoreItems",
                              DataAssetDocument("StoreItemDefinition", {{{"id", "store_rifle_m70"}, {"kind", "1"}}}));
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }
    void TearDown() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        world.reset();
        engine::Application::CancelQuit();
        assets.reset();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world->Step();
    }

    int LoadReports() const {
        int count = 0;
        for (const engine::LogMessage& message : log.Messages())
            count += message.message.find("Game data loaded in") != std::string::npos ? 1 : 0;
        return count;
    }

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<engine::Engine> world;
    LogCapture log;
};

TEST_F(GameDatabaseLoadAsyncTest, WaitsForTheContentLoaderThenLoadsOnceAndHandsOverTheSaleItems) {
    game::SaleOfferManager* manager = game::SaleOfferManager::get_Instance();
    ASSERT_NE(manager, nullptr);
    auto* host = engine::GameObject::Create("host")->AddComponent<CoroutineHost>();
    GameDatabase& database = GameDatabase::get_Instance();

    host->StartCoroutine(database.LoadAsync());
    Step(3);
    EXPECT_FALSE(database.get_IsLoaded());
    game::ContentLoader::Initialize();
    Step(2);
    ASSERT_TRUE(database.get_IsLoaded());
    EXPECT_NE(database.GetStoreItem("store_rifle_m70"), nullptr);
    ASSERT_NE(manager->get_StoreItemsWithSales(), nullptr);
    EXPECT_TRUE(manager->get_StoreItemsWithSales()->empty());  // table sales belong to no offer

    host->StartCoroutine(database.LoadAsync());
    Step(2);
    EXPECT_EQ(LoadReports(), 1);
}

}  // namespace

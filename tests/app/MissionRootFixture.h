#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/MissionSceneDirector.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/PhysicsFixture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionSession.h"
#include "presentation/ImpactEffects.h"
#include "services/LoadingSpinnerManager.h"
#include "storage/ConfigKeys.h"
#include "services/SupportManager.h"

// An application root booted to the menu with a profile, over a game database
// that a test writes from small documents.
class MissionRootFixture : public PhysicsFixture {
protected:
    // One document under GameData/; listed in the data-asset index unless unlisted
    // (single records such as the settings are found by their fixed name).
    struct Table {
        std::string name;
        std::string className;
        std::vector<DataAssetRow> rows;
        bool listed = true;
    };

    void SetUp() override {
        PhysicsFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->WriteResource(
            "Config/Save",
            R"(<Configuration><Entry name="Save.FileKey">00112233445566778899AABBCCDDEEFF</Entry></Configuration>)");
        // The root's prefab, with the view camera the start-up looks for.
        assets->Write("Resources/AppRootPrefab.prefab.json",
                      R"({"objects": [{"id": 1, "name": "Prefab", "children": [{"id": 2, "name": "View",)"
                      R"( "components": [{"id": 3, "type": "engine.Camera"}, {"id": 4, "type": "ViewCamera"}]}]}]})");
        engine::Application::SetPlaying(true);
    }

    void TearDown() override {
        game::MissionSceneDirector::ClearInstance();
        PhysicsFixture::TearDown();
        assets.reset();
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        game::SupportManager::Reset();
        game::ContentLoader::Reset();
        game::GameDatabase::ResetInstance();
        game::LoadingSpinnerManager::ClearInstance();
        game::StoreItemDefinition::get_PurchaseCounts().clear();
    }

    void LoadDatabase(const std::vector<Table>& tables) {
        game::ContentLoader::Initialize();
        std::vector<std::pair<std::string, std::string>> index;
        for (const Table& table : tables) {
            if (table.listed) index.emplace_back(table.name, table.name);
            assets->WriteResource("GameData/" + table.name, DataAssetDocument(table.className, table.rows));
        }
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument(index));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }

    // The root on its own object, once its start-up reached content-ready; then in the menu.
    game::AppRoot* BootRoot() {
        engine::GameObject* object = engine::GameObject::Create("Root");
        object->AddComponent<game::EventScheduler>();
        object->AddComponent<game::ImpactEffects>();
        root = object->AddComponent<game::AppRoot>();
        for (int frame = 0; frame < 10 && root->get_Mode() < game::AppRoot::kModeContentReady; ++frame) Step();
        EXPECT_GE(root->get_Mode(), game::AppRoot::kModeContentReady);
        // A first level the start-up has begun to load is let finish: stopped half way,
        // its transition would leave the session loading for good.
        for (int frame = 0; frame < 60 && root->get_MissionSession() != nullptr &&
                            root->get_MissionSession()->get_IsLoading();
             ++frame)
            Step();
        // The rest of the start-up does not run: the tests drive the mission work themselves.
        root->StopAllCoroutines();
        if (root->get_Profile() == nullptr) root->CreateProfile();
        root->RegisterPauseHandlers();  // as the start-up's view-camera step would
        root->SetMode(game::AppRoot::kModeMenu);
        return root;
    }

    std::unique_ptr<TempAssets> assets;
    LogCapture log;
    game::AppRoot* root = nullptr;
};

#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "gamedata/GameDatabase.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "vromi/VromiActionDispatch.h"

// A playing engine, a current player profile and a game database loaded from
// the tables a test names; the actions that reach the global handler are
// recorded by name. Everything is undone in TearDown.
class StoreDataFixture : public ::testing::Test {
protected:
    // One table: its name in the data-asset index, its record class and rows.
    struct Table {
        std::string name;
        std::string recordClass;
        std::vector<DataAssetRow> rows;
    };

    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::PlayerProfile::SetInstance(&profile);
        // Purchases complete at once: no confirmation popup left by a game booted earlier.
        game::PurchaseManager::set_ConfirmPresenter(nullptr);
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject* sender, const std::any&) {
                sent.push_back(action);
                senders.push_back(sender);
                return true;
            });
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        game::PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        world.reset();
        engine::Application::CancelQuit();
    }
    // Writes the tables (and a single-record settings asset per `settings`) and loads the database.
    void LoadTables(const std::vector<Table>& tables, const std::vector<Table>& settings = {}) {
        std::vector<std::pair<std::string, std::string>> index;
        for (const Table& table : tables) {
            index.emplace_back(table.name, table.name);
            assets.WriteResource("GameData/" + table.name, DataAssetDocument(table.recordClass, table.rows));
        }
        for (const Table& single : settings)
            assets.WriteResource("GameData/" + single.name, DataAssetDocument(single.recordClass, single.rows));
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument(index));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }

    TempAssets assets;
    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
    std::vector<std::string> sent;
    std::vector<engine::GameObject*> senders;
};

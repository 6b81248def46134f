#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "profile/PlayerProfile.h"

// A debug menu that is the shown one from its Awake.
class ShownDebugMenu : public game::DebugMenu {
public:
    void Awake() override { RegisterInstance(); }
};

// An engine over a game database written from small documents, the fixture's
// profile as the player's and a shown debug menu.
class DebugPageFixture : public ::testing::Test {
protected:
    // One document under GameData/, listed in the data-asset index under its name.
    struct Table {
        std::string name;
        std::string className;
        std::vector<DataAssetRow> rows;
    };

    void SetUp() override {
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
    }
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        world.reset();
        engine::Application::CancelQuit();
        assets.reset();
    }

    // Writes the tables with their index, loads the database and makes the profile the player's.
    void LoadTables(const std::vector<Table>& tables) {
        std::vector<std::pair<std::string, std::string>> index;
        for (const Table& table : tables) {
            index.emplace_back(table.name, table.name);
            assets->WriteResource("GameData/" + table.name, DataAssetDocument(table.className, table.rows));
        }
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument(index));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::PlayerProfile::SetInstance(&profile);
    }
    void ShowMenu() { menu = engine::GameObject::Create("Menu")->AddComponent<ShownDebugMenu>(); }

    [[nodiscard]] game::DebugOptionGroup& Shown() const { return *menu->get_CurrentGroup(); }
    static std::vector<std::string> Names(game::DebugOptionGroup& page) {
        std::vector<std::string> names;
        for (int i = 0; i < page.get_Count(); ++i) names.push_back(page.GetOption(i).get_Name());
        return names;
    }

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
    ShownDebugMenu* menu = nullptr;
};

#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "content/ContentLoader.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/NavMesh.h"
#include "engine/SceneManager.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"

// The shipped game data under assets/, loaded the way the boot loads it, fresh
// for each test, with the load's log messages captured. Test executables only
// (they link common/ProjectPaths).
class ShippedGameData : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::UnloadAll();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        // A test that grants shipped items leaves their purchase counts to no other.
        game::StoreItemDefinition::get_PurchaseCounts().clear();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        engine::Resources::UnloadAll();
    }
    static game::GameDatabase& Database() { return game::GameDatabase::get_Instance(); }

    LogCapture log;
    TempDataFolder data{ShippedAssetsDir()};
};

// The same with an engine running, for tests that load the shipped levels as the
// boot loads them; the loaded scene goes with the test.
class ShippedLevelData : public ShippedGameData {
protected:
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        ShippedGameData::SetUp();
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        // A loaded level brings its navigation mesh, which is the process's, not the engine's.
        engine::NavMesh::Unload();
        ShippedGameData::TearDown();
        world.reset();
    }
    std::unique_ptr<engine::Engine> world;
};

#pragma once

#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "content/ContentLoader.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"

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
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        engine::Resources::UnloadAll();
    }
    static game::GameDatabase& Database() { return game::GameDatabase::get_Instance(); }

    LogCapture log;
    TempDataFolder data{ShippedAssetsDir()};
};

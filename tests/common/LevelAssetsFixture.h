#pragma once

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

// The engine of EngineFixture over a data folder whose assets hold the two
// small scenes of the level tests; loaded assets and levels are dropped after.
class LevelAssetsFixture : public EngineFixture {
protected:
    void SetUp() override {
        dataFolder =
            std::make_unique<TempDataFolder>(std::string(ProjectSourceDir()) + "/tests/services/data/LevelAssets");
        world = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Resources::UnloadAll();
        engine::SceneManager::Reset();
    }
};

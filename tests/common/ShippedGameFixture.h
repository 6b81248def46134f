#pragma once

#include <functional>
#include <memory>

#include "common/EngineFixture.h"
#include "common/TempDataFolder.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "services/TextLocale.h"
#include "services/LoadingSpinnerManager.h"
#include "storage/ConfigKeys.h"

// A playing engine over a data folder holding the shipped assets, for tests
// that load the shipped boot scene; the game's singletons are reset after.
class ShippedGameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Earlier tests in this process may leave game data or content behind: the boot starts from none.
        ResetGameSingletons();
        dataFolder.reset();
        dataFolder = std::make_unique<TempDataFolder>(MARKSMAN_ASSETS_DIR);
        engine::Application::SetPlaying(true);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ResetGameSingletons();
    }

    static void ResetGameSingletons() {
        game::GameDatabase::ResetInstance();
        game::ContentStore::Shutdown();
        game::ContentStringTables::Reset();  // texts are read once per language and cached
        game::TextLocale::ClearCache();
        game::ConfigKeys::Reset();
        game::ContentLoader::Reset();
        game::LoadingSpinnerManager::ClearInstance();
        engine::Resources::UnloadAll();
    }

    // Steps frames until done, at most `limit`; whether it is done.
    bool StepUntil(const std::function<bool()>& done, int limit = 240) {
        for (int frame = 0; frame < limit && !done(); ++frame) Step();
        return done();
    }
};

#pragma once

#include <functional>
#include <memory>

#include "app/GameSingletons.h"
#include "core/TutorialDirector.h"
#include "common/EngineFixture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"

// A playing engine over a data folder holding the shipped assets, for tests
// that load the shipped boot scene; the game's singletons are reset after.
class ShippedGameFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Earlier tests in this process may leave game data or content behind: the boot starts from none.
        game::ResetGameSingletons();
        dataFolder.reset();
        dataFolder = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        engine::Application::SetPlaying(true);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        game::ResetGameSingletons();
    }

    // The shipped boot plays a fresh profile's first mission as the tutorial; tests of the
    // road past it leave the tutorial aside by removing the director the boot made.
    static void LeaveTutorialAside() {
        if (game::TutorialDirector::get_Exists())
            engine::Object::DestroyImmediate(game::TutorialDirector::get_Instance()->get_gameObject());
    }

    // Steps frames until done, at most `limit`; whether it is done.
    bool StepUntil(const std::function<bool()>& done, int limit = 240) {
        for (int frame = 0; frame < limit && !done(); ++frame) Step();
        return done();
    }
};

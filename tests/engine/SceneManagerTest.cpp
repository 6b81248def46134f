/*
 * Checks how scene loads change what SceneManager reports: the build count of each scene, the
 * loading flag and the loaded level. Loads are asked for by name, and an asynchronous one advances
 * as the engine is stepped, so the tests call Step until it finishes or a frame limit is reached.
 * SceneManager is used through static calls and not through an Engine object, so each test ends by
 * resetting it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "engine/AsyncOperation.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

namespace {

using engine::SceneManager;

class SceneManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Resources::UnloadAll();
        SceneManager::Reset();
    }

    TempDataFolder folder{std::string(ProjectSourceDir()) + "/tests/engine/data/assets"};
    engine::Engine engine;
    LogCapture log;
};

TEST_F(SceneManagerTest, TheBuildCountRisesOnlyForASceneThatWasBuilt) {
    struct Case {
        const char* scene;
        bool asynchronous;
        int expectedRise;
    };
    const Case cases[] = {
        {"Yard", false, 1}, {"Yard", true, 1}, {"Nowhere", false, 0}, {"Nowhere", true, 0},
        {"Broken", false, 0}, {"Broken", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.asynchronous ? " async" : ""));
        // Yard is built twice in this loop, so the rise is measured from the count before each
        // case: the second Yard case goes from 1 to 2.
        const int before = SceneManager::GetBuildCount(c.scene);
        if (c.asynchronous) {
            std::shared_ptr<engine::AsyncOperation> operation = SceneManager::LoadLevelAdditiveAsync(c.scene);
            // Ten frames are a ceiling: a load that never finishes fails the check below instead
            // of hanging the test.
            for (int i = 0; i < 10 && !operation->get_isDone(); ++i) engine.Step();
            EXPECT_TRUE(operation->get_isDone());
        } else {
            try {
                SceneManager::LoadLevelAdditive(c.scene);
            } catch (const std::exception&) {
                // a broken scene file fails the synchronous call
            }
        }
        EXPECT_EQ(SceneManager::GetBuildCount(c.scene) - before, c.expectedRise);
    }
    SceneManager::Reset();
    EXPECT_EQ(SceneManager::GetBuildCount("Yard"), 0);
}

// A load still under way when its engine ends goes with it: the next engine
// builds nothing it did not ask for.
TEST(SceneManagerShutdown, ALoadPendingWhenTheEngineEndsIsNotCarriedOutByTheNext) {
    TempDataFolder folder{std::string(ProjectSourceDir()) + "/tests/engine/data/assets"};
    LogCapture log;
    auto first = std::make_unique<engine::Engine>();
    const std::shared_ptr<engine::AsyncOperation> operation = SceneManager::LoadLevelAdditiveAsync("Yard");
    // One frame leaves the load under way. The two assertions confirm that first, since a finished
    // load would make the rest prove nothing.
    first->Step();
    ASSERT_FALSE(operation->get_isDone());
    ASSERT_TRUE(SceneManager::get_isLoadingLevel());
    first.reset();
    EXPECT_FALSE(SceneManager::get_isLoadingLevel());

    engine::Engine next;
    for (int frame = 0; frame < 10; ++frame) next.Step();
    EXPECT_EQ(SceneManager::GetBuildCount("Yard"), 0);
    EXPECT_EQ(SceneManager::get_loadedLevel(), -1);
    engine::Resources::UnloadAll();
    SceneManager::Reset();
}

}  // namespace

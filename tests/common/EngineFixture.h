#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "common/TempDataFolder.h"
#include "engine/Engine.h"

// A fresh Engine per test, in a fresh data folder, with the message log of
// MessageRecorder cleared. The engine is destroyed (with its objects'
// messages) and the game's process-wide state reset before the folder is removed.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] engine::Engine& GetEngine() { return *world; }
    // Runs `frames` frames.
    void Step(int frames = 1);
    // Runs as many frames as it takes for `seconds` of frame steps to pass.
    void StepSeconds(float seconds);
    // Ends the engine early (to test what shutdown does); TearDown then skips it.
    void ShutDown();

    std::unique_ptr<TempDataFolder> dataFolder;
    std::unique_ptr<engine::Engine> world;
};

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "engine/Engine.h"

// A fresh logging framework per test: its own assets folder (empty until a
// test writes the logging configuration into it), a fresh data folder, the
// framework shut down before and after, the engine console captured and the
// device's system log captured instead of echoed.
class LoggingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the configuration asset the framework reads at initialisation.
    void WriteConfiguration(const std::string& xml);
    // The engine makes the application "playing" (the log file needs it).
    void StartEngine();
    void StopEngine();

    // The system log's lines since the test began.
    [[nodiscard]] std::vector<std::string> NativeLines() const;
    [[nodiscard]] const std::string& get_assetsFolder() const { return assetsFolder; }

    std::unique_ptr<LogCapture> console;
    std::unique_ptr<TempDataFolder> dataFolder;
    std::unique_ptr<engine::Engine> world;

private:
    struct NativeLog;
    std::shared_ptr<NativeLog> nativeLog;
    int nativeListener = 0;
    bool echoWas = true;
    std::string assetsFolder;
};

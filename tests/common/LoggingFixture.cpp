/*
 * Gives each logging test its own temporary assets folder, captures the engine log and the system
 * log, and resets the logging framework's static state. SetUp silences both outputs before it
 * shuts down a framework left running, and TearDown ends the framework and the engine before it
 * lifts the captures.
 */
#include "common/LoggingFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/EngineLogBridge.h"
#include "core/EngineLogEvents.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "platform/SystemLog.h"

namespace fs = std::filesystem;

// Owned by the fixture and by the listener together, so a late line from another thread still has
// a live list to go to.
struct LoggingFixture::NativeLog {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

void LoggingFixture::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "marksman-assets-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer with its own
    // terminator.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
    assetsFolder = buffer.data();

    console = std::make_unique<LogCapture>();
    nativeLog = std::make_shared<NativeLog>();
    echoWas = platform::SystemLog::GetConsoleEcho();
    platform::SystemLog::SetConsoleEcho(false);
    nativeListener = platform::SystemLog::AddListener([log = nativeLog](const std::string& line) {
        std::lock_guard lock(log->mutex);
        log->lines.push_back(line);
    });
    game::LogManager::ShutdownIfInitialized();
    game::LogManager::SetThresholdOverride(std::nullopt);
    game::EngineLogBridge::ResetDepth();
    game::EngineLogEvents::Reset();
    engine::Resources::UnloadAll();
    dataFolder = std::make_unique<TempDataFolder>(assetsFolder);
}

void LoggingFixture::TearDown() {
    game::LogManager::ShutdownIfInitialized();
    game::EngineLogEvents::Reset();
    StopEngine();
    engine::Resources::UnloadAll();
    dataFolder.reset();
    platform::SystemLog::RemoveListener(nativeListener);
    platform::SystemLog::SetConsoleEcho(echoWas);
    console.reset();
    // With an error code, remove_all does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code error;
    fs::remove_all(assetsFolder, error);
}

void LoggingFixture::WriteConfiguration(const std::string& xml) {
    const fs::path file = fs::path(assetsFolder) / "Resources" / (game::LogManager::ConfigurationAssetName() + ".xml");
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << xml;
    // Drops loaded assets so that an earlier copy of the configuration does not stand in for the
    // new file.
    engine::Resources::UnloadAll();
}

void LoggingFixture::StartEngine() {
    // A second call keeps the engine that is already running.
    if (world == nullptr) world = std::make_unique<engine::Engine>();
}

void LoggingFixture::StopEngine() {
    world.reset();
    engine::Application::CancelQuit();
}

std::vector<std::string> LoggingFixture::NativeLines() const {
    std::lock_guard lock(nativeLog->mutex);
    return nativeLog->lines;
}

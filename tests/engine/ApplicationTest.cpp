/*
 * Checks the static Application interface: folder paths, product identity, defaults, opened URLs,
 * quit requests and log callbacks. All of this state belongs to the process, not to an object, so
 * a value set by one test would be seen by the next. Tests therefore begin with a TempDataFolder
 * or Application::Reset, or set every value they go on to check. The identity tests write a
 * BuildSettings.json first and then point Application at it with Configure, while the callback
 * tests log through engine::Debug and look at what reached their vectors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/Debug.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::LogType;

// One log call as a callback saw it. The condition is copied, because the callback receives only a
// reference to it; the stack trace argument is not kept.
struct Received {
    std::string condition;
    LogType type;
};

// Creates the parent folders first, since an ofstream does not make them. The stream is a
// temporary, so the text is flushed and the file closed by the end of the statement, before a test
// reads it back.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(Application, FoldersLieBelowTheConfiguredDataAndAssetsFolders) {
    // The assets folder is given with a trailing slash on purpose: "/opt/game/assets/" must come
    // back as "/opt/game/assets", and the streaming path must not contain a double slash.
    TempDataFolder data("/opt/game/assets/");
    EXPECT_EQ(Application::get_dataFolder(), data.get_path());
    EXPECT_EQ(Application::get_persistentDataPath(), data.get_path() + "/Documents");
    EXPECT_EQ(Application::get_temporaryCachePath(), data.get_path() + "/Library/Caches");
    EXPECT_EQ(Application::get_dataPath(), "/opt/game/assets");
    EXPECT_EQ(Application::get_streamingAssetsPath(), "/opt/game/assets/StreamingAssets");
}

TEST(Application, DataSubFoldersAppearOnlyWhenAskedFor) {
    TempDataFolder data;
    EXPECT_TRUE(fs::is_empty(data.get_path()));
    // The getter has a side effect: it creates the folder it names. Asking for Documents must not
    // create Library as well, which is why the check for Library stands between the two getters.
    EXPECT_TRUE(fs::is_directory(Application::get_persistentDataPath()));
    EXPECT_FALSE(fs::exists(data.get_path() + "/Library"));
    EXPECT_TRUE(fs::is_directory(Application::get_temporaryCachePath()));
}

TEST(Application, IdentityComesFromTheBuildSettingsUnlessConfigured) {
    TempDataFolder data;
    const std::string assets = data.get_path() + "/assets";
    WriteFile(assets + "/BuildSettings.json",
              R"({"productName": "Shipped", "bundleIdentifier": "com.example.shipped", "version": "2.3.4"})");

    engine::ApplicationSettings settings;
    settings.dataFolder = data.get_path();
    settings.assetsFolder = assets;
    Application::Configure(settings);
    EXPECT_EQ(Application::get_version(), "2.3.4");
    EXPECT_EQ(Application::get_bundleIdentifier(), "com.example.shipped");
    EXPECT_EQ(Application::get_productName(), "Shipped");

    // The same settings are configured again with two fields filled in. The fallback works field
    // by field: version and product name now come from the settings, while the untouched bundle
    // identifier still comes from the file.
    settings.version = "9.9";
    settings.productName = "Override";
    Application::Configure(settings);
    EXPECT_EQ(Application::get_version(), "9.9");
    EXPECT_EQ(Application::get_bundleIdentifier(), "com.example.shipped");
    EXPECT_EQ(Application::get_productName(), "Override");
}

TEST(Application, MalformedBuildSettingsLeaveTheIdentityEmptyAndLogOneError) {
    TempDataFolder data;
    const std::string assets = data.get_path() + "/assets";
    WriteFile(assets + "/BuildSettings.json", "{\"version\": ");
    engine::ApplicationSettings settings;
    settings.dataFolder = data.get_path();
    settings.assetsFolder = assets;
    Application::Configure(settings);

    // Capturing starts after Configure, so the one expected error has to come from the getters
    // below. The first one meets the truncated JSON, and the second must not report it again.
    LogCapture log;
    EXPECT_EQ(Application::get_version(), "");
    EXPECT_EQ(Application::get_productName(), "");
    EXPECT_EQ(log.Count(LogType::Error), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(LogType::Error, "BuildSettings.json"));
}

TEST(Application, ResetRestoresTheDefaults) {
    // Each value set here differs from the default expected further down, so a field that Reset
    // forgot would fail its check.
    Application::set_platform(engine::RuntimePlatform::Android);
    Application::set_targetFrameRate(60);
    Application::set_internetReachability(engine::NetworkReachability::NotReachable);
    Application::set_systemLanguage(engine::SystemLanguage::German);
    Application::set_isLoadingLevel(true);
    Application::SetPlaying(true);
    Application::OpenURL("https://example.com");
    Application::Quit();

    Application::Reset();
    EXPECT_EQ(Application::get_platform(), engine::RuntimePlatform::IPhonePlayer);
    // Pins the number behind the enumerator, which the comparison by name above would not notice
    // changing.
    EXPECT_EQ(static_cast<int>(Application::get_platform()), 8);
    EXPECT_EQ(Application::get_targetFrameRate(), -1);
    EXPECT_EQ(Application::get_internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::get_systemLanguage(), engine::SystemLanguage::English);
    EXPECT_FALSE(Application::get_isLoadingLevel());
    EXPECT_FALSE(Application::get_isPlaying());
    EXPECT_FALSE(Application::get_isEditor());
    EXPECT_TRUE(Application::get_openedURLs().empty());
    EXPECT_FALSE(Application::get_quitRequested());
    // The stored folder is normalized, so the default has to be too before comparing: a path such
    // as "a/./b" becomes "a/b".
    EXPECT_EQ(Application::get_dataFolder(), fs::path(Application::DefaultDataFolder()).lexically_normal().string());
}

TEST(Application, OpenURLRecordsEveryCallInOrder) {
    Application::Reset();
    Application::OpenURL("itms-apps://store/app1");
    Application::OpenURL("https://example.com/support");
    // Repeats the first URL to show that duplicates are kept: three calls give three entries.
    Application::OpenURL("itms-apps://store/app1");
    EXPECT_EQ(
        Application::get_openedURLs(),
        (std::vector<std::string>{"itms-apps://store/app1", "https://example.com/support", "itms-apps://store/app1"}));
}

TEST(Application, QuitIsARequestThatCanBeCancelled) {
    Application::Reset();
    EXPECT_FALSE(Application::get_quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::get_quitRequested());
    Application::CancelQuit();
    EXPECT_FALSE(Application::get_quitRequested());
}

TEST(Application, RegisteringALogCallbackReplacesThePreviousOne) {
    Application::Reset();
    LogCapture quiet;
    std::vector<std::string> first;
    std::vector<std::string> second;
    Application::RegisterLogCallback(
        [&](const std::string& condition, const std::string&, LogType) { first.push_back(condition); });
    engine::Debug::Log("one");
    Application::RegisterLogCallback(
        [&](const std::string& condition, const std::string&, LogType) { second.push_back(condition); });
    engine::Debug::Log("two");
    // A null callback ends the registration, so "three" must reach neither vector.
    Application::RegisterLogCallback(nullptr);
    engine::Debug::Log("three");

    EXPECT_EQ(first, std::vector<std::string>{"one"});
    EXPECT_EQ(second, std::vector<std::string>{"two"});
    Application::Reset();
}

TEST(Application, OnlyTheThreadedCallbackHearsWorkerThreads) {
    Application::Reset();
    LogCapture quiet;
    std::vector<Received> main;
    std::vector<Received> threaded;
    std::mutex threadedMutex;
    Application::RegisterLogCallback([&](const std::string& condition, const std::string&, LogType type) {
        main.push_back({condition, type});
    });
    Application::RegisterLogCallbackThreaded([&](const std::string& condition, const std::string&, LogType type) {
        // This callback also runs on the worker thread, so the vector needs a lock. The plain
        // callback above has none, as it is expected on the main thread only.
        std::lock_guard lock(threadedMutex);
        threaded.push_back({condition, type});
    });

    engine::Debug::LogWarning("from main");
    std::thread worker([] { engine::Debug::LogError("from worker"); });
    // Joining before anything is read makes the result complete and its order fixed: "from main"
    // was logged before the worker existed, so it is entry 0.
    worker.join();
    // Comes ahead of the ASSERT lines, which return at once on failure and would skip it. The
    // callbacks refer to locals of this test and must not be called after it ends.
    Application::Reset();

    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].condition, "from main");
    EXPECT_EQ(main[0].type, LogType::Warning);
    ASSERT_EQ(threaded.size(), 2u);
    EXPECT_EQ(threaded[0].condition, "from main");
    EXPECT_EQ(threaded[1].condition, "from worker");
    EXPECT_EQ(threaded[1].type, LogType::Error);
}

}  // namespace

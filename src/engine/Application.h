#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LogType.h"
#include "engine/NetworkReachability.h"
#include "engine/RuntimePlatform.h"
#include "engine/SceneManager.h"
#include "engine/SystemLanguage.h"

namespace engine {

// Where the application lives and what it is. Empty fields take their defaults:
// the data folder Application::DefaultDataFolder(), the assets folder "assets",
// and version, bundle identifier and product name from the assets' build settings.
struct ApplicationSettings {
    std::string dataFolder;    // everything the game writes goes below it
    std::string assetsFolder;  // shipped, read-only content
    std::string version;
    std::string bundleIdentifier;
    std::string productName;
};

// Called for each log message: the condition text, the stack trace (may be
// empty) and the kind.
using LogCallback = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

// The running application: its folders, identity, platform, frame-rate request,
// log callbacks and quit request. State is process-wide; Reset() restores the
// defaults for tests.
class Application {
public:
    // set-up
    // Sets the folders and identity. Both folders are kept absolute. Nothing is
    // created yet: the data sub-folders appear when their paths are first asked for.
    static void Configure(const ApplicationSettings& settings);
    // Every value back to its default; callbacks unregistered, no URLs, no quit request.
    static void Reset();
    // $XDG_DATA_HOME/marksman when that variable holds an absolute path, else
    // $HOME/.local/share/marksman.
    [[nodiscard]] static std::string DefaultDataFolder();

    // folders (the data sub-folders are created when missing)
    [[nodiscard]] static std::string get_dataFolder();           // <data>, not created
    [[nodiscard]] static std::string get_persistentDataPath();   // <data>/Documents
    [[nodiscard]] static std::string get_temporaryCachePath();   // <data>/Library/Caches
    [[nodiscard]] static std::string get_dataPath();             // <assets>
    [[nodiscard]] static std::string get_streamingAssetsPath();  // <assets>/StreamingAssets

    // identity (unset fields read the assets' BuildSettings.json once)
    [[nodiscard]] static std::string get_version();
    [[nodiscard]] static std::string get_bundleIdentifier();
    [[nodiscard]] static std::string get_productName();

    // run state
    [[nodiscard]] static bool get_isPlaying();
    static void SetPlaying(bool playing);  // by the frame loop while it runs
    // False: the game runs as the player. Tests of editor-only tools set it.
    [[nodiscard]] static bool get_isEditor();
    static void set_isEditor(bool editor);
    [[nodiscard]] static bool get_isLoadingLevel();
    static void set_isLoadingLevel(bool loading);  // by level loading
    // Default -1: no request, the platform's own rate.
    [[nodiscard]] static int get_targetFrameRate();
    static void set_targetFrameRate(int frameRate);

    // levels: the engine's names of that era for SceneManager's loading
    static void LoadLevel(std::string_view name) { SceneManager::LoadLevel(name); }
    static void LoadLevel(int index) { SceneManager::LoadLevel(index); }
    static void LoadLevelAdditive(std::string_view name) { SceneManager::LoadLevelAdditive(name); }
    static void LoadLevelAdditive(int index) { SceneManager::LoadLevelAdditive(index); }
    [[nodiscard]] static std::shared_ptr<AsyncOperation> LoadLevelAsync(std::string_view name) {
        return SceneManager::LoadLevelAsync(name);
    }
    [[nodiscard]] static std::shared_ptr<AsyncOperation> LoadLevelAsync(int index) {
        return SceneManager::LoadLevelAsync(index);
    }
    [[nodiscard]] static std::shared_ptr<AsyncOperation> LoadLevelAdditiveAsync(std::string_view name) {
        return SceneManager::LoadLevelAdditiveAsync(name);
    }
    [[nodiscard]] static std::shared_ptr<AsyncOperation> LoadLevelAdditiveAsync(int index) {
        return SceneManager::LoadLevelAdditiveAsync(index);
    }
    [[nodiscard]] static int get_loadedLevel() { return SceneManager::get_loadedLevel(); }
    [[nodiscard]] static const std::string& get_loadedLevelName() { return SceneManager::get_loadedLevelName(); }
    [[nodiscard]] static int get_levelCount() { return SceneManager::get_levelCount(); }

    // platform and device (set from the device profile; settable for tests)
    [[nodiscard]] static RuntimePlatform get_platform();  // default IPhonePlayer
    static void set_platform(RuntimePlatform platform);
    [[nodiscard]] static NetworkReachability get_internetReachability();  // default ReachableViaLocalAreaNetwork
    static void set_internetReachability(NetworkReachability reachability);
    [[nodiscard]] static SystemLanguage get_systemLanguage();  // default English
    static void set_systemLanguage(SystemLanguage language);

    // URLs: recorded in call order, nothing is opened.
    static void OpenURL(const std::string& url);
    [[nodiscard]] static std::vector<std::string> get_openedURLs();

    // quit: a request the frame loop reads at the end of the frame.
    static void Quit();
    static void CancelQuit();
    [[nodiscard]] static bool get_quitRequested();

    // log callbacks. Registering replaces the previous callback of the same kind;
    // an empty function unregisters. The plain callback receives the messages
    // logged on the main thread (the one that loaded the engine), the threaded one
    // every message, on the thread that logged it.
    static void RegisterLogCallback(LogCallback callback);
    static void RegisterLogCallbackThreaded(LogCallback callback);
    // Hands one message to the registered callbacks; Debug calls it.
    static void DispatchLog(const std::string& condition, const std::string& stackTrace, LogType type);
};

}  // namespace engine

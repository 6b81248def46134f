#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AsyncOperation;

// Level loading by build index or name (BuildSettings' scene list; the file is
// <assets>/Scenes/<name>.json).
//
// A single load destroys, with their messages, every root not marked
// DontDestroyOnLoad, then builds the scene; an additive load only builds it.
// The synchronous calls take effect at once between frames; asked for during a
// frame they are carried out at its end, where a single load replaces the
// requests made before it in that frame. The asynchronous ones advance once
// per frame in Update: progress rises by 0.3 a frame, holds at 0.9 while
// allowSceneActivation is false, and the operation is done on the frame the
// scene is built. Loads run one at a time in request order.
// An unknown scene logs an error and loads nothing (the operation completes).
class SceneManager {
public:
    // loading
    static void LoadLevel(std::string_view name);
    static void LoadLevel(int index);
    static void LoadLevelAdditive(std::string_view name);
    static void LoadLevelAdditive(int index);
    [[nodiscard]] static std::shared_ptr<AsyncOperation> LoadLevelAsync(std::string_view name);
    [[nodiscard]] static std::shared_ptr<AsyncOperation> LoadLevelAsync(int index);
    [[nodiscard]] static std::shared_ptr<AsyncOperation> LoadLevelAdditiveAsync(std::string_view name);
    [[nodiscard]] static std::shared_ptr<AsyncOperation> LoadLevelAdditiveAsync(int index);

    // queries: the last scene loaded (single or additive); -1 and "" before any
    [[nodiscard]] static int get_loadedLevel();
    [[nodiscard]] static const std::string& get_loadedLevelName();
    [[nodiscard]] static int get_levelCount();
    [[nodiscard]] static bool get_isLoadingLevel();  // an asynchronous load is pending
    // True when the build's scene list holds a scene of that name.
    [[nodiscard]] static bool HasScene(std::string_view name);
    // How often a scene of that name was built since Reset: the one sure sign
    // that a load took place (a load of an unknown or broken scene builds nothing).
    [[nodiscard]] static int GetBuildCount(std::string_view name);

    // frame: the engine calls it at the end of every frame, after the destroys;
    // carries out the deferred loads and advances the asynchronous ones
    static void Update();
    // Forgets pending loads and the loaded level (tests, engine shutdown).
    static void Reset();
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/TypeRegistry.h"

namespace engine {
class AssetBundle;
class GameObject;
class Object;
}  // namespace engine

namespace game {

class AssetBundleLoaderHost;

// What unloading an asset does to its object.
enum class AssetUnloadKind : std::int32_t {
    Keep = 0,         // nothing; the reference is dropped
    UnloadAsset = 1,  // the object is destroyed at once (frees its data)
    Destroy = 2,      // the loader's own copy is destroyed at once
};

// Loads the content bundles and the named assets in them, with a reference
// count per bundle and per asset: an asset asked for by several users is
// loaded once, a bundle stays loaded while an asset that needs it is loaded,
// and bundles whose count dropped to zero are unloaded together by the host's
// sweep in a frame when no load runs.
//
// Which bundles hold an asset and which an asset needs first come from the
// bundle dependency table; a bundle's version and variant file from the bundle
// list in the data folder. Version 0 reads the shipped file at once; any
// other version (-1 for an unlisted bundle) goes through the engine's cache.
//
// Counting: every load request that ends with the bundle or asset loaded gives
// its caller one reference (also one that waited for another request of the
// same name); a loaded asset holds one reference on each bundle it got
// loaded, and gives exactly those back when it goes, whatever the table says
// by then. Failures are logged; callbacks run whatever the outcome (callers
// ask IsBundleLoaded or GetAsset). Main thread only; the routines run on a
// hidden persistent host object.
class AssetBundleLoader {
public:
    using Callback = std::function<void()>;
    using NameCount = std::pair<std::string, int>;
    static constexpr const char* kHostName = "AssetBundleLoader";
    // Extensions of asset names and the type they load as (others: any type).
    // The two game-object extensions are the prefab and the model files of the
    // bundle build tools (whose project files add the ".json" of their format).
    static constexpr const char* kMaterialExtension = ".mat";
    static constexpr const char* kTextureExtensions[4] = {".png", ".jpg", ".tga", ".psd"};
    static constexpr const char* kPrefabExtensions[2] = {".prefab", ".model"};
    static constexpr const char* kBundlesHeading = "Loaded bundles";
    static constexpr const char* kAssetsHeading = "Loaded assets";
    // {0} name, {1} count; assets also {2} bundle.
    static constexpr const char* kBundleLineFormat = "{0} x{1}";
    static constexpr const char* kAssetLineFormat = "{0} x{1} from {2}";

    // bundles
    // Loaded already: one more reference and the callback at once. Otherwise
    // the load routine starts on the host.
    static void LoadBundle(const std::string& name, Callback callback = {});
    // The load routine, not started (run it with StartCoroutine or inline with co_yield).
    [[nodiscard]] static engine::IEnumerator LoadBundleRoutine(std::string name, Callback callback = {});
    // One reference less (all of them with force); at zero the bundle waits for the sweep.
    static void ReleaseBundle(const std::string& name, bool force = false);
    // The sweep: unloads every bundle at zero and force-unloads the assets taken from it.
    static void UnloadUnusedBundles(bool unloadAllLoadedObjects);
    [[nodiscard]] static bool IsBundleLoaded(const std::string& name);
    // In the bundle list with a version other than -1.
    [[nodiscard]] static bool IsBundleListed(const std::string& name);
    // 0 when not loaded.
    [[nodiscard]] static int GetBundleReferenceCount(const std::string& name);
    [[nodiscard]] static engine::AssetBundle* GetBundle(const std::string& name);

    // assets
    static void LoadAsset(const std::string& name, Callback callback = {});
    // An empty bundle name takes the first holder of the asset that is loaded
    // (or loading), else the first holder.
    [[nodiscard]] static engine::IEnumerator LoadAssetRoutine(std::string name, std::string bundleName = {},
                                                              Callback callback = {});
    // The same, searching the asset's bundle, with a callback.
    [[nodiscard]] static engine::IEnumerator LoadAssetRoutine(std::string name, Callback callback);
    // Null when not loaded (or loaded without an object). Counts do not change.
    [[nodiscard]] static engine::Object* GetAsset(const std::string& name);
    // One reference less; the last one (or force) unloads it and gives its bundles back.
    static void UnloadAsset(const std::string& name, bool force = false);
    [[nodiscard]] static bool IsAssetLoaded(const std::string& name);
    [[nodiscard]] static bool IsAssetLoading(const std::string& name);
    // 0 when not loaded.
    [[nodiscard]] static int GetAssetReferenceCount(const std::string& name);
    // The name this very object is recorded under (first in load order); empty when none.
    [[nodiscard]] static std::string GetAssetName(const engine::Object* object);
    // The first loaded asset recorded exactly as the type that the predicate accepts.
    [[nodiscard]] static engine::Object* FindLoadedAsset(const engine::TypeInfo* type,
                                                         const std::function<bool(engine::Object*)>& predicate);
    template <class T>
    [[nodiscard]] static T* FindLoadedAsset(const std::function<bool(T*)>& predicate) {
        if (!predicate) return nullptr;
        return dynamic_cast<T*>(FindLoadedAsset(engine::TypeRegistry::Find<T>(), [&](engine::Object* object) {
            T* typed = dynamic_cast<T*>(object);
            return typed != nullptr && predicate(typed);
        }));
    }
    // The type an asset name loads as, by its extension; null (any type) for others.
    [[nodiscard]] static const engine::TypeInfo* GetTypeForAsset(std::string_view name);
    // Readies a fresh instance of a loaded prefab: shadows off and shared
    // materials re-bound on every renderer of it and its children, inactive
    // ones too (ContentUtility::PrepareRenderers). Null does nothing.
    static void PrepareInstance(engine::GameObject* instance);

    // tables and state
    // Loads the dependency table (unless a load is under way); a missing or
    // malformed table is logged by the table and leaves it empty.
    static void EnsureDependencyTable(bool force);
    // Forgets the dependency table and the bundle list: both are read again on next use.
    static void ResetTables();
    // A small number for a name, stable while the loader lives: the name's
    // position in the list of names seen, appended when new. -1 for an empty
    // name, which is not listed.
    [[nodiscard]] static int GetNameIndex(const std::string& name);
    // The host, made on first need; null while the application quits or no engine runs.
    [[nodiscard]] static AssetBundleLoaderHost* get_Instance();
    [[nodiscard]] static int get_PendingUnloadCount();
    static void set_PendingUnloadCount(int value);
    [[nodiscard]] static bool get_UnloadAllLoadedObjects();
    static void set_UnloadAllLoadedObjects(bool value);
    [[nodiscard]] static bool get_UseAsyncLoading();
    static void set_UseAsyncLoading(bool value);
    [[nodiscard]] static int get_LoadedAssetCount();
    [[nodiscard]] static int get_LoadedBundleCount();

    // diagnostics: (name, count) sorted by count, ascending
    [[nodiscard]] static std::vector<NameCount> GetLoadedAssets();
    [[nodiscard]] static std::vector<NameCount> GetLoadedBundles();
    [[nodiscard]] static std::string DumpState();

    // Coroutines: after the running loads, force-unload every asset at once;
    // every bundle, one per frame (with the assets taken from it).
    [[nodiscard]] static engine::IEnumerator UnloadAllAssets();
    [[nodiscard]] static engine::IEnumerator UnloadAllBundles();

    // Forgets every record, list and flag without unloading anything (a restart, for tests).
    static void Reset();

    AssetBundleLoader() = delete;

private:
    friend class AssetBundleLoaderHost;
    static void OnHostUpdate(AssetBundleLoaderHost& host);
    static void OnHostDestroyed(AssetBundleLoaderHost& host);
};

// The hidden component that runs the loader's routines and its sweep.
class AssetBundleLoaderHost final : public engine::MonoBehaviour {
public:
    void Update() override { AssetBundleLoader::OnHostUpdate(*this); }
    void OnDestroy() override { AssetBundleLoader::OnHostDestroyed(*this); }
};

}  // namespace game

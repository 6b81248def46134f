#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AsyncOperation;
class GameObject;
class Object;

// Shipped assets under <assets>/Resources, loaded by path relative to that folder
// without the extension ("UI/Popup" for Resources/UI/Popup.prefab.json):
//   <path>.prefab.json                         a prefab, loaded as a template GameObject
//   <path>.txt .xml .json .bytes .csv          a TextAsset
//   <path>.controller.json                     a RuntimeAnimatorController (a malformed one logs and loads nothing)
//   <path>.anim.json                           an AnimationClip (a malformed one logs and loads nothing)
//   <path>.png                                 a Texture2D (see Texture2D::LoadImage)
//   <path>.asset.json                          a ScriptableObject of a registered class:
//                                              {"type": name, "fields": {...}}, references
//                                              as {"asset": path} (a malformed one logs and loads nothing)
// The first match in that order wins. Loads are cached per path: the same path
// gives the same object until UnloadUnusedAssets drops it.
// A path that could leave the folder (a ".." or "." segment, a leading '/', a
// '\\' or ':') loads nothing and logs an error, wherever it comes from (a
// scene's or a downloaded prefab's {"asset": path}).
//
// A prefab template is a root kept inactive and marked DontDestroyOnLoad: its
// components never awake, but can be read (template->GetComponent<T>()), and
// Object::Instantiate(template) gives a live copy that takes the prefab's own
// "active" value.
class Resources {
public:
    // loading; nullptr when nothing is at the path (or it is not a T), as the engine
    [[nodiscard]] static Object* Load(std::string_view path);
    template <class T>
    [[nodiscard]] static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }
    // Every asset directly in the folder (not its sub-folders) that is a T, by file name order.
    template <class T>
    [[nodiscard]] static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> found;
        for (Object* asset : LoadAll(folder))
            if (T* typed = dynamic_cast<T*>(asset)) found.push_back(typed);
        return found;
    }
    [[nodiscard]] static std::vector<Object*> LoadAll(std::string_view folder);

    // unloading
    // Destroys the cached assets that no Ref holds (raw pointers do not count:
    // keep a Ref to an asset you keep), and the assets that unloaded asset
    // bundles left alive and no Ref holds. Done when it returns.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Drops a loaded asset that is not a game object from the cache (an asset
    // the cache made is destroyed); the next Load of its path reads it again.
    static void UnloadAsset(Object* asset);
    // Drops the whole cache, destroying every loaded asset (for tests and shutdown).
    static void UnloadAll();

    // prefabs
    // True for a template that Resources made from a prefab document.
    [[nodiscard]] static bool IsPrefabTemplate(const GameObject* object);
    // The "active" value of a template's prefab document; false for any other object.
    [[nodiscard]] static bool GetPrefabActive(const GameObject* object);
};

}  // namespace engine

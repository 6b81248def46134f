#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ScriptableObject.h"

namespace engine {
class GameObject;
}

namespace game {

class AssetReference;

// A data record naming a prefab by its resource path, loaded on demand.
// Instances come from the shared object pool and go back to it. Also carries
// a window flag and one integer for the screens that show it. Main thread only.
class PrefabReference : public engine::ScriptableObject {
public:
    using LoadedCallback = std::function<void(engine::GameObject* instance, const std::any& context)>;

    PrefabReference();
    PrefabReference(const PrefabReference&) = delete;
    PrefabReference& operator=(const PrefabReference&) = delete;
    ~PrefabReference() override;

    // stored fields
    [[nodiscard]] const std::string& get_PrefabPath() const { return prefabPath; }
    void set_PrefabPath(std::string value);
    [[nodiscard]] bool get_WindowFlag() const { return windowFlag; }
    void set_WindowFlag(bool value) { windowFlag = value; }
    [[nodiscard]] std::int32_t get_Value() const { return value; }
    void set_Value(std::int32_t v) { value = v; }

    // The name the prefab's instances bear: the last part of the path.
    [[nodiscard]] std::string get_PrefabName() const;

    // False, and no callback, for an empty path. Otherwise one instance of the
    // prefab is made under `parent` (when given) and handed to the callback with
    // `context`: at once when the prefab is loaded or loads synchronously, else
    // when its content arrives. A prefab that cannot be loaded calls nothing.
    virtual bool LoadAsync(LoadedCallback callback, engine::GameObject* parent, std::any context = {});
    // Detaches the instance keeping its world pose and returns it to the pool;
    // nothing for null.
    static void Release(engine::GameObject* instance);

private:
    static const bool registered;

    std::string prefabPath;
    bool windowFlag = false;
    std::int32_t value = 0;
    std::unique_ptr<AssetReference> asset;  // run time, made on first load
};

}  // namespace game

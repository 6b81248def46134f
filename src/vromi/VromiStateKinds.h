#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "vromi/VromiStateBase.h"

namespace game {

// The state kinds that differ only in where their content comes from. Content
// that cannot be made (no prefab, a path that finds nothing) leaves the state
// without content; the machine enters it all the same.

// No content: Load calls back at once with none.
class VromiStateEmpty : public VromiStateBase {
public:
    static constexpr const char* kMenuPath = "Vromi State/State Empty";
    void Load(LoadedCallback onLoaded) override;
    void Unload() override {}

private:
    static const bool registered;
};

// An instance of a referenced prefab.
class VromiStatePrefab : public VromiStateBase {
public:
    static constexpr const char* kMenuPath = "Vromi State/State Prefab";
    engine::Ref<engine::GameObject> prefab;

    void Load(LoadedCallback onLoaded) override;
    // Destroys the instance at once; the handle then reads as null.
    void Unload() override;
    [[nodiscard]] engine::GameObject* get_Instance() const { return instance.get(); }
    [[nodiscard]] engine::GameObject* get_ContentObject() const override { return instance.get(); }

private:
    static const bool registered;
    engine::Ref<engine::GameObject> instance;
};

// An instance of a prefab loaded from the built-in resources by path.
class VromiStateResource : public VromiStateBase {
public:
    static constexpr const char* kMenuPath = "Vromi State/State Resource";
    std::string resourcePath;

    void Load(LoadedCallback onLoaded) override;
    void Unload() override;
    [[nodiscard]] engine::GameObject* get_Instance() const { return instance.get(); }
    [[nodiscard]] engine::GameObject* get_ContentObject() const override { return instance.get(); }

private:
    static const bool registered;
    engine::Ref<engine::GameObject> instance;
};

}  // namespace game

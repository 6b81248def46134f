#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "vromi/VromiStateBase.h"

namespace game {

class CallbackComponent;

// A state that spawns its content prefab while entered and, on its object's
// debug callback, calls a named method of a target through the engine's
// method table. An exclusive state keeps the calls of the others back while
// entered. A target without the method is logged once and nothing is called.
class ContentSpawnState : public VromiStateBase {
public:
    bool exclusive = false;
    engine::Ref<engine::GameObject> contentPrefab;
    engine::Ref<engine::Object> target;
    std::string methodName;

    // content: Load enters, Unload exits
    void Load(LoadedCallback onLoaded) override;
    void Unload() override { Exit(); }
    [[nodiscard]] engine::GameObject* get_ContentObject() const override { return spawned.get(); }

    void Awake() override;
    void OnDestroy() override;
    // Spawns the content under the state and hands it on.
    engine::GameObject* Enter();
    void Exit();
    void OnCallback();

    [[nodiscard]] bool get_Entered() const { return entered; }
    [[nodiscard]] static ContentSpawnState* get_InvokingState() { return invokingState; }
    static void set_InvokingState(ContentSpawnState* value) { invokingState = value; }
    [[nodiscard]] static ContentSpawnState* get_ExclusiveState() { return exclusiveState; }
    static void set_ExclusiveState(ContentSpawnState* value) { exclusiveState = value; }

private:
    static const bool registered;
    static inline ContentSpawnState* invokingState = nullptr;
    static inline ContentSpawnState* exclusiveState = nullptr;

    bool entered = false;
    bool missingMethodLogged = false;
    engine::Ref<engine::GameObject> spawned;
    engine::Ref<CallbackComponent> callbacks;
    std::uint32_t callbackId = 0;
};

}  // namespace game

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Behaviour;
class Camera;
class Component;
class GameObject;
class MethodInfo;
class MonoBehaviour;
class Object;
class TypeInfo;

namespace detail {
class CoroutineScheduler;
}

// The world: owns every game object and runs the frame loop. One engine exists
// at a time (Current()); while it does, Application reports that it is playing.
//
// One frame (Step):
//   1. Time advances by the frame step (deltaTime: the scaled step capped by maximumDeltaTime);
//      Input takes on what was fed since the last frame.
//   2. Pending Starts; then as many rounds of FixedUpdate as scaled time calls for,
//      each followed by a physics step (with its collision messages) and the
//      WaitForFixedUpdate coroutines.
//   3. Pending Starts; Update; coroutines (next frame, timed, predicates, other
//      coroutines, operations); due Invokes; animators; navigation agents; LateUpdate;
//      the render step when enabled (each enabled camera by depth, see Camera::Render);
//      OnGUI and OnDrawGizmos when enabled.
//   4. End of frame: WaitForEndOfFrame coroutines, then the deferred and the due
//      delayed destroys.
// Per-frame messages go to started, enabled and active behaviours in creation
// order, from flat lists; behaviours added or removed during a frame are safe.
class Engine {
public:
    // lifetime: a second engine while one exists is an InvalidOperationException.
    // Destruction sends OnApplicationQuit if a quit was requested and not yet
    // handled, then destroys every object with its messages.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    [[nodiscard]] static Engine* Current();
    // Counts the engines made in this process: 1 for the first; the last one's
    // number while none exists. State that lasts one run (a quit) keys on it.
    [[nodiscard]] static std::uint64_t get_runNumber();
    // The components in creation order, for finds that keep what they found: new
    // ones are only appended and the others keep their order; a slot freed this
    // frame is null until the frame's end drops it.
    [[nodiscard]] const std::vector<Component*>& get_ComponentsInCreationOrder() const { return components; }

    // frame loop
    // One frame; false once Application::Quit was requested (OnApplicationQuit
    // having been sent to every behaviour at the end of that frame).
    bool Step();
    // Up to `frames` frames, fewer when a quit is requested; the frames run.
    int Run(int frames);
    [[nodiscard]] float get_frameStep() const { return frameStep; }
    // True while Step runs (from the first Start to the end-of-frame work).
    [[nodiscard]] bool get_isInFrame() const { return inStep; }
    void set_frameStep(float seconds);  // ArgumentException unless positive; default 1/60

    // application messages to every behaviour that has awoken
    void SendApplicationPause(bool paused);

    // debug drawing: OnGUI and OnDrawGizmos are sent only while enabled (default off)
    [[nodiscard]] bool get_guiEnabled() const { return guiEnabled; }
    void set_guiEnabled(bool value) { guiEnabled = value; }
    [[nodiscard]] bool get_gizmosEnabled() const { return gizmosEnabled; }
    void set_gizmosEnabled(bool value) { gizmosEnabled = value; }

    // render step: every enabled camera renders once a frame while enabled (default on)
    [[nodiscard]] bool get_renderEnabled() const { return renderEnabled; }
    void set_renderEnabled(bool value) { renderEnabled = value; }

    // world
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;  // creation order
    [[nodiscard]] int get_gameObjectCount() const;
    // Level loading: destroys at once, with their messages, every root not marked
    // DontDestroyOnLoad.
    void DestroySceneObjects();
    // Restarts Time::timeSinceLevelLoad; level loading calls it.
    void ResetTimeSinceLevelLoad();

private:
    friend class Behaviour;
    friend class Camera;
    friend class Component;
    friend class GameObject;
    friend class MonoBehaviour;
    friend class Object;
    friend class Transform;

    struct Invocation {
        MonoBehaviour* owner = nullptr;
        const MethodInfo* method = nullptr;
        const TypeInfo* type = nullptr;
        std::string name;
        float due = 0.0f;
        float repeatRate = 0.0f;  // 0: once
        bool cancelled = false;
    };

    struct DelayedDestroy {
        Ref<Object> target;
        float due = 0.0f;
    };

    // creation
    [[nodiscard]] static Engine& Require();
    GameObject* CreateGameObject(std::string name);
    Component* AttachComponent(GameObject& object, std::unique_ptr<Component> component);

    // activation
    // Brings the subtree's activeInHierarchy in line with activeSelf and the parent.
    void RefreshActivation(GameObject& root);
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void BehaviourEnabledChanged(Behaviour& behaviour);

    // destruction
    void RequestDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject& root);
    void DestroyComponentNow(Component& component);
    void Release(std::unique_ptr<Component> component);
    void ProcessDestroys();
    void FlushGraveyard();
    // Drops the freed slots of the creation-order lists (between frames only).
    void Compact();
    // Debug builds: every live game object and component, for the leak report.
    static void Track(const Object* object, bool alive);
    void ReportLeaks() const;

    // frame
    void RunPendingStarts();
    // `Bit` is the message's MonoBehaviour::FrameMessage.
    template <void (MonoBehaviour::*Message)(), std::uint8_t Bit>
    void Dispatch();
    void SendApplicationQuit();
    // The enabled cameras in depth order, then one camera's render messages.
    void RenderCameras();
    void RenderCamera(Camera& camera);

    // invokes
    void AddInvoke(MonoBehaviour& owner, const MethodInfo& method, const TypeInfo& type, const std::string& name,
                   float time, float repeatRate);
    void CancelInvokes(MonoBehaviour& owner, const std::string* name);
    [[nodiscard]] bool HasInvoke(const MonoBehaviour& owner, const std::string& name) const;
    void RunInvokes();

    // lookup support
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    [[nodiscard]] const std::vector<Component*>& Components() const { return components; }

    // Creation order; freed slots are null until the end of the frame compacts them.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;
    std::vector<MonoBehaviour*> behaviours;
    std::size_t deadObjects = 0;
    std::size_t deadComponents = 0;
    std::size_t deadBehaviours = 0;

    std::vector<MonoBehaviour*> pendingStarts;
    std::vector<Invocation> invocations;
    std::vector<Ref<Object>> pendingDestroys;
    std::vector<DelayedDestroy> delayedDestroys;
    // Destroyed objects, freed at the end of the frame: a loop in progress, or code
    // holding a raw pointer, never touches freed memory within the frame.
    std::vector<std::unique_ptr<Object>> graveyard;
    std::unique_ptr<detail::CoroutineScheduler> coroutines;

    float frameStep = 1.0f / 60.0f;
    unsigned destroyTicket = 0;
    bool inStep = false;
    bool quitSent = false;
    bool guiEnabled = false;
    bool renderEnabled = true;
    bool gizmosEnabled = false;
};

}  // namespace engine

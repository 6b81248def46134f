#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"

namespace engine {

// The base of game components. The engine sends the messages below (all empty
// here); a message that throws is logged with the component as context and the
// engine goes on with the next component.
//
// Order: Awake then OnEnable as the object first becomes active (inside
// AddComponent, SetActive or Instantiate); Start before the first Update, at
// the next start point of the frame loop; FixedUpdate, Update and LateUpdate
// while enabled and active after Start; OnDisable as it stops being enabled and
// active; OnDestroy when it is destroyed after having awoken. A failing Awake
// is logged and OnEnable still follows.
class MonoBehaviour : public Behaviour {
public:
    ~MonoBehaviour() override;

    // messages
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnGUI() {}
    virtual void OnDrawGizmos() {}

    // coroutines: owned by this behaviour; they stop when its game object is
    // deactivated or destroyed (not when the behaviour is merely disabled).
    // Runs `routine` at once to its first wait. On an inactive game object it logs
    // an error and returns an empty handle.
    Coroutine StartCoroutine(IEnumerator routine);
    // Safe from inside the coroutine itself: it runs on to its next co_yield and
    // is not resumed again. Handles of other behaviours are ignored.
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    // invokes: methods registered with the class, called by name after `time`
    // seconds of scaled time. They survive disabling and deactivation and end
    // with CancelInvoke or the behaviour's destruction. A method the class does
    // not have is logged and nothing is scheduled.
    void Invoke(const std::string& method, float time);
    // Then every `repeatRate` seconds (must be > 0).
    void InvokeRepeating(const std::string& method, float time, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    [[nodiscard]] bool IsInvoking() const;
    [[nodiscard]] bool IsInvoking(const std::string& method) const;

protected:
    MonoBehaviour() = default;

    void HandleAwake() final { Awake(); }
    void HandleEnable() final { OnEnable(); }
    void HandleDisable() final { OnDisable(); }
    void HandleDestroy() final { OnDestroy(); }

private:
    friend class Engine;
    friend class detail::CoroutineScheduler;
    static const bool registered;

    void Schedule(const std::string& method, float time, float repeatRate);

    std::vector<std::shared_ptr<detail::CoroutineState>> coroutines;
    std::size_t behaviourSlot = 0;  // in the engine's frame-loop list
    int invokeCount = 0;
    bool started = false;
    bool startPending = false;
};

}  // namespace engine

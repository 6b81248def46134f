#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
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
    virtual void OnApplicationQuit() {}
    virtual void OnGUI() {}
    virtual void OnDrawGizmos() {}
    // render step: on a camera's object before and after that camera renders;
    // on a renderer's object once per camera that sees it (Camera::current is that camera)
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
    virtual void OnWillRenderObject() {}

    // coroutines: owned by this behaviour; they stop when its game object is
    // deactivated or destroyed (not when the behaviour is merely disabled).
    // Runs `routine` at once to its first wait. On an inactive game object it logs
    // an error and returns an empty handle.
    Coroutine StartCoroutine(IEnumerator routine);
    // The routine registered with the class under `methodName` (TypeInfo::Routine);
    // one it does not have is logged and nothing starts.
    Coroutine StartCoroutine(const std::string& methodName);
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

    // The frame messages the engine sends each frame; a class that does not
    // override one is not called for it.
    enum FrameMessage : std::uint8_t {
        kFixedUpdateMessage = 1,
        kUpdateMessage = 2,
        kLateUpdateMessage = 4,
        kGuiMessage = 8,
        kGizmosMessage = 16,
        kPreRenderMessage = 32,
        kPostRenderMessage = 64,
        kWillRenderObjectMessage = 128,
        kAllFrameMessages = 255,
    };
    // Those a class declares, itself or through a base between it and
    // MonoBehaviour. A declaration out of reach here counts as an override.
    template <class T>
    [[nodiscard]] static constexpr std::uint8_t FrameMessagesOf();
    // What this behaviour gets: every message unless it was created through
    // AddComponent<T> or its registered class, which know the class.
    [[nodiscard]] bool ReceivesFrameMessage(FrameMessage message) const { return (frameMessages & message) != 0; }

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
    template <class T>
    friend void detail::NoteBehaviourMessages(T& behaviour);

    std::size_t behaviourSlot = 0;  // in the engine's frame-loop list
    std::uint8_t frameMessages = kAllFrameMessages;
    int invokeCount = 0;
    bool started = false;
    bool startPending = false;
};

namespace detail {
// &T::M names MonoBehaviour's member unless a class on the way declares its own;
// a member out of reach fails the test, counting as an override.
using PlainMessage = void (MonoBehaviour::*)();
template <class T>
concept KeepsFixedUpdate = requires { requires std::is_same_v<decltype(&T::FixedUpdate), PlainMessage>; };
template <class T>
concept KeepsUpdate = requires { requires std::is_same_v<decltype(&T::Update), PlainMessage>; };
template <class T>
concept KeepsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), PlainMessage>; };
template <class T>
concept KeepsGui = requires { requires std::is_same_v<decltype(&T::OnGUI), PlainMessage>; };
template <class T>
concept KeepsGizmos = requires { requires std::is_same_v<decltype(&T::OnDrawGizmos), PlainMessage>; };
template <class T>
concept KeepsPreRender = requires { requires std::is_same_v<decltype(&T::OnPreRender), PlainMessage>; };
template <class T>
concept KeepsPostRender = requires { requires std::is_same_v<decltype(&T::OnPostRender), PlainMessage>; };
template <class T>
concept KeepsWillRenderObject = requires { requires std::is_same_v<decltype(&T::OnWillRenderObject), PlainMessage>; };
}  // namespace detail

template <class T>
constexpr std::uint8_t MonoBehaviour::FrameMessagesOf() {
    static_assert(std::is_base_of_v<MonoBehaviour, T>);
    std::uint8_t messages = 0;
    if constexpr (!detail::KeepsFixedUpdate<T>) messages |= kFixedUpdateMessage;
    if constexpr (!detail::KeepsUpdate<T>) messages |= kUpdateMessage;
    if constexpr (!detail::KeepsLateUpdate<T>) messages |= kLateUpdateMessage;
    if constexpr (!detail::KeepsGui<T>) messages |= kGuiMessage;
    if constexpr (!detail::KeepsGizmos<T>) messages |= kGizmosMessage;
    if constexpr (!detail::KeepsPreRender<T>) messages |= kPreRenderMessage;
    if constexpr (!detail::KeepsPostRender<T>) messages |= kPostRenderMessage;
    if constexpr (!detail::KeepsWillRenderObject<T>) messages |= kWillRenderObjectMessage;
    return messages;
}

template <class T>
void detail::NoteBehaviourMessages(T& behaviour) {
    static_cast<MonoBehaviour&>(behaviour).frameMessages = MonoBehaviour::FrameMessagesOf<T>();
}

}  // namespace engine

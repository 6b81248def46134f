/*
 * Runs the world of game objects: it owns them, sends their behaviours' messages and drives each
 * frame. Objects, components and behaviours sit in slot lists; freeing one nulls its slot and
 * moves its owner to a graveyard, so pointers held by a running pass stay readable until Step
 * empties the graveyard and compacts the lists at the frame's end. Attaching a behaviour fills the
 * receiver lists that Dispatch walks, and enabling it queues the Start that RunPendingStarts
 * calls. The receiver lists live at file level, which works because one engine exists at a time.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/AudioListener.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/CoroutineScheduler.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/FindableVersion.h"
#include "engine/GUI.h"
#include "engine/GameObject.h"
#include "engine/ImageEffect.h"
#include "engine/Input.h"
#include "engine/MonoBehaviour.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshObstacle.h"
#include "engine/Physics2D.h"
#include "engine/PhysicsDynamics.h"
#include "engine/QualitySettings.h"
#include "engine/Renderer.h"
#include "engine/RenderSettings.h"
#include "engine/RenderTexture.h"
#include "engine/SceneManager.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/TouchScreenKeyboard.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// The destructor clears this near its end, so messages sent during shutdown can still reach the
// engine through Current and Require.
Engine* current = nullptr;
std::uint64_t runNumber = 0;
// Raised when objects are created, activated, deactivated or destroyed and when components come or
// go, so that a changed number marks an earlier search as stale. Enabling or disabling a single
// behaviour does not raise it.
std::uint64_t findableVersion = 0;
// Raised by attaching a component and by an engine starting or ending, but not by a release.
std::uint64_t attachedVersion = 0;

void FindableChanged() { ++findableVersion; }

// Runs one message; a failure is logged with the component as context and the
// caller goes on.
template <class F>
void Guarded(Component& component, F&& message) {
    try {
        message();
    } catch (const std::exception& exception) {
        // The component is still readable here even if its own message destroyed it, because the
        // graveyard holds it until FlushGraveyard.
        Debug::LogException(exception, &component);
    } catch (...) {
        Debug::LogError("A message failed with an exception that is not a std::exception", &component);
    }
}

// The camera object's enabled image effects in component order, chained from a
// texture of the camera's picture: each writes into a fresh texture, the last
// into the camera's own target (null: the screen).
void RunImageEffects(Camera& camera) {
    // Held as Refs because an effect may destroy a later one, whose Ref then yields null in the
    // loop below.
    std::vector<Ref<MonoBehaviour>> effects;
    for (MonoBehaviour* behaviour : camera.get_gameObject()->GetComponents<MonoBehaviour>())
        if (behaviour->get_isActiveAndEnabled() && dynamic_cast<ImageEffect*>(behaviour) != nullptr)
            effects.emplace_back(behaviour);
    if (effects.empty()) return;
    // Clamped so that a camera with an empty pixel area still gets textures of at least 1 by 1.
    const int width = std::max(1, camera.get_pixelWidth());
    const int height = std::max(1, camera.get_pixelHeight());
    std::vector<std::unique_ptr<RenderTexture>> temporaries;
    const auto temporary = [&](int depthBits) {
        // The vector owns the textures until this function returns. When it grows, only the owning
        // pointers move, so the raw pointers handed out stay valid.
        temporaries.push_back(std::make_unique<RenderTexture>(width, height, depthBits));
        (void)temporaries.back()->Create();
        return temporaries.back().get();
    };
    // With three effects, this texture T0 is the first source; the effects then write T0 to T1, T1
    // to T2, and T2 to the camera's target. Only T0 asks for depth bits.
    RenderTexture* source = temporary(24);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        MonoBehaviour* behaviour = effects[i].get();
        if (behaviour == nullptr || !behaviour->get_isActiveAndEnabled()) continue;
        RenderTexture* destination = i + 1 == effects.size() ? camera.get_targetTexture() : temporary(0);
        auto* effect = dynamic_cast<ImageEffect*>(behaviour);
        Guarded(*behaviour, [effect, source, destination] { effect->OnRenderImage(source, destination); });
        source = destination;
    }
}

#ifndef NDEBUG
// Track keeps this set up to date in builds without NDEBUG, and ReportLeaks counts what is left in
// it.
std::unordered_set<const Object*>& LiveSceneObjects() {
    static std::unordered_set<const Object*> live;
    return live;
}
#endif

// A frame message's call, bound to the receiver's class when it is listed: a
// pass then calls it without loading each behaviour's virtual table from
// wherever the behaviour lies in memory.
using FrameCall = void (*)(MonoBehaviour*);
using FrameMethod = void (MonoBehaviour::*)();

// The frame messages by bit position.
constexpr FrameMethod kFrameMethods[] = {
    &MonoBehaviour::FixedUpdate,  &MonoBehaviour::Update,       &MonoBehaviour::LateUpdate,
    &MonoBehaviour::OnGUI,        &MonoBehaviour::OnDrawGizmos, &MonoBehaviour::OnPreRender,
    &MonoBehaviour::OnPostRender, &MonoBehaviour::OnWillRenderObject,
};
// Position i in the table stands for the mask bit 1 << i, so LateUpdate at position 2 needs the
// mask value 4. Reordering the table means changing the mask values with it.
constexpr std::size_t kFrameMessageCount = std::size(kFrameMethods);

#if defined(__GNUC__) && !defined(__clang__)
// The final overrider of `method` for the behaviour's class, this-adjusting
// thunk included (a GCC extension: the object is fully made once attached, so
// its class no longer changes).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
FrameCall BindFrameCall(MonoBehaviour& behaviour, std::size_t message) {
    // The resulting function takes the object pointer as an ordinary first argument, which is why
    // it can be stored as a FrameCall.
    return reinterpret_cast<FrameCall>(behaviour.*kFrameMethods[message]);
}
#pragma GCC diagnostic pop
#else
// Elsewhere, a virtual call through the message's member.
template <std::size_t Message>
void CallFrameMethod(MonoBehaviour* behaviour) {
    (behaviour->*kFrameMethods[Message])();
}
template <std::size_t... Messages>
constexpr std::array<FrameCall, sizeof...(Messages)> FrameCallTable(std::index_sequence<Messages...>) {
    // The pack expands to one function per message, so entry 1 makes the virtual call to Update.
    // The table is built at compile time.
    return {&CallFrameMethod<Messages>...};
}
constexpr auto kFrameCalls = FrameCallTable(std::make_index_sequence<kFrameMessageCount>());
FrameCall BindFrameCall(MonoBehaviour&, std::size_t message) { return kFrameCalls[message]; }
#endif

// The behaviours that take each frame message, in creation order: the
// subsequences of the engine's behaviour list that the frame passes walk. An
// entry keeps the behaviour's slot (its entries are found by it) and whether it
// is started and live, which turns false as it is disabled or freed, so that a
// pass reads the behaviour itself only through its bound call. Appended to as
// behaviours are attached; rebuilt when the behaviour list is compacted. One
// engine exists at a time.
struct ReceiverEntry {
    MonoBehaviour* behaviour;
    FrameCall call;
    std::size_t slot;
    bool ready;  // started and live
};
std::array<std::vector<ReceiverEntry>, kFrameMessageCount> frameReceivers;

MonoBehaviour::FrameMessage MessageBit(std::size_t message) {
    return static_cast<MonoBehaviour::FrameMessage>(1u << message);
}

// Adds an entry to the list of each message the behaviour takes. Entries are appended, so callers
// must add behaviours in rising slot order; MarkReceiver's binary search depends on that.
void AddReceiver(MonoBehaviour& behaviour, std::size_t slot, bool ready) {
    for (std::size_t message = 0; message < kFrameMessageCount; ++message)
        if (behaviour.ReceivesFrameMessage(MessageBit(message)))
            frameReceivers[message].push_back({&behaviour, BindFrameCall(behaviour, message), slot, ready});
}

// The lists are in slot order: the behaviour's entries are found by its slot.
void MarkReceiver(const MonoBehaviour& behaviour, std::size_t slot, bool ready) {
    for (std::size_t message = 0; message < kFrameMessageCount; ++message) {
        if (!behaviour.ReceivesFrameMessage(MessageBit(message))) continue;
        std::vector<ReceiverEntry>& list = frameReceivers[message];
        const auto it = std::lower_bound(list.begin(), list.end(), slot,
                                         [](const ReceiverEntry& entry, std::size_t at) { return entry.slot < at; });
        // The search gives the first slot not below the wanted one, so a hit must be confirmed.
        // With slots 2, 5 and 9, looking for 5 finds it, while looking for 6 lands on 9 and
        // changes nothing.
        if (it != list.end() && it->slot == slot && it->behaviour == &behaviour) it->ready = ready;
    }
}

const std::vector<ReceiverEntry>& ReceiversOf(std::uint8_t message) {
    // Turns a one-bit mask into a list index: 4 is binary 100, has two trailing zeros and selects
    // list 2. A mask of zero would index past the end, so exactly one bit must be set.
    return frameReceivers[static_cast<std::size_t>(std::countr_zero(message))];
}

// Pre-order list of `root`'s subtree, descending only where `descend` allows.
template <class Predicate>
void CollectPreOrder(GameObject& root, std::vector<GameObject*>& out, Predicate&& descend) {
    // The root is added without asking the predicate, and parents come before their children. A
    // refused child hides its whole subtree.
    out.push_back(&root);
    Transform* transform = root.get_transform();
    for (int i = 0; i < transform->get_childCount(); ++i) {
        GameObject& child = *transform->GetChild(i)->get_gameObject();
        if (descend(child)) CollectPreOrder(child, out, descend);
    }
}

std::vector<Component*> Snapshot(const GameObject& object) {
    // Callers walk this copy because the messages they send may add or remove components on the
    // same object.
    std::vector<Component*> list;
    list.reserve(static_cast<std::size_t>(object.get_componentCount()));
    for (int i = 0; i < object.get_componentCount(); ++i) list.push_back(object.GetComponentAtIndex(i));
    return list;
}

// Nulls the entry for `item` in a slot list and counts it.
template <class T>
void FreeSlot(std::vector<T*>& list, std::size_t slot, T* item, std::size_t& dead) {
    // The slot is nulled rather than erased, so indexes held by running loops and by other items
    // stay right. The count tells Compact whether there is work to do.
    if (slot < list.size() && list[slot] == item) {
        list[slot] = nullptr;
        ++dead;
    }
}

// Drops null slots, renumbering the survivors.
template <class T, class SlotOf>
void CompactSlots(std::vector<T>& list, std::size_t& dead, SlotOf&& slotOf) {
    if (dead == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == nullptr) continue;
        if (kept != i) list[kept] = std::move(list[i]);
        // Survivors keep their order, and with it the order in which messages are sent. From [A,
        // null, C] the result is [A, C], and C's stored slot changes from 2 to 1.
        slotOf(*list[kept]) = kept;
        ++kept;
    }
    list.resize(kept);
    dead = 0;
}

}  // namespace

// --- lifetime ----------------------------------------------------------------

std::uint64_t FindableVersion() { return findableVersion; }

std::uint64_t AttachedVersion() { return attachedVersion; }

std::uint64_t Engine::get_runNumber() { return runNumber; }

Engine::Engine() : coroutines(std::make_unique<detail::CoroutineScheduler>()) {
    // Checked before any shared state is touched, so a refused second engine leaves the running
    // one as it was.
    if (current != nullptr)
        throw InvalidOperationException("an Engine already exists; destroy it before making another");
    current = this;
    ++runNumber;
    // These lists and the settings reset below are not members of the engine, so values from an
    // earlier engine would otherwise carry over.
    for (auto& list : frameReceivers) list.clear();
    FindableChanged();
    ++attachedVersion;
    detail::PhysicsDynamics::ResetIfEmpty();
    Time::Reset();
    Input::Reset();
    TouchScreenKeyboard::Reset();
    AudioListener::Reset();
    QualitySettings::Reset();
    RenderSettings::Reset();
    Shader::set_globalMaximumLOD(0);
    GUI::Reset();
    Shader::ResetKeywords();
    Application::SetPlaying(true);
}

Engine::~Engine() {
    // Covers a quit requested after the last Step. If Step has already sent the message, quitSent
    // makes this call do nothing.
    if (Application::get_quitRequested()) SendApplicationQuit();
    // Destruction messages may create objects; a few rounds catch those too.
    for (int round = 0; round < 8 && get_gameObjectCount() > 0; ++round)
        for (GameObject* root : GetRootGameObjects()) DestroyGameObjectNow(*root);
    // Pending starts and invocations hold raw behaviour pointers, so the queues are emptied before
    // the graveyard frees what they point to.
    pendingDestroys.clear();
    delayedDestroys.clear();
    invocations.clear();
    pendingStarts.clear();
    coroutines->Clear();
    // Level loads under way were this engine's: the next engine must not carry them out.
    SceneManager::Reset();
    // Objects in the graveyard have not been destructed yet, so they must go before the leak
    // count.
    FlushGraveyard();
    ReportLeaks();
    for (auto& list : frameReceivers) list = {};
    Application::SetPlaying(false);
    current = nullptr;
    FindableChanged();
    ++attachedVersion;
}

Engine* Engine::Current() {
    return current;
}

Engine& Engine::Require() {
    if (current == nullptr) throw InvalidOperationException("no Engine exists: create one before making game objects");
    return *current;
}

void Engine::Track(const Object* object, bool alive) {
#ifndef NDEBUG
    if (alive)
        LiveSceneObjects().insert(object);
    else
        LiveSceneObjects().erase(object);
#else
    (void)object;
    (void)alive;
#endif
}

void Engine::ReportLeaks() const {
#ifndef NDEBUG
    const auto& live = LiveSceneObjects();
    if (live.empty()) return;
    // The map sorts by type name, so the same leaks give the same report whatever order the set
    // holds them in, for example "1 Camera, 2 GameObject".
    std::map<std::string, int> byType;
    for (const Object* object : live) ++byType[object->GetTypeName()];
    std::string report;
    for (const auto& [type, count] : byType)
        report += (report.empty() ? "" : ", ") + std::to_string(count) + " " + type;
    Debug::LogError("Engine shut down with " + std::to_string(live.size()) +
                    " game objects or components still alive: " + report);
#endif
}

// --- frame loop --------------------------------------------------------------

void Engine::set_frameStep(float seconds) {
    // Written as a negated comparison so that NaN is refused too; a test for seconds <= 0 would
    // let it through.
    if (!(seconds > 0.0f)) throw ArgumentException("Engine frame step must be positive: " + std::to_string(seconds));
    frameStep = seconds;
}

bool Engine::Step() {
    // A message that calls Step would start a second frame inside the first, moving time on and
    // walking the same lists again.
    if (inStep) throw InvalidOperationException("Engine::Step called from inside a frame");
    inStep = true;
    Time::BeginFrame(frameStep);
    Input::BeginFrame();

    // Behaviours enabled since the last frame get their Start before their first FixedUpdate.
    RunPendingStarts();
    // May run no times, once or several times in a frame. Game code goes first, so what it sets is
    // there for both physics steps, and the fixed-update coroutines see the result.
    while (Time::BeginFixedStep()) {
        Dispatch<&MonoBehaviour::FixedUpdate, MonoBehaviour::kFixedUpdateMessage>();
        detail::PhysicsDynamics::Step(Time::get_fixedDeltaTime());
        detail::Physics2D::Step(Time::get_fixedDeltaTime());
        coroutines->ResumeFixedUpdate();
    }
    Time::EndFixedSteps();

    // Runs again for behaviours that the fixed steps created or enabled, so that their Start comes
    // before this frame's Update.
    RunPendingStarts();
    Dispatch<&MonoBehaviour::Update, MonoBehaviour::kUpdateMessage>();
    coroutines->ResumeUpdate();
    RunInvokes();
    Animator::UpdateAll();
    NavMeshObstacle::UpdateObstacles(Time::get_deltaTime());
    NavMeshAgent::UpdateAgents(Time::get_deltaTime());
    // Comes after coroutines, invokes, animation and navigation have moved things, and before the
    // cameras, so its changes show in this frame's picture.
    Dispatch<&MonoBehaviour::LateUpdate, MonoBehaviour::kLateUpdateMessage>();
    if (renderEnabled) RenderCameras();
    if (guiEnabled) {
        GUI::BeginPass();
        Dispatch<&MonoBehaviour::OnGUI, MonoBehaviour::kGuiMessage>();
        GUI::EndPass();
    }
    if (gizmosEnabled) Dispatch<&MonoBehaviour::OnDrawGizmos, MonoBehaviour::kGizmosMessage>();

    coroutines->ResumeEndOfFrame();
    // Queued destroys wait until here, so an object passed to RequestDestroy still takes part in
    // the rest of its frame.
    ProcessDestroys();
    SceneManager::Update();
    inStep = false;
    // Flushed before compacting because destructors may destroy more objects and leave more null
    // slots. No pass is walking the lists at this point, so slots can be renumbered.
    FlushGraveyard();
    Compact();
    // A quit request lets the current frame finish; the false result then stops Run.
    if (Application::get_quitRequested()) {
        SendApplicationQuit();
        return false;
    }
    return true;
}

int Engine::Run(int frames) {
    // The frame that quits is counted: a quit in the third of ten frames returns 3.
    for (int frame = 0; frame < frames; ++frame)
        if (!Step()) return frame + 1;
    return frames;
}

template <void (MonoBehaviour::*Message)(), std::uint8_t Bit>
void Engine::Dispatch() {
    static_assert(std::has_single_bit(Bit));
    // Behaviours added during the pass start later; one disabled or freed during
    // it reads as not ready (the list may grow under the pass: read by index).
    const std::vector<ReceiverEntry>& receivers = ReceiversOf(Bit);
    // Fixed before the loop, so entries appended by a message are left for the next pass.
    const std::size_t count = receivers.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ReceiverEntry& entry = receivers[i];
        if (!entry.ready) continue;
        assert(behaviours[entry.slot] == entry.behaviour);
        MonoBehaviour* behaviour = entry.behaviour;
        // Copied out before the call, since a message that attaches a behaviour may make the list
        // grow and leave `entry` dangling.
        const FrameCall call = entry.call;
        Guarded(*behaviour, [behaviour, call] { call(behaviour); });
    }
}

void Engine::RenderCameras() {
    std::vector<Ref<Camera>> cameras;
    for (Camera* camera : Camera::get_allCameras()) cameras.emplace_back(camera);
    // Lower depths render first, and cameras of equal depth keep the order they were listed in. No
    // message has run since the list was made, so the Refs can be read without a null test.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
        return a.get()->get_depth() < b.get()->get_depth();
    });
    // A camera disabled or destroyed by an earlier camera's messages is skipped.
    for (const Ref<Camera>& camera : cameras)
        if (Camera* live = camera.get(); live != nullptr && live->get_isActiveAndEnabled()) live->Render();
}

void Engine::RenderCamera(Camera& camera) {
    // Kept and put back at the end, so that a message which renders another camera leaves the
    // outer one current afterwards.
    Camera* const previous = Camera::get_current();
    Camera::set_current(&camera);
    const GameObject* const eye = camera.get_gameObject();
    // Over each message's receivers only; one freed by an earlier receiver is skipped.
    const auto sendOnEye = [&](std::uint8_t bit, void (MonoBehaviour::*message)()) {
        const std::vector<ReceiverEntry>& receivers = ReceiversOf(bit);
        const std::size_t count = receivers.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy, not a reference, because the message may grow the list and move its storage.
            const ReceiverEntry entry = receivers[i];
            MonoBehaviour* behaviour = entry.behaviour;
            // Only behaviours on the camera's own object get these messages. The slot test skips
            // one that has been freed, whose slot is then null.
            if (!entry.ready || behaviours[entry.slot] != behaviour || behaviour->get_gameObject() != eye) continue;
            Guarded(*behaviour, [behaviour, message] { (behaviour->*message)(); });
        }
    };
    sendOnEye(MonoBehaviour::kPreRenderMessage, &MonoBehaviour::OnPreRender);
    const std::vector<ReceiverEntry>& willRender = ReceiversOf(MonoBehaviour::kWillRenderObjectMessage);
    const std::size_t count = willRender.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ReceiverEntry entry = willRender[i];
        MonoBehaviour* behaviour = entry.behaviour;
        if (!entry.ready || behaviours[entry.slot] != behaviour) continue;
        const Renderer* renderer = behaviour->GetComponent<Renderer>();
        // The message depends on this camera's view, so one behaviour may get it several times in
        // a frame, once for each camera that sees its renderer.
        if (renderer == nullptr || !renderer->IsVisibleFrom(camera)) continue;
        Guarded(*behaviour, [behaviour] { behaviour->OnWillRenderObject(); });
    }
    sendOnEye(MonoBehaviour::kPostRenderMessage, &MonoBehaviour::OnPostRender);
    // Effects run after OnPostRender, while this camera is still the current one.
    RunImageEffects(camera);
    Camera::set_current(previous);
}

void Engine::RunPendingStarts() {
    // By index: a Start may enable more behaviours, which start in this pass too.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        MonoBehaviour* behaviour = pendingStarts[i];
        // Release writes null over the entry of a behaviour freed while it waited.
        if (behaviour == nullptr) continue;
        // Cleared before the live test, so a behaviour disabled ahead of its Start is queued again
        // when it is next enabled.
        behaviour->startPending = false;
        if (!behaviour->live || behaviour->started) continue;
        behaviour->started = true;
        // Marked ready before Start runs. A Start that disables its own behaviour then sets the
        // entry back to not ready; in the reverse order this line would undo that.
        MarkReceiver(*behaviour, behaviour->behaviourSlot, true);
        Guarded(*behaviour, [behaviour] { behaviour->Start(); });
    }
    pendingStarts.clear();
}

void Engine::SendApplicationPause(bool paused) {
    // Goes to awoken behaviours even if they are disabled or inactive now. Those attached during
    // the pass lie beyond the count, and freed ones read as null.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i)
        if (MonoBehaviour* behaviour = behaviours[i]; behaviour != nullptr && behaviour->awoken)
            Guarded(*behaviour, [behaviour, paused] { behaviour->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    if (quitSent) return;
    // Set before the messages go out, so a handler that leads back here does not send them twice.
    quitSent = true;
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i)
        if (MonoBehaviour* behaviour = behaviours[i]; behaviour != nullptr && behaviour->awoken)
            Guarded(*behaviour, [behaviour] { behaviour->OnApplicationQuit(); });
}

// --- world -------------------------------------------------------------------

std::vector<GameObject*> Engine::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    // Freed slots stay null until Compact. Objects already being destroyed are left out, so the
    // destructor's repeated rounds pick up only new ones.
    for (const auto& object : objects)
        if (object != nullptr && !object->destroying && object->transform->get_parent() == nullptr)
            roots.push_back(object.get());
    return roots;
}

int Engine::get_gameObjectCount() const {
    // Freed objects keep their slot until Compact, so ten slots of which three are dead count as
    // seven objects.
    return static_cast<int>(objects.size() - deadObjects);
}

void Engine::DestroySceneObjects() {
    // Destroying one root may destroy another in this list. That one is still readable in the
    // graveyard, and its destroying flag makes the second call return at once. Only the root's
    // flag is tested, so children stay or go with it.
    for (GameObject* root : GetRootGameObjects())
        if (!root->dontDestroyOnLoad) DestroyGameObjectNow(*root);
}

void Engine::ResetTimeSinceLevelLoad() {
    Time::MarkLevelLoaded();
}

// --- creation ----------------------------------------------------------------

GameObject* Engine::CreateGameObject(std::string name) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* object = owned.get();
    object->set_name(std::move(name));
    object->objectSlot = objects.size();
    // Set before the Transform is attached, because AttachComponent wakes a component only on an
    // active object.
    object->activeInHierarchy = true;
    objects.push_back(std::move(owned));
    FindableChanged();
    AttachComponent(*object, std::make_unique<Transform>());
    return object;
}

Component* Engine::AttachComponent(GameObject& object, std::unique_ptr<Component> owned) {
    Component* component = owned.get();
    FindableChanged();
    ++attachedVersion;
    component->gameObject = &object;
    component->componentSlot = components.size();
    components.push_back(component);
    if (auto* transform = dynamic_cast<Transform*>(component)) object.transform = transform;
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(component)) {
        behaviour->behaviourSlot = behaviours.size();
        behaviours.push_back(behaviour);
        // A new behaviour that has not started is listed as not ready; RunPendingStarts turns the
        // entry on.
        AddReceiver(*behaviour, behaviour->behaviourSlot, behaviour->live && behaviour->started);
    }
    // The object owns the component before any message runs, so an Awake that destroys its own
    // component goes through the ordinary path. On an inactive object nothing more happens here,
    // and Activate sends Awake later.
    object.components.push_back(std::move(owned));
    if (object.activeInHierarchy && !object.destroying) {
        // The raw pointer stays readable after a destroy, so it cannot show that Awake destroyed
        // the component; this Ref can.
        const Ref<Component> alive(component);
        // Set ahead of the message, so an Awake that switches its object off and on again is not
        // sent a second time.
        component->awoken = true;
        Guarded(*component, [component] { component->HandleAwake(); });
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        // Tested after Awake because Awake may have disabled, deactivated or destroyed things. It
        // may also have enabled the behaviour already, which `live` shows.
        if (alive != nullptr && behaviour != nullptr && behaviour->enabled && !behaviour->live &&
            object.activeInHierarchy && !component->destroying)
            EnableBehaviour(*behaviour);
        // Callers must expect null: the component destroyed itself, or was destroyed, while
        // waking.
        if (alive == nullptr) return nullptr;
    }
    return component;
}

// --- activation --------------------------------------------------------------

void Engine::RefreshActivation(GameObject& root) {
    const GameObject* parent = root.ParentObject();
    // An object that is active by its own flag still counts as inactive below an inactive parent.
    const bool shouldBeActive = root.activeSelf && !root.destroying && (parent == nullptr || parent->activeInHierarchy);
    // Messages go out only on a real change, so calling this again with nothing altered has no
    // effect.
    if (shouldBeActive == root.activeInHierarchy) return;
    if (shouldBeActive)
        Activate(root);
    else
        Deactivate(root);
}

void Engine::Activate(GameObject& root) {
    std::vector<GameObject*> woken;
    CollectPreOrder(root, woken, [](const GameObject& child) { return child.activeSelf && !child.destroying; });
    // The whole subtree is flagged before the first message, so an Awake that looks at another
    // object of the subtree already sees it active.
    for (GameObject* object : woken) object->activeInHierarchy = true;
    FindableChanged();
    for (GameObject* object : woken) {
        for (Component* component : Snapshot(*object)) {
            // A message may deactivate or destroy what comes after it.
            if (!object->activeInHierarchy || object->destroying) break;
            if (!component->IsAlive() || component->destroying) continue;
            // Awake is sent once in a component's life; later activations only enable it. Within
            // an object, each component is woken and enabled before the next one is woken.
            if (!component->awoken) {
                component->awoken = true;
                Guarded(*component, [component] { component->HandleAwake(); });
            }
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (behaviour != nullptr && behaviour->enabled && !behaviour->live && component->IsAlive() &&
                !component->destroying && object->activeInHierarchy)
                EnableBehaviour(*behaviour);
        }
    }
}

void Engine::Deactivate(GameObject& root) {
    std::vector<GameObject*> stopped;
    CollectPreOrder(root, stopped, [](const GameObject& child) { return child.activeInHierarchy; });
    // All flags are cleared first, so a message that looks at another object in the subtree sees
    // it inactive already.
    for (GameObject* object : stopped) object->activeInHierarchy = false;
    FindableChanged();
    for (GameObject* object : stopped) {
        for (Component* component : Snapshot(*object)) {
            if (object->activeInHierarchy) break;  // reactivated by a message
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (behaviour != nullptr && behaviour->live && component->IsAlive()) DisableBehaviour(*behaviour);
        }
        if (object->activeInHierarchy) continue;
        // Coroutines stop here for all the object's behaviours, including those that were disabled
        // before. Disabling a behaviour alone does not stop them.
        for (Component* component : Snapshot(*object))
            if (auto* behaviour = dynamic_cast<MonoBehaviour*>(component)) coroutines->StopAll(*behaviour);
    }
}

void Engine::EnableBehaviour(Behaviour& behaviour) {
    // Set before HandleEnable, so a behaviour that disables itself in that message is seen as live
    // and gets its disable message.
    behaviour.live = true;
    if (auto* mono = dynamic_cast<MonoBehaviour*>(&behaviour)) {
        // A behaviour enabled again after its Start is ready at once, while a first enable waits
        // for Start. `startPending` prevents a second queue entry when it is switched off and on
        // before then.
        MarkReceiver(*mono, mono->behaviourSlot, mono->started);
        if (!mono->started && !mono->startPending) {
            mono->startPending = true;
            pendingStarts.push_back(mono);
        }
    }
    Guarded(behaviour, [&behaviour] { behaviour.HandleEnable(); });
}

void Engine::DisableBehaviour(Behaviour& behaviour) {
    behaviour.live = false;
    // Marked before the message is sent, so a frame pass already under way skips the behaviour
    // from here on.
    if (auto* mono = dynamic_cast<MonoBehaviour*>(&behaviour)) MarkReceiver(*mono, mono->behaviourSlot, false);
    Guarded(behaviour, [&behaviour] { behaviour.HandleDisable(); });
}

void Engine::BehaviourEnabledChanged(Behaviour& behaviour) {
    const GameObject* object = behaviour.gameObject;
    // On an inactive or not yet awoken object the flag is only stored; Activate reads it when the
    // object wakes.
    if (object == nullptr || !behaviour.awoken || behaviour.destroying || object->destroying ||
        !object->activeInHierarchy)
        return;
    // `enabled` is what was asked for and `live` is what has been announced, so setting the same
    // value twice sends nothing.
    if (behaviour.enabled && !behaviour.live)
        EnableBehaviour(behaviour);
    else if (!behaviour.enabled && behaviour.live)
        DisableBehaviour(behaviour);
}

// --- destruction -------------------------------------------------------------

void Engine::RequestDestroy(Object* object, float delay) {
    if (object == nullptr || !object->IsAlive()) return;
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the game object '" +
                            object->get_name() + "' instead.",
                        object);
        return;
    }
    // The delay is in engine time: 2 seconds asked for at time 10 fall due at 12. Zero and
    // negative delays join the queue that is emptied at the end of the frame.
    if (delay > 0.0f)
        delayedDestroys.push_back({Ref<Object>(object), Time::get_time() + delay});
    else
        pendingDestroys.emplace_back(object);
}

void Engine::DestroyNow(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object))
        DestroyGameObjectNow(*gameObject);
    else if (auto* component = dynamic_cast<Component*>(object))
        DestroyComponentNow(*component);
    else
        object->ReleaseAnchor();  // an asset: its owner frees it
}

void Engine::DestroyGameObjectNow(GameObject& root) {
    if (root.destroying || !root.IsAlive()) return;
    FindableChanged();
    // Each pass takes its own number. Messages below may start nested destroys, and the number
    // tells this pass's objects from theirs.
    const unsigned ticket = ++destroyTicket;
    // Objects already being destroyed belong to the pass that started on them.
    std::vector<GameObject*> doomed;
    CollectPreOrder(root, doomed, [](const GameObject& child) { return !child.destroying; });
    for (GameObject* object : doomed) {
        object->destroying = true;
        object->destroyTicket = ticket;
    }

    // Each phase covers the whole subtree before the next begins: first disable, then stop
    // coroutines, then destroy messages. An OnDestroy therefore finds the other objects disabled
    // but still in place.
    for (GameObject* object : doomed)
        for (Component* component : Snapshot(*object))
            if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour != nullptr && behaviour->live)
                DisableBehaviour(*behaviour);
    for (GameObject* object : doomed)
        for (Component* component : Snapshot(*object))
            if (auto* behaviour = dynamic_cast<MonoBehaviour*>(component)) coroutines->StopAll(*behaviour);
    for (GameObject* object : doomed)
        for (Component* component : Snapshot(*object)) {
            // An earlier message may have destroyed this component already, so it must not get the
            // message twice.
            if (component->destroying) continue;
            component->destroying = true;
            // A component that was never awoken gets no destroy message, which keeps the two in
            // pairs.
            if (component->awoken) Guarded(*component, [component] { component->HandleDestroy(); });
        }

    Transform* rootTransform = root.transform;
    // Only the root can have a parent that survives, so it is the only one unlinked by hand; links
    // inside the subtree are cleared below.
    if (rootTransform->parent != nullptr) {
        rootTransform->parent->RemoveChild(rootTransform);
        rootTransform->parent = nullptr;
    }
    std::vector<GameObject*> strays;  // children attached during the messages
    // Walking backwards releases children before their parents.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* object = *it;
        // If an OnDestroy attaches an object X below a dying one, X carries a different ticket. It
        // is cut loose here and then destroyed in a pass of its own, unless another pass is
        // already destroying it.
        for (Transform* child : object->transform->children)
            if (child->gameObject->destroyTicket != ticket) {
                child->parent = nullptr;
                child->MarkMoved();
                if (!child->gameObject->destroying) strays.push_back(child->gameObject);
            }
        object->transform->children.clear();
        object->activeInHierarchy = false;
        // Taken out of the object first, so the list being walked no longer belongs to anything
        // the releases can reach.
        auto owned = std::move(object->components);
        object->components.clear();
        for (auto& component : owned) Release(std::move(component));
        object->ReleaseAnchor();
        const std::size_t slot = object->objectSlot;
        if (slot < objects.size() && objects[slot].get() == object) {
            // Moving the owner leaves a null slot behind, which deadObjects counts for Compact.
            graveyard.push_back(std::move(objects[slot]));
            ++deadObjects;
        }
    }
    FindableChanged();
    for (GameObject* stray : strays) DestroyGameObjectNow(*stray);
}

void Engine::DestroyComponentNow(Component& component) {
    if (component.destroying || !component.IsAlive()) return;
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the game object '" +
                            component.get_name() + "' instead.",
                        &component);
        return;
    }
    // Set before the messages, so a handler that destroys the same component again returns at the
    // first test.
    component.destroying = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour != nullptr && behaviour->live)
        DisableBehaviour(*behaviour);
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(&component)) coroutines->StopAll(*behaviour);
    if (component.awoken) Guarded(component, [&component] { component.HandleDestroy(); });
    // Looked up only after the messages, since they may have added or removed components and moved
    // the list.
    auto& owned = component.gameObject->components;
    auto it =
        std::find_if(owned.begin(), owned.end(), [&component](const auto& item) { return item.get() == &component; });
    if (it == owned.end()) return;  // already released with its game object
    std::unique_ptr<Component> released = std::move(*it);
    owned.erase(it);
    Release(std::move(released));
}

void Engine::Release(std::unique_ptr<Component> component) {
    FindableChanged();
    Component* raw = component.get();
    FreeSlot(components, raw->componentSlot, raw, deadComponents);
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(raw)) {
        FreeSlot(behaviours, behaviour->behaviourSlot, behaviour, deadBehaviours);
        // Replaced with null rather than erased, because RunPendingStarts may be walking this list
        // by index.
        if (behaviour->startPending)
            std::replace(pendingStarts.begin(), pendingStarts.end(), behaviour, static_cast<MonoBehaviour*>(nullptr));
        if (behaviour->invokeCount > 0) CancelInvokes(*behaviour, nullptr);
        // The callers stop coroutines before the destroy message; this second stop catches any
        // that the message started.
        coroutines->StopAll(*behaviour);
        behaviour->live = false;
        MarkReceiver(*behaviour, behaviour->behaviourSlot, false);
    }
    raw->destroying = true;
    raw->ReleaseAnchor();
    // Only moved, not deleted: the call that led here may come from one of this component's own
    // methods, which still has to return.
    graveyard.push_back(std::move(component));
}

void Engine::ProcessDestroys() {
    const float now = Time::get_time();
    // Items still waiting go to the front in their old order; due ones and those whose target is
    // gone go to the back. At time 5, an item due at 7 stays and one due at 4 moves to the pending
    // queue.
    auto due = std::stable_partition(delayedDestroys.begin(), delayedDestroys.end(), [now](const DelayedDestroy& item) {
        return item.target != nullptr && now < item.due;
    });
    for (auto it = due; it != delayedDestroys.end(); ++it)
        if (it->target != nullptr) pendingDestroys.push_back(it->target);
    delayedDestroys.erase(due, delayedDestroys.end());
    // OnDestroy may destroy more; those go in the same frame, within reason.
    for (int round = 0; round < 16 && !pendingDestroys.empty(); ++round) {
        // Taken out as a batch because destroy messages may queue more, which the next round
        // handles. What is left after sixteen rounds waits for the next frame.
        auto batch = std::move(pendingDestroys);
        pendingDestroys.clear();
        for (const Ref<Object>& target : batch)
            if (Object* object = target.get()) DestroyNow(object);
    }
}

void Engine::FlushGraveyard() {
    // Destructors of game classes may destroy more; loop until nothing is left.
    while (!graveyard.empty()) {
        // Moved to a local first, since a destructor may add to the graveyard while this batch is
        // being cleared.
        auto dead = std::move(graveyard);
        graveyard.clear();
        dead.clear();
    }
}

void Engine::Compact() {
    CompactSlots(objects, deadObjects, [](GameObject& object) -> std::size_t& { return object.objectSlot; });
    CompactSlots(components, deadComponents,
                 [](Component& component) -> std::size_t& { return component.componentSlot; });
    // Tested before compacting because CompactSlots sets the count to zero. With no dead
    // behaviours, the slots held in the receiver lists are still right.
    if (deadBehaviours == 0) return;
    CompactSlots(behaviours, deadBehaviours,
                 [](MonoBehaviour& behaviour) -> std::size_t& { return behaviour.behaviourSlot; });
    // The entries hold old slot numbers and may name freed behaviours, so the lists are rebuilt in
    // the new slot order.
    for (auto& list : frameReceivers) list.clear();
    for (MonoBehaviour* behaviour : behaviours)
        AddReceiver(*behaviour, behaviour->behaviourSlot, behaviour->live && behaviour->started);
}

// --- invokes -----------------------------------------------------------------

void Engine::AddInvoke(MonoBehaviour& owner, const MethodInfo& method, const TypeInfo& type, const std::string& name,
                       float time, float repeatRate) {
    // A negative delay counts as zero. The owner is a raw pointer, which holds because Release
    // cancels its invocations before the behaviour is freed.
    invocations.push_back({&owner, &method, &type, name, Time::get_time() + std::max(time, 0.0f), repeatRate, false});
    ++owner.invokeCount;
}

void Engine::CancelInvokes(MonoBehaviour& owner, const std::string* name) {
    for (Invocation& invocation : invocations)
        if (!invocation.cancelled && invocation.owner == &owner && (name == nullptr || invocation.name == *name)) {
            // Only flagged, since RunInvokes may be in its loop; it erases flagged entries at the
            // end. A null name cancels all of the owner's invocations.
            invocation.cancelled = true;
            --owner.invokeCount;
        }
}

bool Engine::HasInvoke(const MonoBehaviour& owner, const std::string& name) const {
    return std::any_of(invocations.begin(), invocations.end(), [&](const Invocation& invocation) {
        // A one-shot invocation is flagged before its call, so from inside that call it no longer
        // counts.
        return !invocation.cancelled && invocation.owner == &owner && invocation.name == name;
    });
}

void Engine::RunInvokes() {
    const float now = Time::get_time();
    // Invocations added by a call lie beyond this count and wait for the next frame, even with no
    // delay.
    const std::size_t count = invocations.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Re-read each time: a call may add invocations and move the vector.
        while (!invocations[i].cancelled && now >= invocations[i].due) {
            Invocation& invocation = invocations[i];
            // Copied out because the reference is good only until the call, which may grow the
            // vector.
            MonoBehaviour* owner = invocation.owner;
            const MethodInfo* method = invocation.method;
            const TypeInfo* type = invocation.type;
            if (invocation.repeatRate > 0.0f) {
                // Counted from the due time, not from now, so late frames catch up without drift.
                // Due at 1.0 with a rate of 0.5, at time 2.2 it runs three times and is next due
                // at 2.5.
                invocation.due += invocation.repeatRate;
            } else {
                invocation.cancelled = true;
                --owner->invokeCount;
            }
            // The cast to void* gives the address of the complete object, which can differ from
            // the MonoBehaviour pointer when the class has several bases.
            Guarded(*owner, [owner, method, type] { method->Invoke(dynamic_cast<void*>(owner), *type, nullptr); });
        }
    }
    // Erased only after the loop, which goes by index and would otherwise skip entries.
    std::erase_if(invocations, [](const Invocation& invocation) { return invocation.cancelled; });
}

}  // namespace engine

/*
 * Passes each engine log message to a list of listeners and survives their exceptions. Adding a
 * listener registers the engine callback on first use; HandleEngineLog then copies the list under
 * the mutex and calls the listeners without holding it. A listener failure may create a marker
 * object carrying this component, which removes itself in its first Update. The static functions
 * and the marker share the file-level state below.
 */
#include "core/EngineLogEvents.h"

#include <memory>
#include <mutex>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

// Copying an entry shares its listener, so one removed during a dispatch stays alive and still
// gets the current message.
struct Entry {
    int id;
    std::shared_ptr<const EngineLogEvents::Listener> listener;
};

std::mutex listenersMutex;
std::vector<Entry> listeners;
// Counts up and is not set back by Reset, so an id from before a reset cannot remove a later
// listener.
int nextId = 1;
bool callbackRegistered = false;
std::exception_ptr lastListenerError;
engine::Ref<EngineLogEvents> instance;
thread_local bool dispatching = false;

// An exception_ptr can only be examined by rethrowing it. Anything not derived from std::exception
// counts as having no message.
bool HasMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what() != nullptr && *exception.what() != '\0';
    } catch (...) {
        return false;
    }
}

}  // namespace

const bool EngineLogEvents::registered = [] {
    engine::TypeRegistry::Register<EngineLogEvents, engine::MonoBehaviour>("EngineLogEvents");
    return true;
}();

int EngineLogEvents::AddLogReceived(Listener listener) {
    // Must come before the lock: EnsureRegistered takes the same mutex, and std::mutex cannot be
    // locked twice by one thread.
    EnsureRegistered();
    std::lock_guard lock(listenersMutex);
    const int id = nextId++;
    listeners.push_back({id, std::make_shared<const Listener>(std::move(listener))});
    return id;
}

void EngineLogEvents::RemoveLogReceived(int id) {
    std::lock_guard lock(listenersMutex);
    std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
}

int EngineLogEvents::get_ListenerCount() {
    std::lock_guard lock(listenersMutex);
    return static_cast<int>(listeners.size());
}

void EngineLogEvents::EnsureRegistered() {
    std::lock_guard lock(listenersMutex);
    if (callbackRegistered) return;
    engine::Application::RegisterLogCallback(&HandleEngineLog);
    callbackRegistered = true;
}

bool EngineLogEvents::get_IsRegistered() {
    std::lock_guard lock(listenersMutex);
    return callbackRegistered;
}

void EngineLogEvents::HandleEngineLog(const std::string& condition, const std::string& stackTrace,
                                      engine::LogType type) {
    if (dispatching) return;
    std::vector<Entry> snapshot;
    {
        std::lock_guard lock(listenersMutex);
        // The listeners run from this copy with the mutex free, so they may add or remove
        // listeners without deadlock. Such changes take effect from the next message.
        snapshot = listeners;
    }
    if (snapshot.empty()) return;
    dispatching = true;
    for (const Entry& entry : snapshot) {
        try {
            (*entry.listener)(condition, stackTrace, type);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            // A failure is recorded only if it carries a message and no marker is standing.
            // Without a running engine it is recorded but gets no marker.
            if (!HasMessage(error) || instance != nullptr) continue;
            lastListenerError = error;
            if (engine::Engine::Current() == nullptr) continue;
            engine::GameObject* marker = engine::GameObject::Create(kInstanceName);
            instance = marker->AddComponent<EngineLogEvents>();
        }
    }
    dispatching = false;
}

std::exception_ptr EngineLogEvents::get_LastListenerError() {
    return lastListenerError;
}

EngineLogEvents* EngineLogEvents::get_Instance() {
    return instance.get();
}

void EngineLogEvents::Reset() {
    std::lock_guard lock(listenersMutex);
    // Clears the engine's callback only if this class had set it.
    if (callbackRegistered) engine::Application::RegisterLogCallback(nullptr);
    callbackRegistered = false;
    listeners.clear();
    lastListenerError = nullptr;
    instance = engine::Ref<EngineLogEvents>();
}

void EngineLogEvents::Update() {
    // The reference is dropped before the destruction, so a new failure can create a fresh marker
    // at once.
    if (instance == this) instance = engine::Ref<EngineLogEvents>();
    engine::Object::Destroy(get_gameObject());
}

void EngineLogEvents::OnDestroy() {
    // Covers a marker destroyed from elsewhere; the comparison keeps an old marker from clearing
    // the reference to a newer one.
    if (instance == this) instance = engine::Ref<EngineLogEvents>();
}

}  // namespace game

#include "services/ServiceHost.h"

#include <random>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

ServiceHost* ServiceHost::Acquire() {
    if (!quitting && !current) {
        engine::GameObject* object = engine::GameObject::Create(kObjectName);
        object->AddComponent<ServiceHost>();
        engine::Object::DontDestroyOnLoad(object);
        ServiceHost* host = object->GetComponent<ServiceHost>();
        // Disabled, it gets no messages but runs its coroutines; the engine has no
        // GUI layout pass to switch off besides.
        host->set_enabled(false);
        host->Initialise();
        current = host;
        useCount = 0;
    }
    if (current) ++useCount;
    return current.get();
}

void ServiceHost::Release() {
    if (current.get() != this || useCount < 1) return;
    if (--useCount > 0) return;
    current = nullptr;
    if (state == Released || state == DestroyedAfterRelease) return;
    state = Released;
    engine::Object::Destroy(get_gameObject());
}

void ServiceHost::Initialise() {
    if (state != New) return;
    state = Initialised;
    // Its own generator: drawing from the engine's seeded one would shift the game's numbers.
    std::mt19937 generator(std::random_device{}());
    identifier = std::to_string(std::uniform_int_distribution<int>(10, 99)(generator));
}

void ServiceHost::OnDestroy() {
    if (state == Released) {
        state = DestroyedAfterRelease;
    } else if (current.get() == this || current.IsMissing()) {
        // Destroyed by someone else (a teardown at exit): leave no stale host behind.
        current = nullptr;
        useCount = 0;
    }
}

std::shared_ptr<ServiceHostHandle> ServiceHostHandle::AcquireHandle() {
    return std::make_shared<ServiceHostHandle>(ServiceHost::Acquire());
}

void ServiceHostHandle::Release() {
    if (!held) return;
    held = false;
    if (host) host->Release();
}

}  // namespace game

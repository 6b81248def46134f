#include "vromi/VromiCoroutineRunner.h"

#include <exception>

#include "content/ThreadHelper.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

class RunnerHost final : public IVromiCoroutineHost {
public:
    engine::Coroutine StartRoutine(engine::IEnumerator routine) override {
        return VromiCoroutineRunner::StartRoutine(std::move(routine));
    }
};

void RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception&) {
        // One failing piece of work must not keep the rest of the queue from running.
    }
}

}  // namespace

const bool VromiCoroutineHost::registered = [] {
    engine::TypeRegistry::Register<VromiCoroutineHost, engine::MonoBehaviour>("VromiCoroutineHost");
    return true;
}();

VromiCoroutineHost* VromiCoroutineRunner::GetHost() {
    if (VromiCoroutineHost* existing = host.get()) return existing;
    engine::GameObject* object = engine::GameObject::Create(kHostName);
    engine::Object::DontDestroyOnLoad(object);
    auto* made = object->AddComponent<VromiCoroutineHost>();
    // It needs no messages; its coroutines run on while it is disabled.
    made->set_enabled(false);
    host = made;
    return made;
}

engine::Coroutine VromiCoroutineRunner::StartRoutine(engine::IEnumerator routine) {
    return GetHost()->StartCoroutine(std::move(routine));
}

IVromiCoroutineHost& VromiCoroutineRunner::AsHost() {
    static RunnerHost runner;
    return runner;
}

VromiMainThreadQueue::VromiMainThreadQueue(IVromiCoroutineHost&) : mainThread(std::this_thread::get_id()) {
    ThreadHelper::EnsureInstanceStarted();
}

void VromiMainThreadQueue::Run(std::function<void()> work) {
    if (!work) return;
    if (std::this_thread::get_id() == mainThread) {
        work();
        return;
    }
    ThreadHelper::RunOnMainThread([work = std::move(work)] { RunGuarded(work); });
}

}  // namespace game

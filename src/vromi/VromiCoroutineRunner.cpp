#include "vromi/VromiCoroutineRunner.h"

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
    } catch (...) {
        // One failing piece of work, whatever it throws, must not keep the rest
        // of the queue from running.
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
    // It needs no messages; its coroutines run on while it is disabled. A disabled
    // component gets no GUI calls either, so there is no layout pass to turn off.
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

VromiMainThreadQueue::VromiMainThreadQueue(IVromiCoroutineHost& host) : mainThread(std::this_thread::get_id()) {
    pump = host.StartRoutine(Pump(queue));
}

void VromiMainThreadQueue::Run(std::function<void()> work) {
    if (!work) return;
    if (std::this_thread::get_id() == mainThread) {
        work();
        return;
    }
    const std::lock_guard<std::mutex> hold(queue->lock);
    queue->pending.push_back(std::move(work));
}

engine::IEnumerator VromiMainThreadQueue::Pump(std::weak_ptr<Queue> weak) {
    for (;;) {
        {
            const std::shared_ptr<Queue> live = weak.lock();
            if (live == nullptr) co_return;
            {
                const std::lock_guard<std::mutex> hold(live->lock);
                for (auto& work : live->pending) live->running.push_back(std::move(work));
                live->pending.clear();
            }
            // Without the lock: work may queue more work, which runs at the next pass.
            for (const auto& work : live->running) RunGuarded(work);
            live->running.clear();
        }
        co_yield nullptr;
    }
}

}  // namespace game

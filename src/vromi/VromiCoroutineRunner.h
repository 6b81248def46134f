#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// Owns coroutines started for plain classes; no behaviour of its own.
class VromiCoroutineHost : public engine::MonoBehaviour {
private:
    static const bool registered;
};

// Something that can start a coroutine on an engine component.
class IVromiCoroutineHost {
public:
    virtual ~IVromiCoroutineHost() = default;
    virtual engine::Coroutine StartRoutine(engine::IEnumerator routine) = 0;
};

// One hidden host that survives level loads, made on first use (and again after
// it was destroyed), on which plain classes start their coroutines.
class VromiCoroutineRunner {
public:
    static constexpr const char* kHostName = "VromiCoroutineRunner";

    [[nodiscard]] static VromiCoroutineHost* GetHost();
    static engine::Coroutine StartRoutine(engine::IEnumerator routine);
    // The runner as an IVromiCoroutineHost.
    [[nodiscard]] static IVromiCoroutineHost& AsHost();

    VromiCoroutineRunner() = delete;

private:
    static inline engine::Ref<VromiCoroutineHost> host;
};

// Hands work to the main thread: from the main thread it runs at once, from any
// other thread at the next pass of the queue's pump, a coroutine started on the
// given host that drains the queue once a frame, in queue order. Work that
// throws is dropped and the work after it still runs. Work still queued when the
// queue is destroyed is dropped, and the pump ends.
class VromiMainThreadQueue {
public:
    // The calling thread is the main thread.
    explicit VromiMainThreadQueue(IVromiCoroutineHost& host);

    // A null work is ignored.
    void Run(std::function<void()> work);
    // The pump coroutine, as the host started it.
    [[nodiscard]] const engine::Coroutine& get_Pump() const { return pump; }

private:
    // Shared with the pump, which holds it weakly.
    struct Queue {
        // Work queued from other threads; guarded by `lock`.
        std::vector<std::function<void()>> pending;
        std::mutex lock;
        // The work taken out of `pending` for the current pass; main thread only.
        std::vector<std::function<void()>> running;
    };
    static engine::IEnumerator Pump(std::weak_ptr<Queue> queue);

    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    std::thread::id mainThread;
    engine::Coroutine pump;
};

}  // namespace game

#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>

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
// other thread at the next frame, in queue order, through the game's one
// main-thread queue (ThreadHelper). Work that throws is dropped and the work
// after it still runs.
class VromiMainThreadQueue {
public:
    // The calling thread is the main thread. The host is kept for its interface:
    // the game's queue is pumped by ThreadHelper's own update.
    explicit VromiMainThreadQueue(IVromiCoroutineHost& host);

    // A null work is ignored.
    void Run(std::function<void()> work);

private:
    std::thread::id mainThread;
};

}  // namespace game

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Coroutine.h"

namespace engine {

class AsyncOperation;
class MonoBehaviour;

namespace detail {

// One started coroutine: the stack of nested IEnumerator frames (innermost last)
// and what it waits for. Shared by its owner, the scheduler's queues and the
// Coroutine handles.
class CoroutineState {
public:
    CoroutineState() = default;
    ~CoroutineState() { DestroyFrames(); }
    CoroutineState(const CoroutineState&) = delete;
    CoroutineState& operator=(const CoroutineState&) = delete;

    void DestroyFrames();

    MonoBehaviour* owner = nullptr;
    std::vector<IEnumerator::Handle> frames;
    WaitKind kind = WaitKind::NextFrame;
    int yieldFrame = 0;
    float resumeAt = 0.0f;
    std::function<bool()> predicate;
    std::shared_ptr<CoroutineState> awaited;
    std::weak_ptr<AsyncOperation> operation;
    AsyncOperation* unownedOperation = nullptr;
    std::vector<std::weak_ptr<CoroutineState>> waiters;  // coroutines yielding this one
    bool running = false;                                // a frame of it is executing
    bool ended = false;                                  // finished, failed or stopped
};

// Resumes coroutines at the frame loop's three points: after each fixed round,
// after Update, at the end of the frame. Each pass works on the queue as it was
// when the pass began; what yields during the pass waits for the next one.
class CoroutineScheduler {
public:
    // Runs `routine` to its first wait and returns its handle.
    Coroutine Start(MonoBehaviour& owner, IEnumerator routine);
    void Stop(const std::shared_ptr<CoroutineState>& state);
    void StopAll(MonoBehaviour& owner);

    void ResumeFixedUpdate();
    void ResumeUpdate();
    void ResumeEndOfFrame();
    void Clear();

private:
    // By value: the pass hands its queue entry over, so no reference count moves.
    void Run(std::shared_ptr<CoroutineState> state);
    void Park(std::shared_ptr<CoroutineState> state);
    // Marks the coroutine ended and releases what waits on it: a finished one
    // resumes its waiters at once, a stopped one at the next update pass.
    void End(const std::shared_ptr<CoroutineState>& state, bool stopped);
    [[nodiscard]] static bool Ready(const CoroutineState& state);
    void ResumeAll(std::vector<std::shared_ptr<CoroutineState>>& queue);

    std::vector<std::shared_ptr<CoroutineState>> updateQueue;
    std::vector<std::shared_ptr<CoroutineState>> fixedQueue;
    std::vector<std::shared_ptr<CoroutineState>> endOfFrameQueue;
    std::vector<std::shared_ptr<CoroutineState>> scratch;
};

}  // namespace detail
}  // namespace engine

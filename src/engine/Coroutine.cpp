/*
 * Drives coroutines from one wait to the next. A yield_value call records the wait in the promise;
 * Run resumes the innermost frame, copies that wait into the shared CoroutineState and parks it in
 * a queue or with the coroutine it awaits. The Resume passes take parked states back to Run, the
 * update pass asking Ready first. End marks a state as ended, detaches it from its owner and
 * releases its waiters. Ended states may linger in a queue, so the passes skip them.
 */
#include "engine/Coroutine.h"

#include <algorithm>
#include <string>

#include "engine/AsyncOperation.h"
#include "engine/CoroutineScheduler.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Time.h"

namespace engine {

// --- IEnumerator and Coroutine -----------------------------------------------

std::suspend_always IEnumerator::promise_type::yield_value(AsyncOperation& op) {
    kind = detail::WaitKind::Async;
    // weak_from_this is empty when no shared_ptr owns the operation. The raw pointer is then used
    // instead, and the operation must outlive the wait.
    operation = op.weak_from_this();
    unownedOperation = operation.expired() ? &op : nullptr;
    return {};
}

std::suspend_always IEnumerator::promise_type::yield_value(const std::shared_ptr<AsyncOperation>& op) noexcept {
    kind = detail::WaitKind::Async;
    // Held weakly, so waiting does not keep the operation alive; Ready counts a null or expired
    // one as done.
    operation = op;
    unownedOperation = nullptr;
    return {};
}

IEnumerator& IEnumerator::operator=(IEnumerator&& other) noexcept {
    // On self-assignment, destroying the frame first would leave Release handing back a dead
    // handle.
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.Release();
    }
    return *this;
}

IEnumerator::~IEnumerator() {
    if (handle) handle.destroy();
}

bool Coroutine::IsRunning() const {
    return state != nullptr && !state->ended;
}

namespace detail {

namespace {

void LogFailure(const std::exception_ptr& failure, const MonoBehaviour* owner) {
    try {
        // Rethrowing is how the stored exception's type is found; failure must not be null.
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        Debug::LogException(exception, owner);
    } catch (...) {
        Debug::LogError("A coroutine failed with an exception that is not a std::exception", owner);
    }
}

}  // namespace

// --- CoroutineState ----------------------------------------------------------

void CoroutineState::DestroyFrames() {
    // Innermost first: an outer frame's locals may be what the inner one uses.
    while (!frames.empty()) {
        IEnumerator::Handle frame = frames.back();
        // Popped before it is destroyed, so code run by the frame's destructors never finds a
        // dying handle in the stack.
        frames.pop_back();
        frame.destroy();
    }
    predicate = nullptr;
    awaited.reset();
}

// --- CoroutineScheduler ------------------------------------------------------

Coroutine CoroutineScheduler::Start(MonoBehaviour& owner, IEnumerator routine) {
    auto state = std::make_shared<CoroutineState>();
    state->owner = &owner;
    // The stack takes over the frame. The routine must be valid, as Run resumes this handle
    // unchecked.
    state->frames.push_back(routine.Release());
    // Listed before the first run, so that a routine ending or being stopped within it can already
    // be found and removed by End.
    owner.coroutines.push_back(state);
    Run(state);
    return Coroutine(state);
}

void CoroutineScheduler::Stop(const std::shared_ptr<CoroutineState>& state) {
    if (state != nullptr && !state->ended) End(state, true);
}

void CoroutineScheduler::StopAll(MonoBehaviour& owner) {
    // End erases from owner.coroutines, which would invalidate a loop over that list, so the loop
    // walks a detached copy.
    auto owned = std::move(owner.coroutines);
    owner.coroutines.clear();
    for (const auto& state : owned) Stop(state);
}

void CoroutineScheduler::Run(std::shared_ptr<CoroutineState> state) {
    bool finished = false;
    // While this is set, End leaves the frames alone, because a frame cannot be destroyed while it
    // executes.
    state->running = true;
    for (;;) {
        IEnumerator::Handle top = state->frames.back();
        top.resume();
        if (state->ended) break;  // stopped from inside: it is not resumed again
        IEnumerator::promise_type& promise = top.promise();
        if (top.done()) {
            // The promise lives inside the frame, so the exception is copied out before destroy.
            const std::exception_ptr failure = promise.exception;
            state->frames.pop_back();
            top.destroy();
            // A failing nested routine ends alone; the routine that yielded it goes on.
            if (failure) LogFailure(failure, state->owner);
            // Destroying the frame or logging may have stopped this coroutine.
            if (state->ended) break;
            if (state->frames.empty()) {
                finished = true;
                break;
            }
            // The outer frame resumes at once, with no frame of delay after a nested routine ends.
            continue;
        }
        if (promise.kind == WaitKind::Nested) {
            // Ownership of the nested frame moves to the stack. An empty enumerator adds nothing,
            // and the yielding frame just continues.
            if (promise.nested) state->frames.push_back(std::exchange(promise.nested, nullptr));
            continue;
        }
        if (promise.kind == WaitKind::Coroutine) {
            std::shared_ptr<CoroutineState> child = std::move(promise.awaited);
            promise.awaited.reset();
            // Nothing to wait for: a null or ended child is over already, and a coroutine awaiting
            // itself would never wake.
            if (child == nullptr || child->ended || child == state) continue;
            // The child refers to its waiter weakly while the waiter holds the child strongly,
            // which avoids an ownership cycle between the two.
            child->waiters.push_back(state);
            state->awaited = std::move(child);
        }
        state->kind = promise.kind;
        state->yieldFrame = Time::get_frameCount();
        switch (promise.kind) {
            case WaitKind::Seconds:
                // Yielding 2 seconds at time 10 sets resumeAt to 12; the deadline is fixed here,
                // not counted down.
                state->resumeAt = Time::get_time() + promise.seconds;
                break;
            case WaitKind::Realtime:
                state->resumeAt = Time::get_realtimeSinceStartup() + promise.seconds;
                break;
            case WaitKind::Until:
            case WaitKind::While:
                state->predicate = std::move(promise.predicate);
                break;
            case WaitKind::Async:
                state->operation = std::move(promise.operation);
                state->unownedOperation = promise.unownedOperation;
                break;
            default:
                break;
        }
        break;
    }
    state->running = false;
    if (state->ended) {
        state->DestroyFrames();  // deferred by Stop while a frame was executing
    } else if (finished) {
        End(state, false);
    } else {
        Park(std::move(state));
    }
}

void CoroutineScheduler::Park(std::shared_ptr<CoroutineState> state) {
    switch (state->kind) {
        case WaitKind::FixedUpdate:
            fixedQueue.push_back(std::move(state));
            break;
        case WaitKind::EndOfFrame:
            endOfFrameQueue.push_back(std::move(state));
            break;
        case WaitKind::Coroutine:
            break;  // held by the awaited coroutine's waiters
        default:
            updateQueue.push_back(std::move(state));
            break;
    }
}

void CoroutineScheduler::End(const std::shared_ptr<CoroutineState>& state, bool stopped) {
    // Set first, so that a Stop reached from the destructors or waiters below returns without
    // ending the state twice.
    state->ended = true;
    if (MonoBehaviour* owner = state->owner) {
        auto& owned = owner->coroutines;
        auto it = std::find(owned.begin(), owned.end(), state);
        if (it != owned.end()) owned.erase(it);
    }
    if (!state->running) state->DestroyFrames();
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    for (const auto& weak : waiters) {
        std::shared_ptr<CoroutineState> waiter = weak.lock();
        // Skips waiters that are gone, have ended or now await something else.
        if (waiter == nullptr || waiter->ended || waiter->awaited != state) continue;
        waiter->awaited.reset();
        if (stopped) {
            waiter->kind = WaitKind::NextFrame;
            // Dating the yield one frame back makes Ready accept it even in the current frame: in
            // frame 20 it stores 19, and 20 > 19.
            waiter->yieldFrame = Time::get_frameCount() - 1;
            updateQueue.push_back(std::move(waiter));
        } else {
            // Runs the waiter inside this call, so a chain of waiting coroutines unwinds
            // recursively before End returns.
            Run(std::move(waiter));
        }
    }
}

bool CoroutineScheduler::Ready(const CoroutineState& state) {
    // A coroutine that yields in frame 7 before that frame's update pass is still held until frame
    // 8, even with a wait of zero seconds. Async waits do not use this test.
    const bool laterFrame = Time::get_frameCount() > state.yieldFrame;
    switch (state.kind) {
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::Seconds:
            return laterFrame && Time::get_time() >= state.resumeAt;
        case WaitKind::Realtime:
            return laterFrame && Time::get_realtimeSinceStartup() >= state.resumeAt;
        case WaitKind::Until:
            return laterFrame && (!state.predicate || state.predicate());
        case WaitKind::While:
            return laterFrame && (!state.predicate || !state.predicate());
        case WaitKind::Async: {
            if (state.unownedOperation != nullptr) return state.unownedOperation->get_isDone();
            const std::shared_ptr<AsyncOperation> operation = state.operation.lock();
            return operation == nullptr || operation->get_isDone();
        }
        default:
            return true;
    }
}

void CoroutineScheduler::ResumeAll(std::vector<std::shared_ptr<CoroutineState>>& queue) {
    // The swap leaves the queue empty to collect new yields while the old entries run. Passes
    // share scratch, so one must not start inside another.
    scratch.swap(queue);
    for (auto& state : scratch)
        if (!state->ended) Run(std::move(state));
    scratch.clear();
}

void CoroutineScheduler::ResumeFixedUpdate() {
    ResumeAll(fixedQueue);
}

void CoroutineScheduler::ResumeEndOfFrame() {
    ResumeAll(endOfFrameQueue);
}

void CoroutineScheduler::ResumeUpdate() {
    scratch.swap(updateQueue);
    for (auto& state : scratch) {
        if (state->ended) continue;
        bool ready = false;
        try {
            ready = Ready(*state);
        } catch (...) {
            // A throwing predicate ends its coroutine, as a throw inside it would.
            LogFailure(std::current_exception(), state->owner);
            // Passing false treats this as a finish, so waiters resume immediately.
            End(state, false);
            continue;
        }
        if (ready)
            Run(std::move(state));
        else
            updateQueue.push_back(std::move(state));
    }
    scratch.clear();
}

void CoroutineScheduler::Clear() {
    // Only the queues' references are dropped: no state is marked ended, and one still held by its
    // owner or a handle keeps its frames.
    updateQueue.clear();
    fixedQueue.clear();
    endOfFrameQueue.clear();
}

}  // namespace detail
}  // namespace engine

#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;
class IEnumerator;

namespace detail {
class CoroutineScheduler;
class CoroutineState;
enum class WaitKind : std::uint8_t {
    NextFrame,
    Seconds,
    Realtime,
    EndOfFrame,
    FixedUpdate,
    Nested,
    Coroutine,
    Async,
    Until,
    While
};
}  // namespace detail

// What a coroutine can wait for, with co_yield:
//   co_yield nullptr;                        the next frame, after Update
//   co_yield WaitForSeconds(s);              the first frame with Time::time >= now + s (scaled)
//   co_yield WaitForSecondsRealtime(s);      the same on unscaled time
//   co_yield WaitForEndOfFrame();            the end of this frame
//   co_yield WaitForFixedUpdate();           after the next round of FixedUpdate
//   co_yield WaitUntil(predicate);           the first frame from the next on where it holds
//   co_yield WaitWhile(predicate);           the first frame from the next on where it fails
//   co_yield Other();                        runs an IEnumerator nested, at once; resumes as it ends
//   co_yield StartCoroutine(Other());        a running coroutine, until it ends
//   co_yield operation;                      an AsyncOperation (& or shared_ptr), until it is done
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds_) : seconds(seconds_) {}
    float seconds;
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds_) : seconds(seconds_) {}
    float seconds;
};

struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
    std::function<bool()> predicate;
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
    std::function<bool()> predicate;
};

// A handle to a started coroutine: copyable, yielded to wait for it, passed to
// StopCoroutine. Empty when the coroutine could not be started.
class Coroutine {
public:
    Coroutine() = default;
    explicit operator bool() const { return state != nullptr; }
    // True until the coroutine finishes, fails or is stopped.
    [[nodiscard]] bool IsRunning() const;
    friend bool operator==(const Coroutine&, const Coroutine&) = default;

private:
    friend class IEnumerator;
    friend class MonoBehaviour;
    friend class detail::CoroutineScheduler;
    explicit Coroutine(std::shared_ptr<detail::CoroutineState> state_) : state(std::move(state_)) {}

    std::shared_ptr<detail::CoroutineState> state;
};

// The return type of coroutine functions: a C++20 coroutine, started lazily (by
// StartCoroutine or by being yielded from another), move-only, owning its frame.
class IEnumerator {
public:
    struct promise_type {
        // what the last co_yield asked for, read by the scheduler
        detail::WaitKind kind = detail::WaitKind::NextFrame;
        float seconds = 0.0f;
        std::coroutine_handle<promise_type> nested;
        std::shared_ptr<detail::CoroutineState> awaited;
        std::weak_ptr<AsyncOperation> operation;
        AsyncOperation* unownedOperation = nullptr;  // an operation not held by a shared_ptr
        std::function<bool()> predicate;
        std::exception_ptr exception;

        IEnumerator get_return_object() noexcept {
            return IEnumerator(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) noexcept {
            kind = detail::WaitKind::NextFrame;
            return {};
        }
        std::suspend_always yield_value(WaitForSeconds wait) noexcept {
            kind = detail::WaitKind::Seconds;
            seconds = wait.seconds;
            return {};
        }
        std::suspend_always yield_value(WaitForSecondsRealtime wait) noexcept {
            kind = detail::WaitKind::Realtime;
            seconds = wait.seconds;
            return {};
        }
        std::suspend_always yield_value(WaitForEndOfFrame) noexcept {
            kind = detail::WaitKind::EndOfFrame;
            return {};
        }
        std::suspend_always yield_value(WaitForFixedUpdate) noexcept {
            kind = detail::WaitKind::FixedUpdate;
            return {};
        }
        std::suspend_always yield_value(WaitUntil wait) noexcept {
            kind = detail::WaitKind::Until;
            predicate = std::move(wait.predicate);
            return {};
        }
        std::suspend_always yield_value(WaitWhile wait) noexcept {
            kind = detail::WaitKind::While;
            predicate = std::move(wait.predicate);
            return {};
        }
        std::suspend_always yield_value(IEnumerator&& routine) noexcept {
            kind = detail::WaitKind::Nested;
            nested = routine.Release();
            return {};
        }
        std::suspend_always yield_value(const Coroutine& coroutine) noexcept {
            kind = detail::WaitKind::Coroutine;
            awaited = coroutine.state;
            return {};
        }
        std::suspend_always yield_value(AsyncOperation& operation);
        std::suspend_always yield_value(const std::shared_ptr<AsyncOperation>& operation) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    IEnumerator() = default;
    IEnumerator(IEnumerator&& other) noexcept : handle(other.Release()) {}
    IEnumerator& operator=(IEnumerator&& other) noexcept;
    ~IEnumerator();

    // False for a default-constructed or moved-from enumerator.
    [[nodiscard]] bool IsValid() const { return static_cast<bool>(handle); }

private:
    friend class detail::CoroutineScheduler;
    explicit IEnumerator(Handle handle_) : handle(handle_) {}
    Handle Release() noexcept { return std::exchange(handle, nullptr); }

    Handle handle;
};

}  // namespace engine

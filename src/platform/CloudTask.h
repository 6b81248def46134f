#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// The outcome of one step of the cloud client's work: a result text, or a
// fault with the service's error type ("ExpiredTokenException" ...) and text.
struct CloudTaskResult {
    bool faulted = false;
    std::string errorType;
    std::string error;
    std::string result;

    [[nodiscard]] static CloudTaskResult Success(std::string value = {}) { return {false, {}, {}, std::move(value)}; }
    [[nodiscard]] static CloudTaskResult Failure(std::string type, std::string text) {
        return {true, std::move(type), std::move(text), {}};
    }
};

// The cloud client's task executor: continuations run one after another on a
// thread of their own, each handed the outcome of the one before it, so work
// keeps the order in which it was appended however long each step takes.
class CloudTaskChain {
public:
    using Continuation = std::function<CloudTaskResult(const CloudTaskResult& previous)>;

    CloudTaskChain();
    // Runs what was appended, then ends the thread.
    ~CloudTaskChain();
    CloudTaskChain(const CloudTaskChain&) = delete;
    CloudTaskChain& operator=(const CloudTaskChain&) = delete;

    // From any thread; the first continuation sees a successful empty result.
    void Append(Continuation continuation);
    // Blocks until every continuation appended so far has run.
    void WaitIdle();

private:
    void Run();

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Continuation> queue;
    CloudTaskResult last;
    bool running = false;
    bool stopping = false;
    std::thread worker;
};

}  // namespace platform

#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

// One data task of the platform's URL session: a plain GET of an http(s) URL
// through libcurl on a thread of its own, started by Resume. The completion
// runs once, on that thread. A transport failure, a time-out or a
// cancellation is a failure with a description, and so is a body longer than
// kMaxBodyBytes (none of it is handed on). Any HTTP status, errors included,
// is an answer: its status and body are handed on. A URL below a host
// answered in-process (engine::LocalWebHost) is answered by that host, without
// the network.
class UrlDataTask {
public:
    struct Result {
        bool failed = false;
        std::string error;
        long status = 0;
        std::string body;
    };
    using Completion = std::function<void(const Result& result)>;

    static constexpr const char* kCancelledText = "cancelled";
    // The service answers with a short text.
    static constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 20;

    UrlDataTask(std::string url, int timeoutMs, Completion completion);
    // Cancels and waits for the thread; never call from the completion.
    ~UrlDataTask();
    UrlDataTask(const UrlDataTask&) = delete;
    UrlDataTask& operator=(const UrlDataTask&) = delete;

    // The transfer runs once; later calls do nothing.
    void Resume();

private:
    void Run();
    bool RunLocal(Result& result) const;
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, long long, long long, long long, long long);

    std::string url;
    int timeoutMs;
    Completion completion;
    std::string body;
    bool overLimit = false;
    std::atomic<bool> cancelled{false};
    std::once_flag started;
    std::thread worker;
};

}  // namespace platform

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

// A real HTTP server on 127.0.0.1 (ephemeral port) for one test. Routes are
// added before Start; each answers GET, PUT and POST (and HEAD, which httplib
// routes to the GET handler) with a Reply, fixed or computed per request. The server runs
// on its own thread and stops when destroyed; delays are cut short by the stop.
class LoopbackHttpServer {
public:
    // What one request is answered with.
    struct Reply {
        int status = 200;
        std::string body;
        // Extra response headers ("ETag", "Server", "Location" ...).
        std::map<std::string, std::string> headers;
        std::string contentType = "application/octet-stream";
        // Waited before anything is written (a slow server: a time-out on the headers).
        std::chrono::milliseconds delay{0};
        // Waited after the first `stallAfter` body bytes are written (a stalled read).
        std::chrono::milliseconds stall{0};
        std::size_t stallAfter = 0;
        // The body is sent without a Content-Length; the connection closes after it.
        bool omitLength = false;
        // The full length is declared, only this many bytes are sent, then the connection closes.
        std::optional<std::size_t> closeAfter;
        // With an "ETag" header: a request whose If-None-Match carries it gets 304 and no body.
        bool honourIfNoneMatch = false;
        // The body is sent again and again until the client hangs up or the server stops:
        // without a length, or claiming `declaredLength` bytes.
        bool endless = false;
        std::optional<std::size_t> declaredLength;
        // Waited before each repeat of an endless body (a server that trickles).
        std::chrono::milliseconds interval{0};
    };
    using Responder = std::function<Reply(const httplib::Request& request, int requestNumber)>;

    // A reply that sends `location` with the given status (302 unless said otherwise).
    [[nodiscard]] static Reply Redirect(const std::string& location, int status = 302);

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // routes (before Start); `path` is an exact path ("/files/a.bin"), query ignored
    void Route(const std::string& path, Reply reply);
    // The responder sees each request and its 1-based number on this path.
    void Route(const std::string& path, Responder responder);

    // lifecycle
    // Binds, starts serving on its own thread and returns once the server accepts.
    void Start();
    void Stop();

    // addresses
    [[nodiscard]] int get_Port() const { return port; }
    // "http://127.0.0.1:<port>"
    [[nodiscard]] std::string get_BaseUrl() const;
    [[nodiscard]] std::string Url(const std::string& path) const { return get_BaseUrl() + path; }

    // what was asked
    [[nodiscard]] int RequestCount(const std::string& path) const;
    [[nodiscard]] int get_TotalRequests() const;
    // The most requests that were being answered at one time.
    [[nodiscard]] int get_MaxInFlight() const { return maxInFlight.load(); }
    [[nodiscard]] int get_InFlight() const { return inFlight.load(); }
    // Headers and target ("path?query") of the last request on the path; empty when none came.
    [[nodiscard]] httplib::Headers LastHeaders(const std::string& path) const;
    [[nodiscard]] std::string LastTarget(const std::string& path) const;
    [[nodiscard]] std::string LastMethod(const std::string& path) const;
    // The body of the last request on the path.
    [[nodiscard]] std::string LastBody(const std::string& path) const;

    // Blocks every request on the path, after it is counted, until Release (or the stop).
    void Hold(const std::string& path);
    void Release(const std::string& path);

private:
    struct PathState {
        Responder responder;
        int count = 0;
        bool held = false;
        httplib::Headers lastHeaders;
        std::string lastTarget;
        std::string lastMethod;
        std::string lastBody;
    };

    void Answer(const httplib::Request& request, httplib::Response& response);
    // Sleeps up to `duration`; false when the server stopped meanwhile.
    bool Wait(std::chrono::milliseconds duration);

    httplib::Server server;
    std::thread thread;
    int port = 0;
    bool started = false;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::map<std::string, PathState> paths;
    int total = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> inFlight{0};
    std::atomic<int> maxInFlight{0};
};

/*
 * Sends every routed request through one handler, which records what was asked, waits while the
 * path is held and then plays back the reply its responder builds. One mutex guards the path table
 * and the request counts. One condition variable serves both held requests and timed waits, so a
 * stop can wake them all through the stopping flag. Bodies are written by content providers that
 * httplib calls after the handler has returned, which is why they own their data through shared
 * pointers.
 */
#include "common/LoopbackHttpServer.h"

#include <algorithm>
#include <stdexcept>

LoopbackHttpServer::Reply LoopbackHttpServer::Redirect(const std::string& location, int status) {
    Reply reply;
    reply.status = status;
    reply.headers["Location"] = location;
    return reply;
}

LoopbackHttpServer::LoopbackHttpServer() {
    const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    };
    // The pattern matches any path, so requests for unknown ones reach Answer too and are counted
    // in the total before they get their 404.
    server.Get(".*", answer);
    server.Put(".*", answer);
    server.Post(".*", answer);
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

void LoopbackHttpServer::Route(const std::string& path, Reply reply) {
    // A fixed reply becomes a responder that hands out a fresh copy each time, leaving Answer a
    // single case to deal with.
    Route(path, [reply = std::move(reply)](const httplib::Request&, int) { return reply; });
}

void LoopbackHttpServer::Route(const std::string& path, Responder responder) {
    std::lock_guard lock(mutex);
    if (started) throw std::logic_error("LoopbackHttpServer: routes are added before Start");
    // Adding a path again replaces its responder but keeps a hold placed on it earlier.
    paths[path].responder = std::move(responder);
}

void LoopbackHttpServer::Start() {
    {
        std::lock_guard lock(mutex);
        // The flag is never cleared, so a later Start returns here, even after Stop.
        if (started) return;
        started = true;
    }
    // Binding happens on the calling thread, so the port is known before serving begins; only the
    // accept loop runs on the new thread.
    port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("LoopbackHttpServer: no loopback port to bind");
    thread = std::thread([this] { server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("LoopbackHttpServer: did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LoopbackHttpServer::Stop() {
    // Waiting answers test this flag when they wake. Without it a held request would keep its
    // worker busy, and the join below would wait for it.
    stopping = true;
    wake.notify_all();
    server.stop();
    if (thread.joinable()) thread.join();
}

std::string LoopbackHttpServer::get_BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

int LoopbackHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = paths.find(path);
    return it == paths.end() ? 0 : it->second.count;
}

int LoopbackHttpServer::get_TotalRequests() const {
    std::lock_guard lock(mutex);
    return total;
}

httplib::Headers LoopbackHttpServer::LastHeaders(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = paths.find(path);
    return it == paths.end() ? httplib::Headers{} : it->second.lastHeaders;
}

std::string LoopbackHttpServer::LastTarget(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = paths.find(path);
    return it == paths.end() ? std::string{} : it->second.lastTarget;
}

std::string LoopbackHttpServer::LastMethod(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = paths.find(path);
    return it == paths.end() ? std::string{} : it->second.lastMethod;
}

std::string LoopbackHttpServer::LastBody(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = paths.find(path);
    return it == paths.end() ? std::string{} : it->second.lastBody;
}

void LoopbackHttpServer::Hold(const std::string& path) {
    std::lock_guard lock(mutex);
    paths[path].held = true;
}

void LoopbackHttpServer::Release(const std::string& path) {
    {
        std::lock_guard lock(mutex);
        paths[path].held = false;
    }
    wake.notify_all();
}

bool LoopbackHttpServer::Wait(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex);
    // wait_for returns the predicate's value, so a full sleep gives true and a stop gives false. A
    // wake-up meant for a released path finds the predicate false and goes back to sleep for the
    // remaining time.
    return !wake.wait_for(lock, duration, [this] { return stopping.load(); });
}

void LoopbackHttpServer::Answer(const httplib::Request& request, httplib::Response& response) {
    const int now = ++inFlight;
    int seen = maxInFlight.load();
    // Raises the maximum without a lock. If it was 2 and `now` is 3, 3 is stored; if another
    // thread stored 4 first, the failed exchange reloads `seen` as 4 and the loop ends.
    while (now > seen && !maxInFlight.compare_exchange_weak(seen, now)) {
    }
    // Lowers the counter on every way out of this method. The body is sent later by httplib, so
    // that time is not counted as in flight.
    struct Leave {
        std::atomic<int>& counter;
        ~Leave() { --counter; }
    } leave{inFlight};

    Responder responder;
    int number = 0;
    {
        std::unique_lock lock(mutex);
        ++total;
        auto it = paths.find(request.path);
        if (it == paths.end()) {
            response.status = 404;
            return;
        }
        PathState& state = it->second;
        // Counted before the hold below, so a test can wait until RequestCount shows the request
        // has arrived and only then release it.
        number = ++state.count;
        state.lastHeaders = request.headers;
        state.lastTarget = request.target;
        state.lastMethod = request.method;
        state.lastBody = request.body;
        // The wait gives up the mutex, so the counts stay readable and Release can get in.
        wake.wait(lock, [&] { return stopping.load() || !paths[request.path].held; });
        // Copied so that it runs outside the lock and may call the server's own queries without
        // deadlock.
        responder = paths[request.path].responder;
    }
    Reply reply = responder(request, number);
    if (reply.delay.count() > 0 && !Wait(reply.delay)) {
        response.status = 503;
        return;
    }

    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (reply.honourIfNoneMatch) {
        auto tag = reply.headers.find("ETag");
        // The tags are compared as whole strings. The reply's headers are already set, so the 304
        // carries the ETag as well.
        if (tag != reply.headers.end() && request.get_header_value("If-None-Match") == tag->second) {
            response.status = 304;
            return;
        }
    }
    if (reply.endless) {
        auto chunk = std::make_shared<std::string>(reply.body.empty() ? std::string(4096, 'x') : reply.body);
        const std::chrono::milliseconds interval = reply.interval;
        auto repeat = [this, chunk, interval](httplib::DataSink& sink) {
            if (interval.count() > 0 && !Wait(interval)) return false;
            // Returning false makes httplib drop the connection, which is what ends an endless
            // body on a stop.
            if (stopping.load() || !sink.is_writable()) return false;
            return sink.write(chunk->data(), chunk->size());
        };
        if (reply.declaredLength)
            response.set_content_provider(
                *reply.declaredLength, reply.contentType,
                [repeat](std::size_t, std::size_t, httplib::DataSink& sink) { return repeat(sink); });
        else
            response.set_content_provider(reply.contentType,
                                          [repeat](std::size_t, httplib::DataSink& sink) { return repeat(sink); });
        return;
    }
    // An empty body needs no provider, unless the length is to be left out: then the provider must
    // run to close the connection.
    if (reply.body.empty() && !reply.omitLength) return;

    auto body = std::make_shared<std::string>(std::move(reply.body));
    // With a body of 100 bytes, closeAfter 40 and a stall after 10, `limit` is 40 and `stallAfter`
    // is 10. Bytes 0 to 9 go out, the stall follows, then bytes 10 to 39, and the call at offset
    // 40 closes the connection. Without a stall, `stallAfter` equals `limit` and one write sends
    // everything.
    const std::size_t limit = reply.closeAfter ? std::min(*reply.closeAfter, body->size()) : body->size();
    const std::size_t stallAfter = reply.stall.count() > 0 ? std::min(reply.stallAfter, limit) : limit;
    const std::chrono::milliseconds stall = reply.stall;
    // Writes [offset, limit) with the stall at stallAfter; false aborts the connection.
    auto write = [this, body, limit, stallAfter, stall](std::size_t offset, httplib::DataSink& sink) {
        // Each call does one step and returns; httplib calls again with the offset moved on by
        // what was written.
        if (offset < stallAfter) {
            sink.write(body->data() + offset, stallAfter - offset);
            return true;
        }
        // With `stallAfter` 0 the stall comes before the first body byte, though the headers have
        // already gone out.
        if (offset == stallAfter && stall.count() > 0 && stallAfter < body->size()) {
            if (!Wait(stall)) return false;
        }
        if (offset < limit) {
            sink.write(body->data() + offset, limit - offset);
            return true;
        }
        // Ending the provider with false closes the connection: how a body without a
        // length (and a truncated one) ends; httplib would otherwise keep it open.
        return false;
    };
    if (reply.omitLength) {
        // With no length declared, the closing of the connection is what tells the client that the
        // body is complete.
        response.set_header("Connection", "close");
        response.set_content_provider(reply.contentType, [write](std::size_t offset, httplib::DataSink& sink) {
            return write(offset, sink);
        });
    } else {
        // Declares the whole size even when `limit` is smaller, so the client can tell that the
        // body was cut short. A body sent in full reaches this length, and httplib stops calling
        // before the closing false.
        response.set_content_provider(body->size(), reply.contentType,
                                      [write](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          return write(offset, sink);
                                      });
    }
}

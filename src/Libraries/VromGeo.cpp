/*
 * Keeps geolocation requests in a table by number: creating one adds an entry, starting it
 * launches a transfer, and completion removes it and reports the outcome. The transfer's handler
 * only takes a time stamp and posts to the native message queue, so the table and the callback are
 * used from there and not on the transfer's thread. If the service is gone when the reply comes,
 * the reply is dropped.
 */
#include "Libraries/VromGeo.h"

#include <atomic>
#include <chrono>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/NativeMessageQueue.h"
#include "platform/InfoNotifications.h"
#include "platform/SystemLog.h"
#include "services/HttpRequest.h"

namespace {

// Null until VromGeo_Init sets it; outcomes are then still posted or logged.
GeolocationReplyCallback replyCallback = nullptr;
// Never destroyed: a transfer still running at exit is not waited for.
std::map<int32_t, std::shared_ptr<VromGeolocationService>>& requests = *new std::map<int32_t, std::shared_ptr<VromGeolocationService>>();
// Read when a request first starts, so a later change does not reach transfers already made.
std::atomic<int> timeoutMs{game::HttpRequest::kDefaultTimeoutMs};

}  // namespace

std::uint64_t VromGeolocationService::Timestamp() {
    const double seconds =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint64_t>(seconds * 1000.0);
}

void VromGeolocationService::SetTimeoutMs(int milliseconds) { timeoutMs = milliseconds; }
int VromGeolocationService::GetTimeoutMs() { return timeoutMs.load(); }
int VromGeolocationService::PendingCount() { return static_cast<int>(requests.size()); }

VromGeolocationService::VromGeolocationService(std::string url, int32_t id) : serviceUrl(std::move(url)), requestId(id) {}

void VromGeolocationService::StartRequest() {
    startTimestamp = Timestamp();
    if (started) return;
    started = true;
    // Needs an object owned by a shared_ptr, as VromGeo_CreateRequest makes it. A strong capture
    // would let the service keep itself alive through its own task.
    std::weak_ptr<VromGeolocationService> self = weak_from_this();
    task = std::make_unique<platform::UrlDataTask>(serviceUrl, timeoutMs.load(),
                                                   [self](const platform::UrlDataTask::Result& result) {
        // Taken before queueing, so the wait for the main queue is not counted in resp_ts.
        const std::uint64_t replyTimestamp = Timestamp();
        std::shared_ptr<VromGeolocationService> service = self.lock();
        if (!service) return;
        // The strong reference moves to the main queue: the last one is never dropped on this thread.
        engine::NativeMessageQueue::PostCallback([service = std::move(service), result, replyTimestamp] {
            service->Complete(result, replyTimestamp);
        });
    });
    task->Resume();
}

void VromGeolocationService::Complete(const platform::UrlDataTask::Result& result, std::uint64_t replyTimestamp) {
    const int32_t id = requestId;
    // A finished request leaves the table (when it is still the one under its number).
    auto entry = requests.find(id);
    std::shared_ptr<VromGeolocationService> keep;
    // Another request may have taken the number while this completion waited in the queue.
    // Comparing pointers leaves that one in the table, and this reply is still reported.
    if (entry != requests.end() && entry->second.get() == this) {
        // Holds the table's reference until the method ends, past the last use of the members.
        keep = std::move(entry->second);
        requests.erase(entry);
    }
    if (!result.failed) {
        platform::InfoNotifications::Post(kGotGeolocation, {{"ServiceReply", result.body},
                                                            {"req_ts", startTimestamp},
                                                            {"resp_ts", replyTimestamp}});
        if (replyCallback != nullptr) replyCallback(id, 1, result.body.c_str());
    } else {
        platform::SystemLog::Write("[Geolocation] Error connecting to the service: " + result.error);
        if (replyCallback != nullptr) replyCallback(id, 0, result.error.c_str());
    }
}

extern "C" {

void VromGeo_Init(GeolocationReplyCallback callback) {
    replyCallback = callback;
    // A completion already queued holds its own reference, so it still runs and reports to the new
    // callback.
    requests.clear();
}

void VromGeo_CreateRequest(const char* serviceUrl, int32_t requestId) {
    requests.erase(requestId);
    requests[requestId] = std::make_shared<VromGeolocationService>(serviceUrl != nullptr ? serviceUrl : "", requestId);
}

void VromGeo_StartRequest(int32_t requestId) {
    const auto entry = requests.find(requestId);
    if (entry != requests.end()) entry->second->StartRequest();
}
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/UrlDataTask.h"

// The geolocation plug-in: one GET of the configured service per request.
// A reply, whatever its HTTP status, is posted on the main queue as the
// notification kGotGeolocation with "ServiceReply" (the body as sent),
// "req_ts" and "resp_ts" (milliseconds since 1970), then reported to the game
// side's callback; a failure (transport, time-out, cancellation) is logged
// once and reported as a failure with its description. A finished request
// leaves the table.

extern "C" {

// (request number, 1 succeeded / 0 failed, UTF-8 text valid during the call)
typedef void (*GeolocationReplyCallback)(int32_t requestId, int32_t succeeded, const char* text);

// Stores the callback and empties the request table.
void VromGeo_Init(GeolocationReplyCallback callback);
// Replaces (and cancels) a request under the same number; nothing is sent yet.
void VromGeo_CreateRequest(const char* serviceUrl, int32_t requestId);
// Starts the request under the number; nothing when there is none. A second
// start only renews its start time stamp.
void VromGeo_StartRequest(int32_t requestId);
}

// One request of the plug-in (main thread, except its completion).
class VromGeolocationService : public std::enable_shared_from_this<VromGeolocationService> {
public:
    static constexpr const char* kGotGeolocation = "VromGotGeolocation";

    VromGeolocationService(std::string serviceUrl, int32_t requestId);

    void StartRequest();
    [[nodiscard]] std::uint64_t get_StartTimestamp() const { return startTimestamp; }
    [[nodiscard]] const std::string& get_ServiceUrl() const { return serviceUrl; }

    // Milliseconds since 1970, truncated.
    [[nodiscard]] static std::uint64_t Timestamp();
    // The transfer's time-out (the HTTP client's by default; tests shorten it).
    static void SetTimeoutMs(int milliseconds);
    [[nodiscard]] static int GetTimeoutMs();
    // Requests in the table (tests).
    [[nodiscard]] static int PendingCount();

private:
    void Complete(const platform::UrlDataTask::Result& result, std::uint64_t replyTimestamp);

    std::string serviceUrl;
    int32_t requestId;
    std::uint64_t startTimestamp = 0;
    bool started = false;
    // Last: destroyed first, so its thread ends before the rest goes.
    std::unique_ptr<platform::UrlDataTask> task;
};

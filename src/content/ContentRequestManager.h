#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/ContentRequest.h"
#include "core/PersistentMonoSingleton.h"
#include "engine/Coroutine.h"

namespace game {

class ContentEntry;

// Owns the content downloads: merges requests for one key, queues new ones,
// starts at most one per frame and at most ConfigKeys::MaxConcurrentRequests
// at once, runs each as a coroutine on the common coroutine host over an
// HttpRequest, inflates compressed bundle downloads, and reports through the
// request's Started and Completed events. Every request ends with exactly one
// Completed call, also a request cancelled while it was queued (as Cancelled),
// so no caller waits for ever. The queue is pumped by the component's Update:
// callers make sure the component exists (get_Instance) before they request.
// Main thread only.
class ContentRequestManager : public PersistentMonoSingleton<ContentRequestManager> {
public:
    using Callback = ContentRequest::Callback;
    using RequestPtr = std::shared_ptr<ContentRequest>;

    // Literals of the manager's paths and URLs.
    // A URL without it is rebuilt from the server root, kind and key.
    static constexpr const char* kUrlMarker = "://";
    // <kind name>/<key> joined below the server root (FileLocations::JoinUrl), random number.
    static constexpr const char* kRequestUrlFormat = "{0}?r={1}";
    static constexpr const char* kStreamingRootFormat = "file://{0}/";

    // requests
    // Joins the request running or queued under the key, or queues a new one.
    // ArgumentException for an empty URL. The reserved argument is ignored.
    static void Request(std::string url, std::string localPath, const std::string& key, const void* reserved,
                        std::int64_t size, int contentKind, Callback onCompleted, Callback onStarted, int retries,
                        bool toFront);
    // Request with the entry's URL, local path, asset name, size and kind.
    // ArgumentNullException for no entry, ArgumentException for an entry without URL or local path.
    static void RequestEntry(ContentEntry* entry, Callback onCompleted, Callback onStarted, int retries,
                             bool toFront);
    // A running request is aborted and completes as Cancelled, its file at the
    // local path deleted; a queued one leaves the queue and completes as
    // Cancelled at once.
    static void Cancel(const std::string& key);
    static void Cancel(const ContentEntry& entry);
    static void CancelAll();
    static void RefreshServerRoot();

    // queries
    // <temporary cache>/<content folder>.
    [[nodiscard]] static std::string CacheFolder();
    [[nodiscard]] static const std::string& ServerRoot();
    [[nodiscard]] static std::string StreamingRoot();
    [[nodiscard]] static int ActiveCount();
    [[nodiscard]] static int PendingCount();
    [[nodiscard]] static RequestPtr GetActive(const std::string& key);
    [[nodiscard]] static const std::unordered_map<std::string, RequestPtr>& Active();
    [[nodiscard]] static const std::unordered_map<std::string, RequestPtr>& Pending();
    // Keys of the queued requests in start order.
    [[nodiscard]] static std::vector<std::string> PendingKeys();

    // Forgets every request without calling back and reads the server root
    // again (a restart, for tests; running downloads are aborted).
    static void ResetState();

    // messages
    void Awake() override;
    void Update() override;
    // The downloads run on this engine's coroutine host and are pumped by this component:
    // when the registered instance goes (the engine ends), its requests go with it, running
    // ones aborted, as in ResetState, so that a later engine's requests for the same keys
    // start afresh rather than join downloads nothing runs any more.
    void OnDestroy() override;

private:
    static engine::IEnumerator DownloadRoutine(RequestPtr request);
    static void Complete(ContentRequest& request);
};

}  // namespace game

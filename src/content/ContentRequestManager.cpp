/*
 * Queues downloads by key and runs a limited number of them at once. Request either joins a
 * request already known under the key or queues a new one; Update moves at most one per frame from
 * the queue to the active table and starts its coroutine. DownloadRoutine transfers the file,
 * inflates it if needed and hands over to Complete, which settles the status, cleans up, frees the
 * slot and raises the completed event. All of this works on one shared state, not on members of
 * the component.
 */
#include "content/ContentRequestManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>

#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "core/AsciiCase.h"
#include "core/CompositeFormat.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "services/CompressedFileStream.h"
#include "services/HttpRequest.h"
#include "services/PersistentCoroutineHost.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The pending map finds a request by key and the vector keeps the order in which they start. Both
// hold the same requests, so every change to one must be made to the other.
struct ManagerState {
    std::unordered_map<std::string, ContentRequestManager::RequestPtr> active;
    std::unordered_map<std::string, ContentRequestManager::RequestPtr> pending;
    std::vector<ContentRequestManager::RequestPtr> pendingOrder;
    std::mutex activeLock;
    std::mutex pendingLock;
    std::string serverRoot = FileLocations::get_ContentServerRoot();
    std::mt19937 random{static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFF)};

    ManagerState() {
        active.reserve(ConfigKeys::MaxConcurrentRequests);
        pending.reserve(100);
        pendingOrder.reserve(100);
    }
};

// Built on first use, which is also when the server root is first read.
ManagerState& State() {
    static ManagerState state;
    return state;
}

// The argument must not be a reference to the map's own element: erasing the entry would destroy
// it before the vector is searched.
void RemovePending(ManagerState& state, const ContentRequestManager::RequestPtr& request) {
    std::lock_guard lock(state.pendingLock);
    state.pending.erase(request->get_Key());
    std::erase(state.pendingOrder, request);
}

// A request that leaves the queue without running still ends, as cancelled.
void CompleteCancelledInQueue(ContentRequest& request) {
    request.Cancel();
    request.set_Status(ContentRequestStatus::Cancelled);
    // Callers must have released the pending lock, because a listener may call Request, which
    // takes the same non-recursive mutex.
    request.RaiseCompleted();
}

}  // namespace

void ContentRequestManager::Request(std::string url, std::string localPath, const std::string& key, const void*,
                                    std::int64_t size, int contentKind, Callback onCompleted, Callback onStarted,
                                    int retries, bool toFront) {
    if (url.empty()) throw engine::ArgumentException("a content request needs a URL (key '" + key + "')");
    ManagerState& state = State();
    // A URL without the marker is discarded and rebuilt from the server root, the kind's name and
    // the key.
    if (url.find(kUrlMarker) == std::string::npos) {
        const std::string path = std::string(ContentKindName(static_cast<ContentKind>(contentKind))) + "/" + key;
        const FormatArg args[] = {FileLocations::JoinUrl(state.serverRoot, path),
                                  static_cast<std::int32_t>(state.random() & 0x7FFFFFFF)};
        url = CompositeFormat::Format(kRequestUrlFormat, args);
    }
    const std::string streaming = engine::Application::get_streamingAssetsPath();
    // A target inside the streaming assets is moved to the temporary cache: with "/app/data" and
    // "/tmp/cache", "/app/data/x/a.bin" becomes "/tmp/cache/x/a.bin". The test for an empty folder
    // matters, as an empty text is found at position 0 and the cache path would be put in front of
    // every target.
    if (const std::size_t at = localPath.find(streaming); !streaming.empty() && at != std::string::npos)
        localPath.replace(at, streaming.size(), engine::Application::get_temporaryCachePath());

    RequestPtr existing;
    enum class Found { Unknown, Queued, Running, Ended } found = Found::Unknown;
    if (const auto it = state.active.find(key); it != state.active.end()) {
        existing = it->second;
        if (existing->get_Status() != ContentRequestStatus::Ok) found = Found::Ended;
        else if (existing->get_HttpRequest() == nullptr) found = Found::Unknown;
        // Still in the table: downloading, or inflating what it downloaded.
        else found = Found::Running;
    } else if (const auto queued = state.pending.find(key); queued != state.pending.end()) {
        existing = queued->second;
        found = Found::Queued;
    }

    switch (found) {
        case Found::Queued:
            // The queued request keeps its own URL, local path, size and retries; those of this
            // call are dropped and only its listeners are added.
            existing->add_Started(std::move(onStarted));
            existing->add_Completed(std::move(onCompleted));
            // Asking again can move a request to the front but never back: without the flag it
            // keeps its place.
            if (toFront) {
                std::lock_guard lock(state.pendingLock);
                std::erase(state.pendingOrder, existing);
                state.pendingOrder.insert(state.pendingOrder.begin(), existing);
            }
            return;
        case Found::Running:
            // The started event is raised right after the HTTP request is attached, so a listener
            // added now would wait for an event that has passed. It is called directly instead.
            if (onStarted) onStarted(*existing);
            existing->add_Completed(std::move(onCompleted));
            return;
        case Found::Ended:
            // An ended request raises nothing more for a late caller, so both callbacks are
            // answered at once from its final state.
            if (onStarted) onStarted(*existing);
            if (onCompleted) onCompleted(*existing);
            return;
        case Found::Unknown: break;
    }

    const std::string& bundleExtension = FileLocations::get_BundleExtension();
    if (EndsWithIgnoringCase(url, bundleExtension)) {
        const fs::path path(localPath);
        // The local path's extension later decides whether the file is inflated, so a bundle URL
        // must leave its mark there. The check keeps the extension from being added twice.
        if (!ContainsIgnoringCase(path.extension().string(), bundleExtension)) localPath += bundleExtension;
    }
    auto request = std::make_shared<ContentRequest>(key, url, ContentRequestKind::Download, localPath, size, retries);
    request->add_Started(std::move(onStarted));
    request->add_Completed(std::move(onCompleted));
    std::lock_guard lock(state.pendingLock);
    state.pending[key] = request;
    if (toFront) state.pendingOrder.insert(state.pendingOrder.begin(), request);
    else state.pendingOrder.push_back(request);
}

void ContentRequestManager::RequestEntry(ContentEntry* entry, Callback onCompleted, Callback onStarted, int retries,
                                         bool toFront) {
    if (entry == nullptr) throw engine::ArgumentNullException("a content request needs an entry");
    const std::string url = entry->get_Url();
    if (url.empty()) throw engine::ArgumentException("content entry '" + entry->get_Name() + "' has no URL");
    if (entry->get_LocalPath().empty())
        throw engine::ArgumentException("content entry '" + entry->get_Name() + "' has no local path");
    // The asset name serves as the key, which is why Cancel for an entry looks it up by that name.
    Request(url, entry->get_LocalPath(), entry->get_AssetName(), nullptr, entry->get_Size(),
            static_cast<int>(entry->get_Kind()), std::move(onCompleted), std::move(onStarted), retries, toFront);
}

void ContentRequestManager::Cancel(const std::string& key) {
    if (key.empty()) return;
    ManagerState& state = State();
    // Only a transfer still under way is aborted; a request that is already inflating runs on. The
    // completed event of an aborted one comes from its coroutine, not from here.
    if (const auto it = state.active.find(key); it != state.active.end()) {
        const RequestPtr request = it->second;
        if (request->get_HttpRequest() != nullptr && request->get_HttpRequest()->get_IsBusy()) request->Cancel();
    }
    const auto queued = state.pending.find(key);
    if (queued == state.pending.end()) return;
    // A copy, since RemovePending erases the map entry and the request must outlive that for its
    // listeners.
    const RequestPtr request = queued->second;
    RemovePending(state, request);
    CompleteCancelledInQueue(*request);
}

void ContentRequestManager::Cancel(const ContentEntry& entry) { Cancel(entry.get_AssetName()); }

void ContentRequestManager::CancelAll() {
    ManagerState& state = State();
    // Keys are collected first because Cancel can run listeners, and the active table should not
    // be walked while they do.
    std::vector<std::string> running;
    for (const auto& [key, request] : state.active)
        if (request->get_HttpRequest() != nullptr && request->get_HttpRequest()->get_IsBusy()) running.push_back(key);
    for (const std::string& key : running) Cancel(key);
    std::vector<RequestPtr> queued;
    {
        std::lock_guard lock(state.pendingLock);
        // The queue is emptied before any listener runs, so a request that a listener adds lands
        // in the new queue and is not cancelled with the old ones.
        queued.swap(state.pendingOrder);
        state.pending.clear();
    }
    for (const RequestPtr& request : queued) CompleteCancelledInQueue(*request);
}

// Requests already made keep their URLs; only those built afterwards use the new root.
void ContentRequestManager::RefreshServerRoot() { State().serverRoot = FileLocations::get_ContentServerRoot(); }

std::string ContentRequestManager::CacheFolder() { return FileLocations::get_CachePath(); }

const std::string& ContentRequestManager::ServerRoot() { return State().serverRoot; }

std::string ContentRequestManager::StreamingRoot() {
    const FormatArg args[] = {engine::Application::get_streamingAssetsPath()};
    return CompositeFormat::Format(kStreamingRootFormat, args);
}

int ContentRequestManager::ActiveCount() { return static_cast<int>(State().active.size()); }

int ContentRequestManager::PendingCount() { return static_cast<int>(State().pending.size()); }

ContentRequestManager::RequestPtr ContentRequestManager::GetActive(const std::string& key) {
    const auto it = State().active.find(key);
    return it == State().active.end() ? nullptr : it->second;
}

const std::unordered_map<std::string, ContentRequestManager::RequestPtr>& ContentRequestManager::Active() {
    return State().active;
}

const std::unordered_map<std::string, ContentRequestManager::RequestPtr>& ContentRequestManager::Pending() {
    return State().pending;
}

std::vector<std::string> ContentRequestManager::PendingKeys() {
    std::vector<std::string> keys;
    for (const RequestPtr& request : State().pendingOrder) keys.push_back(request->get_Key());
    return keys;
}

// Unlike CancelAll, this drops queued requests without raising their completed event. A running
// coroutine keeps its request alive through its own pointer.
void ContentRequestManager::ResetState() {
    ManagerState& state = State();
    for (const auto& [key, request] : state.active) request->Cancel();
    state.active.clear();
    state.pending.clear();
    state.pendingOrder.clear();
    RefreshServerRoot();
}

void ContentRequestManager::Awake() {
    PersistentMonoSingleton<ContentRequestManager>::Awake();
    engine::Object::DontDestroyOnLoad(get_gameObject());
}

void ContentRequestManager::OnDestroy() {
    // The state is shared by all instances, so destroying a duplicate must not wipe what the
    // registered one is running.
    if (IsRegisteredInstance()) ResetState();
    PersistentMonoSingleton<ContentRequestManager>::OnDestroy();
}

void ContentRequestManager::Update() {
    ManagerState& state = State();
    // One start per frame at most: five queued requests need at least five frames, and a full
    // active table holds them all back.
    if (state.pending.empty() || static_cast<int>(state.active.size()) >= ConfigKeys::MaxConcurrentRequests) return;
    RequestPtr request;
    {
        std::lock_guard lock(state.pendingLock);
        if (!state.pendingOrder.empty()) {
            request = state.pendingOrder.front();
            state.pendingOrder.erase(state.pendingOrder.begin());
            state.pending.erase(request->get_Key());
        }
    }
    if (!request) return;
    // Someone holding the request can cancel it directly while it stays queued; it then ends here
    // without taking an active slot.
    if (request->get_Cancelled()) {
        CompleteCancelledInQueue(*request);
        return;
    }
    {
        std::lock_guard lock(state.activeLock);
        // Entered before the coroutine starts, so that it counts against the limit and Complete
        // finds it to remove.
        state.active[request->get_Key()] = request;
    }
    PersistentCoroutineHost* host = PersistentCoroutineHost::get_Instance();
    if (host == nullptr) {
        // Quitting: the download cannot run, so it ends here.
        request->Cancel();
        // No HTTP request was attached, so this ends as Cancelled and leaves any file at the local
        // path alone.
        Complete(*request);
        return;
    }
    host->StartCoroutine(DownloadRoutine(request));
}

// The pointer is taken by value: the coroutine frame then owns the request even after the tables
// have let it go.
engine::IEnumerator ContentRequestManager::DownloadRoutine(RequestPtr request) {
    {
        std::error_code ignored;
        const fs::path folder = fs::path(request->get_LocalPath()).parent_path();
        if (!folder.empty()) fs::create_directories(folder, ignored);
        auto http = std::make_unique<HttpRequest>();
        http->set_Retries(request->get_Retries());
        http->set_MaxBytes(request->get_DownloadLimit());
        http->Download(request->get_Url(), request->get_LocalPath());
        // Attached before the started event, so listeners can already read progress and a repeated
        // Request sees it as running.
        request->set_HttpRequest(std::move(http));
        request->RaiseStarted();
    }
    while (request->get_HttpRequest() != nullptr && request->get_HttpRequest()->get_IsBusy()) co_yield nullptr;

    const bool failed = request->get_HttpRequest() == nullptr || !request->get_HttpRequest()->get_Error().empty();
    if (!request->get_Cancelled() && !failed && request->IsCompressedDownload()) {
        try {
            request->BeginDecompress();
        } catch (const std::exception&) {
            // The failure is the HTTP request's error text now; completion reports it.
        }
        while (true) {
            // Fetched anew each round, because a failure in ContinueDecompress destroys the
            // inflater and an older pointer would dangle.
            CompressedFileStream* decompressor = request->get_Decompressor();
            if (decompressor == nullptr || decompressor->get_IsDone() || decompressor->get_HasFailed()) break;
            try {
                request->ContinueDecompress();
            } catch (const std::exception&) {
            }
            // Gives the frame back after each slice. It stands outside the handler because C++
            // does not allow a coroutine to suspend inside a catch block.
            co_yield nullptr;
        }
    }
    Complete(*request);
}

// The caller must hold its own pointer to the request, since erasing the active entry may release
// the table's last one.
void ContentRequestManager::Complete(ContentRequest& request) {
    ContentRequestStatus status = ContentRequestStatus::Ok;
    const std::string error = request.get_HttpRequest() != nullptr ? request.get_HttpRequest()->get_Error() : "";
    // Cancelling wins over an error text, so an aborted transfer is neither logged nor reported as
    // failed.
    if (request.get_Cancelled()) {
        status = ContentRequestStatus::Cancelled;
    } else if (!error.empty()) {
        status = error.find(ContentRequest::kFailureMarker) != std::string::npos ? ContentRequestStatus::FailedMarked
                                                                                : ContentRequestStatus::Failed;
        request.set_ErrorText(error);
        engine::Debug::LogWarning("Content download '" + request.get_Key() + "' from " + request.get_Url() +
                                  " failed: " + error);
    }
    request.set_Status(status);
    // A failed download leaves no file, nor does a cancelled one that was started: what
    // it wrote is not the content (a request that never ran wrote nothing and removes nothing).
    const bool started = request.get_HttpRequest() != nullptr;
    if (status == ContentRequestStatus::Failed || status == ContentRequestStatus::FailedMarked ||
        (status == ContentRequestStatus::Cancelled && started)) {
        std::error_code ignored;
        fs::remove(request.get_LocalPath(), ignored);
    }
    ManagerState& state = State();
    {
        std::lock_guard lock(state.activeLock);
        const auto it = state.active.find(request.get_Key());
        // The address is compared because a newer request may have taken over the key; its entry
        // must survive the end of the older one.
        if (it != state.active.end() && it->second.get() == &request) state.active.erase(it);
    }
    // Comes last and outside the lock: listeners see the final status, and one that asks for the
    // same key again gets a fresh request instead of this ended one.
    request.RaiseCompleted();
}

}  // namespace game

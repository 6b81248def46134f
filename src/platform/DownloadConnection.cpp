/*
 * Runs downloads keyed by URL, each written to a temporary file and moved to its destination once
 * complete. DownloadFileFromURL registers a connection and starts a transfer, whose handlers come
 * back through DidReceiveResponse, DidReceiveData and DidFinish. The maps are shared between
 * callers and handlers and are used under one lock. Finished or cancelled connections wait in
 * `ended`, to be joined or destroyed without the lock, since the handlers take it themselves. The
 * record of a URL outlives its connection, so state and error can still be asked for.
 */
#include "platform/DownloadConnection.h"

#include <filesystem>
#include <fstream>

#include "platform/SingleInstance.h"
#include "platform/SystemLog.h"

namespace platform {

namespace fs = std::filesystem;

VromDownloadConnection& VromDownloadConnection::sharedInstance() {
    return SingleInstance<VromDownloadConnection>::Shared().Get([] { return new VromDownloadConnection(); });
}

void VromDownloadConnection::Shutdown() {
    // Ends outside the instance lock.
    const std::unique_ptr<VromDownloadConnection> gone = SingleInstance<VromDownloadConnection>::Shared().Take();
}

// Emptying the maps under the lock makes a late handler find no entry and return. The transfers
// are destroyed after the lock is released, because a handler still running may be waiting for it.
VromDownloadConnection::~VromDownloadConnection() {
    std::vector<std::shared_ptr<Connection>> all;
    {
        std::lock_guard guard(lock);
        for (auto& [url, connection] : downloadConnections) {
            connection->id = 0;
            all.push_back(connection);
        }
        all.insert(all.end(), ended.begin(), ended.end());
        downloadConnections.clear();
        ended.clear();
    }
    for (const auto& connection : all) connection->transfer.reset();
}

// No download of this process runs yet: every temporary file is a leftover.
VromDownloadConnection::VromDownloadConnection() { DownloadTransfer::RemoveTemporaryFiles(kTemporaryPrefix); }

void VromDownloadConnection::DownloadFileFromURL(const std::string& url, const std::string& destination) {
    std::lock_guard guard(lock);
    // A URL already downloading is left alone and keeps its first destination; the new one is
    // ignored.
    if (downloadConnections.count(url) != 0) return;
    auto connection = std::make_shared<Connection>();
    connection->id = ++nextId;
    connection->temporaryPath = DownloadTransfer::TemporaryPath(kTemporaryPrefix, connection->id);
    downloadConnections[url] = connection;
    destinationURLs[url] = destination;
    // Starting again wipes the progress, size and error left from an earlier download of this URL.
    connectionInfo[url] = Record{};

    // Captured by value to tell successive downloads of one URL apart. If download 3 is cancelled
    // and the URL starts again as 4, late data from 3 does not match and is dropped.
    const std::uint64_t id = connection->id;
    DownloadTransfer::Handlers handlers;
    handlers.response = [this, url, id](std::int64_t expected) { DidReceiveResponse(url, id, expected); };
    handlers.data = [this, url, id](const char* data, std::size_t size) { return DidReceiveData(url, id, data, size); };
    handlers.finished = [this, url, id](const DownloadTransfer::Result& result) { DidFinish(url, id, result); };
    // Assigned with the lock held, so a handler on another thread cannot look up the connection
    // before its transfer is in place.
    connection->transfer = std::make_unique<DownloadTransfer>(url, std::move(handlers));
}

// The caller holds the lock. DidReceiveData gets here from inside a handler of the same transfer,
// so the transfer must not be destroyed on the spot; `ended` keeps it alive.
void VromDownloadConnection::EndConnection(const std::string& url) {
    const auto it = downloadConnections.find(url);
    if (it == downloadConnections.end()) return;
    it->second->transfer->Cancel();
    it->second->id = 0;
    // Joined later, outside the lock.
    ended.push_back(it->second);
    downloadConnections.erase(it);
    destinationURLs.erase(url);
}

void VromDownloadConnection::CancelConnection(const std::string& url) {
    std::lock_guard guard(lock);
    const auto it = downloadConnections.find(url);
    if (it == downloadConnections.end()) return;
    connectionInfo[url].state = kEnded;
    // Copied first, because EndConnection erases the entry that `it` points to. The file is
    // removed under the lock that writing also needs, so no chunk can recreate it afterwards.
    const std::string temporary = it->second->temporaryPath;
    EndConnection(url);
    std::error_code error;
    fs::remove(temporary, error);
}

void VromDownloadConnection::DidReceiveResponse(const std::string& url, std::uint64_t id, std::int64_t expected) {
    std::lock_guard guard(lock);
    const auto it = downloadConnections.find(url);
    if (it == downloadConnections.end() || it->second->id != id) return;
    connectionInfo[url].size = expected;
}

bool VromDownloadConnection::DidReceiveData(const std::string& url, std::uint64_t id, const char* data, std::size_t size) {
    std::lock_guard guard(lock);
    const auto it = downloadConnections.find(url);
    if (it == downloadConnections.end() || it->second->id != id) return false;
    const std::string temporary = it->second->temporaryPath;
    // Stays valid across EndConnection, which leaves connectionInfo alone.
    Record& record = connectionInfo[url];
    bool written = false;
    {
        // Opened and closed for every chunk: the file is whole between chunks.
        std::ofstream out(temporary, std::ios::binary | std::ios::app);
        if (out) {
            out.write(data, static_cast<std::streamsize>(size));
            // Closing flushes the buffer, so a write that fails only then, as on a full disk,
            // still shows in the stream state read next.
            out.close();
            written = static_cast<bool>(out);
        }
    }
    // Counts bytes received, including a chunk that failed to be written: 1000 and then 500 give
    // 1500.
    record.progress = record.progress.value_or(0) + static_cast<std::int64_t>(size);
    if (written) return true;
    const std::string reason = "The file " + temporary + " could not be written.";
    SystemLog::Write("[Platform] Exception when writing to file " + temporary + " : " + reason);
    record.error = reason + " (code " + std::to_string(kCannotWriteToFile) + ")";
    record.state = kEnded;
    EndConnection(url);
    std::error_code error;
    fs::remove(temporary, error);
    return false;
}

void VromDownloadConnection::DidFinish(const std::string& url, std::uint64_t id, const DownloadTransfer::Result& result) {
    std::lock_guard guard(lock);
    const auto it = downloadConnections.find(url);
    if (it == downloadConnections.end() || it->second->id != id) return;
    const fs::path temporary = it->second->temporaryPath;
    const fs::path destination = destinationURLs[url];
    Record& record = connectionInfo[url];
    std::error_code error;
    // An empty body sends no data: its file is made here.
    if (result.succeeded && !fs::exists(temporary, error)) std::ofstream(temporary, std::ios::binary);
    // Without a reported size -1 is passed as the expected length.
    const std::optional<std::string> mismatch =
        result.succeeded ? DownloadTransfer::LengthMismatch(temporary.string(), record.size.value_or(-1))
                         : std::nullopt;
    if (result.succeeded && !mismatch) {
        // Reached only with a complete body, so a failed transfer leaves an earlier file at the
        // destination untouched. The outcome of the removal is discarded; the rename decides.
        fs::remove(destination, error);
        error.clear();
        fs::rename(temporary, destination, error);
        if (!error) {
            record.state = kEnded;
        } else {
            const std::string description = "The file could not be moved to " + destination.string() + " (" +
                                            error.message() + ").";
            SystemLog::Write("[Platform] Error while moving file to location file://" + destination.string() + " :\n" +
                             description);
            record.error = description;
            // GetState now answers as for a URL never requested; only GetError tells the two
            // apart.
            record.state = kNoRecord;
        }
    } else {
        const std::string failure = mismatch.value_or(result.error);
        SystemLog::Write("[Platform] Download task for " + url + " failed with error:\n" + failure);
        record.error = failure;
        // A failed download is over: it reads as ended with its error, and can be started again.
        record.state = kEnded;
    }
    fs::remove(temporary, error);
    // Held by its own pointer so that it survives the erase below. This runs in the transfer's own
    // handler, so the connection is parked in `ended` rather than destroyed.
    const std::shared_ptr<Connection> connection = it->second;
    connection->id = 0;
    ended.push_back(connection);
    downloadConnections.erase(url);
    destinationURLs.erase(url);
}

std::int64_t VromDownloadConnection::GetProgress(const std::string& url) {
    std::lock_guard guard(lock);
    const auto it = connectionInfo.find(url);
    return it != connectionInfo.end() ? it->second.progress.value_or(0) : 0;
}

std::int64_t VromDownloadConnection::GetSize(const std::string& url) {
    std::lock_guard guard(lock);
    const auto it = connectionInfo.find(url);
    return it != connectionInfo.end() ? it->second.size.value_or(0) : 0;
}

std::int32_t VromDownloadConnection::GetState(const std::string& url) {
    std::lock_guard guard(lock);
    const auto it = connectionInfo.find(url);
    return it != connectionInfo.end() ? it->second.state : kNoRecord;
}

// Returns null for an unknown URL or one without an error. The text lives in a member shared by
// all URLs, so the pointer holds only until the next call that finds an error; copy it to keep it.
const char* VromDownloadConnection::GetError(const std::string& url) {
    std::lock_guard guard(lock);
    const auto it = connectionInfo.find(url);
    if (it == connectionInfo.end() || !it->second.error) return nullptr;
    errorText = *it->second.error;
    return errorText.c_str();
}

// Joins without the lock, which the handlers need in order to finish. A download started after the
// list is copied is not waited for. One still running at that point moves to `ended` through
// DidFinish and stays there until the next call or the destructor.
void VromDownloadConnection::WaitForAll() {
    std::vector<std::shared_ptr<Connection>> all;
    {
        std::lock_guard guard(lock);
        for (auto& [url, connection] : downloadConnections) all.push_back(connection);
        all.insert(all.end(), ended.begin(), ended.end());
        ended.clear();
    }
    for (const auto& connection : all) connection->transfer->Join();
}

}  // namespace platform

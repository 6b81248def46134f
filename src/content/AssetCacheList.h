#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/BundleList.h"
#include "content/DownloadResult.h"
#include "core/PersistentMonoSingleton.h"
#include "engine/Coroutine.h"

namespace engine {
class WWW;
struct WWWLimits;
}

namespace game {

// Keeps the device's downloadable content in step with the content server.
// An update asks the server for its content version, fetches the server's
// bundle list of that version, compares it with the list saved on the device
// and downloads what changed: asset bundles into the engine's versioned asset
// cache, plain data files (the dependency table and the content store's index
// and strings) into the data folder, excluded from device backup. Only when
// everything arrived is the server's list saved as the new local list. A probe
// asks the server whether this client may go on; a restore empties the asset
// cache and refills it from the bundle list shipped with the application.
//
// Every operation is a coroutine that its caller runs on a host component and
// yields; it clears the result at its start and records the first failure.
// At most the download batch size of downloads is in flight: when that many
// are queued, the queues are worked down below it before the next is queued.
// One operation at a time, by the caller's convention. Main thread only.
//
// Entry names of a downloaded list become file names: a plain data file whose
// name or variant is not a safe relative name is refused (the update fails
// with UpdateDownloadFailed naming it) and nothing is written.
//
// A plain data file's checksum in the list is the hex MD5 digest of its bytes
// (ContentUtility::GetDigest; letter case ignored): a download that does not
// match is retried like a failed one and never written. After the downloads
// every plain data file of the list must be in the content language's folder
// before the list is saved, so a missing file fails the update (FileMissing)
// and is fetched again by the next one; so is an unchanged data file that is
// no longer on the device.
class AssetCacheList : public PersistentMonoSingleton<AssetCacheList> {
public:
    static constexpr const char* kMenuPath = "Game/Asset Cache List";
    static constexpr const char* kDefaultServerContentVersion = "0";
    // Logged (engine::Debug::Log) when an update has brought content down:
    // the prefix, the server's content version, ", ", the download count.
    static constexpr const char* kUpdatedLogPrefix = "Content downloaded from the server, version ";
    // Appended with a random number 0..999999, so no intermediate cache answers.
    static constexpr const char* kCacheBusterQuery = "?nocache=";
    // A bundle download whose error holds this text is restarted without
    // counting a retry, up to the restart limit of its own.
    static constexpr const char* kRestartErrorText = "Connection reset";
    // The configuration entry of the restart limit, and its value without one.
    static constexpr const char* kRestartLimitEntry = "AssetCache.RestartLimit";
    static constexpr int kDefaultRestartLimit = 10;
    // Between the parts of data-folder paths.
    static constexpr const char* kPathSeparator = "/";
    // The most body bytes taken from the server for each kind of download; a
    // larger answer fails like any other failed download. The probe's answer
    // and the version are a word, the list a line per entry.
    static constexpr std::int64_t kProbeByteLimit = 1024;
    static constexpr std::int64_t kVersionByteLimit = 1024;
    static constexpr std::int64_t kListByteLimit = std::int64_t{4} << 20;
    static constexpr std::int64_t kDataFileByteLimit = std::int64_t{32} << 20;
    static constexpr std::int64_t kBundleByteLimit = std::int64_t{256} << 20;
    static constexpr std::size_t kMaxVersionLength = 64;
    // The content server's time-out, as for every request to it: the probe,
    // the version and the list must end within it, and no download may go
    // that long without a byte.
    static constexpr std::chrono::milliseconds kDefaultRequestTimeout{15000};

    // One queued download.
    struct PendingDownload {
        BundleList::EntryPtr entry;
        std::shared_ptr<engine::WWW> request;
        int retries = 0;
        // Restarts for the restart error text, counted apart from the retries.
        int restarts = 0;
    };

    AssetCacheList();

    // operations (coroutines, created fresh on every call; not started)
    [[nodiscard]] engine::IEnumerator ProbeServer();
    // The boot sequence passes true: only the base-class selection.
    [[nodiscard]] engine::IEnumerator UpdateCache(bool baseOnly);
    [[nodiscard]] engine::IEnumerator RestoreBuiltIn(bool queueBundles);
    // Works both queues down while at least `threshold` (and at least one)
    // downloads are pending; a failure reports `code`.
    [[nodiscard]] engine::IEnumerator DrainDownloads(DownloadStatus code, int threshold);
    // One sweep over the pending file downloads, last queued first; one frame
    // is yielded when any is still running.
    [[nodiscard]] engine::IEnumerator FilePass(DownloadStatus code);
    // The same over the pending bundle downloads; a bundle that arrived is
    // unloaded again at once (the cached copy stays). A failure is restarted
    // up to the retry limit, one with the restart error text up to the restart
    // limit; past its limit it is reported with `code` and the pass ends.
    [[nodiscard]] engine::IEnumerator BundlePass(DownloadStatus code);
    // Starts the cached download of a bundle entry and queues it for the passes.
    std::shared_ptr<engine::WWW> QueueBundle(BundleList::EntryPtr entry, const std::string& url);

    // shipped data files
    // Copies the content language's shipped data files from source (the
    // shipped content folder) into the data folder where they are missing;
    // a file already there is never replaced.
    static void CopyShippedDataFiles(const std::string& source);
    // The copy rule of CopyShippedDataFiles; true when a copy was made.
    static bool CopyIfMissing(const std::string& source, const std::string& destination);

    // helpers
    [[nodiscard]] static std::string AddCacheBuster(const std::string& url);
    // The content version in the server's version file: its text without the
    // surrounding white space, when that is one folder name of letters, digits,
    // '.', '-' and '_' (not "." or "..") of at most kMaxVersionLength
    // characters; none otherwise.
    [[nodiscard]] static std::optional<std::string> ReadContentVersion(std::string_view text);
    // Whether the probe's answer tells this client to halt: the halt marker exactly.
    [[nodiscard]] static bool IsHaltAnswer(std::string_view text);
    // Whether the path names one of the four plain data files (by its end).
    [[nodiscard]] static bool IsPlainDataFile(std::string_view path);
    // Unreserved and reserved URI characters kept, every other byte percent-encoded.
    [[nodiscard]] static std::string EscapeUriString(std::string_view text);
    // data folder + '/' + bundle list file name.
    [[nodiscard]] static std::string GetLocalListPath();
    // Empties the engine's asset cache but for the bundle versions the local
    // list names: an update that finds the server's list unchanged fetches
    // nothing, so what it fetched before must still be there. False when the
    // cache could not be cleaned (a cached load runs, a file stays).
    static bool CleanUnlistedVersions();

    // settings
    [[nodiscard]] int get_DownloadBatchSize() const { return downloadBatchSize; }
    void set_DownloadBatchSize(int value) { downloadBatchSize = value; }
    [[nodiscard]] int get_RetryLimit() const { return retryLimit; }
    void set_RetryLimit(int value) { retryLimit = value; }
    // The configured restart limit (kRestartLimitEntry) unless one was set.
    [[nodiscard]] int get_RestartLimit() const;
    void set_RestartLimit(int value) { restartLimit = value; }
    [[nodiscard]] std::chrono::milliseconds get_RequestTimeout() const { return requestTimeout; }
    void set_RequestTimeout(std::chrono::milliseconds value) { requestTimeout = value; }
    [[nodiscard]] const std::string& get_RestartErrorText() const { return restartErrorText; }
    void set_RestartErrorText(std::string value) { restartErrorText = std::move(value); }

    // outcome
    [[nodiscard]] const std::optional<DownloadResult>& get_Result() const { return result; }
    void set_Result(std::optional<DownloadResult> value) { result = std::move(value); }
    [[nodiscard]] const std::string& get_ServerContentVersion() const { return serverContentVersion; }
    [[nodiscard]] const std::string& get_ServerBaseAddress() const { return serverBaseAddress; }
    [[nodiscard]] bool get_RestoreFinished() const { return restoreFinished; }
    [[nodiscard]] bool get_OperationFinished() const { return operationFinished; }
    void set_OperationFinished(bool value) { operationFinished = value; }
    [[nodiscard]] int get_Progress() const { return progress; }
    void set_Progress(int value) { progress = value; }
    [[nodiscard]] int get_ProgressTotal() const { return progressTotal; }
    void set_ProgressTotal(int value) { progressTotal = value; }
    // Bundles and data files the last update or restore fetched and kept (what
    // the asset cache already held is not counted).
    [[nodiscard]] int get_DownloadCount() const { return downloadCount; }
    [[nodiscard]] bool get_FilesDownloaded() const { return filesDownloaded; }
    void set_FilesDownloaded(bool value) { filesDownloaded = value; }
    [[nodiscard]] const BundleList& get_LocalList() const { return localList; }
    [[nodiscard]] const BundleList& get_ServerList() const { return serverList; }
    [[nodiscard]] const BundleList& get_BuiltInList() const { return builtInList; }
    [[nodiscard]] int get_PendingCount() const {
        return static_cast<int>(pendingBundles.size() + pendingFiles.size());
    }

private:
    static const bool registered;

    void Fail(DownloadStatus status, std::shared_ptr<engine::WWW> failed, std::string name, std::string version);
    // The file pass's write of a finished download; false (result set) when it cannot be written.
    bool StoreFile(const PendingDownload& download, DownloadStatus code);
    // Where a plain data file is written: the data folder, or its variant's subfolder.
    [[nodiscard]] static std::string DataFileTarget(const BundleListEntry& entry);
    // The limits of one of the single requests (probe, version, list), and of a queued download.
    [[nodiscard]] engine::WWWLimits SingleRequestLimits(std::int64_t byteLimit) const;
    [[nodiscard]] engine::WWWLimits DownloadLimits(std::int64_t byteLimit) const;

    int downloadBatchSize = 10;
    int retryLimit = 3;
    std::optional<int> restartLimit;
    std::chrono::milliseconds requestTimeout = kDefaultRequestTimeout;
    std::string restartErrorText = kRestartErrorText;
    std::string serverBaseAddress;
    BundleList builtInList;
    BundleList localList;
    BundleList serverList;
    std::vector<PendingDownload> pendingBundles;
    std::vector<PendingDownload> pendingFiles;
    std::shared_ptr<engine::WWW> request;
    std::optional<DownloadResult> result;
    std::string serverContentVersion = kDefaultServerContentVersion;
    bool restoreFinished = false;
    bool operationFinished = false;
    int progress = 0;
    int progressTotal = 0;
    bool filesDownloaded = false;
    int downloadCount = 0;
};

}  // namespace game

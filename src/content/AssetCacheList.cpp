/*
 * Brings downloadable content onto the device through coroutines that share the members request,
 * result, pendingBundles and pendingFiles. UpdateCache reads the server's version, then that
 * version's bundle list, and queues what differs from the saved list; RestoreBuiltIn empties the
 * cache and can queue the shipped bundles. Both hand their queues to DrainDownloads, which
 * alternates BundlePass and FilePass until few enough downloads are left. A pass reports trouble
 * only by setting result through Fail, so the operation has to test result after every drain. The
 * new list is saved last, because the next update takes it as the record of what the device holds.
 */
#include "content/AssetCacheList.h"

#include "engine/Random.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <fstream>

#include "content/ContentEntry.h"
#include "content/ContentStore.h"
#include "content/ContentUtility.h"
#include "core/AsciiCase.h"
#include "core/LoggedObject.h"
#include "engine/Caching.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "engine/WWW.h"
#include "presentation/DeviceQuality.h"
#include "services/NativeUtilities.h"
#include "services/SaveFolderMigration.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"

namespace game {

namespace {

namespace fs = std::filesystem;

class AssetCacheLog : public LoggedObject<AssetCacheLog> {
public:
    AssetCacheLog() { InitLogger("AssetCacheList"); }
};

// The length test comes first because the subtraction is unsigned: a suffix longer than the text
// would wrap to a huge offset and substr would throw.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

DeviceClass RunningDeviceClass() { return static_cast<DeviceClass>(DeviceQuality::GetDeviceClass()); }

std::string DataPath(std::string_view name) {
    return FileLocations::get_DataFolder() + AssetCacheList::kPathSeparator + std::string(name);
}

// The list of a file; a file that cannot be read or parsed is logged and counts as no list.
BundleList ReadListFile(const std::string& path) {
    try {
        return BundleList::LoadFromFile(path);
    } catch (const std::exception& error) {
        AssetCacheLog::Error("Bundle list '{0}' is unusable and is ignored: {1}", path, error.what());
        return BundleList();
    }
}

// Unlike ReadListFile, this tells a malformed list from an empty one. The server's text must stop
// the update when it cannot be parsed, or an empty list would be compared and saved in its place.
std::optional<BundleList> ParseList(const std::string& text, const std::string& url) {
    try {
        return BundleList::Parse(text);
    } catch (const std::exception& error) {
        AssetCacheLog::Error("Bundle list from '{0}' is malformed: {1}", url, error.what());
        return std::nullopt;
    }
}

}  // namespace

// The value is only a vehicle: initialising it runs the registration with the type registry during
// static initialisation.
const bool AssetCacheList::registered = [] {
    engine::TypeRegistry::Register<AssetCacheList, engine::MonoBehaviour>("AssetCacheList");
    return true;
}();

AssetCacheList::AssetCacheList() = default;

// ---------------------------------------------------------------------------
// helpers

void AssetCacheList::CopyShippedDataFiles(const std::string& source) { SaveFolderMigration::CopyFiles(source); }

bool AssetCacheList::CopyIfMissing(const std::string& source, const std::string& destination) {
    return SaveFolderMigration::CopyIfMissing(source, destination);
}

// The query starts with '?', so the address passed in must not already carry one. The result looks
// like "<url>?nocache=48213".
std::string AssetCacheList::AddCacheBuster(const std::string& url) {
    return url + kCacheBusterQuery + std::to_string(engine::Random::Range(0, 1000000));
}

// Trims by narrowing the view, so nothing is copied until the text has been accepted. "1.4.2\r\n"
// gives "1.4.2", while "1.4/2" and a text of blanks give none.
std::optional<std::string> AssetCacheList::ReadContentVersion(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // The length is measured after trimming, so 64 characters followed by a line break still pass.
    // "." and ".." need their own test because the loop below accepts dots.
    if (text.empty() || text.size() > kMaxVersionLength || text == "." || text == "..") return std::nullopt;
    // Refusing '/' and '%' keeps the answer a single path segment, which UpdateCache relies on
    // when it joins the version to the server root.
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter && c != '.' && c != '-' && c != '_') return std::nullopt;
    }
    return std::string(text);
}

bool AssetCacheList::IsHaltAnswer(std::string_view text) {
    // The text is compared untrimmed: a marker followed by a line break does not count as a halt.
    return text == FileLocations::get_ServerHaltMarker();
}

// Matching by ending lets callers pass a bare entry name, a list path with a folder in front, or
// the full bundle address RestoreBuiltIn builds.
bool AssetCacheList::IsPlainDataFile(std::string_view path) {
    const std::array<const std::string*, 4> names = {
        &FileLocations::get_MigratedFileName1(), &FileLocations::get_MigratedFileName2(),
        &FileLocations::get_MigratedFileName3(), &FileLocations::get_MigratedFileName4()};
    return std::any_of(names.begin(), names.end(), [path](const std::string* name) { return EndsWith(path, *name); });
}

// Works byte by byte, so "a b" becomes "a%20b" and a two-byte UTF-8 character becomes two escapes.
// '%' is not among the kept characters, so text that is already escaped is escaped again: "%20"
// turns into "%2520". Pass raw paths only.
std::string AssetCacheList::EscapeUriString(std::string_view text) {
    static constexpr std::string_view kKept = "-._~:/?#[]@!$&'()*+,;=";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative, and the shift below would index
        // outside the digit table without this cast.
        const auto byte = static_cast<unsigned char>(c);
        const bool alnum = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        if (alnum || kKept.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

std::string AssetCacheList::GetLocalListPath() { return DataPath(FileLocations::get_BundleListFile()); }

// Only records and logs the failure; it neither ends the operation nor clears a queue, so each
// caller returns by itself. The result shares ownership of the failed request, which may be null
// when no request was involved.
void AssetCacheList::Fail(DownloadStatus status, std::shared_ptr<engine::WWW> failed, std::string name,
                          std::string version) {
    result = DownloadResult{status, std::move(failed), std::move(name), std::move(version)};
    AssetCacheLog::Warn("Asset cache operation failed: {0}", result->ToString());
}

// ---------------------------------------------------------------------------
// probe

engine::IEnumerator AssetCacheList::ProbeServer() {
    operationFinished = false;
    result.reset();
    request = std::make_shared<engine::WWW>(
        AddCacheBuster(FileLocations::ContentServerFile(FileLocations::get_ServerProbeFile())),
        SingleRequestLimits(kProbeByteLimit));
    // An answer that is already there (an in-process host's) goes on in this frame.
    if (!request->get_isDone()) co_yield request;
    // A probe that cannot reach the server is no reason to stop.
    if (request->get_error().empty() && IsHaltAnswer(request->get_text()))
        Fail(DownloadStatus::ServerHalt, request, {}, {});
    request->Dispose();
    request.reset();
    operationFinished = true;
}

// Plain data files are left out of the kept versions because they live in the data folder, not in
// the asset cache. Name and version are passed together, so an older version of a listed bundle is
// not protected.
bool AssetCacheList::CleanUnlistedVersions() {
    const BundleList local = ReadListFile(GetLocalListPath());
    std::vector<engine::Caching::StoredVersion> kept;
    for (const BundleList::EntryPtr& entry : local.get_Entries())
        if (!IsPlainDataFile(entry->name)) kept.push_back({entry->GetCacheName(), entry->version});
    const bool cleaned = engine::Caching::CleanCacheExcept(kept);
    if (!cleaned) AssetCacheLog::Warn("The asset cache could not be cleaned of the versions no list names");
    return cleaned;
}

// ---------------------------------------------------------------------------
// update

engine::IEnumerator AssetCacheList::UpdateCache(bool baseOnly) {
    // Each way out of this coroutine sets operationFinished, and result tells success from
    // failure. The progress values are not reset here: they change only once the candidates are
    // known, so an update that ends earlier leaves the previous ones standing.
    operationFinished = false;
    result.reset();
    filesDownloaded = false;
    downloadCount = 0;
    while (!engine::Caching::get_ready()) co_yield nullptr;

    serverBaseAddress = FileLocations::get_ContentServerRoot();
    request = std::make_shared<engine::WWW>(
        AddCacheBuster(FileLocations::JoinUrl(serverBaseAddress, FileLocations::get_ContentVersionFile())),
        SingleRequestLimits(kVersionByteLimit));
    if (!request->get_isDone()) co_yield request;
    std::optional<std::string> version;
    if (request->get_error().empty()) {
        version = ReadContentVersion(request->get_text());
        if (!version)
            AssetCacheLog::Error("Content version from '{0}' is not a version name; the update stops",
                                 request->get_url());
    }
    // Reached both by a failed request and by an answer that is no version name; callers see
    // RequestFailed for either.
    if (!version) {
        // The result becomes an owner of the request, so dropping the member afterwards does not
        // destroy it. It is left undisposed here, unlike on the success path.
        Fail(DownloadStatus::RequestFailed, request, {}, {});
        request.reset();
        operationFinished = true;
        co_return;
    }
    serverContentVersion = std::move(*version);
    request->Dispose();
    request.reset();
    // The version names the folder the list and the bundles are in.
    serverBaseAddress = FileLocations::JoinUrl(FileLocations::JoinUrl(serverBaseAddress, serverContentVersion), "");

    const std::string localPath = GetLocalListPath();
    localList = ReadListFile(localPath);

    request = std::make_shared<engine::WWW>(
        AddCacheBuster(FileLocations::JoinUrl(serverBaseAddress, FileLocations::get_BundleListFile())),
        SingleRequestLimits(kListByteLimit));
    if (!request->get_isDone()) co_yield request;
    std::optional<BundleList> parsed;
    if (request->get_error().empty()) parsed = ParseList(request->get_text(), request->get_url());
    if (!parsed) {
        Fail(DownloadStatus::RequestFailed, request, {}, {});
        request.reset();
        operationFinished = true;
        co_return;
    }
    serverList = std::move(*parsed);
    request->Dispose();
    request.reset();

    // Equal digests end the update as a success with a download count of zero, before any entry,
    // cached bundle or data file is looked at. This is why a list may be saved only when its
    // content is in place.
    if (serverList.get_Digest() == localList.get_Digest()) {
        operationFinished = true;
        co_return;
    }

    const DeviceClass deviceClass = RunningDeviceClass();
    const std::vector<BundleList::EntryPtr> candidates = serverList.Select(deviceClass, baseOnly);
    const std::string defaultVariant(ContentStore::DefaultVariant);
    if (!baseOnly) {
        // Entries outside the download selection keep what the device knows of
        // them, so the saved list does not claim versions the cache lacks.
        std::vector<BundleList::EntryPtr> walked = serverList.Select(deviceClass, true);
        // Entries are adjusted in place because the server's list is what gets saved. One that
        // equals its local counterpart takes over the local version. One that differs and is no
        // candidate takes the local checksum: with A on the device and B on the server, A is
        // saved, so a later comparison still sees a difference.
        std::size_t index = 0;
        while (index < walked.size()) {
            BundleListEntry& e = *walked[index];
            const BundleList::EntryPtr c = localList.Find(e.name, e.minimumClass, e.maximumClass, defaultVariant);
            if (c && c->Equals(e)) {
                e.version = c->version;
                if (engine::Caching::IsVersionCached(e.name, e.version, e.GetCacheName())) {
                    walked.erase(walked.begin() + static_cast<std::ptrdiff_t>(index));
                    // The erase moved the next entry to this index, so the index must not advance.
                    continue;
                }
            } else if (c) {
                const bool candidate = std::any_of(candidates.begin(), candidates.end(),
                                                   [&c](const BundleList::EntryPtr& d) { return d->name == c->name; });
                if (!candidate) e.checksum = c->checksum;
            }
            ++index;
        }
    }

    // This is the last index, not the count: 12 candidates give 11 and none give -1, while
    // progress ends at 12.
    progressTotal = static_cast<int>(candidates.size()) - 1;
    progress = 0;
    // An earlier operation can return with downloads still queued, for instance after a refused
    // data file name, and those must not be drained as part of this one.
    pendingBundles.clear();
    pendingFiles.clear();
    for (const BundleList::EntryPtr& candidate : candidates) {
        BundleListEntry& e = *candidate;
        // The version is a count kept on the device. An unchanged entry keeps the local number, a
        // changed one gets the next (3 becomes 4), so the cache is asked for a version it was not
        // asked for before, and an entry without a local counterpart keeps the number from the
        // server's list. It must be settled before QueueBundle passes it to the request.
        const BundleList::EntryPtr c = localList.Find(e.name, e.minimumClass, e.maximumClass, e.variant);
        bool download = true;
        if (c && c->Equals(e)) {
            e.version = c->version;
            // A data file the device lost is fetched again, or the check below would fail every update.
            std::error_code missing;
            download = IsPlainDataFile(e.name) && !fs::exists(DataFileTarget(e), missing);
        } else if (c) {
            e.version = c->version + 1;
        }
        if (download) {
            const std::string fileName = e.GetFileName();
            // The file name acts as a folder in front of the entry's name; without one the entry
            // lies directly in the version's folder.
            const std::string path = fileName.empty() ? e.name : fileName + kPathSeparator + e.name;
            const std::string url = EscapeUriString(FileLocations::JoinUrl(serverBaseAddress, path));
            if (IsPlainDataFile(path)) {
                // For the default variant DataFileTarget adds no subfolder, so the variant never
                // becomes part of a path and needs no check. The check runs before the request is
                // made, so nothing is fetched for a refused name.
                const bool defaultFolder = e.variant == defaultVariant;
                if (!ContentEntry::IsSafeName(e.name) || (!defaultFolder && !ContentEntry::IsSafeName(e.variant))) {
                    AssetCacheLog::Error("Bundle list names the data file '{0}' (variant '{1}'), which is not a safe "
                                         "relative name; the update stops",
                                         e.name, e.variant);
                    Fail(DownloadStatus::UpdateDownloadFailed, nullptr, e.name, std::to_string(e.version));
                    operationFinished = true;
                    co_return;
                }
                pendingFiles.push_back(
                    {candidate, std::make_shared<engine::WWW>(url, DownloadLimits(kDataFileByteLimit)), 0, 0});
                // Set when a file is queued, not when it arrives, so it stays true if the update
                // fails later.
                filesDownloaded = true;
            } else {
                (void)QueueBundle(candidate, url);
            }
        }
        ++progress;
        // Returns at once while fewer downloads than the batch size are pending, so the early
        // candidates are queued without waiting.
        co_yield DrainDownloads(DownloadStatus::UpdateDownloadFailed, downloadBatchSize);
        if (result) {
            operationFinished = true;
            co_return;
        }
    }
    // A threshold of 0 waits for everything still in flight.
    co_yield DrainDownloads(DownloadStatus::UpdateDownloadFailed, 0);
    if (result) {
        operationFinished = true;
        co_return;
    }

    // The missing-file check comes first: a list saved with a file missing
    // would match the server's next time, and the file would never be fetched.
    const std::string language = ContentUtility::GetContentLanguage();
    // Goes through the whole list, not just the candidates, and looks in the content language's
    // folder whatever the entry's variant is.
    for (const BundleList::EntryPtr& entry : serverList.get_Entries()) {
        if (!IsPlainDataFile(entry->name)) continue;
        std::error_code error;
        const std::string expected =
            FileLocations::get_DataFolder() + kPathSeparator + language + kPathSeparator + entry->name;
        if (!fs::exists(expected, error)) {
            Fail(DownloadStatus::FileMissing, nullptr, entry->name, std::to_string(entry->version));
            operationFinished = true;
            co_return;
        }
    }
    try {
        serverList.Save(localPath, language);
    } catch (const std::exception& error) {
        AssetCacheLog::Error("Bundle list '{0}' not saved: {1}", localPath, error.what());
        Fail(DownloadStatus::UpdateDownloadFailed, nullptr, FileLocations::get_BundleListFile(), {});
        operationFinished = true;
        co_return;
    }
    if (downloadCount > 0)
        engine::Debug::Log(kUpdatedLogPrefix + serverContentVersion + ", " + std::to_string(downloadCount) +
                           (downloadCount == 1 ? " download" : " downloads"));
    operationFinished = true;
}

// ---------------------------------------------------------------------------
// restore

engine::IEnumerator AssetCacheList::RestoreBuiltIn(bool queueBundles) {
    // Completion is signalled by restoreFinished; operationFinished is not touched, so a caller
    // must wait on the right flag for the operation it started.
    result.reset();
    restoreFinished = false;
    downloadCount = 0;
    while (!engine::Caching::get_ready()) co_yield nullptr;
    if (!engine::Caching::CleanCache()) AssetCacheLog::Warn("The asset cache could not be emptied before the restore");

    builtInList = ReadListFile(
        ContentUtility::JoinPath(ContentUtility::GetStreamingBundleFolder(), FileLocations::get_BundleListFile()));
    pendingBundles.clear();
    pendingFiles.clear();
    // Without queueBundles the cache stays empty and only the shipped list is saved as the local
    // one.
    if (queueBundles) {
        const std::vector<BundleList::EntryPtr> candidates = builtInList.Select(RunningDeviceClass(), true);
        progressTotal = static_cast<int>(candidates.size()) - 1;
        progress = 0;
        for (const BundleList::EntryPtr& candidate : candidates) {
            const std::string path = ContentUtility::GetBundleUrl(candidate->name, candidate->GetFileName());
            // Plain data files do not belong in the asset cache; CopyShippedDataFiles is the way
            // for shipped ones. Skipping also bypasses the progress step, so progress can end
            // below the number of candidates.
            if (IsPlainDataFile(path)) continue;
            (void)QueueBundle(candidate, path);
            co_yield DrainDownloads(DownloadStatus::RestoreDownloadFailed, downloadBatchSize);
            if (result) {
                restoreFinished = true;
                co_return;
            }
            ++progress;
        }
        co_yield DrainDownloads(DownloadStatus::RestoreDownloadFailed, 0);
        if (result) {
            restoreFinished = true;
            co_return;
        }
    }
    try {
        // From here on the shipped list is what the next update compares the server's list with.
        builtInList.Save(GetLocalListPath(), ContentUtility::GetContentLanguage());
    } catch (const std::exception& error) {
        AssetCacheLog::Error("Bundle list '{0}' not saved: {1}", GetLocalListPath(), error.what());
        Fail(DownloadStatus::RestoreDownloadFailed, nullptr, FileLocations::get_BundleListFile(), {});
    }
    restoreFinished = true;
}

// ---------------------------------------------------------------------------
// draining

engine::IEnumerator AssetCacheList::DrainDownloads(DownloadStatus code, int threshold) {
    // With a threshold of 10, nine pending downloads return at once and ten are worked until at
    // most nine are left; 0 and 1 both run until none is left. The loop watches only the count,
    // not result: a failing pass empties its own queue, which lowers the count, while the other
    // queue may still be worked before the caller sees the failure.
    while (true) {
        const int pending = get_PendingCount();
        if (pending < 1 || pending < threshold) co_return;
        co_yield BundlePass(code);
        co_yield FilePass(code);
    }
}

engine::IEnumerator AssetCacheList::FilePass(DownloadStatus code) {
    bool running = false;
    // Walking from the back lets the erase below remove an entry without shifting those not yet
    // visited. The decrement inside the condition ends the unsigned loop properly at zero, also
    // for an empty queue.
    for (std::size_t i = pendingFiles.size(); i-- > 0;) {
        PendingDownload& download = pendingFiles[i];
        if (!download.request->get_isDone()) {
            running = true;
            continue;
        }
        bool failed = !download.request->get_error().empty();
        if (!failed) {
            const std::string digest = ContentUtility::GetDigest(download.request->get_bytes(), false);
            if (!EqualsIgnoringCase(digest, download.entry->checksum)) {
                AssetCacheLog::Warn("Data file '{0}' from '{1}' has the digest {2}, not the list's checksum '{3}'",
                                    download.entry->name, download.request->get_url(), digest,
                                    download.entry->checksum);
                failed = true;
            }
        }
        if (failed) {
            // With a retry limit of 3 a file is requested four times at most: once at first and
            // three times again. A wrong digest uses up the same allowance as a transport error.
            if (download.retries >= retryLimit) {
                // Fail has to come before the clear, because download refers to an element of the
                // queue being emptied.
                Fail(code, download.request, download.entry->name, std::to_string(download.entry->version));
                pendingFiles.clear();
                co_return;
            }
            // Copied out first, since the request it comes from is disposed and replaced next.
            const std::string url = download.request->get_url();
            download.request->Dispose();
            download.request = std::make_shared<engine::WWW>(url, DownloadLimits(kDataFileByteLimit));
            ++download.retries;
            running = true;
            continue;
        }
        // A write error is not retried; StoreFile has already set the result.
        if (!StoreFile(download, code)) {
            pendingFiles.clear();
            co_return;
        }
        pendingFiles.erase(pendingFiles.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Gives up one frame only while something is in flight, so the drain does not spin. A sweep
    // that finished everything returns without delay.
    if (running) co_yield nullptr;
}

// Serves both the missing-file test in UpdateCache and the write in StoreFile, so the two must
// keep agreeing on the path. Variant "de" and name "x" give "<data folder>/de/x".
std::string AssetCacheList::DataFileTarget(const BundleListEntry& entry) {
    std::string folder = FileLocations::get_DataFolder() + kPathSeparator;
    if (entry.variant != ContentStore::DefaultVariant) folder += entry.variant + kPathSeparator;
    return folder + entry.name;
}

bool AssetCacheList::StoreFile(const PendingDownload& download, DownloadStatus code) {
    const BundleListEntry& entry = *download.entry;
    const std::string target = DataFileTarget(entry);
    std::error_code error;
    bool written = false;
    try {
        // The error code is not examined: if the folder could not be made, opening the file fails
        // and the stream state below shows it.
        fs::create_directories(fs::path(target).parent_path(), error);
        ContentUtility::DeleteFileIfExists(target);
        std::ofstream file(target, std::ios::binary | std::ios::trunc);
        const std::vector<std::uint8_t>& bytes = download.request->get_bytes();
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing comes before the test because buffered bytes may reach the disk only here, and a
        // failed flush then shows in the stream state.
        file.close();
        written = static_cast<bool>(file);
    } catch (const std::exception& failure) {
        AssetCacheLog::Error("Data file '{0}' not written: {1}", target, failure.what());
    }
    if (!written) {
        AssetCacheLog::Error("Data file '{0}' could not be written", target);
        Fail(code, download.request, entry.name, std::to_string(entry.version));
        return false;
    }
    // The bytes are borrowed from the request, so it can be disposed only after they are written.
    download.request->Dispose();
    NativeUtilities::ExcludeFromBackup("file://" + target);
    ++downloadCount;
    return true;
}

// Sweeps from the back for the same reason as FilePass, but compares no digest: a request without
// an error counts as arrived.
engine::IEnumerator AssetCacheList::BundlePass(DownloadStatus code) {
    bool running = false;
    for (std::size_t i = pendingBundles.size(); i-- > 0;) {
        PendingDownload& download = pendingBundles[i];
        if (!download.request->get_isDone()) {
            running = true;
            continue;
        }
        const std::string& error = download.request->get_error();
        if (!error.empty()) {
            // The empty test matters: searching for an empty text succeeds in any string, so every
            // error would count as a restart. Setting the text to empty therefore turns restarts
            // off.
            const bool restart = !restartErrorText.empty() && error.find(restartErrorText) != std::string::npos;
            // The two counters are independent. With the default limits of 10 restarts and 3
            // retries, one bundle can be requested up to 14 times before it fails.
            const bool exhausted = restart ? download.restarts >= get_RestartLimit() : download.retries >= retryLimit;
            if (exhausted) {
                Fail(code, download.request, download.entry->name, std::to_string(download.entry->version));
                pendingBundles.clear();
                co_return;
            }
            const std::string url = download.request->get_url();
            download.request->Dispose();
            // The same version and cache name are passed again, so the new request is for the same
            // cached version as the first.
            download.request = engine::WWW::LoadFromCacheOrDownload(
                url, download.entry->version, download.entry->GetCacheName(), DownloadLimits(kBundleByteLimit));
            // A restart does not hold the pass: the next pass finds the new request running.
            if (restart) ++download.restarts;
            else ++download.retries;
            continue;
        }
        // The engine opens a downloaded bundle only when asked (get_assetBundle), so
        // nothing was loaded from it: the cached copy is all that stays.
        if (!download.request->get_fromCache()) ++downloadCount;
        download.request->Dispose();
        pendingBundles.erase(pendingBundles.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (running) co_yield nullptr;
}

// The entry's version is read here and given to the request, so it must be final before the call.
// The entry is moved into the queue only after its last use.
std::shared_ptr<engine::WWW> AssetCacheList::QueueBundle(BundleList::EntryPtr entry, const std::string& url) {
    std::shared_ptr<engine::WWW> download = engine::WWW::LoadFromCacheOrDownload(
        url, entry->version, entry->GetCacheName(), DownloadLimits(kBundleByteLimit));
    pendingBundles.push_back({std::move(entry), download, 0, 0});
    return download;
}

// The same time serves as stall limit and as total limit, which suits short answers.
engine::WWWLimits AssetCacheList::SingleRequestLimits(std::int64_t byteLimit) const {
    return {.byteLimit = byteLimit, .stallTimeout = requestTimeout, .timeout = requestTimeout};
}

// No total time is set, because a large bundle on a slow connection may rightly take longer than
// the request time-out as long as bytes keep coming.
engine::WWWLimits AssetCacheList::DownloadLimits(std::int64_t byteLimit) const {
    return {.byteLimit = byteLimit, .stallTimeout = requestTimeout, .timeout = {}};
}

// An explicitly set 0 counts as set and allows no restart. Otherwise the configuration is asked on
// each call, and BundlePass calls this only for errors that hold the restart text.
int AssetCacheList::get_RestartLimit() const {
    if (restartLimit) return *restartLimit;
    return ConfigKeys::GetInt(kRestartLimitEntry, kDefaultRestartLimit);
}

}  // namespace game

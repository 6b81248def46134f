#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "content/ContentUtility.h"
#include "core/LoggedObject.h"
#include "core/PersistentMonoSingleton.h"
#include "engine/Application.h"
#include "engine/Coroutine.h"
#include "services/HttpRequest.h"
#include "storage/ConfigKeys.h"
#include "storage/DateTime.h"
#include "storage/FileLocations.h"
#include "storage/TimeSpan.h"

namespace game {

// The logger of the data-file holders.
class DataFileLog : public LoggedObject<DataFileLog> {
public:
    DataFileLog();
};

// A persistent singleton that owns one data file: it reads the best local copy
// (the cached download, else the shipped one), asks the content server for the
// file's digest (the entity tag of a HEAD query), downloads the file when the
// digests differ, accepts the download only when its digest equals the
// server's and IsValidFile passes, keeps it in the cache folder and reads it.
// It checks again every get_RefreshInterval while the game runs.
//
// One request per holder at a time: the request slot is the loading lock.
// Every way out of a download (failure, digest mismatch, rejected file, a
// throwing IsValidFile or LoadFile) releases the slot and completes the waiting
// load callbacks, with true only when a file was installed: a transfer that
// worked but brought a mismatched or invalid file left the holder without
// current data, and reporting it as a success would hide that.
//
// No server check runs before the first LoadLocal or Load, nor against the
// default content server while none is given (FileLocations::get_HasContentServer).
// Main thread only.
template <class T>
class DataFileSingleton : public PersistentMonoSingleton<T> {
public:
    using LoadCallback = std::function<void(bool ok)>;
    using LoadedHandler = std::function<void(const std::string& path)>;

    static constexpr const char* kTemporarySuffix = ".download";
    static constexpr int kRefreshSeconds = ConfigKeys::DataFileRefreshSeconds;
    static constexpr int kMaxAgeSeconds = ConfigKeys::DataFileMaxAgeSeconds;

    // loading
    // Queues the callback (may be empty) and starts a server check unless a
    // request runs; the callback gets true once the holder has current data,
    // false when the check, the download or the install failed.
    void Load(LoadCallback callback = {});
    // Reads the best local file at once (no network) and makes a check due.
    void LoadLocal();

    // Loaded event: raised with the path whenever a file has been read in.
    int add_Loaded(LoadedHandler handler);
    void remove_Loaded(int token) { loadedHandlers.erase(token); }

    // state
    [[nodiscard]] float get_Progress() const { return request ? progress.load() : 1.0f; }
    [[nodiscard]] bool get_IsDownloading() const { return request != nullptr; }
    [[nodiscard]] const std::string& get_LocalDigest() const { return localDigest; }
    // None when the last check failed or none ran.
    [[nodiscard]] const std::optional<std::string>& get_RemoteDigest() const { return remoteDigest; }
    [[nodiscard]] const DateTime& get_NextCheck() const { return nextCheck; }
    void set_NextCheck(const DateTime& value) { nextCheck = value; }
    [[nodiscard]] bool get_CheckDone() const { return checkDone; }
    // True once a file has been read in.
    [[nodiscard]] bool get_HasData() const { return hasData; }
    // UTC time of the last check or read that left the holder with data;
    // MaxValue while it has none.
    [[nodiscard]] const DateTime& get_LastCheck() const { return lastCheck; }
    void set_LastCheck(const DateTime& value) { lastCheck = value; }

    // Copies the shipped file over the cached one; nothing without a shipped
    // file. Copy errors reach the caller.
    void CopyBundledFile();
    // A download's progress report in percent; the download routine binds it to
    // its request, whose reports arrive on the request's worker thread.
    void OnDownloadProgress(float percent) { progress = percent * 0.01f; }

    // settings (virtual; a concrete class supplies the file name and its reading)
    [[nodiscard]] virtual std::string get_Url();
    [[nodiscard]] virtual std::string get_LoadedPath();
    [[nodiscard]] virtual bool IsValidFile(const std::string& path) = 0;
    virtual void LoadFile(const std::string& path) = 0;
    [[nodiscard]] virtual std::string get_FileName() const = 0;
    [[nodiscard]] virtual TimeSpan get_RefreshInterval() const { return TimeSpan::FromSeconds(kRefreshSeconds); }
    [[nodiscard]] virtual bool get_RefreshEnabled() const { return true; }
    [[nodiscard]] virtual int get_DownloadRetries() const { return 3; }
    [[nodiscard]] virtual int get_CheckRetries() const { return 2; }
    // The check request's time limit in milliseconds.
    [[nodiscard]] virtual int get_CheckOption() const { return 2500; }
    // The largest download taken: a data file is text of a few kilobytes.
    [[nodiscard]] virtual std::int64_t get_MaxDownloadBytes() const { return std::int64_t{16} << 20; }
    // The content server root, where the content update finds everything else and which a
    // run can point at a server; FileLocations::get_ContentUrl is the service host's
    // composed path, which nothing here serves, so data files are not fetched from it.
    [[nodiscard]] virtual std::string get_BaseUrl() const { return FileLocations::get_ContentServerRoot(); }
    [[nodiscard]] virtual std::string get_CacheFolder() const { return engine::Application::get_temporaryCachePath(); }
    [[nodiscard]] virtual std::string get_ShippedFolder() const {
        return engine::Application::get_streamingAssetsPath();
    }
    [[nodiscard]] virtual std::string get_CachePath();
    [[nodiscard]] virtual std::string get_TemporaryPath();
    [[nodiscard]] virtual std::string get_ShippedPath();
    [[nodiscard]] virtual bool get_KeepCacheCopy() const { return true; }

    // messages
    void Update() override;
    // On resume: a check due within kMaxAgeSeconds (or overdue) runs at once, and a
    // holder with data counts the resume as its last check.
    void OnApplicationPause(bool paused) override;

protected:
    DataFileSingleton() = default;

    engine::IEnumerator CheckRoutine();
    engine::IEnumerator DownloadRoutine();

private:
    // Reads the file in; false (logged) when IsValidFile or LoadFile threw.
    bool Install(const std::string& path);
    void RaiseLoaded(const std::string& path);
    void CompleteLoad(bool ok);
    [[nodiscard]] DateTime NextCheckAfterNow() const {
        return get_RefreshEnabled() ? DateTime::get_UtcNow() + get_RefreshInterval() : DateTime::MaxValue();
    }

    std::string loadedPath;
    std::string url;
    std::string cachePath;
    std::string temporaryPath;
    std::string shippedPath;
    std::string localDigest;
    std::optional<std::string> remoteDigest;
    DateTime nextCheck = DateTime::MaxValue();
    // Written by the request's worker (OnDownloadProgress): declared before the
    // request, so it outlives the request's wait for that worker.
    std::atomic<float> progress{1.0f};
    std::unique_ptr<HttpRequest> request;
    DateTime lastCheck = DateTime::MaxValue();
    bool checkDone = false;
    bool hasData = false;
    std::vector<LoadCallback> loadCallbacks;
    std::map<int, LoadedHandler> loadedHandlers;
    int nextLoadedToken = 1;
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
void DataFileSingleton<T>::Load(LoadCallback callback) {
    if (callback) loadCallbacks.push_back(std::move(callback));
    if (get_IsDownloading()) return;
    if (!FileLocations::get_HasContentServer() && get_BaseUrl() == FileLocations::get_ContentServerRoot()) {
        // Nothing to ask: the local copy stays, and no check is due again.
        nextCheck = DateTime::MaxValue();
        CompleteLoad(false);
        return;
    }
    const std::string base = get_BaseUrl();
    if (url.compare(0, base.size(), base) != 0) url.clear();
    this->StartCoroutine(CheckRoutine());
}

template <class T>
void DataFileSingleton<T>::LoadLocal() {
    const std::string cache = get_CachePath();
    const std::string temporary = get_TemporaryPath();
    try {
        std::error_code error;
        if (std::filesystem::exists(temporary, error)) ContentUtility::CopyFile(temporary, cache);
    } catch (const std::exception& error) {
        DataFileLog::Error("Data file {0}: left-over download not kept: {1}", get_FileName(), error.what());
    }
    checkDone = false;
    bool cacheValid = false;
    try {
        cacheValid = IsValidFile(cache);
    } catch (const std::exception& error) {
        DataFileLog::Error("Data file {0}: cache check failed: {1}", get_FileName(), error.what());
    }
    if (cacheValid && Install(cache)) {
        loadedPath = cache;
    } else {
        ContentUtility::DeleteFileIfExists(cache);
        const std::string shipped = get_ShippedPath();
        (void)Install(shipped);
        loadedPath = shipped;
    }
    RaiseLoaded(loadedPath);
    nextCheck = get_RefreshEnabled() ? DateTime::get_UtcNow() : DateTime::MaxValue();
}

template <class T>
int DataFileSingleton<T>::add_Loaded(LoadedHandler handler) {
    const int token = nextLoadedToken++;
    if (handler) loadedHandlers.emplace(token, std::move(handler));
    return token;
}

template <class T>
std::string DataFileSingleton<T>::get_Url() {
    if (url.empty()) url = FileLocations::JoinUrl(get_BaseUrl(), get_FileName());
    return url;
}

template <class T>
std::string DataFileSingleton<T>::get_LoadedPath() {
    if (loadedPath.empty()) loadedPath = get_CachePath();
    return loadedPath;
}

template <class T>
std::string DataFileSingleton<T>::get_CachePath() {
    if (cachePath.empty()) cachePath = ContentUtility::JoinPath(get_CacheFolder(), get_FileName());
    return cachePath;
}

template <class T>
std::string DataFileSingleton<T>::get_TemporaryPath() {
    if (temporaryPath.empty()) temporaryPath = get_CachePath() + kTemporarySuffix;
    return temporaryPath;
}

template <class T>
std::string DataFileSingleton<T>::get_ShippedPath() {
    if (shippedPath.empty()) shippedPath = ContentUtility::JoinPath(get_ShippedFolder(), get_FileName());
    return shippedPath;
}

template <class T>
void DataFileSingleton<T>::Update() {
    if (get_IsDownloading()) return;
    if (nextCheck < DateTime::get_UtcNow()) {
        Load();
        return;
    }
    if (checkDone && remoteDigest && !remoteDigest->empty() && (localDigest.empty() || localDigest != *remoteDigest)) {
        checkDone = false;
        this->StartCoroutine(DownloadRoutine());
        return;
    }
    CompleteLoad(true);
}

template <class T>
void DataFileSingleton<T>::OnApplicationPause(bool paused) {
    if (paused) return;
    const DateTime now = DateTime::get_UtcNow();
    const DateTime window = now + TimeSpan::FromSeconds(kMaxAgeSeconds);
    if (hasData && lastCheck <= window) lastCheck = now;
    if (get_RefreshEnabled() && nextCheck <= window) nextCheck = now;
}

template <class T>
void DataFileSingleton<T>::CopyBundledFile() {
    const std::string shipped = get_ShippedPath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(shipped, error)) return;
    const std::string cache = get_CachePath();
    std::filesystem::create_directories(std::filesystem::path(cache).parent_path(), error);
    ContentUtility::CopyFile(shipped, cache);
}

template <class T>
engine::IEnumerator DataFileSingleton<T>::CheckRoutine() {
    if (get_IsDownloading()) co_return;
    progress = 0.0f;
    request = std::make_unique<HttpRequest>();
    request->set_Retries(get_CheckRetries());
    request->QueryEntityTag(get_Url(), get_CheckOption());
    while (request->get_IsBusy()) co_yield nullptr;
    progress = 1.0f;
    if (request->get_Error().empty()) {
        remoteDigest = request->get_EntityTag();
        checkDone = true;
        if (hasData) lastCheck = DateTime::get_UtcNow();
    } else {
        DataFileLog::Warn("Data file {0}: digest check failed: {1}", get_FileName(), request->get_Error());
        remoteDigest.reset();
    }
    request.reset();
    nextCheck = NextCheckAfterNow();
    if (!remoteDigest) CompleteLoad(false);
}

template <class T>
engine::IEnumerator DataFileSingleton<T>::DownloadRoutine() {
    if (get_IsDownloading()) co_return;
    progress = 0.0f;
    const std::string temporary = get_TemporaryPath();
    std::error_code folderError;
    std::filesystem::create_directories(std::filesystem::path(temporary).parent_path(), folderError);
    request = std::make_unique<HttpRequest>();
    request->set_Retries(get_DownloadRetries());
    request->set_MaxBytes(get_MaxDownloadBytes());
    request->Download(get_Url(), temporary, {},
                      [this](int percentage) { OnDownloadProgress(static_cast<float>(percentage)); }, -1);
    while (request->get_IsBusy()) co_yield nullptr;
    progress = 1.0f;
    const std::string transferError = request->get_Error();
    bool applied = false;
    if (!transferError.empty()) {
        DataFileLog::Warn("Data file {0}: download failed: {1}", get_FileName(), transferError);
    } else {
        const std::string digest = ContentUtility::GetFileDigest(temporary, false);
        bool valid = false;
        if (remoteDigest && digest == *remoteDigest) {
            try {
                valid = IsValidFile(temporary);
            } catch (const std::exception& error) {
                DataFileLog::Error("Data file {0}: file check failed: {1}", get_FileName(), error.what());
            }
            if (!valid) DataFileLog::Warn("Data file {0}: downloaded file rejected", get_FileName());
        } else {
            DataFileLog::Warn("Data file {0}: downloaded digest {1} differs from the server's {2}", get_FileName(),
                              digest, remoteDigest.value_or(""));
        }
        if (valid) {
            try {
                if (get_KeepCacheCopy()) {
                    const std::string cache = get_CachePath();
                    ContentUtility::CopyFile(temporary, cache);
                    if (Install(cache)) {
                        loadedPath = cache;
                        applied = true;
                    }
                } else if (Install(temporary)) {
                    loadedPath = temporary;
                    applied = true;
                }
            } catch (const std::exception& error) {
                DataFileLog::Error("Data file {0}: download not installed: {1}", get_FileName(), error.what());
            }
            if (applied) checkDone = true;
        }
    }
    ContentUtility::DeleteFileIfExists(temporary);
    request.reset();
    if (applied) RaiseLoaded(get_LoadedPath());
    CompleteLoad(applied);
}

template <class T>
bool DataFileSingleton<T>::Install(const std::string& path) {
    try {
        LoadFile(path);
    } catch (const std::exception& error) {
        DataFileLog::Error("Data file {0}: {1} not read: {2}", get_FileName(), path, error.what());
        return false;
    }
    localDigest = ContentUtility::GetFileDigest(path, false);
    hasData = true;
    lastCheck = DateTime::get_UtcNow();
    return true;
}

template <class T>
void DataFileSingleton<T>::RaiseLoaded(const std::string& path) {
    const std::map<int, LoadedHandler> handlers = loadedHandlers;
    for (const auto& [token, handler] : handlers) handler(path);
}

template <class T>
void DataFileSingleton<T>::CompleteLoad(bool ok) {
    if (loadCallbacks.empty()) return;
    const std::vector<LoadCallback> callbacks = std::move(loadCallbacks);
    loadCallbacks.clear();
    for (const LoadCallback& callback : callbacks) callback(ok);
}

}  // namespace game

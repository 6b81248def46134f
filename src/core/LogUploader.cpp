/*
 * Posts log files by way of one path remembered in PlayerPrefs: UploadPending sends the remembered
 * file, then stores the current one in its place. Start does this with the LogManager's file, and
 * OnLogMessage does it with the uploader's own file, opened at the first captured message. When
 * that message arrives on another thread, the path waits in openedOffThread until Update picks it
 * up. The instance lock is not recursive, so it is released before anything that may log or call
 * get_LogPath.
 */
#include "core/LogUploader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "core/EngineLogEvents.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "engine/TypeRegistry.h"
#include "engine/WWW.h"
#include "engine/WWWForm.h"
#include "storage/ConfigKeys.h"

namespace game {

namespace fs = std::filesystem;

namespace {

std::mutex settingsLock;
std::optional<bool> buildFlagOverride;

std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
    // Binary mode keeps the bytes as stored; the whole file is held in memory for the request.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw engine::IOException("Log upload: cannot read '" + path + "'");
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder as the file system resolves it, so that ".." or a link cannot lead outside.
fs::path Resolved(const fs::path& path) {
    std::error_code error;
    // Accepts paths whose last parts do not exist yet. A failure yields an empty path, which
    // IsInLogFolder refuses.
    fs::path resolved = fs::weakly_canonical(path, error);
    return error ? fs::path() : resolved;
}

void WriteLine(std::FILE* file, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fputc('\n', file);
    // Flushed line by line, so the lines written so far have left the process's buffer if it ends
    // abruptly.
    std::fflush(file);
}

}  // namespace

// Runs during static initialisation, registering the type under its name before any instance is
// needed.
const bool LogUploader::registered = [] {
    engine::TypeRegistry::Register<LogUploader, engine::MonoBehaviour>("LogUploader");
    return true;
}();

LogUploader::LogUploader() : url(ConfigKeys::GetValue(kUrlKey).value_or("")) {}

bool LogUploader::get_BuildFlag() {
    std::lock_guard<std::mutex> guard(settingsLock);
    return buildFlagOverride.value_or(ConfigKeys::get_BuildFlag());
}

void LogUploader::set_BuildFlagOverride(std::optional<bool> value) {
    std::lock_guard<std::mutex> guard(settingsLock);
    buildFlagOverride = value;
}

std::string LogUploader::OwnLogFolder() {
    return (fs::path(engine::Application::get_persistentDataPath()) / kOwnLogFolder).string();
}

bool LogUploader::IsInLogFolder(const std::string& path) {
    if (path.empty()) return false;
    const fs::path folder = Resolved(fs::path(path).parent_path());
    // Without this check, two folders that both failed to resolve would compare equal and the path
    // would be accepted.
    if (folder.empty()) return false;
    // Only the direct parent counts: a file in a subfolder is refused, and so is
    // "<cache>/../a.txt", whose parent resolves to the folder above.
    return folder == Resolved(engine::Application::get_temporaryCachePath()) || folder == Resolved(OwnLogFolder());
}

std::string LogUploader::get_LogPath() const {
    std::lock_guard<std::mutex> guard(lock);
    return logPath;
}

// --- messages ---------------------------------------------------------------

void LogUploader::Start() {
    if (get_BuildFlag()) {
        Destroy(this);
        return;
    }
    if (started) return;
    // Set before the endpoint check, so an endpoint given later does not attach the capture unless
    // started is cleared first.
    started = true;
    if (url.empty()) return;
    // Zero means no listener; the check prevents a second subscription if Start runs again after
    // set_Started(false).
    if (listenerId == 0)
        listenerId = EngineLogEvents::AddLogReceived(
            [this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
                OnLogMessage(message, stackTrace, type);
            });
    (void)LogManager::GetLogger({});
    // The root logger is requested first so that the log file is configured by now. With no such
    // file the path is empty and the older pending entry stays untouched.
    UploadPending(LogManager::get_LogFilePath());
}

void LogUploader::Update() {
    std::string opened;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Takes and clears the path in one step, so each opened file is handled once and the lock
        // is free during UploadPending.
        opened.swap(openedOffThread);
    }
    if (!opened.empty()) UploadPending(opened);
}

void LogUploader::OnApplicationPause(bool paused) {
    if (paused) Flush();
}

void LogUploader::OnApplicationQuit() {
    PersistentMonoSingleton<LogUploader>::OnApplicationQuit();
    CloseAndUpload();
}

void LogUploader::OnDestroy() {
    // Unsubscribing precedes closing, because the listener captures this and a later message would
    // open a new file.
    if (listenerId != 0) {
        EngineLogEvents::RemoveLogReceived(listenerId);
        listenerId = 0;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        CloseWriterLocked();
    }
    PersistentMonoSingleton<LogUploader>::OnDestroy();
}

// --- uploading --------------------------------------------------------------

void LogUploader::UploadPending(const std::string& currentPath) {
    if (currentPath.empty() || IsOff()) return;
    const std::string pending = engine::PlayerPrefs::GetString(kPendingKey);
    if (!pending.empty() && pending != currentPath) {
        if (!IsInLogFolder(pending)) {
            engine::Debug::LogWarning("Log upload: the pending log '" + pending +
                                      "' lies outside the game's log folders; it is dropped.");
        } else {
            std::error_code error;
            // A remembered file may not exist, and is then skipped. The bytes are read here,
            // before the coroutine starts.
            if (fs::is_regular_file(pending, error)) StartCoroutine(UploadRoutine(pending, ReadAllBytes(pending)));
        }
    }
    // Replaces the entry even while the old file is being sent. With A pending and B current, the
    // key becomes B, and when A's request ends UploadRoutine sees B and leaves it.
    engine::PlayerPrefs::SetString(kPendingKey, currentPath);
}

void LogUploader::OnLogMessage(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    if (IsOff()) return;
    bool opened = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (writer == nullptr) {
            OpenOwnLogLocked();
            opened = true;
        }
        if (writer == nullptr) return;
        WriteLine(writer, message);
        // Plain messages are written without their stack trace; other types get it between the two
        // marker lines.
        if (type == engine::LogType::Log) {
        } else if (!stackTrace.empty()) {
            WriteLine(writer, kStackTraceBegin);
            WriteLine(writer, stackTrace);
            WriteLine(writer, kStackTraceEnd);
        }
        // Preferences and coroutines are left to the main thread, so the path is parked for Update
        // and the direct call below is skipped.
        if (opened && std::this_thread::get_id() != mainThread) {
            openedOffThread = logPath;
            opened = false;
        }
    }
    if (opened) UploadPending(get_LogPath());
}

void LogUploader::OpenOwnLog() {
    std::string opened;
    {
        std::lock_guard<std::mutex> guard(lock);
        OpenOwnLogLocked();
        opened = logPath;
    }
    UploadPending(opened);
}

void LogUploader::OpenOwnLogLocked() {
    // Closes an earlier file first, so at most one writer is open.
    CloseWriterLocked();
    const fs::path folder = OwnLogFolder();
    fs::create_directories(folder);
    const std::string path = (folder / LogManager::MakeLogFileName()).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw engine::IOException("Log upload: cannot create '" + path + "'");
    // Assigned only after a successful open; on failure writer stays null and the next message
    // tries again.
    writer = file;
    logPath = path;
}

void LogUploader::CloseWriterLocked() {
    if (writer == nullptr) return;
    std::fflush(writer);
    std::fclose(writer);
    // Makes repeated calls harmless. logPath is kept so that CloseAndUpload can still find the
    // closed file.
    writer = nullptr;
}

void LogUploader::Flush() {
    std::lock_guard<std::mutex> guard(lock);
    if (writer != nullptr) std::fflush(writer);
}

void LogUploader::CloseAndUpload() {
    std::string path;
    {
        std::lock_guard<std::mutex> guard(lock);
        CloseWriterLocked();
        // Emptying logPath means a second call finds nothing to post.
        path.swap(logPath);
    }
    if (path.empty() || IsOff()) return;
    StartCoroutine(UploadRoutine(path, ReadAllBytes(path)));
}

// Both parameters are taken by value because the coroutine outlives the caller's arguments while
// it waits for the request.
engine::IEnumerator LogUploader::UploadRoutine(std::string path, std::vector<std::uint8_t> bytes) {
    if (path == uploadingPath || url.empty()) co_return;
    uploadingPath = path;
    engine::WWWForm form;
    form.AddField(kAppField, ConfigKeys::get_AppName());
    form.AddField(kDeviceField, engine::SystemInfo::get_deviceName());
    form.AddBinaryData(kFileField, bytes, path, kContentType);
    auto request = std::make_shared<engine::WWW>(url, form.get_data(), form.get_headers());
    co_yield request;
    // Not retried: whatever the outcome, the file is no longer pending. The failure is not
    // logged, as the line would open a new log file of the uploader's own.
    if (engine::PlayerPrefs::GetString(kPendingKey) == path) engine::PlayerPrefs::SetString(kPendingKey, "");
    uploadingPath.clear();
}

}  // namespace game

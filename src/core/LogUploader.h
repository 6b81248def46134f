#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/PersistentMonoSingleton.h"
#include "engine/Coroutine.h"
#include "engine/LogType.h"

namespace game {

// Sends the log file of the previous run to a collecting endpoint, so that a
// tester's run can be read away from the device. At start it posts the file
// that the last run left pending and makes the current run's file pending for
// the next start; the engine's log messages can also go to a file of its own,
// which is posted when the uploader is closed.
//
// It is off, reading and sending nothing, while the build flag is set (it
// then removes itself at its first start) and while no endpoint is set: the
// endpoint comes from the configuration entry kUrlKey, and none is shipped. A
// pending path is only trusted inside the game's log folders of the data
// folder; any other is logged and dropped. The own log file and its path are
// guarded by a lock, so the capture callback may be reached from any thread;
// requests are started on the main thread only.
class LogUploader : public PersistentMonoSingleton<LogUploader> {
public:
    // fixed texts
    static constexpr const char* kUrlKey = "LogUpload.Url";
    static constexpr const char* kPendingKey = "LogUploader.PendingPath";
    // Below Application::get_persistentDataPath().
    static constexpr const char* kOwnLogFolder = "Logs";
    static constexpr const char* kAppField = "app";
    static constexpr const char* kDeviceField = "device";
    static constexpr const char* kFileField = "log";
    static constexpr const char* kContentType = "text/plain";
    static constexpr const char* kStackTraceBegin = "--- stack trace ---";
    static constexpr const char* kStackTraceEnd = "--- end of stack trace ---";

    // The endpoint of the configuration (empty while the entry is absent).
    LogUploader();

    // settings (process-wide)
    // ConfigKeys::get_BuildFlag() unless overridden (development runs and tests clear it).
    [[nodiscard]] static bool get_BuildFlag();
    static void set_BuildFlagOverride(std::optional<bool> value);

    // messages
    // With the build flag set, removes this component; otherwise, once: attaches the
    // capture callback and posts the pending file, making the run's log file pending.
    void Start() override;
    // Records a log file opened off the main thread as pending.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // Stops capturing and closes the own log file: the writer belongs to this
    // component, so it is closed on every platform, not only in the editor.
    void OnDestroy() override;

    // uploading
    // Posts the pending file when it exists, lies in a log folder and is not
    // `currentPath`, then makes `currentPath` pending. Nothing for an empty path.
    void UploadPending(const std::string& currentPath);
    // The capture callback (the engine's log-callback shape).
    void OnLogMessage(const std::string& message, const std::string& stackTrace, engine::LogType type);
    // Creates the own log file (the configuration's file-name form in kOwnLogFolder).
    void OpenOwnLog();
    void Flush();
    // Closes the own log file and posts it.
    void CloseAndUpload();
    // Posts the bytes as the file at `path`; nothing when that path is already being sent.
    // Once the request completes the path is no longer pending, whatever the outcome:
    // a failed upload is not tried again.
    engine::IEnumerator UploadRoutine(std::string path, std::vector<std::uint8_t> bytes);

    // state
    [[nodiscard]] const std::string& get_Url() const { return url; }
    void set_Url(std::string value) { url = std::move(value); }
    [[nodiscard]] bool get_Started() const { return started; }
    void set_Started(bool value) { started = value; }
    [[nodiscard]] std::string get_LogPath() const;
    [[nodiscard]] const std::string& get_UploadingPath() const { return uploadingPath; }
    // True when the file lies directly in the configuration's log folder
    // (the temporary cache folder) or in the own log folder.
    [[nodiscard]] static bool IsInLogFolder(const std::string& path);
    [[nodiscard]] static std::string OwnLogFolder();

private:
    static const bool registered;

    [[nodiscard]] bool IsOff() const { return get_BuildFlag() || url.empty(); }
    // Under the lock.
    void OpenOwnLogLocked();
    void CloseWriterLocked();

    std::string url;
    std::FILE* writer = nullptr;
    std::string logPath;
    std::string uploadingPath;
    bool started = false;
    int listenerId = 0;
    // A log file opened off the main thread waits here to be made pending.
    std::string openedOffThread;
    std::thread::id mainThread = std::this_thread::get_id();
    mutable std::mutex lock;
};

}  // namespace game

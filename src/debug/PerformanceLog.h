#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/PersistentMonoSingleton.h"

namespace game {

// Writes one line of the frame statistics of PerformanceStats to a text file in
// the data folder twice a second while enabled. Lines collect in memory and go
// to the file every kFlushSeconds, and when the log is switched off. Lives for
// the whole process. Main thread only; failures to open or write the file are
// engine::IOException and reach the caller.
class PerformanceLog : public PersistentMonoSingleton<PerformanceLog> {
public:
    static constexpr float kSampleSeconds = 0.5f;
    static constexpr float kFlushSeconds = 15.0f;
    // Below Application::get_persistentDataPath().
    static constexpr const char* kFolderName = "PerformanceLogs";
    // Stands in for a device name that has nothing usable left in a file name.
    static constexpr const char* kFallbackDeviceName = "device";
    // The first text written into each log started; its columns are the line's.
    static constexpr const char* kHeader =
        "time\tlabel\tfps\tmemoryMb\tmemoryPeakMb\theapMb\theapPeakMb\theapUsedMb\tcounterA\tcounterAPeak\tcounterB\n";

    // switch
    [[nodiscard]] bool get_Enabled() const { return enabled; }
    // A change starts (true) or stops (false) the log.
    void set_Enabled(bool value);

    // log steps
    // Stops a running log, then opens the file of BuildLogPath for appending and
    // queues the header.
    void StartLog();
    // Writes the pending lines and closes the file; nothing without an open file.
    void StopLog();
    // Appends one line of the current statistics to the pending text.
    void Sample();
    // Writes the pending text to the open file (if any) and empties it.
    void Flush();

    // file
    // <folder>/<APPNAME>_<device name>_<device model>_<version>_<yyyyMMdd_HHmmss>.txt,
    // with the device name made safe by SafeFileNamePart and ',' in the model
    // written as '_'.
    [[nodiscard]] static std::string BuildLogPath();
    // The log folder, created when missing.
    [[nodiscard]] static std::string GetLogFolder();
    // `text` without path separators, control characters or runs of dots, trimmed
    // of spaces and dots at both ends: kFallbackDeviceName when nothing is left.
    // Device names are chosen by the device's owner and must not move the file.
    [[nodiscard]] static std::string SafeFileNamePart(std::string_view text);

    // queries for the statistics panel and tests
    [[nodiscard]] bool get_IsOpen() const { return writer != nullptr; }
    [[nodiscard]] const std::string& get_PendingText() const { return builder; }
    [[nodiscard]] const std::string& get_Path() const { return path; }

    // engine messages
    void Update() override;
    // The pending lines are written when the object goes away with the log open.
    void OnDestroy() override;

private:
    void CloseWriter();

    std::string builder;
    std::unique_ptr<std::ofstream> writer;
    std::string path;
    float sampleTimer = 0.0f;
    float flushTimer = 0.0f;
    bool enabled = false;
};

}  // namespace game

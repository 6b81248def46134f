#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/LoggerEntry.h"

namespace game {

// The settings the logging framework configures itself from: the global
// threshold, the named loggers' levels and additivity, and whether to attach
// the console appender, open a per-run log file and capture the engine's log.
class LoggingConfiguration {
public:
    static constexpr int kVersion = 1;

    // Threshold 0, console and file output on, no engine capture, no loggers.
    LoggingConfiguration() = default;
    void Reset() { *this = LoggingConfiguration(); }

    // loggers, in document order
    [[nodiscard]] int get_LoggerCount() const { return static_cast<int>(loggers.size()); }
    // ArgumentOutOfRangeException outside 0..LoggerCount-1.
    [[nodiscard]] LoggerEntry GetLogger(int index) const;
    void AddLogger(LoggerEntry entry) { loggers.push_back(std::move(entry)); }
    void RemoveLoggerAt(int index);

    // values
    [[nodiscard]] int get_Level() const { return level; }
    void set_Level(int value) { level = value; }
    [[nodiscard]] bool get_ConsoleOutput() const { return consoleOutput; }
    void set_ConsoleOutput(bool value) { consoleOutput = value; }
    [[nodiscard]] bool get_FileOutput() const { return fileOutput; }
    void set_FileOutput(bool value) { fileOutput = value; }
    [[nodiscard]] bool get_CaptureEngineLog() const { return captureEngineLog; }
    void set_CaptureEngineLog(bool value) { captureEngineLog = value; }

    // XML
    // Replaces the loggers and the four values with the document's. XML that
    // cannot be read throws engine::FormatException; a version other than 1
    // throws LoggingConfigurationException. Nothing changes when either is thrown.
    void LoadFromXml(std::string_view xml, const std::string& source = "<text>");
    // The configuration as an indented version-1 document.
    [[nodiscard]] std::string SaveToXml() const;

private:
    std::vector<LoggerEntry> loggers;
    int level = 0;
    bool consoleOutput = true;
    bool fileOutput = true;
    bool captureEngineLog = false;
};

}  // namespace game

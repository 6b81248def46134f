/*
 * Moves logging settings between memory and XML text, leaving the XML itself to LoggingDocument.
 * Loading parses, checks the version and only then assigns; saving copies the members into a
 * document stamped with the version that loading accepts.
 */
#include "core/LoggingConfiguration.h"

#include "core/LoggingConfigurationException.h"
#include "core/LoggingDocument.h"
#include "engine/Exceptions.h"

namespace game {

namespace {

// A document without a Version attribute arrives here as 0 and is rejected too.
void CheckVersion(int version, const std::string& source) {
    if (version != LoggingConfiguration::kVersion)
        throw LoggingConfigurationException("logging configuration '" + source + "' has version " +
                                            std::to_string(version) + "; only version " +
                                            std::to_string(LoggingConfiguration::kVersion) + " is understood");
}

}  // namespace

LoggerEntry LoggingConfiguration::GetLogger(int index) const {
    if (index < 0 || index >= get_LoggerCount())
        throw engine::ArgumentOutOfRangeException("logger entry index " + std::to_string(index) + " is outside 0.." +
                                                  std::to_string(get_LoggerCount() - 1));
    return loggers[static_cast<std::size_t>(index)];
}

// GetLogger is called just for its range check, which must throw before an invalid iterator
// reaches erase.
void LoggingConfiguration::RemoveLoggerAt(int index) {
    (void)GetLogger(index);
    loggers.erase(loggers.begin() + index);
}

void LoggingConfiguration::LoadFromXml(std::string_view xml, const std::string& source) {
    LoggingDocument document = LoggingDocument::Parse(xml, source);
    CheckVersion(document.Version, source);
    // Assignments start after the last step that can reject the document. Elements it lacks arrive
    // as 0 or false and replace the defaults of true.
    loggers = std::move(document.Loggers);
    level = document.Level;
    consoleOutput = document.ConsoleOutput;
    fileOutput = document.FileOutput;
    captureEngineLog = document.CaptureEngineLog;
}

std::string LoggingConfiguration::SaveToXml() const {
    LoggingDocument document;
    document.Version = kVersion;
    document.Loggers = loggers;
    document.Level = level;
    document.ConsoleOutput = consoleOutput;
    document.FileOutput = fileOutput;
    document.CaptureEngineLog = captureEngineLog;
    return document.ToXml();
}

}  // namespace game

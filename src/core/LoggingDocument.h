#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/LoggerEntry.h"

namespace game {

// The logging configuration's XML form:
//   <Logging Version="1">
//     <Loggers><Logger><Name>Storage</Name><Level>10</Level><Additivity>true</Additivity></Logger></Loggers>
//     <Level>0</Level><ConsoleOutput>true</ConsoleOutput><FileOutput>true</FileOutput>
//     <CaptureEngineLog>false</CaptureEngineLog>
//   </Logging>
// A missing element or attribute reads as 0 or false; booleans are "true",
// "false", "1" or "0".
struct LoggingDocument {
    int Version = 0;
    std::vector<LoggerEntry> Loggers;
    int Level = 0;
    bool ConsoleOutput = false;
    bool FileOutput = false;
    bool CaptureEngineLog = false;

    // XML text that is not well formed, has another root element or a value
    // of the wrong form throws engine::FormatException naming `source`. The
    // version is not checked here.
    [[nodiscard]] static LoggingDocument Parse(std::string_view xml, const std::string& source);
    // Indented UTF-8 XML with a declaration.
    [[nodiscard]] std::string ToXml() const;
};

}  // namespace game

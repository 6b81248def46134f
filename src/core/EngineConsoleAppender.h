#pragma once

#include "core/AppenderBase.h"

namespace game {

// Writes to the engine console (Debug.Log below Warn, LogWarning below Error,
// LogError from Error up), or, on the iPhone, to the device's system log.
// Events of the engine log bridge's logger are skipped: they came from the
// engine console and are there already.
//
// The engine console puts the level in front of each line itself, so without
// a layout of its own the appender hands it "<logger>: <message>" and the line
// reads "[ERROR] Storage: disk full", as in the system log and the log file.
// The system log gets the rendered line as it stands.
class EngineConsoleAppender : public AppenderBase {
public:
    static constexpr const char* kEngineConsolePattern = "{2}: {0}";

protected:
    void Append(const LogEvent& event) override;
};

}  // namespace game

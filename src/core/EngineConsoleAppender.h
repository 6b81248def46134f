#pragma once

#include "core/AppenderBase.h"

namespace game {

// Writes to the engine console (Debug.Log below Warn, LogWarning below Error,
// LogError from Error up), or, on the iPhone, to the device's system log.
// Events of the engine log bridge's logger are skipped: they came from the
// engine console and are there already.
class EngineConsoleAppender : public AppenderBase {
protected:
    void Append(const LogEvent& event) override;
};

}  // namespace game

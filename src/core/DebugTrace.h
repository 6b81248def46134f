#pragma once

namespace game {

// Diagnostic entry points whose output is switched off in this configuration.
class DebugTrace {
public:
    // Captures the caller's call stack (this frame skipped), with symbol and file
    // information when asked, and visits every frame. Nothing is written and
    // nothing is returned. Costly: call it only behind a trace option.
    static void WalkStack(bool withFileInfo);

    DebugTrace() = delete;
};

}  // namespace game

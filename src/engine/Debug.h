#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LogType.h"

namespace engine {

class Object;
struct Color;
struct Vector3;

// One message as the sinks receive it.
struct LogMessage {
    LogType type = LogType::Log;
    std::string message;      // the condition text; for exceptions "<Kind>: <what>"
    std::string stackTrace;   // empty: no trace is captured
    std::string contextName;  // name of the context object; empty without one
    bool hasContext = false;
};

// The engine's log. Every message goes, in this order, to the console (one line on
// stderr, filtered by level), to the in-process listeners, and to the application's
// log callbacks. Safe to call from any thread; sinks are called outside the lock,
// so a sink may log again (a callback that does so must guard its own recursion).
class Debug {
public:
    // logging
    static void Log(const std::string& message, const Object* context = nullptr);
    static void LogWarning(const std::string& message, const Object* context = nullptr);
    static void LogError(const std::string& message, const Object* context = nullptr);
    static void LogException(const std::exception& exception, const Object* context = nullptr);
    // The condition text LogException reports: "<Kind>: <what>".
    [[nodiscard]] static std::string DescribeException(const std::exception& exception);

    // debugger: pausing the editor and breaking into a debugger; neither exists
    // in the player, so both do nothing.
    static void Break() {}
    static void DebugBreak() {}

    // drawing: lines exist only in the editor's scene view, so nothing is drawn.
    static void DrawLine(const Vector3&, const Vector3&) {}
    static void DrawLine(const Vector3&, const Vector3&, const Color&) {}
    static void DrawLine(const Vector3&, const Vector3&, const Color&, float) {}
    static void DrawLine(const Vector3&, const Vector3&, const Color&, float, bool) {}
    static void DrawRay(const Vector3&, const Vector3&) {}
    static void DrawRay(const Vector3&, const Vector3&, const Color&) {}
    static void DrawRay(const Vector3&, const Vector3&, const Color&, float) {}
    static void DrawRay(const Vector3&, const Vector3&, const Color&, float, bool) {}

    // build
    // True in builds without NDEBUG; settable so tests can take either branch.
    [[nodiscard]] static bool get_isDebugBuild();
    static void SetDebugBuild(bool debugBuild);

    // console
    // Messages below `threshold`'s severity (Log < Warning < Error, Assert,
    // Exception) are not printed. Default: Log, everything.
    static void SetConsoleLevel(LogType threshold);
    static void SetConsoleEnabled(bool enabled);
    [[nodiscard]] static bool IsConsoleEnabled();
    // The console line of a message: "[WARN] text (context: 'name')". The level
    // reads INFO, WARN, ERROR (an assertion too) or CRITICAL (an exception).
    [[nodiscard]] static std::string FormatConsoleLine(const LogMessage& message);
    // The level name of FormatConsoleLine.
    [[nodiscard]] static const char* LevelName(LogType type);
    // Folders whose files the console names relative to them: the application
    // sets its data and assets folders. Listeners and callbacks still receive
    // the message as logged.
    static void SetConsoleFolders(std::vector<std::string> folders);
    // `text` with every absolute path below a console folder written relative to
    // that folder (the deepest folder wins). Only a path at the start of the text
    // or after a character that cannot be in a path counts, so a "file:///" URL
    // stays whole.
    [[nodiscard]] static std::string RelativePaths(std::string_view text);

    // listeners: in-process sinks (test capture, log files), called for every
    // message from whichever thread logs it.
    using Listener = std::function<void(const LogMessage&)>;
    [[nodiscard]] static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Console on at level Log, no listeners, the build's own debug flag.
    static void Reset();

private:
    static void Write(LogType type, std::string message, const Object* context);
};

}  // namespace engine

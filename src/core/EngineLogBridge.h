#pragma once

#include <string>
#include <string_view>

#include "core/LoggedObject.h"
#include "engine/LogType.h"

namespace game {

// Takes the engine's own log messages into the logging framework, under the
// logger "Engine": Log as Info, Warning as Warn, Error and Assert as Error,
// Exception as Critical, the stack trace (when there is one) on the lines
// after the message. Registered as the engine's threaded log callback, so
// messages of every thread arrive, on the thread that logged them.
//
// The framework's own writes to the engine console raise a per-thread depth
// counter around them; messages arriving while it is above 0 are its own
// lines coming back and are skipped.
class EngineLogBridge : public LoggedObject<EngineLogBridge> {
public:
    static constexpr const char* kLoggerName = "Engine";

    EngineLogBridge();

    // registration with the engine
    static void Register();
    static void Unregister();

    // the engine-write depth of the calling thread
    static void BeginEngineWrite();
    // Lowers the depth only while it is above 0.
    static void EndEngineWrite();
    static void ResetDepth();
    [[nodiscard]] static int get_depth();

    // True for the bridge's logger and its dotted descendants.
    [[nodiscard]] static bool IsBridgeLogger(std::string_view loggerName);
    // The engine callback.
    static void HandleEngineLog(const std::string& condition, const std::string& stackTrace, engine::LogType type);
};

}  // namespace game

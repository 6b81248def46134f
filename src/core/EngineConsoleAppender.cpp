/*
 * Sends a log event to the system log on the iPhone and to the engine console elsewhere, where the
 * level picks the call.
 */
#include "core/EngineConsoleAppender.h"

#include "Libraries/VromSys.h"
#include "core/EngineLogBridge.h"
#include "core/LogEvent.h"
#include "core/LogLevel.h"
#include "core/PatternLayout.h"
#include "engine/Application.h"
#include "engine/Debug.h"

namespace game {

void EngineConsoleAppender::Append(const LogEvent& event) {
    if (EngineLogBridge::IsBridgeLogger(event.loggerName)) return;
    if (engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer) {
        VromSys_Log(Render(event).c_str());
        return;
    }
    // The text is finished before the depth is raised, so an engine message caused by the
    // formatting itself can still reach the bridge.
    const std::string text =
        get_Layout() != nullptr ? Render(event) : PatternLayout(kEngineConsolePattern).Format(event);
    // Raised around the write so that the engine's log callback does not feed
    // the line back into the framework.
    EngineLogBridge::BeginEngineWrite();
    try {
        if (event.level < LogLevel::Warn)
            engine::Debug::Log(text, event.context);
        else if (event.level < LogLevel::Error)
            engine::Debug::LogWarning(text, event.context);
        else
            engine::Debug::LogError(text, event.context);
    } catch (...) {
        // The depth must come down on failure too, or the bridge would go on ignoring this
        // thread's engine messages.
        EngineLogBridge::EndEngineWrite();
        throw;
    }
    EngineLogBridge::EndEngineWrite();
}

}  // namespace game

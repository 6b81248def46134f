/*
 * Forwards engine log messages to the framework's logger while keeping out the lines the framework
 * wrote itself. Code that writes to the engine console brackets the write with BeginEngineWrite
 * and EndEngineWrite, and HandleEngineLog drops what arrives on that thread in between.
 */
#include "core/EngineLogBridge.h"

#include "engine/Application.h"

namespace game {

namespace {

// One counter per thread: a write on one thread does not silence messages that others log
// meanwhile.
thread_local int depth = 0;

int LevelOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Log:
            return LogLevel::Info;
        case engine::LogType::Warning:
            return LogLevel::Warn;
        case engine::LogType::Error:
        case engine::LogType::Assert:
            return LogLevel::Error;
        case engine::LogType::Exception:
            return LogLevel::Critical;
    }
    // Reached only by a value outside the listed types, which is treated as an error.
    return LogLevel::Error;
}

}  // namespace

EngineLogBridge::EngineLogBridge() {
    InitLogger(kLoggerName);
    depth = 0;
}

void EngineLogBridge::Register() {
    engine::Application::RegisterLogCallbackThreaded(&HandleEngineLog);
}

void EngineLogBridge::Unregister() {
    engine::Application::RegisterLogCallbackThreaded(nullptr);
}

void EngineLogBridge::BeginEngineWrite() {
    ++depth;
}

void EngineLogBridge::EndEngineWrite() {
    if (depth > 0) --depth;
}

void EngineLogBridge::ResetDepth() {
    depth = 0;
}

int EngineLogBridge::get_depth() {
    return depth;
}

bool EngineLogBridge::IsBridgeLogger(std::string_view loggerName) {
    const std::string_view name = kLoggerName;
    // The character after the prefix must be a dot: "Engine.Audio" matches, "EngineRoom" does not.
    return loggerName.substr(0, name.size()) == name &&
           (loggerName.size() == name.size() || loggerName[name.size()] == '.');
}

void EngineLogBridge::HandleEngineLog(const std::string& condition, const std::string& stackTrace,
                                      engine::LogType type) {
    // Tested before the lock is taken, since the counter belongs to this thread alone.
    if (depth > 0) return;
    // A message that races a shutdown must not bring the framework back.
    std::lock_guard lock(LogManager::get_Lock());
    if (!LogManager::get_IsInitialized()) return;
    const std::string text = stackTrace.empty() ? condition : condition + "\n" + stackTrace;
    // The text goes in as an argument, so braces in an engine message are not read as
    // placeholders.
    Logger()->Log(LevelOf(type), "{0}", text);
}

}  // namespace game

/*
 * Subscribes a listener to the engine's debug log that appends messages to a mutex-guarded list,
 * which the queries read under the same lock. Construction notes the console switch before turning
 * it off; destruction removes the listener first and then puts the switch back.
 */
#include "common/LogCapture.h"

#include <algorithm>
#include <mutex>

struct LogCapture::Shared {
    mutable std::mutex mutex;
    std::vector<engine::LogMessage> messages;
};

LogCapture::LogCapture() : shared(std::make_shared<Shared>()), consoleWasEnabled(engine::Debug::IsConsoleEnabled()) {
    engine::Debug::SetConsoleEnabled(false);
    // The listener owns the shared state, so a message still in flight on another
    // thread when the capture ends writes into live memory.
    listenerId = engine::Debug::AddListener([state = shared](const engine::LogMessage& message) {
        std::lock_guard lock(state->mutex);
        state->messages.push_back(message);
    });
}

LogCapture::~LogCapture() {
    engine::Debug::RemoveListener(listenerId);
    engine::Debug::SetConsoleEnabled(consoleWasEnabled);
}

bool LogCapture::Contains(engine::LogType type, std::string_view substring) const {
    std::lock_guard lock(shared->mutex);
    // The match is case-sensitive, and an empty substring matches any message of the type.
    return std::any_of(shared->messages.begin(), shared->messages.end(), [&](const engine::LogMessage& message) {
        return message.type == type && message.message.find(substring) != std::string::npos;
    });
}

int LogCapture::Count(engine::LogType type) const {
    std::lock_guard lock(shared->mutex);
    return static_cast<int>(std::count_if(shared->messages.begin(), shared->messages.end(),
                                          [&](const engine::LogMessage& message) { return message.type == type; }));
}

// Returns a copy, so the caller can walk it without the lock while other threads go on logging.
std::vector<engine::LogMessage> LogCapture::Messages() const {
    std::lock_guard lock(shared->mutex);
    return shared->messages;
}

std::string LogCapture::Dump() const {
    std::string text;
    // Formatting runs on the copy, after the mutex has been released.
    for (const engine::LogMessage& message : Messages()) text += engine::Debug::FormatConsoleLine(message) + "\n";
    return text;
}

void LogCapture::Clear() {
    std::lock_guard lock(shared->mutex);
    shared->messages.clear();
}

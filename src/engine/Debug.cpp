#include "engine/Debug.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Demangle.h"
#include "engine/Exceptions.h"
#include "engine/Object.h"

namespace engine {

namespace {

#ifdef NDEBUG
constexpr bool kBuildIsDebug = false;
#else
constexpr bool kBuildIsDebug = true;
#endif

int Severity(LogType type) {
    switch (type) {
        case LogType::Log:
            return 0;
        case LogType::Warning:
            return 1;
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception:
            return 2;
    }
    return 2;
}

const char* Tag(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

struct ListenerEntry {
    int id;
    std::shared_ptr<const Debug::Listener> listener;
};

// The mutex orders console lines and guards the listener list; sinks are
// called after it is released.
std::mutex sinkMutex;
std::vector<ListenerEntry> listeners;
int nextListenerId = 1;
std::atomic<bool> consoleEnabled{true};
std::atomic<LogType> consoleLevel{LogType::Log};
std::atomic<bool> debugBuild{kBuildIsDebug};

}  // namespace

void Debug::Log(const std::string& message, const Object* context) {
    Write(LogType::Log, message, context);
}
void Debug::LogWarning(const std::string& message, const Object* context) {
    Write(LogType::Warning, message, context);
}
void Debug::LogError(const std::string& message, const Object* context) {
    Write(LogType::Error, message, context);
}
void Debug::LogAssertion(const std::string& message, const Object* context) {
    Write(LogType::Assert, message, context);
}

void Debug::LogException(const std::exception& exception, const Object* context) {
    Write(LogType::Exception, DescribeException(exception), context);
}

std::string Debug::DescribeException(const std::exception& exception) {
    const auto* engineException = dynamic_cast<const Exception*>(&exception);
    std::string kind = engineException != nullptr ? engineException->Kind() : Demangle(typeid(exception).name());
    return kind + ": " + exception.what();
}

bool Debug::get_isDebugBuild() {
    return debugBuild;
}
void Debug::SetDebugBuild(bool value) {
    debugBuild = value;
}

void Debug::SetConsoleLevel(LogType threshold) {
    consoleLevel = threshold;
}
LogType Debug::GetConsoleLevel() {
    return consoleLevel;
}
void Debug::SetConsoleEnabled(bool enabled) {
    consoleEnabled = enabled;
}
bool Debug::IsConsoleEnabled() {
    return consoleEnabled;
}

std::string Debug::FormatConsoleLine(const LogMessage& message) {
    std::string line = std::string("[") + Tag(message.type) + "] " + message.message;
    if (message.hasContext) line += " (context: '" + message.contextName + "')";
    return line;
}

int Debug::AddListener(Listener listener) {
    std::lock_guard lock(sinkMutex);
    const int id = nextListenerId++;
    listeners.push_back({id, std::make_shared<const Listener>(std::move(listener))});
    return id;
}

void Debug::RemoveListener(int id) {
    std::lock_guard lock(sinkMutex);
    std::erase_if(listeners, [id](const ListenerEntry& entry) { return entry.id == id; });
}

void Debug::Reset() {
    std::lock_guard lock(sinkMutex);
    listeners.clear();
    consoleEnabled = true;
    consoleLevel = LogType::Log;
    debugBuild = kBuildIsDebug;
}

void Debug::Write(LogType type, std::string text, const Object* context) {
    LogMessage message;
    message.type = type;
    message.message = std::move(text);
    if (context != nullptr) {
        message.hasContext = true;
        message.contextName = context->get_name();
    }

    std::vector<std::shared_ptr<const Listener>> snapshot;
    {
        std::lock_guard lock(sinkMutex);
        if (consoleEnabled && Severity(type) >= Severity(consoleLevel)) {
            const std::string line = FormatConsoleLine(message) + "\n";
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fflush(stderr);
        }
        snapshot.reserve(listeners.size());
        for (const ListenerEntry& entry : listeners) snapshot.push_back(entry.listener);
    }
    // A failing sink must not turn a log line into a failure of the code that logged.
    auto guarded = [](auto&& deliver) {
        try {
            deliver();
        } catch (const std::exception& exception) {
            const std::string line = "[Error] log sink failed: " + DescribeException(exception) + "\n";
            std::lock_guard lock(sinkMutex);
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
    };
    for (const auto& listener : snapshot) guarded([&] { (*listener)(message); });
    guarded([&] { Application::DispatchLog(message.message, message.stackTrace, type); });
}

}  // namespace engine
